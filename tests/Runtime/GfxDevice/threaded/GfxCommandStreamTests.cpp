/*
 * Checks the byte layout of commands in the threaded device's ring and the hand-over between
 * writer and reader. RecordingOnlyClient has no running worker, so records stay where the writer
 * put them; RawRing reads them back by offset and WritePosition gives the end of the last one.
 * RingPair joins a writer and a reader over a small ring, where data is written, published, read
 * and released, and released room can be written again. Tests in which the writer may block for
 * room run the reader on a second thread.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <thread>
#include <vector>

#include "Runtime/GfxDevice/threaded/GfxCommandStream.h"
#include "Runtime/GfxDevice/threaded/GfxDeviceClient.h"
#include "ThreadedTestDevice.h"

namespace
{
// Reads words of the ring's buffer as the worker would find them, independently of the reader.
struct RawRing
{
    explicit RawRing(ThreadedRingStream& ring) : bytes(ring.GetBuffer()) {}
    uint32_t Word(uint32_t offset) const
    {
        uint32_t word;
        std::memcpy(&word, bytes + offset, 4);
        return word;
    }
    template<class T> T Value(uint32_t offset) const
    {
        T value;
        std::memcpy(&value, bytes + offset, sizeof(T));
        return value;
    }
    const uint8_t* bytes;
};

// Where the writer stands: the next record's id lands there.
uint32_t WritePosition(GfxDeviceClient& client)
{
    const uint8_t* before = client.GetCommandRing().GetBuffer();
    // Reserving 0 bytes at 4-byte alignment returns the next address without taking room, so
    // repeated calls give the same position.
    return uint32_t(static_cast<uint8_t*>(client.GetWriter().Reserve(0, 4)) - before);
}

// A threaded client whose worker never starts: records stay in the ring for the test to read.
struct RecordingOnlyClient : ::testing::Test
{
    GfxDeviceClient client { true, 64 * 1024 };
    RawRing raw { client.GetCommandRing() };
};
}

TEST_F(RecordingOnlyClient, RecordsHaveTheLayoutsTheWorkerReads)
{
    // The record is 32 bytes: id at 0, flags at 4, four colour floats from 8, depth at 24 and
    // stencil at 28.
    client.Clear(kGfxClearColor | kGfxClearDepth, ColorRGBAf(0.25f, 0.5f, 0.75f, 1.0f), 1.0f, 7);
    EXPECT_EQ(raw.Word(0), 10004u);
    EXPECT_EQ(raw.Word(4), 3u);
    EXPECT_EQ(raw.Value<float>(8), 0.25f);
    EXPECT_EQ(raw.Value<float>(24), 1.0f);
    EXPECT_EQ(raw.Word(28), 7u);
    EXPECT_TRUE(client.GetCommandRing().HasDataToRead()) << "a clear publishes";
    EXPECT_EQ(WritePosition(client), 32u);

    // An empty texture batch is its 8-byte header only.
    client.SetTextures(kShaderStageVertex, 0, nullptr);
    EXPECT_EQ(raw.Word(32), 10032u);
    EXPECT_EQ(WritePosition(client), 44u);

    // An 8-byte value after an id that ends at 4 mod 8 starts 4 bytes later.
    const DeviceBlendState* blend = client.CreateBlendState(BlendStateDescriptor());
    EXPECT_EQ(raw.Word(44), 10009u);
    EXPECT_EQ(raw.Value<const DeviceBlendState*>(48), blend);
    EXPECT_EQ(WritePosition(client), 56u);

    RenderTargetSetup setup;
    setup.colorCount = 1;
    client.SetRenderTargets(setup);
    EXPECT_EQ(raw.Word(56), 10060u);
    EXPECT_EQ(sizeof(RenderTargetSetup), 112u);
    // The id at 56 ends at 60, so the setup starts at the next multiple of 8, which is 64. The
    // blend pointer above needed no gap, as its id ended at 48.
    EXPECT_EQ(WritePosition(client), 64u + 112u);
}

TEST_F(RecordingOnlyClient, LabelsTakeTheirLengthWithTerminatorPaddedTo4)
{
    client.GetWriter().WriteLabel("abcde");
    // Five letters and the terminator are 6 bytes, padded to 8; with the 4-byte length the label
    // ends at 12.
    EXPECT_EQ(raw.Word(0), 6u);
    EXPECT_STREQ(reinterpret_cast<const char*>(raw.bytes + 4), "abcde");
    EXPECT_EQ(WritePosition(client), 12u);
    client.GetWriter().WriteLabel("");
    EXPECT_EQ(raw.Word(12), 1u);
    EXPECT_EQ(WritePosition(client), 20u);
}

TEST_F(RecordingOnlyClient, RedundantOrOutOfFrameCallsWriteNothing)
{
    client.SetProjectionFlip(false);
    client.EndFrame();
    EXPECT_EQ(WritePosition(client), 0u);
    const DeviceDepthState* first = client.CreateDepthState(DepthStateDescriptor());
    const DeviceDepthState* second = client.CreateDepthState(DepthStateDescriptor());
    EXPECT_EQ(first, second);
    // Id at 0, 4 bytes of padding and the state's pointer at 8 make 16. The second call gets the
    // state the client already has.
    EXPECT_EQ(WritePosition(client), 16u) << "one create record for two equal descriptions";
}

TEST_F(RecordingOnlyClient, ASecondPresentWithoutFrameBeginAsksForNoSignal)
{
    client.PresentDeviceFrame();
    client.PresentDeviceFrame();
    EXPECT_EQ(raw.Word(0), 10079u);
    EXPECT_EQ(raw.Word(4), 1u);
    EXPECT_EQ(raw.Word(8), 1u);
    EXPECT_EQ(raw.Word(12), 10079u);
    // Bit 0 of the second word asks for the signal: set in the first present, clear in the second.
    // The third word goes on counting, 1 and then 2.
    EXPECT_EQ(raw.Word(16) & 1u, 0u);
    EXPECT_EQ(raw.Word(20), 2u);
}

TEST_F(RecordingOnlyClient, MismatchedTargetSizesLogAndStillRecord)
{
    RenderSurfaceRef color {};
    color.width = 32;
    color.height = 16;
    RenderSurfaceRef depth = color;
    depth.width = 64;
    RenderTargetSetup setup;
    setup.color[0] = &color;
    setup.colorCount = 1;
    setup.depth = &depth;
    ThreadedLogRecorder log;
    client.SetRenderTargets(setup);
    EXPECT_TRUE(log.Contains("Dimensions of color surface does not match dimensions of depth surface"));
    EXPECT_EQ(raw.Word(0), 10060u);
}

TEST_F(RecordingOnlyClient, FencesSkipZeroAndAnUnknownFenceLogsAtOnce)
{
    // Starts two below the wrap, so the next fence is the largest value and the one after it would
    // be 0, which is skipped for 1.
    client.SetCPUFenceForTests(0xFFFFFFFEu);
    EXPECT_EQ(client.InsertCPUFence(), 0xFFFFFFFFu);
    EXPECT_EQ(client.GetNextCPUFence(), 1u);
    EXPECT_EQ(client.InsertCPUFence(), 1u);
    ThreadedLogRecorder log;
    // Fence 5 was not inserted, the latest being 1. With no worker to signal it, the call must
    // return by itself.
    client.WaitOnCPUFence(5);
    EXPECT_TRUE(log.Contains("CPU fence is invalid or very old!"));
}

namespace
{
// A writer and a reader over one ring, the reader on its own thread.
struct RingPair : ::testing::Test
{
    RingPair()
    {
        ring.Create(ThreadedRingStream::kModeThreadedRing, kRingSize);
        // A writer about to wait for room first publishes what it has; the test with 600 matrices
        // could hang without it.
        ring.SetPublishBeforeWait(true);
    }
    static constexpr uint32_t kRingSize = 16 * 1024;
    ThreadedRingStream ring;
    GfxCommandWriter writer { &ring };
    GfxCommandReader reader { &ring };
};

std::vector<uint8_t> Pattern(uint32_t size)
{
    std::vector<uint8_t> bytes(size);
    for (uint32_t i = 0; i < size; ++i)
        bytes[i] = uint8_t(i * 7 + 3);
    return bytes;
}
}

TEST_F(RingPair, HalfTheRingGoesInlineAndOneByteMoreIsStreamedInMarkedChunks)
{
    const std::vector<uint8_t> half = Pattern(kRingSize / 2);
    writer.WriteData(half.data(), uint32_t(half.size()), false);
    EXPECT_EQ(std::memcmp(ring.GetBuffer(), half.data(), half.size()), 0) << "inline, no header";
    EXPECT_EQ(std::memcmp(reader.ReadData(uint32_t(half.size()), false), half.data(), half.size()), 0);
    reader.Release();

    const std::vector<uint8_t> more = Pattern(kRingSize / 2 + 1);
    // Starts before the write, because the 8193 bytes go through the ring in chunks and the writer
    // may need the reader to free room. ReadData joins the chunks into one block.
    std::thread consumer([&] {
        const void* data = reader.ReadData(uint32_t(more.size()), false);
        EXPECT_EQ(std::memcmp(data, more.data(), more.size()), 0);
        reader.Release();
    });
    // The first chunk's header and marker are visible in the buffer before the consumer may
    // overwrite them: the writer starts at the reader's released position.
    writer.WriteData(more.data(), uint32_t(more.size()), false);
    consumer.join();
}

TEST_F(RingPair, StreamedChunksCarryTheMarker)
{
    ThreadedRingStream plain;
    plain.Create(ThreadedRingStream::kModeThreadedRing, 64 * 1024);
    GfxCommandWriter big(&plain);
    const std::vector<uint8_t> data = Pattern(5000);
    // Length at 0, 4096 bytes from 4, marker at 4100, the other 904 bytes from 4104 and the last
    // marker at 5008. The 64 KiB ring takes it all without a reader.
    big.WriteStreamed(data.data(), uint32_t(data.size()));
    RawRing raw(plain);
    EXPECT_EQ(raw.Word(0), 5000u);
    EXPECT_EQ(std::memcmp(plain.GetBuffer() + 4, data.data(), 4096), 0);
    EXPECT_EQ(raw.Word(4 + 4096), 1234u);
    EXPECT_EQ(std::memcmp(plain.GetBuffer() + 4104, data.data() + 4096, 904), 0);
    EXPECT_EQ(raw.Word(4104 + 904), 1234u);
}

TEST_F(RingPair, KeepPointerWritesThePointerOnly)
{
    const std::vector<uint8_t> data = Pattern(100);
    writer.WriteCommand(kGfxCmd_UpdateBuffer);
    writer.WriteData(data.data(), 100, true);
    // The pointer follows the 4-byte id at the next multiple of 8. The data is not copied, so it
    // has to live until the reader is done.
    EXPECT_EQ(RawRing(ring).Value<const void*>(8), data.data());
    EXPECT_EQ(reader.ReadCommand(), kGfxCmd_UpdateBuffer);
    EXPECT_EQ(reader.ReadData(100, true), data.data());
}

TEST_F(RingPair, ARecordThatDoesNotFitAtTheEndIsWrittenAndReadAtOffset0)
{
    // Leaves 64 bytes at the end. The id takes 4 of them, and the 64-byte matrix does not fit in
    // the other 60, so it goes to offset 0, in room the reader has released.
    const std::vector<uint8_t> filler = Pattern(kRingSize - 64);
    writer.WriteBytes(filler.data(), uint32_t(filler.size()));
    writer.Publish();
    reader.ReadItem(uint32_t(filler.size()));
    reader.Release();
    Matrix4x4f matrix = Matrix4x4f::Identity();
    matrix.m_Data[3] = 42.0f;
    writer.WriteCommand(kGfxCmd_SetWorldMatrix);
    writer.Write(matrix);
    writer.Publish();
    EXPECT_EQ(RawRing(ring).Value<float>(12), 42.0f) << "the matrix wrapped to offset 0";
    EXPECT_EQ(reader.ReadCommand(), kGfxCmd_SetWorldMatrix);
    EXPECT_EQ(reader.Read<Matrix4x4f>().m_Data[3], 42.0f);
}

TEST_F(RingPair, AWriterThatRunsOutOfRoomPublishesFirst)
{
    // The reader waits for a record the writer has not published; the writer then needs the room
    // the reader holds. Publishing before waiting lets both go on.
    std::thread consumer([&] {
        for (int i = 0; i < 600; ++i)
        {
            EXPECT_EQ(reader.ReadCommand(), kGfxCmd_SetWorldMatrix);
            reader.Read<Matrix4x4f>();
            reader.Release();
        }
    });
    // 600 records of at least 68 bytes make over 40000 bytes, more than twice the 16 KiB ring.
    for (int i = 0; i < 600; ++i)
    {
        writer.WriteCommand(kGfxCmd_SetWorldMatrix);
        writer.Write(Matrix4x4f::Identity());
    }
    // Sends the records still held back; without them the consumer would go on waiting and join
    // would not return.
    writer.Publish();
    consumer.join();
}

TEST_F(RecordingOnlyClient, ComputeBindingRecordsHoldListsOfAnyLengthAndOnlyTheDirtyConstantData)
{
    client.SetComputeTextures(ComputeResourceBindings());
    EXPECT_EQ(raw.Word(0), 10155u);
    EXPECT_EQ(raw.Word(4) | raw.Word(8) | raw.Word(12), 0u);
    EXPECT_EQ(WritePosition(client), 16u) << "three empty lists are 12 bytes after the id";

    client.UpdateComputeResources(0, nullptr, 0u, nullptr, nullptr, nullptr, nullptr);
    EXPECT_EQ(WritePosition(client), 16u) << "an update of no buffers writes nothing";

    // Twenty buffers, more than a list of 16 places would hold; the last is dirty and reads the
    // data's bytes 8 to 11, so 12 bytes of data travel.
    const std::vector<ComputeBufferId> ids(20, 5);
    const std::vector<uint32_t> sizes(20, 4);
    std::vector<uint32_t> offsets(20, 0);
    offsets[19] = 8;
    const std::vector<int32_t> bindPoints(20, 1);
    const uint8_t data[16] = { 0, 1, 2, 3, 4, 5, 6, 7, 'w', 'x', 'y', 'z', 'n', 'o', 'n', 'e' };
    client.UpdateComputeResources(20, ids.data(), 1u << 19, data, sizes.data(), offsets.data(), bindPoints.data());
    EXPECT_EQ(raw.Word(16), 10153u);
    EXPECT_EQ(raw.Word(20), 20u);
    EXPECT_EQ(raw.Word(24), 1u << 19);
    EXPECT_EQ(raw.Word(28 + 19 * 16 + 8), 8u) << "the last buffer's data offset";
    // Twenty entries of 16 bytes from 28 end at 348, hence 352 for the size. It is 8 + 4 = 12, the
    // end of the dirty buffer's range, so bytes 0 to 7 travel too and the last four stay behind.
    EXPECT_EQ(raw.Value<uint64_t>(352), 12u) << "the data size, at the next multiple of 8";
    EXPECT_EQ(std::memcmp(raw.bytes + 360, data, 12), 0);
    EXPECT_EQ(WritePosition(client), 372u);
}

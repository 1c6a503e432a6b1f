#include <gtest/gtest.h>

#include <atomic>
#include <cstring>
#include <vector>

#include "ImmediateDrawingDevice.h"
#include "Runtime/Core/Jobs/JobSystem.h"

namespace
{
// Counts the writes the device ends, per buffer.
class FillCountingDevice : public ImmediateDrawingDevice
{
public:
    void EndBufferWrite(GfxBuffer* buffer, uint32_t bytesWritten) override
    {
        ImmediateDrawingDevice::EndBufferWrite(buffer, bytesWritten);
        endedWrites.push_back(buffer);
    }
    std::vector<GfxBuffer*> endedWrites;
};

std::atomic<int> s_FillJobRuns { 0 };

// Writes 0xAB over the vertex side it was given, when it was given one.
void FillWithPattern(void* userData)
{
    const auto* output = static_cast<const AsyncFillOutput*>(userData);
    if (output->vertexData != nullptr)
        std::memset(output->vertexData, 0xAB, output->vertexSize);
    s_FillJobRuns.fetch_add(1);
}

class AsyncFillTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        GetDeviceCapabilities().Reset();
        CreateWorkerJobQueue(2);
        s_FillJobRuns = 0;
        device = QUORL_NEW(FillCountingDevice, kMemGfxDevice);
        SetMainGfxDevice(device);
    }
    void TearDown() override
    {
        DestroyMainGfxDevice();
        DestroyWorkerJobQueue();
        GetDeviceCapabilities().Reset();
    }
    GfxBuffer* NewVertexBuffer(uint32_t size)
    {
        GfxBuffer* buffer = device->CreateVertexBuffer();
        device->UpdateBuffer(buffer, 1, 1, size, nullptr, 0);
        return buffer;
    }
    static AsyncFillCommand VertexFill(uint32_t id, AsyncFillOutput& output, GfxBuffer* buffer, uint32_t offset, uint32_t size)
    {
        AsyncFillCommand command;
        command.id = id;
        command.output = &output;
        command.vertexBuffer = buffer;
        command.vertexOffset = offset;
        command.vertexSize = size;
        return command;
    }
    static const std::vector<uint8_t>& Bytes(GfxBuffer* buffer)
    {
        return static_cast<RecordingTestDevice::TestBuffer*>(buffer)->bytes;
    }

    FillCountingDevice* device = nullptr;
};
}

TEST_F(AsyncFillTest, BufferFillsEndTheirWritesOnceAfterTheJob)
{
    GfxBuffer* buffer = NewVertexBuffer(32);
    AsyncFillOutput output;
    AsyncFillCommand command = VertexFill(3, output, buffer, 8, 16);
    device->ExecuteAsync(&FillWithPattern, &command, 1);
    device->WaitOnAsyncCommand(3);
    device->WaitOnAsyncCommand(3);
    device->WaitOnAllAsyncCommands();
    EXPECT_EQ(device->endedWrites, (std::vector<GfxBuffer*> { buffer }));
    EXPECT_EQ(Bytes(buffer)[7], 0);
    EXPECT_EQ(Bytes(buffer)[8], 0xAB);
    EXPECT_EQ(Bytes(buffer)[23], 0xAB);
    EXPECT_EQ(Bytes(buffer)[24], 0);
}

TEST_F(AsyncFillTest, AWriteThatCannotBeMappedIsNotRecordedButItsJobStillRuns)
{
    GfxBuffer* small = NewVertexBuffer(8);
    AsyncFillOutput output;
    AsyncFillCommand command = VertexFill(1, output, small, 0, 64);  // past the end: the device maps nothing
    device->ExecuteAsync(&FillWithPattern, &command, 1);
    device->WaitOnAllAsyncCommands();
    while (s_FillJobRuns.load() < 1)
        ExecuteOneJob();
    EXPECT_EQ(output.vertexData, nullptr);
    EXPECT_EQ(output.vertexSize, 64u);
    EXPECT_TRUE(device->endedWrites.empty());
}

TEST_F(AsyncFillTest, AVersionedIdIsWaitedOnItsOwnSlotAndTheTableStaysSmall)
{
    GfxBuffer* buffer = NewVertexBuffer(16);
    AsyncFillOutput output;
    AsyncFillCommand command = VertexFill(0x7F000005, output, buffer, 0, 16);
    device->ExecuteAsync(&FillWithPattern, &command, 1);
    EXPECT_EQ(device->GetAsyncFillSlotCount(), 6u);
    device->WaitOnAsyncCommand(5);  // another command's id
    EXPECT_TRUE(device->endedWrites.empty());
    device->WaitOnAsyncCommand(0x7F000005);
    EXPECT_EQ(device->endedWrites.size(), 1u);
    EXPECT_EQ(Bytes(buffer)[15], 0xAB);
}

TEST_F(AsyncFillTest, DynamicCommandsShareAChunkAlignedToEachStride)
{
    AsyncFillOutput outputs[3];
    AsyncFillCommand commands[3];
    const uint32_t strides[3] = { 12, 16, 16 };
    const uint32_t counts[3] = { 3, 2, 0 };
    for (int i = 0; i < 3; ++i)
    {
        commands[i].id = 9;
        commands[i].output = &outputs[i];
        commands[i].vertexStride = strides[i];
        commands[i].vertexCount = counts[i];
        commands[i].indexCount = 3;
    }
    DynamicVBOChunkHandle chunk;
    device->ExecuteAsyncDynamic(&FillWithPattern, commands, 3, kPrimitiveTriangles, chunk);
    ASSERT_NE(chunk.vertexData, nullptr);
    EXPECT_EQ(outputs[0].vertexData, chunk.vertexData);
    // 36 bytes of the first command, rounded up to the next multiple of 16.
    EXPECT_EQ(static_cast<uint8_t*>(outputs[1].vertexData) - static_cast<uint8_t*>(chunk.vertexData), 48);
    EXPECT_EQ(outputs[2].vertexData, nullptr);
    EXPECT_EQ(static_cast<uint16_t*>(outputs[2].indexData) - chunk.indexData, 6);
    device->WaitOnAsyncCommand(9);
    EXPECT_EQ(s_FillJobRuns.load(), 3);
    // The chunk was committed with the whole area: 80 bytes in vertices of 48.
    const DynamicVBOChunk* committed = device->GetDynamicVBO().GetChunk(chunk, false);
    ASSERT_NE(committed, nullptr);
    EXPECT_EQ(committed->stride, 48u);
    EXPECT_EQ(committed->vertexCount, 2u);
    EXPECT_EQ(committed->indexCount, 9u);
}

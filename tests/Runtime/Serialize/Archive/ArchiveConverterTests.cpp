/*
 * Runs archives through ArchiveStorageConverter and reads the written file back to compare it with
 * the input. Convert feeds the bytes in pieces of a chosen size, with or without threading, and
 * then calls Finish; meanwhile TestListener answers the callbacks and opens the output with the
 * wanted compression. Process gives -1 for a refusal and 1 while the header is incomplete. Finish
 * has to come last, because it decides whether the conversion as a whole succeeded.
 */
#include <future>
#include <gtest/gtest.h>
#include <zlib.h>

#include "ArchiveTestSupport.h"
#include "Runtime/Serialize/Archive/ArchiveByteWriter.h"
#include "Runtime/Serialize/Archive/ArchiveStorageConverter.h"
#include "TestSupport/ConsoleCapture.h"

namespace
{
// With threading on, the callbacks can run while the test is still feeding, so path, target and
// acceptOutput have to be set before the first Process call.
struct TestListener : IArchiveStorageConverterListener
{
    std::string path;
    CompressionType target = kCompressionLz4;
    bool acceptOutput = true;
    // Atomic because the stall test polls it from the feeding thread while the converter's own
    // thread raises it; directoryCalls is read after Finish.
    std::atomic<int> outputCalls { 0 };
    int directoryCalls = 0;
    // Taken when the output is requested, before data is written, so it is an upper bound that the
    // finished file must keep to.
    uint64_t requiredSize = 0;

    bool OnOutputNeeded(ArchiveStorageConverter& converter, ArchiveStorageReader&) override
    {
        ++outputCalls;
        requiredSize = converter.GetRequiredSize();
        // With acceptOutput false, OpenOutput is not called and the false result makes Process
        // return -1. The last argument is the block size: 504000 bytes re-encoded to LZ4 give
        // three blocks of 131072 and one of 110784.
        return acceptOutput && converter.OpenOutput(path.c_str(), target, 128 * 1024);
    }
    bool OnDirectoryRead(ArchiveStorageConverter&, ArchiveStorageReader&) override
    {
        ++directoryCalls;
        return true;
    }
};

struct Feeding
{
    size_t piece; // 0: all at once
    bool threaded;
};

// Feeds the archive to a converter and finishes it; the result of Finish, or false when a piece was refused.
bool Convert(const Bytes& archive, TestListener& listener, Feeding feeding, uint32_t& crc)
{
    ArchiveStorageConverter converter(&listener, feeding.threaded);
    // A piece of 0 becomes the archive's size, so the loop runs once; left at 0, the offset would
    // not advance.
    size_t piece = feeding.piece == 0 ? archive.size() : feeding.piece;
    for (size_t offset = 0; offset < archive.size(); offset += piece)
    {
        // The last piece is cut to what remains: 2500 bytes in pieces of 1000 go in as 1000, 1000
        // and 500. A result of 1 does not stop the loop, since small pieces can end inside the
        // header.
        if (converter.Process(archive.data() + offset, std::min(piece, archive.size() - offset)) == -1)
            return false;
    }
    return converter.Finish(crc);
}

// The nodes cover 4000 + 500000 = 504000 bytes, exactly the data the tests write, so both have to
// change together.
const std::vector<TestNode> kConvertedNodes = { { "CAB-9/level0", 0, 4000, kArchiveNodeSerializedFile }, { "CAB-9/data.resS", 4000, 500000 } };
const Feeding kFeedings[] = { { 0, false }, { 1000, false }, { 77777, false }, { 1000, true }, { 0, true } };
}

// Uncompressed input is copied unchanged too, although the listener's default target is LZ4.
TEST(ArchiveStorageConverter, CopiesSuitableArchivesByteForByte)
{
    TemporaryFolder folder;
    Bytes data = MakeCompressibleData(504000);
    for (CompressionType type : { kCompressionNone, kCompressionLz4 })
    {
        ASSERT_TRUE(WriteTestArchive(folder.File("in"), data, kConvertedNodes, { type, false, 128 * 1024, true }));
        Bytes archive = ReadFileBytes(folder.File("in"));
        for (Feeding feeding : kFeedings)
        {
            SCOPED_TRACE(testing::Message() << "type " << type << " piece " << feeding.piece << " threaded " << feeding.threaded);
            TestListener listener;
            listener.path = folder.File("out");
            // Starts at 1 so that the 0 expected below proves Finish wrote it: a copied archive
            // reports 0, not the checksum of its data.
            uint32_t crc = 1;
            ASSERT_TRUE(Convert(archive, listener, feeding, crc));
            EXPECT_EQ(crc, 0u);
            EXPECT_EQ(listener.outputCalls, 1);
            EXPECT_EQ(listener.directoryCalls, 1);
            EXPECT_TRUE(ReadFileBytes(listener.path) == archive);
        }
    }
}

// Source blocks of 100000 bytes do not line up with output blocks of 131072: the first output
// block ends inside the second source block, so decoded bytes have to be carried across.
TEST(ArchiveStorageConverter, ReencodesLzmaTheSameWayHoweverItIsFed)
{
    TemporaryFolder folder;
    Bytes data = MakeCompressibleData(504000);
    struct Case { bool streamed; CompressionType target; };
    for (Case c : { Case { false, kCompressionLz4 }, Case { true, kCompressionLz4 }, Case { true, kCompressionNone } })
    {
        ASSERT_TRUE(WriteTestArchive(folder.File("in"), data, kConvertedNodes, { kCompressionLzma, c.streamed, 100000, true }));
        Bytes archive = ReadFileBytes(folder.File("in"));
        // Reset for each case. The first feeding sets the reference and the other four must match
        // it, so neither piece size nor threading may affect the output.
        Bytes first;
        for (Feeding feeding : kFeedings)
        {
            SCOPED_TRACE(testing::Message() << "streamed " << c.streamed << " target " << c.target << " piece " << feeding.piece
                                            << " threaded " << feeding.threaded);
            TestListener listener;
            listener.path = folder.File("out");
            listener.target = c.target;
            uint32_t crc = 0;
            ASSERT_TRUE(Convert(archive, listener, feeding, crc));
            EXPECT_EQ(crc, crc32(0, data.data(), static_cast<uInt>(data.size())));
            Bytes output = ReadFileBytes(listener.path);
            EXPECT_LE(output.size(), listener.requiredSize);
            if (first.empty())
                first = output;
            EXPECT_TRUE(output == first);

            ReaderHolder reader;
            ASSERT_EQ(reader.OpenPath(listener.path), 0);
            EXPECT_EQ(reader->GetHeader().flags, 0xC0u);
            for (const ArchiveBlock& block : reader->GetBlocks())
            {
                // An uncompressed target becomes one streamed block. LZ4 output may contain blocks
                // stored uncompressed, so both types are accepted there.
                if (c.target == kCompressionNone)
                    EXPECT_EQ(block.flags, kArchiveBlockStreamed);
                else
                    EXPECT_TRUE(block.flags == kCompressionLz4 || block.flags == kCompressionNone) << block.flags;
            }
            if (c.target == kCompressionNone)
                EXPECT_EQ(reader->GetBlocks().size(), 1u);
            else
                EXPECT_EQ(reader->GetBlocks()[0].uncompressedSize, 128u * 1024);
            EXPECT_EQ(reader->GetNodes().size(), kConvertedNodes.size());
            Bytes read;
            ASSERT_TRUE(ReadAll(*reader, read));
            EXPECT_TRUE(read == data);
        }
    }
}

// This header carries no node list. The directory lies at the front of the LZMA data, so it
// becomes known only once decoding has begun.
TEST(ArchiveStorageConverter, WebStreamLearnsItsDirectoryWhileConverting)
{
    TemporaryFolder folder;
    Bytes content = MakeCompressibleData(300000);
    dynamic_array<unsigned char> directory(kMemFile);
    ArchiveByteWriter writer(directory);
    writer.WriteU32(1);
    writer.WriteString("level0");
    // Offset of the content within the stream: 4 bytes of count, 7 for "level0" with its
    // terminator, 8 for this offset and the size after it, 19 in total.
    writer.WriteU32(4 + 7 + 8);
    writer.WriteU32(static_cast<uint32_t>(content.size()));
    Bytes stream(directory.begin(), directory.end());
    stream.insert(stream.end(), content.begin(), content.end());
    WriteFileBytes(folder.File("stream"), stream);
    // Needs the xz tool, which replaces the input file with one that has .lzma added to its name.
    ASSERT_EQ(std::system(("xz --format=lzma --force '" + folder.File("stream") + "'").c_str()), 0);
    Bytes lzma = ReadFileBytes(folder.File("stream.lzma"));

    dynamic_array<unsigned char> header(kMemFile);
    ArchiveByteWriter headerWriter(header);
    headerWriter.WriteString("QuorlWeb");
    headerWriter.WriteU32(2);
    headerWriter.WriteString("5.x.x");
    headerWriter.WriteString("5.4.0b21");
    headerWriter.WriteU32(0);
    // The header size counts the six integers still to be written: 9 + 4 + 6 + 9 + 4 = 32 bytes so
    // far, plus 24, makes 56.
    uint32_t headerSize = static_cast<uint32_t>(header.size() + 6 * 4);
    for (uint32_t value : { headerSize, 1u, 1u, static_cast<uint32_t>(lzma.size()), static_cast<uint32_t>(stream.size()),
                            static_cast<uint32_t>(headerSize + lzma.size()) })
        headerWriter.WriteU32(value);
    Bytes archive(header.begin(), header.end());
    archive.insert(archive.end(), lzma.begin(), lzma.end());

    TestListener listener;
    listener.path = folder.File("out");
    uint32_t crc = 0;
    ASSERT_TRUE(Convert(archive, listener, { 4096, true }, crc));
    EXPECT_EQ(listener.directoryCalls, 1);
    ReaderHolder reader;
    ASSERT_EQ(reader.OpenPath(listener.path), 0);
    ASSERT_EQ(reader->GetNodes().size(), 1u);
    EXPECT_EQ(reader->GetNodes()[0].path, "level0");
    // The stream's directory gives a name, an offset and a size but no flags, so this flag has to
    // be derived on the way.
    EXPECT_EQ(reader->GetNodes()[0].flags, static_cast<uint32_t>(kArchiveNodeSerializedFile));
    Bytes read;
    ASSERT_TRUE(ReadAll(*reader, read));
    EXPECT_TRUE(read == stream);
}

TEST(ArchiveStorageConverter, RefusesWhatItCannotConvert)
{
    TemporaryFolder folder;
    ConsoleCapture quiet;
    Bytes versionFive = { 'Q', 'u', 'o', 'r', 'l', 'A', 'r', 'c', 'h', 'i', 'v', 'e', 0 };
    versionFive.resize(200, 0);
    TestListener listener;
    listener.path = folder.File("out");
    {
        ArchiveStorageConverter converter(&listener, false);
        EXPECT_EQ(converter.Process(versionFive.data(), versionFive.size()), -1);
    }

    ASSERT_TRUE(WriteTestArchive(folder.File("in"), MakeCompressibleData(10000), {}, {}));
    Bytes archive = ReadFileBytes(folder.File("in"));
    listener.acceptOutput = false;
    ArchiveStorageConverter refused(&listener, false);
    EXPECT_EQ(refused.Process(archive.data(), archive.size()), -1);

    // The engine has no LZMA encoder, so an archive cannot be re-encoded to LZMA.
    listener.acceptOutput = true;
    listener.target = kCompressionLzma;
    uint32_t lzmaCrc = 0;
    EXPECT_FALSE(Convert(archive, listener, { 0, false }, lzmaCrc));

    // No listener is needed: 20 bytes end inside the header, so no output is requested yet.
    ArchiveStorageConverter incomplete(nullptr, false);
    EXPECT_EQ(incomplete.Process(archive.data(), 20), 1);
    uint32_t crc = 0;
    EXPECT_FALSE(incomplete.Finish(crc));
}

TEST(ArchiveStorageConverter, LargePiecesAfterTheHeaderAreHeldBackWithoutStalling)
{
    // LZMA and stored blocks: more stored bytes than the receive buffer holds once the header is known.
    TemporaryFolder folder;
    Bytes data = MakeCompressibleData(1 << 20);
    // Noise hardly compresses, which keeps the stored size near 2 MiB even with LZMA.
    Bytes noise = MakeNoise(2 << 20);
    data.insert(data.end(), noise.begin(), noise.end());
    ASSERT_TRUE(WriteTestArchive(folder.File("in"), data, {}, { kCompressionLzma, false, 100000, true }));
    Bytes archive = ReadFileBytes(folder.File("in"));
    const size_t head = 2000;

    TestListener listener;
    listener.path = folder.File("out");
    auto converted = std::async(std::launch::async, [&] {
        ArchiveStorageConverter converter(&listener, true);
        if (converter.Process(archive.data(), head) != 0)
            return false;
        // Process has returned, but the converter's thread may not have handled the header yet.
        // Waiting for the output request ensures that the large rest arrives afterwards.
        while (listener.outputCalls == 0)
            Thread::Sleep(0.001);
        uint32_t crc = 0;
        return converter.Process(archive.data() + head, archive.size() - head) == 0 && converter.Finish(crc);
    });
    ASSERT_EQ(converted.wait_for(std::chrono::seconds(60)), std::future_status::ready) << "the conversion stalled";
    ASSERT_TRUE(converted.get());
    ReaderHolder reader;
    ASSERT_EQ(reader.OpenPath(listener.path), 0);
    Bytes read;
    ASSERT_TRUE(ReadAll(*reader, read));
    EXPECT_TRUE(read == data);
}

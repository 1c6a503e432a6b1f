/*
 * Checks that the archive reader gives back the exact data stream and directory of archives in the
 * current and the older container forms. Current-form archives come from WriteTestArchive and are
 * sometimes patched or rewrapped as raw bytes, while older forms are built field by field with
 * ArchiveByteWriter. A test opens the result through ReaderHolder, from a path or from memory, and
 * compares what the reader returns with the bytes it started from. The tests share constants and
 * helpers but no state, so their order does not matter.
 */
#include <gtest/gtest.h>
#include <thread>
#include <lz4.h>
#include <zlib.h>

#include "ArchiveTestSupport.h"
#include "Runtime/Serialize/Archive/ArchiveByteWriter.h"
#include "Runtime/Serialize/Archive/ArchiveHeaderReader.h"

namespace
{
const size_t kDataSize = 700 * 1024 + 123; // several 128 KiB blocks and stream windows, the last one partial

std::vector<TestNode> SomeNodes()
{
    // The nodes tile the stream without gaps. The empty node starts at kDataSize - 1000, exactly
    // where the tail starts, so a node of size zero has to be accepted at another node's offset.
    return { { "CAB-1/level0", 0, 1000, kArchiveNodeSerializedFile }, { "CAB-1/big.resource", 1000, kDataSize - 2000 },
             { "CAB-1/empty", kDataSize - 1000, 0 }, { "CAB-1/tail.assets", kDataSize - 1000, 1000, kArchiveNodeSerializedFile } };
}

// Offset of block i's flags inside a file whose block info follows the header uncompressed.
size_t BlockFlagsPosition(const ArchiveHeader& header, size_t block)
{
    // The 4 skips the field between the hash and the first record, the 8 the part of the record
    // before its flags. The flags are stored high byte first, so tests add 1 to reach the byte
    // that holds the compression type.
    return header.GetSize() + kArchiveHashSize + 4 + block * kArchiveBlockRecordSize + 8;
}

// Older directories store no flags, and offsets and sizes are 32 bits wide. The length depends
// only on the paths, so callers can build the directory once with zero offsets to measure it and
// again with the real ones.
Bytes LegacyDirectory(const std::vector<TestNode>& nodes)
{
    dynamic_array<unsigned char> bytes(kMemFile);
    ArchiveByteWriter writer(bytes);
    writer.WriteU32(static_cast<uint32_t>(nodes.size()));
    for (const TestNode& node : nodes)
    {
        writer.WriteString(node.path);
        writer.WriteU32(static_cast<uint32_t>(node.offset));
        writer.WriteU32(static_cast<uint32_t>(node.size));
    }
    return Bytes(bytes.begin(), bytes.end());
}

// A "QuorlWeb" or "QuorlRaw" container of version 3 holding the stream as one level.
Bytes LegacyContainer(const char* signature, const Bytes& stream, uint32_t uncompressedSize)
{
    dynamic_array<unsigned char> header(kMemFile);
    ArchiveByteWriter writer(header);
    writer.WriteString(signature);
    writer.WriteU32(3);
    writer.WriteString("5.x.x");
    writer.WriteString("5.4.0b21");
    writer.WriteU32(0);
    // The 4 * 7 stands for the seven 32-bit fields from this one to the end of the header. For
    // "QuorlWeb" 9 + 4 + 6 + 9 + 4 = 32 bytes are already written, which gives 60. Adding or
    // removing a field below must change the 7.
    uint32_t headerSize = static_cast<uint32_t>(header.size() + 4 * 7);
    writer.WriteU32(headerSize);
    writer.WriteU32(1);
    writer.WriteU32(1);
    writer.WriteU32(static_cast<uint32_t>(stream.size()));
    writer.WriteU32(uncompressedSize);
    writer.WriteU32(headerSize + static_cast<uint32_t>(stream.size()));
    writer.WriteU32(0);
    Bytes container(header.begin(), header.end());
    container.insert(container.end(), stream.begin(), stream.end());
    return container;
}

// Needs the xz tool on the PATH. xz replaces "stream" with "stream.lzma", and --force lets it
// overwrite an earlier result. EXPECT is used because ASSERT cannot return from a function with a
// value; if xz fails, the missing file reads as empty and the caller's checks fail too.
Bytes XzLzma(const TemporaryFolder& folder, const Bytes& input)
{
    WriteFileBytes(folder.File("stream"), input);
    EXPECT_EQ(std::system(("xz --format=lzma --force '" + folder.File("stream") + "'").c_str()), 0);
    return ReadFileBytes(folder.File("stream.lzma"));
}

// An ASSERT here leaves only this helper, and the calling test goes on. The count is compared
// first so that the loop cannot index past the reader's nodes.
void ExpectNodes(ArchiveStorageReader& reader, const std::vector<TestNode>& expected)
{
    ASSERT_TRUE(reader.IsDirectoryReady());
    ASSERT_EQ(reader.GetNodes().size(), expected.size());
    for (size_t i = 0; i < expected.size(); ++i)
    {
        EXPECT_EQ(reader.GetNodes()[i].path, expected[i].path);
        EXPECT_EQ(reader.GetNodes()[i].offset, expected[i].offset);
        EXPECT_EQ(reader.GetNodes()[i].size, expected[i].size);
        EXPECT_EQ(reader.GetNodes()[i].flags, expected[i].flags);
    }
}
}

// Writes the same data and nodes under each combination and reads them back. Streamed LZ4 is
// absent because the writer refuses it.
TEST(ArchiveRoundTrip, EveryCompressionTypeAndLayoutReadsBack)
{
    struct Case { CompressionType type; bool streamed; bool infoAfterHeader; };
    const Case cases[] = {
        { kCompressionNone, false, true }, { kCompressionNone, true, false }, { kCompressionLz4, false, true },
        { kCompressionLz4, false, false }, { kCompressionLzma, false, true }, { kCompressionLzma, true, false },
        { kCompressionLzma, true, true },
    };
    TemporaryFolder folder;
    Bytes data = MakeCompressibleData(kDataSize);
    for (const Case& c : cases)
    {
        SCOPED_TRACE(testing::Message() << "type " << c.type << " streamed " << c.streamed << " info after header " << c.infoAfterHeader);
        std::string path = folder.File("round.quorl3d");
        uint32_t crc = 0;
        // Pieces of 50000 bytes do not divide the 128 KiB block size, so the third piece (100000
        // to 150000) crosses the first block end at 131072. For streamed cases the block size
        // given here is not used.
        ASSERT_TRUE(WriteTestArchive(path, data, SomeNodes(), { c.type, c.streamed, 128 * 1024, c.infoAfterHeader, 50000 }, &crc));
        // The checksum covers the uncompressed stream, so it is the same for every case.
        EXPECT_EQ(crc, crc32(0, data.data(), static_cast<uInt>(data.size())));

        ReaderHolder reader;
        ASSERT_EQ(reader.OpenPath(path), 0);
        // Bit 0x80 is set when the block info is not placed right after the header; 0x40 is set in
        // both layouts.
        EXPECT_EQ(reader->GetHeader().flags, c.infoAfterHeader ? 0x40u : 0xC0u);
        EXPECT_EQ(reader->GetHeader().archiveSize, ReadFileBytes(path).size());
        // A streamed block without compression does not count, since nothing in it has to be
        // decoded in order.
        EXPECT_EQ(reader->HasStreamedCompressedBlocks(), c.streamed && c.type != kCompressionNone);
        ExpectNodes(*reader, SomeNodes());
        // 77777 makes reads start and end inside blocks, while 1 << 20 is larger than kDataSize
        // and fetches everything in one call.
        for (size_t piece : { size_t(77777), size_t(1) << 20 })
        {
            Bytes read;
            ASSERT_TRUE(ReadAll(*reader, read, piece));
            EXPECT_TRUE(read == data);
        }
    }
}

// Positions in an archive count from its own start, so the reader must add the base to each of
// them. The noise after the archive checks that its end is not taken from the size of the file.
TEST(ArchiveReader, ReadsTheSameAtABaseOffsetInsideALargerFile)
{
    TemporaryFolder folder;
    Bytes data = MakeCompressibleData(300000);
    ASSERT_TRUE(WriteTestArchive(folder.File("alone"), data, { { "CAB/x", 10, 20 } }, {}));
    Bytes archive = ReadFileBytes(folder.File("alone"));
    Bytes embedded = MakeNoise(1234);
    embedded.insert(embedded.end(), archive.begin(), archive.end());
    Bytes trailing = MakeNoise(999);
    embedded.insert(embedded.end(), trailing.begin(), trailing.end());
    WriteFileBytes(folder.File("embedded"), embedded);

    ReaderHolder fromFile, fromMemory;
    ASSERT_EQ(fromFile.OpenPath(folder.File("embedded"), 1234), 0);
    ASSERT_EQ(fromMemory.OpenMemory(embedded, 1234), 0);
    for (ReaderHolder* reader : { &fromFile, &fromMemory })
    {
        Bytes read;
        ASSERT_TRUE(ReadAll(**reader, read));
        EXPECT_TRUE(read == data);
    }
}

TEST(ArchiveReader, ReadsAcrossBlocksAndStopsAtTheEnd)
{
    TemporaryFolder folder;
    Bytes data = MakeCompressibleData(3 * 1000);
    ASSERT_TRUE(WriteTestArchive(folder.File("a"), data, {}, { kCompressionLz4, false, 1000 }));
    ReaderHolder reader;
    ASSERT_EQ(reader.OpenPath(folder.File("a")), 0);
    ASSERT_EQ(reader->GetBlocks().size(), 3u);

    Bytes buffer(2000);
    uint64_t read = 0;
    // The range 900 to 2100 takes 100 bytes from the first block, the whole second block and 100
    // bytes from the third.
    ASSERT_TRUE(reader->Read(900, 1200, buffer.data(), read));
    EXPECT_EQ(read, 1200u);
    EXPECT_TRUE(std::equal(buffer.begin(), buffer.begin() + 1200, data.begin() + 900));

    // A read that starts inside the stream is cut at its end: from 2999 only one of the 100 bytes
    // is left. A read that starts at or after the end fails instead of returning zero bytes.
    ASSERT_TRUE(reader->Read(2999, 100, buffer.data(), read));
    EXPECT_EQ(read, 1u);
    EXPECT_EQ(buffer[0], data[2999]);
    EXPECT_FALSE(reader->Read(3000, 1, buffer.data(), read));
    // 1ull << 40 becomes 0 when cut to 32 bits, so this read would succeed if the offset were
    // narrowed anywhere on its way.
    EXPECT_FALSE(reader->Read(1ull << 40, 1, buffer.data(), read));
}

TEST(ArchiveReader, BlockTypesByTheirFlags)
{
    // Stored blocks patched to claim other types: the second LZ4 kind decodes like the first, equal
    // sizes read as stored whatever the type, a type without a decoder fails only its own block.
    TemporaryFolder folder;
    Bytes data = MakeCompressibleData(3 * 4096);
    std::string path = folder.File("a");
    ASSERT_TRUE(WriteTestArchive(path, data, {}, { kCompressionLz4, false, 4096 }));
    ArchiveHeader header;
    {
        // The scope closes this reader before the file is rewritten; only the copied header is
        // needed afterwards.
        ReaderHolder reader;
        ASSERT_EQ(reader.OpenPath(path), 0);
        header = reader->GetHeader();
        ASSERT_EQ(reader->GetBlocks()[0].GetCompressionType(), kCompressionLz4);
    }
    Bytes patched = ReadFileBytes(path);
    // Unpatched flags hold nothing but the type, so replacing their low byte is enough to change
    // it.
    patched[BlockFlagsPosition(header, 0) + 1] = kCompressionLz4HC;
    patched[BlockFlagsPosition(header, 1) + 1] = 4;
    WriteFileBytes(path, patched);

    ReaderHolder reader;
    ASSERT_EQ(reader.OpenPath(path), 0);
    Bytes buffer(4096);
    uint64_t read = 0;
    ASSERT_TRUE(reader->Read(0, 4096, buffer.data(), read));
    EXPECT_TRUE(std::equal(buffer.begin(), buffer.end(), data.begin()));
    EXPECT_FALSE(reader->Read(4096, 10, buffer.data(), read));
    // Block 2 is read after block 1 has failed, which shows that a failed block does not spoil
    // later reads.
    ASSERT_TRUE(reader->Read(8192, 4096, buffer.data(), read));
    EXPECT_TRUE(std::equal(buffer.begin(), buffer.end(), data.begin() + 8192));

    ASSERT_TRUE(WriteTestArchive(path, data, {}, { kCompressionNone, false, 4096 }));
    patched = ReadFileBytes(path);
    // The header from the first archive still gives the right position, because both archives have
    // the same header fields and the same layout. The block's two sizes are equal, so its data
    // must come back unchanged despite the LZ4 type.
    patched[BlockFlagsPosition(header, 1) + 1] = kCompressionLz4;
    WriteFileBytes(path, patched);
    ReaderHolder stored;
    ASSERT_EQ(stored.OpenPath(path), 0);
    ASSERT_TRUE(stored->Read(4096, 4096, buffer.data(), read));
    EXPECT_TRUE(std::equal(buffer.begin(), buffer.end(), data.begin() + 4096));
}

TEST(ArchiveReader, StreamedBlockReadsForwardAndBackward)
{
    TemporaryFolder folder;
    Bytes data = MakeCompressibleData(kDataSize);
    ASSERT_TRUE(WriteTestArchive(folder.File("s"), data, {}, { kCompressionLzma, true }));
    ReaderHolder reader;
    ASSERT_EQ(reader.OpenPath(folder.File("s")), 0);
    ASSERT_EQ(reader->GetBlocks().size(), 1u);

    // LZMA data can only be decoded in order, so the sequence mixes directions: on to 650000, back
    // to 100000, on to 131071 (one byte before the 128 KiB mark), back to 0, then 5 bytes before
    // the end.
    for (uint64_t offset : { 600000ull, 650000ull, 100000ull, 131071ull, 0ull, kDataSize - 5ull })
    {
        SCOPED_TRACE(offset);
        Bytes buffer(5000);
        uint64_t read = 0;
        ASSERT_TRUE(reader->Read(offset, buffer.size(), buffer.data(), read));
        ASSERT_EQ(read, std::min<uint64_t>(5000, kDataSize - offset));
        EXPECT_TRUE(std::equal(buffer.begin(), buffer.begin() + read, data.begin() + offset));
    }
}

// Four threads read random ranges through one reader without any locking of their own, first from
// many LZ4 blocks and then from a single streamed LZMA block.
TEST(ArchiveReader, ThreadsShareOneArchive)
{
    TemporaryFolder folder;
    Bytes data = MakeCompressibleData(kDataSize);
    for (bool streamed : { false, true })
    {
        SCOPED_TRACE(streamed);
        ASSERT_TRUE(WriteTestArchive(folder.File("t"), data, {}, { streamed ? kCompressionLzma : kCompressionLz4, streamed, 64 * 1024 }));
        ReaderHolder reader;
        ASSERT_EQ(reader.OpenPath(folder.File("t")), 0);
        std::atomic<int> mismatches { 0 };
        std::vector<std::thread> threads;
        for (uint32_t t = 0; t < 4; ++t)
        {
            threads.emplace_back([&, t] {
                // Each thread has its own seed, so the threads visit different offsets but repeat
                // the same ones on every run.
                uint32_t state = t + 1;
                Bytes buffer(20000);
                for (int i = 0; i < 60; ++i)
                {
                    state = state * 1664525u + 1013904223u;
                    // The modulus keeps offset + 20000 inside the data, so each read must return
                    // the full buffer and a short one counts as a mismatch.
                    uint64_t offset = state % (kDataSize - buffer.size());
                    uint64_t read = 0;
                    if (!reader->Read(offset, buffer.size(), buffer.data(), read) || read != buffer.size() ||
                        !std::equal(buffer.begin(), buffer.end(), data.begin() + offset))
                        ++mismatches;
                }
            });
        }
        // The threads hold references to the reader, the data and the counter, so all must be
        // joined before the counter is checked and the scope ends.
        for (std::thread& thread : threads)
            thread.join();
        EXPECT_EQ(mismatches.load(), 0);
    }
}

TEST(ArchiveReader, WebStreamFromXzLearnsItsDirectoryFromTheData)
{
    TemporaryFolder folder;
    std::vector<TestNode> nodes = { { "level0", 0, 0 }, { "sharedassets0.assets", 0, 0 }, { "dir.v2/readme", 0, 0 }, { "movie.mp4", 0, 0 } };
    Bytes content = MakeCompressibleData(200000);
    // The directory is part of the stream, and node offsets count from the stream's start, so the
    // first file begins right after it. These four paths take 88 bytes, which puts the files at
    // 88, 50088, 100088 and 150088.
    uint64_t directorySize = LegacyDirectory(nodes).size();
    for (size_t i = 0; i < nodes.size(); ++i)
    {
        nodes[i].offset = directorySize + i * 50000;
        nodes[i].size = 50000;
    }
    Bytes stream = LegacyDirectory(nodes);
    stream.insert(stream.end(), content.begin(), content.end());
    Bytes container = LegacyContainer("QuorlWeb", XzLzma(folder, stream), static_cast<uint32_t>(stream.size()));
    WriteFileBytes(folder.File("web"), container);

    ReaderHolder reader;
    ASSERT_EQ(reader.OpenPath(folder.File("web")), 0);
    // The directory lies inside the compressed data, so opening the file succeeds without knowing
    // any node.
    EXPECT_FALSE(reader->IsDirectoryReady());
    EXPECT_TRUE(reader->GetNodes().empty());
    EXPECT_TRUE(reader->HasStreamedCompressedBlocks());

    Bytes read;
    ASSERT_TRUE(ReadAll(*reader, read, 1000));
    EXPECT_TRUE(read == stream);
    // The reader has to derive the flags from the paths. A name without an extension counts as a
    // serialized file, and the dot in the folder name "dir.v2" must not be taken for one.
    for (TestNode& node : nodes)
        node.flags = node.path == "movie.mp4" ? 0u : uint32_t(kArchiveNodeSerializedFile);
    ExpectNodes(*reader, nodes);
}

TEST(ArchiveReader, RawStreamHasItsDirectoryAtOnce)
{
    std::vector<TestNode> nodes = { { "a.resS", 0, 0 }, { "b", 0, 0 } };
    // This first directory only supplies its size: 4 + 15 + 10 = 29 bytes. The real one then
    // places "a.resS" at 29 and "b" at 39, and the stream ends at 59.
    Bytes stream = LegacyDirectory(nodes);
    nodes = { { "a.resS", stream.size(), 10, 0 }, { "b", stream.size() + 10, 20, kArchiveNodeSerializedFile } };
    stream = LegacyDirectory(nodes);
    Bytes content = MakeNoise(30);
    stream.insert(stream.end(), content.begin(), content.end());

    ReaderHolder reader;
    Bytes container = LegacyContainer("QuorlRaw", stream, static_cast<uint32_t>(stream.size()));
    ASSERT_EQ(reader.OpenMemory(container), 0);
    ExpectNodes(*reader, nodes);
    Bytes read;
    ASSERT_TRUE(ReadAll(*reader, read));
    EXPECT_TRUE(read == stream);
}

// Builds a version 5 archive by hand with one LZ4 block and one stored block. Two position fields
// are written as zero and patched once the positions are known.
TEST(ArchiveReader, VersionFiveArchive)
{
    Bytes first = MakeCompressibleData(5000), second = MakeNoise(3000);
    Bytes firstCompressed(first.size());
    int firstSize = LZ4_compress_default(reinterpret_cast<const char*>(first.data()), reinterpret_cast<char*>(firstCompressed.data()),
                                         static_cast<int>(first.size()), static_cast<int>(firstCompressed.size()));
    // LZ4_compress_default returns 0 when the result does not fit the output, which here is no
    // larger than the input.
    ASSERT_GT(firstSize, 0);
    firstCompressed.resize(static_cast<size_t>(firstSize));

    dynamic_array<unsigned char> bytes(kMemFile);
    ArchiveByteWriter writer(bytes);
    writer.WriteString("QuorlArchive");
    const uint32_t headerPosition = 29; // after this field and 8 unused bytes
    writer.WriteU64(headerPosition);
    writer.WriteU64(0);
    writer.WriteU32(5);
    writer.WriteString("5.x.x");
    writer.WriteString("5.4.0b21");
    writer.WriteBytes(Bytes(24).data(), 24);
    size_t directoryPositionField = bytes.size();
    writer.WriteU32(0);
    uint32_t directoryPosition = static_cast<uint32_t>(bytes.size() - headerPosition);
    // The directory position counts from headerPosition and is 47 here, so patching the lowest
    // byte of the big-endian field is enough. Longer fields before it that pushed it past 255
    // would need more bytes patched.
    bytes[directoryPositionField + 3] = static_cast<unsigned char>(directoryPosition);
    size_t dataPositionField = bytes.size();
    writer.WriteU32(0);
    // ArchiveNode takes offset, size, flags and path in that order, unlike TestNode, where the
    // path comes first.
    ArchiveNode nodes[] = { { 0, 5000, kArchiveNodeSerializedFile, "CAB/first" }, { 5000, 3000, 0, "CAB/second" } };
    writer.WriteDirectory(nodes, 2);
    // The count is 2, but both tables that follow have three entries: the last one marks where the
    // final block ends, at 8000 decoded bytes and at the total stored size.
    writer.WriteU32(2);
    writer.WriteU64(0);
    writer.WriteU64(5000);
    writer.WriteU64(8000);
    uint64_t stored[] = { 0, firstCompressed.size(), firstCompressed.size() + second.size() };
    uint32_t types[] = { kCompressionLz4, kCompressionNone, kCompressionNone };
    for (int i = 0; i < 3; ++i)
    {
        writer.WriteU64(stored[i]);
        writer.WriteU32(types[i]);
        writer.WriteU32(0);
    }
    // Unlike the directory position, this one counts from the start of the file.
    uint32_t dataPosition = static_cast<uint32_t>(bytes.size());
    for (int i = 0; i < 4; ++i)
        bytes[dataPositionField + i] = static_cast<unsigned char>(dataPosition >> (24 - 8 * i));
    writer.WriteBytes(firstCompressed.data(), firstCompressed.size());
    writer.WriteBytes(second.data(), second.size());

    ReaderHolder reader;
    Bytes archive(bytes.begin(), bytes.end());
    ASSERT_EQ(reader.OpenMemory(archive), 0);
    // The version 5 header has no such flags field; the reader reports the value that matches a
    // directory following the block table.
    EXPECT_EQ(reader->GetHeader().flags, 0x40u);
    ExpectNodes(*reader, { { "CAB/first", 0, 5000, kArchiveNodeSerializedFile }, { "CAB/second", 5000, 3000, 0 } });
    Bytes read;
    // The second piece starts at 4321 and runs over 5000, from the LZ4 block into the stored one.
    ASSERT_TRUE(ReadAll(*reader, read, 4321));
    Bytes expected = first;
    expected.insert(expected.end(), second.begin(), second.end());
    EXPECT_TRUE(read == expected);
}

TEST(ArchiveReader, WebSignatureWithVersionSixReadsAsCurrentForm)
{
    TemporaryFolder folder;
    Bytes data = MakeCompressibleData(kDataSize);
    ASSERT_TRUE(WriteTestArchive(folder.File("a"), data, SomeNodes(), {}));
    Bytes archive = ReadFileBytes(folder.File("a"));
    // The 9-byte signature, the same fields, and a header one byte longer than the fields.
    size_t fieldsEnd = 5 + 8 + 34;
    Bytes web = { 'Q', 'u', 'o', 'r', 'l', 'W', 'e', 'b', 0 };
    // Skips the old 8-byte signature and copies the other 39 header bytes. With the 9-byte
    // signature and the extra zero the header grows from 47 to 49 bytes, while the archive size
    // field keeps its old value.
    web.insert(web.end(), archive.begin() + 8, archive.begin() + fieldsEnd);
    web.push_back(0);
    web.insert(web.end(), archive.begin() + fieldsEnd, archive.end());

    ReaderHolder reader;
    ASSERT_EQ(reader.OpenMemory(web), 0);
    // The reader reports the current signature for this form and keeps the difference in flag
    // 0x100.
    EXPECT_EQ(reader->GetHeader().signature, "QuorlFS");
    EXPECT_EQ(reader->GetHeader().flags & 0x100u, 0x100u);
    EXPECT_EQ(reader->GetHeader().GetSize(), 5u + 8u + 36u);
    Bytes read;
    ASSERT_TRUE(ReadAll(*reader, read));
    EXPECT_TRUE(read == data);
}

TEST(ArchiveSignature, TellsTheFourFormsFromOtherText)
{
    struct Case { std::string text; bool isArchive; };
    // The explicit lengths keep the closing zero in the string. It belongs to the signature, so
    // "QuorlFS" without it is refused, and so is the shorter "QuorlF" with it.
    const Case cases[] = { { std::string("QuorlFS\0", 8), true }, { std::string("QuorlWeb\0", 9), true }, { std::string("QuorlRaw\0", 9), true },
                           { std::string("QuorlArchive\0", 13), true }, { std::string("QuorlF\0", 7), false }, { std::string("QuorlFS"), false },
                           { std::string("<html>\0", 7), false } };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.text);
        MemoryArchiveSource source(c.text.data(), c.text.size());
        ArchiveSourceCursor cursor(source, 0);
        EXPECT_EQ(IsArchiveSignature(cursor), c.isArchive);
    }
}

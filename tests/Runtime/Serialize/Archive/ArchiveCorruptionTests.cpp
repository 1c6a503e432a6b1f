/*
 * Damages valid archives in memory and checks how the reader refuses them. MakeArchive writes a
 * two-node archive, Layout and the header constants locate a field in it, PutU32 overwrites that
 * field, and Open returns the reader's code. In these tests 0 is success, 1 means that something
 * does not fit in the bytes present, and -1 marks content that is unsupported or contradicts
 * itself. Damage inside a block goes unnoticed on opening and shows up when that block is read.
 * Field positions come from opening the intact archive first, since they depend on its header size
 * and block count.
 */
#include <gtest/gtest.h>

#include "ArchiveTestSupport.h"
#include "Runtime/Core/Allocator/AllocationRouter.h"
#include "Runtime/Serialize/Archive/ArchiveReaderFuzzEntry.h"
#include "Runtime/Serialize/Archive/ArchiveReceiveBuffer.h"
#include "TestSupport/ConsoleCapture.h"

namespace
{
// Header fields of an archive written here ("QuorlFS", version, "5.x.x", "5.4.0b21", ...).
constexpr size_t kArchiveSizeAt = 27;
// The archive size at 27 takes 8 bytes, so this field starts at 35. The uncompressed size follows
// at 39, which the tests reach as this position + 4.
constexpr size_t kBlockInfoCompressedAt = 35;
// Comes after the two 4-byte sizes: 35 + 8 = 43.
constexpr size_t kBlockInfoFlagsAt = 43;

// Block info follows the header uncompressed in archives written with blocksInfoAfterHeader; the
// nodes are "CAB/a" and "CAB/b".
struct Layout
{
    // Position of the block info, equal to the header's size because the info follows it directly.
    // The offsets below hold only for archives written that way.
    size_t blockInfo;
    size_t BlockCount() const { return blockInfo + kArchiveHashSize; }
    // A block record starts with the decoded size, followed at + 4 by the stored size. The 4 added
    // here skips the block count.
    size_t Block(size_t i) const { return BlockCount() + 4 + i * kArchiveBlockRecordSize; }
    size_t NodeCount(size_t blocks) const { return Block(blocks); }
    // Skips the 4-byte node count, the first node's 26 bytes (8 offset, 8 size, 4 flags, 6 for
    // "CAB/a" with its terminator), the second node's 8-byte offset and the high half of its size.
    // Other node names of a different length would move this position.
    size_t SecondNodeSizeLowWord(size_t blocks) const { return NodeCount(blocks) + 4 + 26 + 8 + 4; }
};

void PutU32(Bytes& bytes, size_t position, uint32_t value)
{
    // Writes the highest byte first, as the format stores integers: 0x10000000 becomes 10 00 00
    // 00. The position must leave room for four bytes.
    for (int i = 0; i < 4; ++i)
        bytes[position + i] = static_cast<unsigned char>(value >> (24 - 8 * i));
}

// The second node takes what the first leaves, so together they cover the data to its last byte
// and dataSize must be at least 100. Lowering a block's decoded size therefore pushes the second
// node past the end unless its size is lowered too.
Bytes MakeArchive(const TemporaryFolder& folder, const WriteOptions& options, size_t dataSize = 40000)
{
    Bytes data = MakeCompressibleData(dataSize);
    EXPECT_TRUE(WriteTestArchive(folder.File("a"), data, { { "CAB/a", 0, 100 }, { "CAB/b", 100, dataSize - 100 } }, options));
    return ReadFileBytes(folder.File("a"));
}

int Open(const Bytes& bytes)
{
    ReaderHolder reader;
    return reader.OpenMemory(bytes);
}

// Looks for the part inside each captured text, so a match does not depend on what surrounds it.
bool WasPrinted(const ConsoleCapture& capture, const std::string& part)
{
    for (const std::string& text : capture.Texts())
        if (text.find(part) != std::string::npos)
            return true;
    return false;
}
}

TEST(ArchiveCorruption, EveryTruncationIsRefused)
{
    TemporaryFolder folder;
    ConsoleCapture quiet;
    // The layouts differ in where the block info lies. After the header it survives a cut in the
    // data, so the missing bytes must be noticed from the sizes; at the end it is the first thing
    // lost.
    const WriteOptions layouts[] = { { kCompressionLz4, false, 8192, true }, { kCompressionLzma, true, 0, false }, { kCompressionNone, false, 8192, false } };
    for (const WriteOptions& options : layouts)
    {
        Bytes archive = MakeArchive(folder, options);
        // Proves that the intact archive opens, so the refusals below come from the cut alone.
        ASSERT_EQ(Open(archive), 0);
        // Tries every length below 200, where the header fields lie, then steps by 97 to keep the
        // run short.
        for (size_t length = 0; length < archive.size(); length += (length < 200 ? 1 : 97))
        {
            Bytes cut(archive.begin(), archive.begin() + length);
            ASSERT_NE(Open(cut), 0) << "length " << length;
        }
    }
}

// A whole file that was cut short is refused with how much of it is there; a download still
// arriving is only waited for.
TEST(ArchiveCorruption, ACutShortFileIsRefusedWithWhatIsMissing)
{
    TemporaryFolder folder;
    const Bytes archive = MakeArchive(folder, { kCompressionLz4, false, 8192, true });
    const std::string whole = std::to_string(archive.size());
    const struct
    {
        size_t length;
        std::string printed;
    } cases[] = {
        {archive.size() - 1, "Unable to read archive file memory: it is cut short: it holds " + std::to_string(archive.size() - 1) +
                                 " of the " + whole + " bytes its header gives"},
        {archive.size() / 2, "Unable to read archive file memory: it is cut short: it holds " + std::to_string(archive.size() / 2) +
                                 " of the " + whole + " bytes its header gives"},
        {12, "Unable to read archive file memory: its header, block information or directory does not fit in its 12 bytes"},
    };
    for (const auto& c : cases)
    {
        ConsoleCapture capture;
        // The 12-byte case ends right after the signature (8 bytes) and version (4), before the
        // archive size at 27, so its message cannot say how much is missing.
        EXPECT_EQ(Open(Bytes(archive.begin(), archive.begin() + static_cast<std::ptrdiff_t>(c.length))), 1);
        ASSERT_EQ(capture.Texts().size(), 1u) << c.length;
        EXPECT_TRUE(WasPrinted(capture, c.printed + "\n")) << capture.Texts()[0];
    }

    // The same 12 bytes as the last case give the same code, but no message, because more may
    // still come. The buffer is declared before the reader so that it outlives the source reading
    // from it.
    ArchiveReceiveBuffer arriving;
    arriving.Append(archive.data(), 12);
    ConsoleCapture capture;
    ReaderHolder reader;
    EXPECT_EQ(reader.OpenSource(QUORL_NEW(ArchiveReceiveSource, kMemFile, arriving)), 1);
    EXPECT_TRUE(capture.Texts().empty());
}

TEST(ArchiveCorruption, CountsAndSizesBeyondTheFileAreRefusedBeforeAllocating)
{
    TemporaryFolder folder;
    ConsoleCapture quiet;
    Bytes archive = MakeArchive(folder, { kCompressionLz4, false, 8192, true });
    ReaderHolder reader;
    ASSERT_EQ(reader.OpenMemory(archive), 0);
    const size_t blocks = reader->GetBlocks().size();
    Layout layout { static_cast<size_t>(reader->GetHeader().GetSize()) };

    struct Case { const char* name; size_t position; uint32_t value; int result; };
    const uint32_t stored = reader->GetBlocks()[0].compressedSize;
    // Counts and stored sizes are measured against the file and give 1. A decoded size that the
    // stored bytes cannot yield contradicts the block itself and gives -1: 257 bytes per stored
    // byte is just past the accepted 256. The version sits at 8, after "QuorlFS" and its
    // terminator.
    const Case cases[] = {
        { "block count", layout.BlockCount(), 0xFFFFFFFFu, 1 },
        { "node count", layout.NodeCount(blocks), 0x7FFFFFFFu, 1 },
        { "stored size past the file", layout.Block(0) + 4, 0x7FFFFFF0u, 1 },
        { "LZ4 block claiming a huge decoded size", layout.Block(0), 0xF0000000u, -1 },
        { "LZ4 block claiming more than 256 bytes per stored byte", layout.Block(0), stored * 257, -1 },
        { "node past the data stream", layout.SecondNodeSizeLowWord(blocks), 0x10000000u, 1 },
        { "block info larger than the file", kBlockInfoCompressedAt, 0x10000000u, 1 },
        { "format version 7", 8, 7, -1 },
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        Bytes patched = archive;
        PutU32(patched, c.position, c.value);
        if (std::string(c.name) == "block info larger than the file")
            PutU32(patched, c.position + 4, c.value); // keep uncompressed >= compressed
        EXPECT_EQ(Open(patched), c.result);
    }
}

// LZMA's best case is a run of one byte, about 7,100 decoded bytes per stored byte (LZ4's 255): a
// block or block info claiming more is damaged, refused with what claims it, before anything of
// that size is allocated.
TEST(ArchiveCorruption, ClaimsBeyondWhatTheStoredBytesDecodeToAreRefusedByName)
{
    TemporaryFolder folder;
    // The default 40000 bytes fit in one 64 KiB block. Even if it did not shrink, 40000 * 8193 =
    // 327,720,000 stays within 32 bits.
    Bytes archive = MakeArchive(folder, { kCompressionLzma, false, 64 * 1024, true });
    ReaderHolder probe;
    ASSERT_EQ(probe.OpenMemory(archive), 0);
    Layout layout { static_cast<size_t>(probe->GetHeader().GetSize()) };
    const uint32_t stored = probe->GetBlocks()[0].compressedSize;
    const uint32_t infoStored = probe->GetHeader().blocksInfoCompressedSize;
    const std::string infoClaim = std::to_string(infoStored * 257) + " decoded bytes from " + std::to_string(infoStored);

    struct Case { const char* name; size_t position; uint32_t value; int result; std::string message; };
    // The first case opens although its block would decode to another size, because opening
    // compares the claim with the ratio and does not decode. The accepted ratio thus lies between
    // 8000 and 8192.
    const Case cases[] = {
        { "an LZMA block at the best ratio", layout.Block(0), stored * 8000, 0, "" },
        { "an LZMA block beyond it", layout.Block(0), stored * 8193, -1,
          "Archive block 0 of memory claims " + std::to_string(stored * 8193) + " decoded bytes from " + std::to_string(stored) },
        { "LZ4 block info beyond LZ4's ratio", kBlockInfoCompressedAt + 4, infoStored * 257, -1,
          "Archive block info of memory claims " + infoClaim },
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        Bytes patched = archive;
        PutU32(patched, c.position, c.value);
        // The info was written uncompressed, so the flags have to name LZ4 for the LZ4 ratio to
        // apply.
        if (c.position == kBlockInfoCompressedAt + 4)
            PutU32(patched, kBlockInfoFlagsAt, uint32_t{kArchiveBlocksAndDirectoryInfoCombined} | kCompressionLz4);
        ConsoleCapture capture;
        EXPECT_EQ(Open(patched), c.result);
        if (!c.message.empty())
        {
            EXPECT_TRUE(WasPrinted(capture, c.message));
        }
    }
}

// A download's block table is read before its blocks arrive: a block whose stored bytes are not
// there yet gets nothing allocated for its decoded size, and reads wait.
TEST(ArchiveCorruption, BlockNotYetReceivedAllocatesNothingForItsDecodedSize)
{
    TemporaryFolder folder;
    const size_t blockSize = 64 * 1024;
    Bytes archive = MakeArchive(folder, { kCompressionLzma, false, blockSize, true }, 2 * blockSize);
    ReaderHolder probe;
    ASSERT_EQ(probe.OpenMemory(archive), 0);
    Layout layout { static_cast<size_t>(probe->GetHeader().GetSize()) };
    const ArchiveBlock second = probe->GetBlocks()[1];
    const uint32_t claimed = second.compressedSize * 8000; // what its bytes could decode to, at best
    // The claim has to be well above the 1 MiB tolerance used below, or an allocation of the
    // decoded size could pass unnoticed. It takes a stored size of at least 2098 bytes.
    ASSERT_GT(claimed, 16u << 20);
    PutU32(archive, layout.Block(1), claimed);

    ArchiveReceiveBuffer received;
    const uint64_t secondBlockStart = probe->GetDataStart() + probe->GetBlocks()[0].compressedSize;
    // Leaves out just the last byte of the second block, the closest case to a complete one.
    received.Append(archive.data(), secondBlockStart + second.compressedSize - 1);
    ReaderHolder reader;
    ASSERT_EQ(reader.OpenSource(QUORL_NEW(ArchiveReceiveSource, kMemFile, received)), 0);

    const BaseAllocator& fileMemory = *GetAllocationRouter().GetAllocatorForLabel(kMemFile);
    // Measured after opening, so the block table and directory are already counted.
    const size_t before = fileMemory.GetAllocatedMemorySize();
    Bytes buffer(100);
    // Starts at 1 so that the 0 below is known to come from Read. Success with 0 bytes means wait,
    // unlike the false returned for a damaged block.
    uint64_t read = 1;
    EXPECT_TRUE(reader->Read(blockSize + 10, buffer.size(), buffer.data(), read));
    EXPECT_EQ(read, 0u);
    EXPECT_LT(fileMemory.GetAllocatedMemorySize(), before + (1u << 20));

    // Once it has arrived, its real bytes decode to another size: the read fails.
    received.Append(archive.data() + received.GetReceived(), archive.size() - received.GetReceived());
    received.Close();
    EXPECT_FALSE(reader->Read(blockSize + 10, buffer.size(), buffer.data(), read));
}

TEST(ArchiveCorruption, UnknownSignatureAndEmptyAtEndAreRefusedWithTheirCodes)
{
    TemporaryFolder folder;
    ConsoleCapture capture;
    Bytes notAnArchive = MakeNoise(1000);
    // A zero byte ends the signature text after five characters at most, so it cannot run on
    // through the noise.
    notAnArchive[5] = 0;
    EXPECT_EQ(Open(notAnArchive), -1);
    EXPECT_TRUE(WasPrinted(capture, "Unable to read header from archive file: memory"));

    Bytes atEnd = MakeArchive(folder, { kCompressionLz4, false, 8192, false });
    for (size_t i = 0; i < 8; ++i)
        atEnd[kArchiveSizeAt + i] = 0; // archive size 0 with the block info at the end
    EXPECT_EQ(Open(atEnd), 1);
}

TEST(ArchiveCorruption, BlockDecodingToAnotherSizeFailsTheRead)
{
    TemporaryFolder folder;
    Bytes archive = MakeArchive(folder, { kCompressionLz4, false, 8192, true }, 3 * 8192);
    ReaderHolder probe;
    ASSERT_EQ(probe.OpenMemory(archive), 0);
    Layout layout { static_cast<size_t>(probe->GetHeader().GetSize()) };
    // The block must really be LZ4 compressed, as the test is about what decoding yields.
    ASSERT_EQ(probe->GetBlocks()[1].GetCompressionType(), kCompressionLz4);

    // One byte less and one more than the real 8192, so output that is too long and output that is
    // too short are both covered.
    for (uint32_t claimed : { 8191u, 8193u })
    {
        SCOPED_TRACE(claimed);
        Bytes patched = archive;
        PutU32(patched, layout.Block(1), claimed);
        // With 8191 claimed the data is 24575 bytes, while the second node would end at 24576 and
        // the archive would be refused on opening. A size of 100 ends it at 200.
        PutU32(patched, layout.SecondNodeSizeLowWord(3), 100); // keep the nodes inside the data
        ReaderHolder reader;
        ASSERT_EQ(reader.OpenMemory(patched), 0);
        Bytes buffer(100);
        uint64_t read = 0;
        EXPECT_FALSE(reader->Read(8192, 10, buffer.data(), read));
        EXPECT_TRUE(reader->Read(0, 10, buffer.data(), read)); // the other blocks still read
    }
}

TEST(ArchiveCorruption, CorruptStreamShorterThanRecordedFailsTheRead)
{
    TemporaryFolder folder;
    Bytes archive = MakeArchive(folder, { kCompressionLzma, true, 0, true }, 300000);
    ReaderHolder probe;
    ASSERT_EQ(probe.OpenMemory(archive), 0);
    Layout layout { static_cast<size_t>(probe->GetHeader().GetSize()) };
    PutU32(archive, layout.Block(0), 400000); // more than the stream holds
    ReaderHolder reader;
    ASSERT_EQ(reader.OpenMemory(archive), 0);
    Bytes buffer(1000);
    uint64_t read = 0;
    // The stream is decoded as far as a read needs, so the start is still readable. The next read,
    // at 350000, lies inside the claimed 400000 but past the real 300000.
    EXPECT_TRUE(reader->Read(0, 1000, buffer.data(), read));
    EXPECT_FALSE(reader->Read(350000, 1000, buffer.data(), read));
}

// The fuzz entry point over deterministic mutations of valid archives: flipped bytes, overwritten
// integers, cut and spliced files. It must come back every time (run under ASan to see more).
TEST(ArchiveCorruption, FuzzEntryPointSurvivesMutations)
{
    TemporaryFolder folder;
    ConsoleCapture quiet;
    std::vector<Bytes> seeds = { MakeArchive(folder, { kCompressionLz4, false, 4096, true }),
                                 MakeArchive(folder, { kCompressionLzma, true, 0, true }),
                                 MakeArchive(folder, { kCompressionLzma, false, 16384, false }) };
    uint32_t state = 12345;
    // A linear congruential generator with a fixed start, so a failing iteration can be repeated.
    // The low 8 bits are dropped because they repeat after short periods; unsigned overflow simply
    // wraps.
    auto next = [&state] { state = state * 1664525u + 1013904223u; return state >> 8; };
    for (int iteration = 0; iteration < 3000; ++iteration)
    {
        Bytes input = seeds[iteration % seeds.size()];
        int mutations = 1 + next() % 4;
        // A cut at position 0 leaves the input empty, and the modulo by its size below would then
        // divide by zero.
        for (int m = 0; m < mutations && !input.empty(); ++m)
        {
            size_t position = next() % input.size();
            switch (next() % 4)
            {
                case 0: input[position] ^= static_cast<unsigned char>(1 << (next() % 8)); break;
                case 1: input[position] = static_cast<unsigned char>(next()); break;
                case 2: input.resize(position); break;
                case 3:
                    // Stops at the end of the input, so fewer than four bytes may change. On a
                    // count or size field this gives the largest value.
                    for (size_t i = position; i < std::min(input.size(), position + 4); ++i)
                        input[i] = 0xFF;
                    break;
            }
        }
        FuzzArchiveReader(input.data(), input.size());
    }
}

/*
 * Checks which calls the archive writer refuses, what it prints then, and which bytes it leaves on
 * disk. The refusal tests drive an ArchiveStorageWriter directly and look for the message in a
 * ConsoleCapture. The others write through WriteTestArchive and inspect the file, its blocks or
 * its scratch file.
 */
#include <gtest/gtest.h>

#include "ArchiveTestSupport.h"
#include "TestSupport/ConsoleCapture.h"
#include "TestSupport/PlantedLink.h"

namespace
{
// Matches a part of a message, so text printed around the expected words does not matter.
bool ContainsText(const ConsoleCapture& capture, const std::string& text)
{
    for (const std::string& printed : capture.Texts())
    {
        if (printed.find(text) != std::string::npos)
            return true;
    }
    return false;
}
}

TEST(ArchiveStorageWriter, NodesMayTouchButNotOverlapOrRepeat)
{
    TemporaryFolder folder;
    ConsoleCapture capture;
    ArchiveStorageWriter writer;
    ASSERT_TRUE(writer.Create(folder.File("a").c_str(), true));
    // Ranges are half-open: "first" covers 100 to 149, so nodes starting at 150 or ending at 100
    // only touch it. The node at 149 with size 2 shares byte 149 and is refused.
    EXPECT_TRUE(writer.AddNode("first", 0, 100, 50));
    EXPECT_TRUE(writer.AddNode("touching", 0, 150, 10));
    EXPECT_TRUE(writer.AddNode("before", 0, 90, 10));
    EXPECT_FALSE(writer.AddNode("overlapping", 0, 149, 2));
    EXPECT_TRUE(ContainsText(capture, "Node 'overlapping' overlaps with existing node 'first' in the archive"));
    // The range at 500 is free, so only the repeated path can be the reason for this refusal.
    EXPECT_FALSE(writer.AddNode("first", 0, 500, 1));
    EXPECT_TRUE(ContainsText(capture, "Node 'first' already exists in the archive"));
    EXPECT_FALSE(writer.AddNode("overlapping", 0, 1000, 1)); // the refused path stays registered
}

TEST(ArchiveStorageWriter, RefusesDataOutsideABlockAndStreamedLz4)
{
    TemporaryFolder folder;
    ConsoleCapture capture;
    ArchiveStorageWriter writer;
    ASSERT_TRUE(writer.Create(folder.File("a").c_str(), false));
    unsigned char byte = 1;
    // Create alone does not open a block, so the data has nowhere to go yet.
    EXPECT_FALSE(writer.AddData(&byte, 1));
    EXPECT_TRUE(ContainsText(capture, "BeginBlock must be called before adding any data to the archive '" + folder.File("a") + "'!"));
    EXPECT_FALSE(writer.BeginBlock(true, kCompressionLz4, 5, ArchiveStorageWriter::kUnlimitedBlockSize));
    EXPECT_FALSE(writer.BeginBlock(false, kCompressionLz4HC, 5, 1024)); // no encoder for the second LZ4 kind

    // The parent folder does not exist. The message names "a.tmp" because, with the block info
    // after the header, the scratch file is what fails to open.
    EXPECT_FALSE(ArchiveStorageWriter().Create(folder.File("missing/a").c_str(), true));
    EXPECT_TRUE(ContainsText(capture, "Unable to open archive file for writing: '" + folder.File("missing/a.tmp") + "'"));
}

// The block data's scratch file beside the archive is created anew: a link planted at its name
// is not written through.
TEST(ArchiveStorageWriter, TheScratchFileIsNotWrittenThroughALinkAtItsName)
{
    TemporaryFolder folder;
    const PlantedLink link(folder.File("a.tmp"), folder.File("outside"));
    // The block info is placed before the data but is complete only once all blocks are packed, so
    // this layout collects them in "a.tmp", where the link stands.
    ASSERT_TRUE(WriteTestArchive(folder.File("a"), MakeCompressibleData(4096), {}, { kCompressionLz4, false, 4096, true, 1000 }));
    EXPECT_TRUE(link.VictimIsUntouched());
    EXPECT_TRUE(link.IsGone());
}

// The first 4096 bytes compress and the second 4096 are noise, so one archive holds a compressed
// and a stored block. The choice is made for each block, not for the whole archive.
TEST(ArchiveStorageWriter, ChunksThatDoNotShrinkAreStored)
{
    TemporaryFolder folder;
    Bytes data = MakeCompressibleData(4096);
    Bytes noise = MakeNoise(4096);
    data.insert(data.end(), noise.begin(), noise.end());
    for (CompressionType type : { kCompressionLz4, kCompressionLzma })
    {
        SCOPED_TRACE(type);
        // Pieces of 1000 bytes do not match the blocks: the fifth runs from 4000 to 5000 and has
        // to be split at 4096.
        ASSERT_TRUE(WriteTestArchive(folder.File("a"), data, {}, { type, false, 4096, true, 1000 }));
        ReaderHolder reader;
        ASSERT_EQ(reader.OpenPath(folder.File("a")), 0);
        ASSERT_EQ(reader->GetBlocks().size(), 2u);
        EXPECT_EQ(reader->GetBlocks()[0].flags, type);
        EXPECT_LT(reader->GetBlocks()[0].compressedSize, 4096u);
        EXPECT_EQ(reader->GetBlocks()[1].flags, kCompressionNone);
        EXPECT_EQ(reader->GetBlocks()[1].compressedSize, 4096u);
        Bytes read;
        ASSERT_TRUE(ReadAll(*reader, read));
        EXPECT_TRUE(read == data);
    }
}

TEST(ArchiveStorageWriter, WritesTheHeaderAndBlockInfoAsLaidOut)
{
    TemporaryFolder folder;
    Bytes data = MakeCompressibleData(1000);
    // The block size is larger than the data, so there is one block and the block table has a
    // single record.
    ASSERT_TRUE(WriteTestArchive(folder.File("a"), data, { { "n", 0, 1000, kArchiveNodeSerializedFile } }, { kCompressionNone, false, 4096, true }));
    Bytes archive = ReadFileBytes(folder.File("a"));
    const Bytes expectedHeader = {
        'Q', 'u', 'o', 'r', 'l', 'F', 'S', 0, 0, 0, 0, 6, '5', '.', 'x', '.', 'x', 0, '5', '.', '4', '.', '0', 'b', '2', '1', 0,
        0, 0, 0, 0, 0, 0, 0x04, 0x4F,   // archive size: header 47 + block info 56 + data 1000 = 1103
        0, 0, 0, 56, 0, 0, 0, 56,       // block info: stored and decoded size (block table 30 + directory 26)
        0, 0, 0, 0x40,                  // the directory follows the block table
    };
    // Must hold before the comparison below, which would otherwise step past the end of a short
    // file.
    ASSERT_GE(archive.size(), expectedHeader.size());
    EXPECT_TRUE(Bytes(archive.begin(), archive.begin() + expectedHeader.size()) == expectedHeader);
    EXPECT_EQ(archive.size(), 1103u);
    // The scratch file must be gone once the archive is finished.
    EXPECT_FALSE(std::filesystem::exists(folder.File("a.tmp")));
    EXPECT_TRUE(Bytes(archive.end() - 1000, archive.end()) == data);
}

/*
 * Tests files that live in memory at each level: the volume mounted under "mem:", the file object
 * with its position and mode, and the storage below it. The volume is reached through the same
 * entries and accessors as the disk, while the storage classes are made with QUORL_NEW and given
 * back with Release. Storage comes as one block, as many blocks or as a ring that drops what its
 * reader has passed, and the tests check that gaps read as zeros and that borrowed arrays are not
 * outgrown.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <thread>
#include <vector>

#include "Runtime/Core/Allocator/MemoryManager.h"
#include "Runtime/Core/Files/FileAccessor.h"
#include "Runtime/Core/Files/FileEntry.h"
#include "Runtime/Core/Files/FileFunctions.h"
#include "Runtime/Core/Files/IFileAdapter.h"
#include "Runtime/Core/Files/MemoryFile.h"
#include "Runtime/Core/Files/MemoryFileSystem.h"
#include "TemporaryFolderFixture.h"

class MemoryFileSystemTests : public TemporaryFolderFixture
{
protected:
    void SetUp() override
    {
        TemporaryFolderFixture::SetUp();
        m_Memory = Vfs().MountMemoryFileSystem();
    }

    // Borrowed from the mount call for tests that speak to the handler directly; this class does
    // not delete it.
    MemoryFileSystem* m_Memory = nullptr;
};

TEST_F(MemoryFileSystemTests, PathSpellingsNameTheSameFile)
{
    const std::string text = "hello";
    ASSERT_TRUE(WriteBytesToFile(text.data(), text.size(), "mem:/Dir/File.txt"));
    // Case, extra slashes at the front and a slash at the end make no difference to the name.
    for (const char* path : { "mem:dir/file.txt", "mem:/DIR/FILE.TXT/", "mem://dir/file.txt", "dir/File.txt" })
    {
        FileEntry entry(path);
        entry.handler = m_Memory; // the spelling without the prefix reaches the handler directly
        EXPECT_TRUE(m_Memory->Exists(entry)) << path;
        EXPECT_EQ(m_Memory->GetLength(entry), text.size()) << path;
    }
}

TEST_F(MemoryFileSystemTests, DirectoryDeleteRules)
{
    FileEntry dir("mem:/dir");
    ASSERT_TRUE(dir.CreateDirectory());
    ASSERT_TRUE(FileEntry("mem:/dir/file").CreateFile());
    ASSERT_TRUE(FileEntry("mem:/dirt").CreateFile());
    // Both siblings begin with "dir", so deleting by bare prefix would take them too. In byte
    // order "dir-x" sorts before "dir/" and "dirt" after it, which puts one on each side of the
    // folder's contents.
    ASSERT_TRUE(FileEntry("mem:/dir-x").CreateFile());

    EXPECT_FALSE(Vfs().Delete(dir, false));
    EXPECT_TRUE(PathExists("mem:/dir/file"));
    EXPECT_TRUE(Vfs().Delete(dir, true));
    EXPECT_FALSE(PathExists("mem:/dir"));
    EXPECT_FALSE(PathExists("mem:/dir/file"));
    EXPECT_TRUE(PathExists("mem:/dirt"));
    EXPECT_TRUE(PathExists("mem:/dir-x"));
    EXPECT_FALSE(Vfs().DeletePath("mem:/", true)); // the root stays
}

TEST_F(MemoryFileSystemTests, ReadersAndWritersOfOneFile)
{
    FileAccessor writer;
    ASSERT_TRUE(writer.OpenPath("mem:/shared", kFileOpenWrite, 0));
    FileAccessor reader;
    // An open writer shuts out readers and other writers, and the file counts as locked. The
    // reverse does not hold: below, a writer may open the file while a reader has it.
    EXPECT_FALSE(reader.OpenPath("mem:/shared", kFileOpenRead, 0));
    FileAccessor secondWriter;
    EXPECT_FALSE(secondWriter.OpenPath("mem:/shared", kFileOpenReadWrite, 0));
    EXPECT_TRUE(IsFileLocked("mem:/shared"));
    ASSERT_TRUE(writer.Close());

    ASSERT_TRUE(reader.OpenPath("mem:/shared", kFileOpenRead, 0));
    FileAccessor writerWhileReading;
    EXPECT_TRUE(writerWhileReading.OpenPath("mem:/shared", kFileOpenAppend, 0));
}

TEST_F(MemoryFileSystemTests, EnumerateListsOneLevelOrTheWholeTree)
{
    ASSERT_TRUE(FileEntry("mem:/a").CreateDirectory());
    ASSERT_TRUE(FileEntry("mem:/a/b").CreateFile());
    ASSERT_TRUE(FileEntry("mem:/a/c").CreateDirectory());
    ASSERT_TRUE(FileEntry("mem:/a/c/d").CreateFile());
    ASSERT_TRUE(FileEntry("mem:/a-sibling").CreateFile());

    std::set<std::string> contents;
    GetFolderContents("mem:/a", 0, contents);
    // One level only: "d" lies deeper, and "a-sibling" merely begins with the same letter.
    EXPECT_EQ(contents, (std::set<std::string> { "mem:/a/b", "mem:/a/c" }));

    FileEnumerationList all;
    EXPECT_TRUE(Vfs().Enumerate("mem:/", all, true, 0));
    // The five entries made above; the root itself is not listed.
    EXPECT_EQ(all.size(), 5u);
}

TEST_F(MemoryFileSystemTests, MoveReplacesAClosedFile)
{
    const std::string text = "moved";
    ASSERT_TRUE(WriteBytesToFile(text.data(), text.size(), "mem:/from"));
    ASSERT_TRUE(FileEntry("mem:/to").CreateFile());
    FileEntry from("mem:/from");
    FileEntry to("mem:/to");
    EXPECT_TRUE(Vfs().MoveWithBackup(from, to, 0));
    std::string read;
    EXPECT_TRUE(ReadTextFile(read, "mem:/to"));
    EXPECT_EQ(read, text);
    EXPECT_FALSE(PathExists("mem:/from"));
}

TEST(MemoryFileData, MultiBlockShrinkKeepsThePrefixAndGapsReadAsZeros)
{
    MultiBlocksMemoryFileData* data = QUORL_NEW(MultiBlocksMemoryFileData, kMemFile, kMemFile, 8192);
    std::vector<uint8_t> bytes(10000);
    for (size_t i = 0; i < bytes.size(); ++i)
        bytes[i] = uint8_t(i % 251 + 1);
    ASSERT_EQ(data->Write(0, bytes.size(), bytes.data()), bytes.size());
    // The 10000 bytes fill one block of 8192 and part of a second; the cut at 100 falls inside the
    // first.
    data->SetSize(100);
    std::vector<uint8_t> read(10000, 0xEE);
    EXPECT_EQ(data->Read(0, read.size(), read.data()), 100u);
    EXPECT_TRUE(std::equal(bytes.begin(), bytes.begin() + 100, read.begin()));

    // Growing again past the cut and past never-written blocks shows zeros, not old bytes.
    const uint8_t tail = 0x7F;
    // Position 30000 lies in the fourth block. Bytes 100 to 29999 were cut off or never written,
    // and all must read as zeros.
    ASSERT_EQ(data->Write(30000, 1, &tail), 1u);
    std::vector<uint8_t> all(30001, 0xEE);
    ASSERT_EQ(data->Read(0, all.size(), all.data()), all.size());
    EXPECT_TRUE(std::all_of(all.begin() + 100, all.end() - 1, [](uint8_t b) { return b == 0; }));
    EXPECT_EQ(all.back(), tail);
    data->Release();
}

TEST(MemoryFileData, SingleBlockGapsAndViews)
{
    SingleBlockMemoryFileData* owned = QUORL_NEW(SingleBlockMemoryFileData, kMemFile, kMemFile, nullptr, 4, false);
    // The write starts past the initial 4 bytes, so the storage grows to 12 and bytes 0 to 9
    // become zeros.
    ASSERT_EQ(owned->Write(10, 2, "xy"), 2u);
    char read[12];
    ASSERT_EQ(owned->Read(0, 12, read), 12u);
    EXPECT_EQ(std::string(read, 12), std::string(10, '\0') + "xy");
    owned->Release();

    char viewed[4] = { 'a', 'b', 'c', 'd' };
    SingleBlockMemoryFileData* view = QUORL_NEW(SingleBlockMemoryFileData, kMemFile, kMemFile, viewed, 4, false);
    // Only two bytes fit between position 2 and the end at 4; the count returned tells the caller
    // about the cut.
    EXPECT_EQ(view->Write(2, 5, "XYZWV"), 2u); // a view never grows
    EXPECT_EQ(view->Write(4, 1, "Q"), 0u);
    EXPECT_EQ(std::string(viewed, 4), "abXY");
    view->SetSize(6); // copies into owned bytes; the view's owner keeps its array
    EXPECT_EQ(view->Write(4, 2, "!!"), 2u);
    EXPECT_EQ(std::string(viewed, 4), "abXY");
    view->Release();
}

TEST(MemoryFile, SeekBoundsAndModes)
{
    MemoryFile file(kMemFile, nullptr, kFileOpenReadWrite);
    uint64_t count = 0;
    ASSERT_TRUE(file.Write(10, "0123456789", &count));
    EXPECT_TRUE(file.Seek(10, kFileSeekBegin));
    // The length, 10, is the last position allowed; one further is refused and not taken as a gap.
    EXPECT_FALSE(file.Seek(11, kFileSeekBegin));
    // The distance counts back from the end: 10 - 3 = 7, where "789" starts.
    EXPECT_TRUE(file.Seek(3, kFileSeekEnd));
    char buffer[3];
    ASSERT_TRUE(file.Read(3, buffer, &count));
    EXPECT_EQ(std::string(buffer, 3), "789");
    // Unlike a read at the end of a disk file, this answers true; only the count of 0 shows that
    // nothing came.
    ASSERT_TRUE(file.ReadAt(50, 3, buffer, &count)); // past the end reads nothing
    EXPECT_EQ(count, 0u);

    MemoryFile readOnly(kMemFile, nullptr, kFileOpenRead);
    EXPECT_FALSE(readOnly.Write(1, "x", &count));
    EXPECT_FALSE(readOnly.SetLength(4));
}

TEST(RingBufferMemoryFileData, ReleasesBlocksBehindTheReader)
{
    RingBufferMemoryFileData* ring = QUORL_NEW(RingBufferMemoryFileData, kMemFile, kMemFile, 16);
    std::vector<uint8_t> bytes(64);
    for (size_t i = 0; i < bytes.size(); ++i)
        bytes[i] = uint8_t(i);
    ASSERT_EQ(ring->Write(0, bytes.size(), bytes.data()), 64u);
    ring->ReleaseUpTo(40); // blocks [0,16) and [16,32) end before 40
    EXPECT_EQ(ring->GetBasePosition(), 32u);
    // Positions stay absolute: the size still counts from the beginning, although the first 32
    // bytes are gone.
    EXPECT_EQ(ring->GetSize(), 64u);
    uint8_t read[8];
    EXPECT_EQ(ring->Read(8, 8, read), 0u); // below the base
    ASSERT_EQ(ring->Read(36, 8, read), 8u);
    EXPECT_EQ(read[0], 36);
    EXPECT_EQ(ring->Write(10, 1, read), 0u); // below the base takes nothing
    ring->Release();
}

TEST(RingBufferMemoryFileData, BackPressureHoldsTheWriterUntilTheReaderReleases)
{
    RingBufferMemoryFileData* ring = QUORL_NEW(RingBufferMemoryFileData, kMemFile, kMemFile, 16);
    ring->SetBackPressure(true);
    std::atomic<uint64_t> written { 0 };
    std::thread writer([&] {
        uint8_t block[16] = {};
        for (int i = 0; i < 20; ++i)
            written += ring->Write(written, sizeof(block), block);
    });
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
    // An upper bound only, so a writer that starts slowly can't fail the test. Without a release
    // it may get at most nine blocks of 16 bytes ahead, far from the 320 it wants to write.
    EXPECT_LE(written.load(), 9u * 16u);
    EXPECT_LT(written.load(), 20u * 16u);

    uint64_t released = 0;
    // Releases all that has been written so far, again and again, until the blocked writer has
    // finished its 20 blocks.
    while (written.load() < 20u * 16u)
    {
        released = written.load();
        ring->ReleaseUpTo(released);
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    // The writer still uses the ring, so it must end before the ring is released.
    writer.join();
    EXPECT_EQ(ring->GetSize(), 320u);
    ring->Release();
}

TEST_F(MemoryFileSystemTests, MemoryFileEntryServesBytesThroughAnAccessor)
{
    char bytes[] = "in memory";
    // The length 9 leaves out the terminating zero of the array.
    FileEntry entry = CreateMemoryFileEntry(kMemFile, kFileOpenRead, bytes, 9, false);
    FileAccessor accessor;
    ASSERT_TRUE(accessor.Open(entry, kFileOpenRead, 0));
    char read[9];
    uint64_t count = 0;
    ASSERT_TRUE(accessor.Read(9, read, &count));
    EXPECT_EQ(std::string(read, count), "in memory");
    EXPECT_EQ(accessor.GetSize(), 9u);
    EXPECT_TRUE(accessor.Close());
}

TEST(IFileAdapter, ClosingAnAdapterThatDoesNotOwnItsFileLeavesItOpen)
{
    // Declared before the entry and the accessor, so it is destroyed after them, as a file they
    // only borrow must be.
    MemoryFile file(kMemFile, nullptr, kFileOpenReadWrite);
    FileEntry entry;
    OpenFileEntryFromIFile(entry, &file, kMemFile, false);
    FileAccessor accessor;
    ASSERT_TRUE(accessor.Open(entry, kFileOpenReadWrite, 0));
    uint64_t count = 0;
    ASSERT_TRUE(accessor.Write(3, "abc", &count));
    EXPECT_TRUE(accessor.Close());
    // The last argument given above, false, leaves ownership here: closing the accessor ends its
    // use of the file, and the three bytes remain.
    EXPECT_TRUE(file.IsOpen());
    EXPECT_EQ(file.GetLength(), 3u);
}

/*
 * Exercises stream readers and writers that move through the blocks of a cacher, whose bytes come
 * from memory, from a file read in blocks or from a mapped file. Failed and out-of-range reads
 * give zeros and print a message, so many tests capture standard output and look for it. The file
 * tests run with an async read manager that their fixture creates and destroys around each one.
 * Several of them delete or shorten a file while a reader is using it.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <fcntl.h>
#include <numeric>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

#include "Runtime/Core/Files/AsyncReadManager.h"
#include "Runtime/Core/Files/FileCacherRead.h"
#include "Runtime/Core/Files/FileFunctions.h"
#include "Runtime/Core/Files/MappedFileReader.h"
#include "Runtime/Core/Files/MemoryCacherReadBlocks.h"
#include "Runtime/Core/Files/MemoryFileSystem.h"
#include "Runtime/Core/Files/StreamCacheReader.h"
#include "Runtime/Core/Files/StreamCacheWriter.h"
#include "TemporaryFolderFixture.h"

namespace
{
constexpr size_t kPage = 4096;
// The file ends in the middle of its fourth page: 3 * 4096 + 2048 = 14336 bytes.
constexpr size_t kMappedFileSize = 3 * kPage + kPage / 2;

// The phrase occurs once in each message, so the number of hits is the number of messages.
int CountCorruptedMessages(const std::string& output)
{
    int count = 0;
    for (size_t at = output.find("is corrupted!"); at != std::string::npos; at = output.find("is corrupted!", at + 1))
        ++count;
    return count;
}

// 600 bytes (value = offset % 251) in blocks of 256.
class MemoryBlocks
{
public:
    // Holds three full blocks, 768 bytes, although the cacher is told of only 600; the last 168
    // lie past the end of the file it presents.
    MemoryBlocks() : m_Bytes(768)
    {
        for (size_t i = 0; i < m_Bytes.size(); ++i)
            m_Bytes[i] = uint8_t(i % 251);
    }
    // The blocks are passed as pointers into m_Bytes, so this object has to stay alive while they
    // are in use.
    MemoryCacherReadBlocks Cacher()
    {
        return MemoryCacherReadBlocks({ &m_Bytes[0], &m_Bytes[256], &m_Bytes[512] }, 600, 256);
    }

private:
    std::vector<uint8_t> m_Bytes;
};
}

TEST(MemoryCacherReadBlocks, HandsOutPartialLastBlock)
{
    MemoryBlocks blocks;
    MemoryCacherReadBlocks cacher = blocks.Cacher();
    // Blocks 0 and 1 take 512 of the 600 bytes, which leaves 88 for block 2.
    for (const auto& [block, size] : { std::pair { 0, 256 }, { 1, 256 }, { 2, 88 } })
    {
        uint8_t* begin;
        uint8_t* end;
        cacher.LockCacheBlock(block, &begin, &end);
        EXPECT_EQ(end - begin, size) << block;
    }
    uint8_t out[300];
    // Bytes 250 to 549 touch all three blocks: the end of block 0, the whole of block 1 and the
    // start of block 2.
    cacher.DirectRead(out, 250, 300);
    EXPECT_EQ(out[0], 250);
    EXPECT_EQ(out[299], uint8_t(549 % 251));
}

TEST(StreamCacheReader, ReadsStraddlingBlocksAndAligns)
{
    MemoryBlocks blocks;
    MemoryCacherReadBlocks cacher = blocks.Cacher();
    StreamCacheReader reader;
    // The range is given as start and length: 250 + 350 ends exactly at the file's 600 bytes.
    reader.InitRead(cacher, 250, 350);
    uint8_t out[12];
    // Takes 6 bytes from block 0 and 6 from block 1, which moves the position from 250 to 262.
    reader.Read(out, 12);
    EXPECT_EQ(out[0], 250);
    EXPECT_EQ(out[11], uint8_t(261 % 251));
    EXPECT_EQ(reader.GetPosition(), 262u);

    reader.Skip(3); // 265
    // Align moves up to the next multiple of 4, so 265 becomes 268. A position that is already
    // aligned stays, as the second call shows.
    reader.Align();
    EXPECT_EQ(reader.GetPosition(), 268u);
    reader.Align();
    EXPECT_EQ(reader.GetPosition(), 268u);
    uint32_t value = 0;
    reader.ReadValue(value);
    // EndRead returns the final position: 268 plus the 4 bytes of the uint32_t.
    EXPECT_EQ(reader.EndRead(), 272u);
    EXPECT_FALSE(reader.IsOutOfBounds());
}

TEST(StreamCacheReader, OutOfRangeReadPostsTheMessageOnceAndZeroFillsFromThenOn)
{
    MemoryBlocks blocks;
    MemoryCacherReadBlocks cacher = blocks.Cacher();
    StreamCacheReader reader;
    reader.InitRead(cacher, 0, 600);
    reader.LockBlockAt(596);
    uint8_t last[4];
    // Bytes 596 to 599 end exactly at the range end, which is still in bounds.
    reader.Read(last, 4);
    EXPECT_EQ(last[3], uint8_t(599 % 251));

    reader.LockBlockAt(596);
    uint8_t five[5] = { 9, 9, 9, 9, 9 };
    testing::internal::CaptureStdout();
    // One byte more than is left. The whole read becomes zeros, including the four bytes that do
    // exist.
    reader.Read(five, 5);
    uint8_t later[8] = { 9, 9, 9, 9, 9, 9, 9, 9 };
    reader.LockBlockAt(0);
    // These bytes are within the range, but a reader that has once gone out of bounds keeps
    // delivering zeros.
    reader.Read(later, 8);
    const std::string output = testing::internal::GetCapturedStdout();

    // Past the file end and past the range end: two messages, then silence.
    EXPECT_EQ(CountCorruptedMessages(output), 2);
    EXPECT_NE(output.find("The file 'none' is corrupted! Remove it and launch quorl again!\n[Position out of bounds!]"), std::string::npos);
    EXPECT_TRUE(reader.IsOutOfBounds());
    for (uint8_t b : five)
        EXPECT_EQ(b, 0);
    for (uint8_t b : later)
        EXPECT_EQ(b, 0);
}

TEST(StreamCacheReader, ReadBeforeTheRangeIsRefused)
{
    MemoryBlocks blocks;
    MemoryCacherReadBlocks cacher = blocks.Cacher();
    StreamCacheReader reader;
    reader.InitRead(cacher, 100, 50);
    testing::internal::CaptureStdout();
    // Position 99 is one byte before the range start. Moving there is enough to be refused; no
    // read has to follow.
    reader.LockBlockAt(99);
    EXPECT_EQ(CountCorruptedMessages(testing::internal::GetCapturedStdout()), 1);
    EXPECT_TRUE(reader.IsOutOfBounds());
}

namespace
{
// Blocks of 16 bytes, grown on demand.
class GrowingWriterCacher : public CacheWriterBase
{
public:
    bool CompleteWriting(uint64_t size) override
    {
        completedSize = size;
        return true;
    }
    // Growing may move the whole buffer, so pointers from an earlier lock stop being valid. The
    // writer must be done with one block before it locks the next.
    void LockCacheBlock(int32_t block, uint8_t** begin, uint8_t** end) override
    {
        if (bytes.size() < size_t(block + 1) * 16)
            bytes.resize(size_t(block + 1) * 16);
        *begin = bytes.data() + block * 16;
        *end = *begin + 16;
        lockedBlocks.push_back(block);
    }
    void UnlockCacheBlock(int32_t) override {}
    uint64_t GetCacheSize() const override { return 16; }
    std::string GetPathName() const override { return "test"; }
    uint64_t GetFileLength() const override { return bytes.size(); }

    std::vector<uint8_t> bytes;
    std::vector<int32_t> lockedBlocks;
    uint64_t completedSize = 0;
};
}

TEST(StreamCacheWriter, WritesOfAnySizeKeepEveryByte)
{
    GrowingWriterCacher cacher;
    StreamCacheWriter writer;
    writer.InitWrite(cacher);
    std::vector<uint8_t> sixteen(16, 0xAA);
    writer.Write(sixteen.data(), sixteen.size());
    EXPECT_EQ(cacher.lockedBlocks.back(), 1); // exactly to the block end moves on
    EXPECT_EQ(writer.GetPosition(), 16u);

    std::vector<uint8_t> big(40);
    std::iota(big.begin(), big.end(), uint8_t(1));
    // The 40 bytes start at 16, fill blocks 1 and 2 and half of block 3, and end at 56. The single
    // byte makes 57, and Align moves on to 60.
    writer.Write(big.data(), big.size());
    writer.WriteValue(uint8_t(0x55));
    writer.Align();
    EXPECT_EQ(writer.GetPosition(), 60u);
    EXPECT_TRUE(writer.CompleteWriting());
    // The completed size is the writer's position, 60, and not the 64 bytes of the four blocks it
    // locked.
    EXPECT_EQ(cacher.completedSize, 60u);
    EXPECT_TRUE(std::equal(big.begin(), big.end(), cacher.bytes.begin() + 16));
    EXPECT_EQ(cacher.bytes[56], 0x55);
}

// Adds the read manager to the temporary folder. It is created after the virtual file system and
// destroyed before it, so it never outlives the file system.
class FileCacherTests : public TemporaryFolderFixture
{
protected:
    void SetUp() override
    {
        TemporaryFolderFixture::SetUp();
        CreateAsyncReadManager();
    }
    void TearDown() override
    {
        DestroyAsyncReadManager();
        TemporaryFolderFixture::TearDown();
    }

    std::string MakeFile(const std::string& name, size_t size)
    {
        std::string contents(size, '\0');
        // The pattern repeats every 253 bytes, which shares no factor with the block sizes or the
        // page size used here, so bytes taken from the wrong block do not match.
        for (size_t i = 0; i < size; ++i)
            contents[i] = char(i * 7 % 253);
        return WriteFile(name, contents);
    }
};

TEST_F(FileCacherTests, ReaderOverAFileSeesEveryByte)
{
    // Five full blocks and 123 bytes, so the sixth block is partial.
    const size_t size = 7168 * 5 + 123;
    const std::string path = MakeFile("data", size);
    const std::string expected = ReadWholeFile(path);
    FileCacherRead cacher(path, 7168);
    EXPECT_EQ(cacher.GetFileLength(), size);

    StreamCacheReader reader;
    reader.InitRead(cacher, 0, size);
    std::string read(size, '\0');
    // Mixes both ways of reading on one position: 100 bytes by Read, the middle by DirectRead,
    // then the last 100 in four steps of 25. Each has to carry on where the one before stopped.
    reader.Read(&read[0], 100);
    reader.DirectRead(&read[100], size - 200);
    for (size_t offset = size - 100; offset < size; offset += 25)
        reader.Read(&read[offset], 25);
    EXPECT_EQ(reader.EndRead(), size);
    EXPECT_FALSE(reader.IsOutOfBounds());
    EXPECT_EQ(read, expected);

    testing::internal::CaptureStdout();
    // This cacher has no single stretch of memory to point to, so the call returns null and prints
    // a message.
    EXPECT_EQ(cacher.GetAddressOfMemory(), nullptr);
    EXPECT_NE(testing::internal::GetCapturedStdout().find("GetAddressOfMemory called on CacheReaderBase"), std::string::npos);
}

TEST_F(FileCacherTests, AFileThatCannotBeOpenedIsUnreadableNotCorrupted)
{
    const std::string path = MakeFile("gone", 7168);
    FileCacherRead cacher(path, 7168);
    // The file disappears after the cacher was made, so it is the read below that finds it
    // missing.
    ASSERT_EQ(unlink(path.c_str()), 0);

    testing::internal::CaptureStdout();
    std::vector<uint8_t> bytes(16, 0xEE);
    cacher.DirectRead(bytes.data(), 0, bytes.size());
    const std::string output = testing::internal::GetCapturedStdout();
    EXPECT_NE(output.find("The file '" + path + "' cannot be read: No such file or directory"), std::string::npos) << output;
    // A missing file is not a damaged one, so the message that asks to remove it must not appear.
    EXPECT_EQ(CountCorruptedMessages(output), 0);
    EXPECT_TRUE(std::all_of(bytes.begin(), bytes.end(), [](uint8_t b) { return b == 0; }));
}

TEST_F(FileCacherTests, AFailedBlockReadReadsAsZerosWithTheCorruptedMessage)
{
    // The block read after the shrink lies past what the first reads took into the stream's
    // buffer (up to 64 KiB), so it has to go to the file.
    const std::string path = MakeFile("shrinking", 7168 * 12);
    FileCacherRead cacher(path, 7168);
    StreamCacheReader reader;
    reader.InitRead(cacher, 0, 7168 * 12);
    uint8_t first[16];
    reader.Read(first, sizeof(first));
    ASSERT_EQ(truncate(path.c_str(), 7168), 0); // the file shrinks under the reader

    testing::internal::CaptureStdout();
    std::vector<uint8_t> tail(64, 0xEE);
    // Block 11 starts at 7168 * 11 = 78848, beyond both the cut at 7168 and the first 64 KiB.
    reader.LockBlockAt(7168 * 11 + 100);
    reader.Read(tail.data(), tail.size());
    const std::string output = testing::internal::GetCapturedStdout();
    EXPECT_GE(CountCorruptedMessages(output), 1);
    EXPECT_TRUE(std::all_of(tail.begin(), tail.end(), [](uint8_t b) { return b == 0; }));
}

TEST_F(FileCacherTests, ReadsTheFileInPlaceInBlocksAndByCopy)
{
    const std::string path = MakeFile("mapped", kMappedFileSize);
    const std::string expected = ReadWholeFile(path);
    // Blocks of 1000 bytes do not line up with pages, so block and page boundaries are tested
    // apart from each other.
    std::unique_ptr<MappedFileReader> reader = MappedFileReader::Map(path, 1000);
    ASSERT_NE(reader, nullptr);
    EXPECT_EQ(reader->GetFileLength(), expected.size());
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(reader->GetBytesInPlace()), expected.size()), expected);

    StreamCacheReader stream;
    stream.InitRead(*reader, 0, expected.size());
    std::string read(expected.size(), '\0');
    stream.Read(&read[0], 1500); // across the first block's end
    stream.DirectRead(&read[1500], read.size() - 1500);
    EXPECT_EQ(stream.EndRead(), expected.size());
    EXPECT_EQ(read, expected);

    uint8_t* begin;
    uint8_t* end;
    reader->LockCacheBlock(14, &begin, &end); // the last block is partial
    // Block 14 starts at 14000 and holds the remaining 336 of the 14336 bytes.
    EXPECT_EQ(end - begin, ptrdiff_t(expected.size() - 14000));
    reader->UnlockCacheBlock(14);
    EXPECT_TRUE(reader->ConfirmBytesInPlace());
}

// What is not a non-empty regular file of the local disk is read through the read manager.
TEST_F(FileCacherTests, OnlyLocalRegularFilesAreMapped)
{
    // Has to come before the write below, which needs a handler for the mem:/ path.
    Vfs().MountMemoryFileSystem();
    ASSERT_TRUE(WriteBytesToFile("abc", 3, "mem:/in-memory"));
    ASSERT_EQ(mkdir(PathOf("folder").c_str(), 0700), 0);
    for (const std::string& path : {WriteFile("empty", ""), PathOf("folder"), PathOf("missing"), std::string("mem:/in-memory")})
    {
        EXPECT_EQ(MappedFileReader::Map(path, 1000), nullptr) << path;
        // OpenFileReader gives a reader even for these paths, the missing one included, but one
        // that has no bytes in place. Callers must therefore be ready for null here.
        EXPECT_EQ(OpenFileReader(path, 1000)->GetBytesInPlace(), nullptr) << path;
    }
    EXPECT_NE(OpenFileReader(MakeFile("local", kMappedFileSize), 1000)->GetBytesInPlace(), nullptr);
}

// Another program cutting the file short while it is mapped: the pages past the cut read as zeros
// and the file is reported once, where the read would otherwise end the process with SIGBUS.
TEST_F(FileCacherTests, PagesCutOffTheFileReadAsZerosAndAreReported)
{
    const std::string path = MakeFile("shrinking", kMappedFileSize);
    const std::string expected = ReadWholeFile(path);
    std::unique_ptr<MappedFileReader> reader = MappedFileReader::Map(path, 1000);
    ASSERT_NE(reader, nullptr);
    // The cut is at a page boundary: page 0 survives, pages 1 to 3 are lost.
    ASSERT_EQ(truncate(path.c_str(), kPage), 0);

    testing::internal::CaptureStdout();
    const uint8_t* bytes = reader->GetBytesInPlace();
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(bytes), kPage), expected.substr(0, kPage));
    // Still true although the file is already short: the answer depends on the lost pages touched
    // so far, not on the file's present size.
    EXPECT_TRUE(reader->ConfirmBytesInPlace());
    EXPECT_EQ(bytes[kPage + 10], 0);
    // Reading the lost page just before is what changed the answer, so bytes used in place have to
    // be confirmed after they are read, not before.
    EXPECT_FALSE(reader->ConfirmBytesInPlace());
    std::vector<uint8_t> copied(kPage, 0xEE);
    reader->DirectRead(copied.data(), 2 * kPage, kPage); // another lost page, by copy
    EXPECT_TRUE(std::all_of(copied.begin(), copied.end(), [](uint8_t b) { return b == 0; }));
    const std::string output = testing::internal::GetCapturedStdout();
    EXPECT_NE(output.find("The file '" + path + "' is corrupted!"), std::string::npos) << output;
    EXPECT_EQ(CountCorruptedMessages(output), 1) << output;
}

// The guard takes only its own mappings' faults: any other goes to the handler there before and
// keeps ending the process.
TEST_F(FileCacherTests, OtherBusErrorsStillEndTheProcess)
{
    GTEST_FLAG_SET(death_test_style, "threadsafe"); // the read manager's thread runs
    // This mapped reader stays alive to the end of the test, so the fault below happens while a
    // guarded mapping exists.
    const std::string guarded = MakeFile("guarded", kMappedFileSize);
    std::unique_ptr<MappedFileReader> reader = MappedFileReader::Map(guarded, 1000);
    ASSERT_NE(reader, nullptr);
    const std::string path = MakeFile("unguarded", kMappedFileSize);
    const int descriptor = open(path.c_str(), O_RDONLY);
    // The volatile type keeps the compiler from dropping a read whose result is not used.
    const auto* bytes = static_cast<const volatile uint8_t*>(mmap(nullptr, 3 * kPage, PROT_READ, MAP_PRIVATE, descriptor, 0));
    ASSERT_NE(static_cast<const volatile void*>(bytes), MAP_FAILED);
    // Only the first page remains, so touching byte 2 * 4096 faults in a mapping that was made
    // here with mmap and not by the reader.
    ASSERT_EQ(truncate(path.c_str(), kPage), 0);
    // By SIGBUS, or by the sanitizer that handled it before.
    EXPECT_DEATH((void)bytes[2 * kPage], "");
    munmap(const_cast<uint8_t*>(bytes), 3 * kPage);
    close(descriptor);
}

/*
 * Checks that a file is read whole only if it is a regular file within a byte limit, that each
 * refusal gives its exact reason, and how byte counts are put into words.
 */
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <fstream>
#include <string>

#include "Runtime/Core/Files/RegularFileReader.h"
#include "TestSupport/TemporaryHome.h"

namespace
{
TEST(RegularFileReader, ReadsAWholeRegularFileUpToTheLimit)
{
    TemporaryFolder folder;
    const std::string path = folder.Path() + "/bytes";
    // The explicit length keeps the zero byte, at which the string would otherwise end.
    const std::string written("a\0b\nc", 5);
    std::ofstream(path, std::ios::binary) << written;
    std::string bytes, error;
    // The limit is inclusive: 5 bytes pass a limit of 5.
    ASSERT_TRUE(ReadRegularFile(path, 5, bytes, error)) << error;
    EXPECT_EQ(bytes, written);
    // Empties the file. It then passes even a limit of 0, and the bytes of the first read must be
    // gone from the output.
    std::ofstream(path, std::ios::binary | std::ios::trunc).flush();
    ASSERT_TRUE(ReadRegularFile(path, 0, bytes, error)) << error;
    EXPECT_TRUE(bytes.empty());
}

TEST(RegularFileReader, RefusesWhatIsNoRegularFileOrTooLargeWithTheReason)
{
    TemporaryFolder folder;
    const std::string file = folder.Path() + "/six";
    std::ofstream(file) << "123456";
    const std::string fifo = folder.Path() + "/fifo";
    // Opening a FIFO for reading normally blocks until a writer appears, and none does here, so
    // the refusal has to come without waiting.
    ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
    struct Case
    {
        std::string path;
        uint64_t limit;
        const char* reason;
    };
    const Case cases[] = {
        {folder.Path() + "/missing", 100, "cannot open it: No such file or directory"},
        {folder.Path(), 100, "it is a folder, not a file"},
        {"/dev/zero", 100, "it is not a regular file"},
        {fifo, 100, "it is not a regular file"},
        {file, 5, "it is larger than the limit of 5 bytes"},
        {file, 0, "it is larger than the limit of 0 bytes"},
    };
    for (const Case& c : cases)
    {
        std::string bytes = "old", error;
        EXPECT_FALSE(ReadRegularFile(c.path, c.limit, bytes, error)) << c.path;
        EXPECT_EQ(error, c.reason) << c.path;
    }
}

TEST(RegularFileReader, StatesLimitsInTheLargestWholeUnit)
{
    EXPECT_EQ(DescribeByteCount(256ull << 20), "256 MiB");
    EXPECT_EQ(DescribeByteCount(64ull << 10), "64 KiB");
    // A larger unit is used only when it divides the count evenly; 1000 is no multiple of 1024, so
    // it stays in bytes.
    EXPECT_EQ(DescribeByteCount(1000), "1000 bytes");
    EXPECT_EQ(DescribeByteCount(3ull << 30), "3 GiB");
    EXPECT_EQ(DescribeByteCount(0), "0 bytes");
}
}

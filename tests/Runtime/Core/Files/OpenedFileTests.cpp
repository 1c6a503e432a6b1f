/*
 * Runs OpenedFile on real files in a temporary folder, checking how long a failed open takes with
 * and without the retry flag, and how writes and positioned reads move the reported position.
 */
#include <gtest/gtest.h>

#include <chrono>

#include "Runtime/Core/Files/OpenedFile.h"
#include "TemporaryFolderFixture.h"

using OpenedFileTests = TemporaryFolderFixture;

TEST_F(OpenedFileTests, RetryingAMissingFileWaitsFourPauses)
{
    OpenedFile file;
    const auto start = std::chrono::steady_clock::now();
    EXPECT_FALSE(file.OpenPath(PathOf("missing").c_str(), kFileOpenRead, kFileOpenFlagRetry));
    const double waited = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    // Only a lower bound is checked, since a busy machine can stretch the pauses.
    EXPECT_GE(waited, 0.79);
    EXPECT_FALSE(file.IsOpen());

    const auto once = std::chrono::steady_clock::now();
    EXPECT_FALSE(file.OpenPath(PathOf("missing").c_str(), kFileOpenRead, 0));
    EXPECT_LT(std::chrono::duration<double>(std::chrono::steady_clock::now() - once).count(), 0.2);
}

TEST_F(OpenedFileTests, ReadsWritesAndTracksThePosition)
{
    OpenedFile writer;
    ASSERT_TRUE(writer.OpenPath(PathOf("f").c_str(), kFileOpenWrite, 0));
    EXPECT_TRUE(writer.Write("abcdef", 6));
    EXPECT_EQ(writer.GetPosition(), 6u);
    EXPECT_TRUE(writer.Close());

    OpenedFile reader;
    ASSERT_TRUE(reader.OpenPath(PathOf("f").c_str(), kFileOpenRead, 0));
    EXPECT_EQ(reader.GetSize(), 6u);
    char buffer[8];
    // Asks for 8 bytes from offset 2 of a 6-byte file, so 6 - 2 = 4 come back and the position
    // ends at 2 + 4 = 6.
    EXPECT_EQ(reader.ReadAt(2, buffer, 8), 4u);
    EXPECT_EQ(std::string(buffer, 4), "cdef");
    EXPECT_EQ(reader.GetPosition(), 6u);
    EXPECT_EQ(reader.GetPath(), PathOf("f"));
}

#include <gtest/gtest.h>

#include <cstring>

#include "Runtime/Core/Files/FileAccessor.h"
#include "Runtime/Core/Files/FileEntry.h"
#include "Runtime/Core/Files/FileFunctions.h"
#include "TemporaryFolderFixture.h"

using FileEntryTests = TemporaryFolderFixture;

TEST_F(FileEntryTests, BackslashesBecomeSlashes)
{
    FileEntry entry("C:\\data\\file.txt");
    EXPECT_STREQ(entry.GetPath(), "C:/data/file.txt");
    EXPECT_STREQ(entry.GetFileName(), "file.txt");
}

// A cut path names another file than the one asked for: no operation may reach it.
TEST_F(FileEntryTests, OverlongPathIsCutAndEveryOperationFailsWithError14)
{
    // A file whose full path is exactly as long as an entry keeps, and a longer path whose cut
    // form is that file's path.
    std::string victim = m_Folder;
    while (kMaxFilePathLength - victim.size() > 250)
    {
        victim += "/" + std::string(200, 'd');
        ASSERT_TRUE(CreateDirectoryIfMissing(victim.c_str()));
    }
    victim += "/" + std::string(kMaxFilePathLength - victim.size() - 1, 'f');
    ASSERT_EQ(victim.size(), size_t(kMaxFilePathLength));
    std::ofstream(victim) << "keep me";
    const std::string longPath = victim + ".other";

    FileEntry entry(longPath);
    EXPECT_EQ(std::strlen(entry.GetPath()), size_t(kMaxFilePathLength));
    EXPECT_EQ(entry.lastError, kFileSystemErrorOther);
    EXPECT_FALSE(entry.Exists());
    EXPECT_FALSE(Vfs().Delete(entry, true));
    EXPECT_FALSE(Vfs().DeletePath(longPath.c_str(), false));

    FileEntry destination(PathOf("moved"));
    EXPECT_FALSE(Vfs().MoveWithBackup(entry, destination, 0));
    FileAccessor accessor;
    EXPECT_FALSE(accessor.Open(entry, kFileOpenWrite, 0));
    FileEntry copy(entry);
    EXPECT_EQ(copy.lastError, kFileSystemErrorOther);
    EXPECT_FALSE(copy.Exists());

    EXPECT_EQ(ReadWholeFile(victim), "keep me");
}

TEST_F(FileEntryTests, CopyDoesNotShareTheOpenFile)
{
    const std::string path = WriteFile("a", "abc");
    FileAccessor accessor;
    ASSERT_TRUE(accessor.OpenPath(path.c_str(), kFileOpenRead, 0));
    FileEntry copy(accessor.GetEntry());
    EXPECT_EQ(copy.openFile, nullptr);
    EXPECT_EQ(copy.handler, accessor.GetEntry().handler);
    EXPECT_EQ(copy.lastError, kFileSystemErrorNone);
}

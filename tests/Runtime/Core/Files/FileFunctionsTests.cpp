/*
 * Runs the path-based file helpers against a real temporary folder and, where a disk must fill up,
 * against a small mounted volume. The tests pin down what the helpers answer for missing paths and
 * for files where folders are expected. The later ones cover replacing a file: the new bytes go to
 * a ".tmp" neighbour first, so the old contents survive a failure and no temporary file stays
 * behind.
 */
#include <gtest/gtest.h>

#include <sys/stat.h>

#include "Runtime/Core/Files/DirectoryUtilities.h"
#include "Runtime/Core/Files/FileFunctions.h"
#include "Runtime/Core/Files/PlatformFolders.h"
#include "TemporaryFolderFixture.h"
#include "TestSupport/FullDiskVolume.h"

using FileFunctionsTests = TemporaryFolderFixture;


TEST_F(FileFunctionsTests, ExistenceTestsTellFilesFromFolders)
{
    const std::string file = WriteFile("file", "x");
    mkdir(PathOf("folder").c_str(), 0755);
    EXPECT_TRUE(RegularFileExists(file));
    EXPECT_FALSE(RegularFileExists(PathOf("folder")));
    EXPECT_TRUE(IsDirectoryCreated(PathOf("folder")));
    EXPECT_FALSE(IsDirectoryCreated(file));
    // Holds because the fixture makes its folder the current directory.
    EXPECT_TRUE(RegularFileExists("file")); // relative to the current directory
    EXPECT_FALSE(RegularFileExists(PathOf("missing")));
}

TEST_F(FileFunctionsTests, TextFilesRoundTrip)
{
    // The old text shows that reading an empty file succeeds and clears the string, not that it
    // leaves it alone.
    std::string text = "stale";
    const std::string empty = WriteFile("empty", "");
    EXPECT_TRUE(ReadTextFile(text, empty));
    EXPECT_EQ(text, "");

    const std::string contents = "line one\nline two\n";
    EXPECT_TRUE(WriteBytesToFile(contents.data(), contents.size(), PathOf("written")));
    EXPECT_TRUE(ReadTextFile(text, PathOf("written")));
    EXPECT_EQ(text, contents);
    EXPECT_FALSE(ReadTextFile(text, PathOf("missing")));
    EXPECT_FALSE(WriteBytesToFile("x", 1, PathOf("no/such/folder/file")));
}

TEST_F(FileFunctionsTests, DeleteFileOrDirectoryRemovesEverythingBelow)
{
    ASSERT_TRUE(CreateDirectoryRecursive(PathOf("a/b/c")));
    WriteFile("a/b/c/file", "x");
    WriteFile("a/top", "x");
    EXPECT_TRUE(DeleteFileOrDirectory(PathOf("a")));
    EXPECT_FALSE(PathExists(PathOf("a").c_str()));
}

TEST_F(FileFunctionsTests, FolderContentsAndLowering)
{
    WriteFile("one", "1");
    WriteFile("two", "2");
    std::set<std::string> contents;
    EXPECT_TRUE(GetFolderContents(m_Folder, 0, contents));
    EXPECT_EQ(contents, (std::set<std::string> { PathOf("one"), PathOf("two") }));
    // A missing folder is no error here: the answer is true and the set keeps the two names it
    // had.
    EXPECT_TRUE(GetFolderContents(PathOf("missing"), 0, contents));
    EXPECT_EQ(contents.size(), 2u);

    // Only ASCII letters are lowered; the bytes of the accented letters pass through unchanged.
    EXPECT_EQ(StringToLower("ÄBC/Dé"), "Äbc/dé");
}

TEST_F(FileFunctionsTests, DirectoryUtilities)
{
    const std::string file = WriteFile("file", "x");
    // A file in the place of the folder is a failure, and so is a folder in the place of the file
    // below.
    EXPECT_FALSE(EnsureDirectoryExists(file, true));
    EXPECT_TRUE(EnsureDirectoryExists(PathOf("x/y"), true));
    EXPECT_TRUE(IsDirectoryCreated(PathOf("x/y")));
    EXPECT_FALSE(EnsureFileExists(PathOf("x")));
    EXPECT_TRUE(EnsureFileExists(PathOf("x/new")));
    EXPECT_TRUE(RegularFileExists(PathOf("x/new")));
    EXPECT_FALSE(CreateDirectoryRecursive(file + "/below"));

    // False means that there was nothing to delete, so callers can't take it for a failed deletion
    // alone.
    EXPECT_FALSE(DeleteIfExists(PathOf("missing"), true));
    EXPECT_TRUE(DeleteIfExists(PathOf("x"), true));
    EXPECT_FALSE(PathExists(PathOf("x").c_str()));

    const std::string temporary = CreateUniqueTemporaryDirectory(PathOf("tmp-"), 100);
    // The name is the given prefix followed by 32 characters, different on each of the two calls.
    ASSERT_EQ(temporary.size(), PathOf("tmp-").size() + 32);
    EXPECT_TRUE(IsDirectoryCreated(temporary));
    EXPECT_NE(CreateUniqueTemporaryDirectory(PathOf("tmp-"), 100), temporary);
}

TEST_F(FileFunctionsTests, ApplicationFoldersLiveUnderTheApplicationHome)
{
    EXPECT_EQ(GetApplicationHomeFolder(), m_Folder + "/home");
    EXPECT_EQ(GetPersistentDataPath(), m_Folder + "/home/Documents");
    EXPECT_TRUE(IsDirectoryCreated(m_Folder + "/home/Documents"));
    EXPECT_EQ(GetTemporaryCachePath(), m_Folder + "/home/Library/Caches");

    // Without QUORL_HOME the folder is built from XDG_DATA_HOME, and the bundle identifier keeps
    // applications apart.
    unsetenv("QUORL_HOME");
    setenv("XDG_DATA_HOME", (m_Folder + "/xdg").c_str(), 1);
    SetApplicationBundleIdentifier("com.example.game");
    EXPECT_EQ(GetPersistentDataPath(), m_Folder + "/xdg/quorl/com.example.game/Documents");
    // Environment and identifier belong to the whole process, so they are set again for the tests
    // that follow.
    unsetenv("XDG_DATA_HOME");
    SetApplicationBundleIdentifier("com.quorl.player");
}

TEST_F(FileFunctionsTests, AReplacedFileIsWholeOrNotThere)
{
    const std::string small(16, 's');
    const std::string large(64, 'L');
    struct Case
    {
        const char* name;
        uint64_t capacity;
        // The empty strings in the table are temporaries; the brace initialization keeps them
        // alive as long as the array.
        const std::string& before; // empty: no file before
        bool replaced;
    } cases[] = {
        {"fits", 1024, small, true},
        {"fits, no file before", 1024, std::string(), true},
        {"disk fills mid-write", 40, small, false},
        {"disk fills, no file before", 40, std::string(), false},
    };
    // The new file needs 64 bytes while the old one still exists. A capacity of 1024 holds 16 +
    // 64; a capacity of 40 leaves 24 bytes beside the old file, or 40 without one, and both are
    // too few.
    for (const Case& c : cases)
    {
        FullDiskVolume volume("small:/", c.capacity); // the file before takes its room too
        ASSERT_TRUE(Vfs().Mount(&volume));
        const std::string path = "small:/shot.png";
        if (!c.before.empty())
        {
            ASSERT_TRUE(WriteBytesToFile(c.before.data(), c.before.size(), path));
        }
        EXPECT_EQ(ReplaceFileWithBytes(large.data(), large.size(), path), c.replaced) << c.name;
        std::string text;
        const bool exists = PathExists(path.c_str());
        // Only the last case ends without a file: nothing stood there before and the replacement
        // failed.
        EXPECT_EQ(exists, c.replaced || !c.before.empty()) << c.name;
        if (exists)
        {
            EXPECT_TRUE(ReadTextFile(text, path));
            EXPECT_EQ(text, c.replaced ? large : c.before) << c.name << ": never a cut file";
        }
        EXPECT_FALSE(PathExists((path + ".tmp").c_str())) << c.name << ": the temporary file is gone";
        // The volume dies at the end of this pass and the next pass mounts another under the same
        // prefix, so it must be unmounted here.
        Vfs().Unmount(&volume);
    }
}

TEST_F(FileFunctionsTests, AReplacedFileTakesThePlaceOfTheOldOne)
{
    const std::string path = WriteFile("shot.png", "old contents");
    // The new text is shorter than the old, so a tail of the old contents would show.
    EXPECT_TRUE(ReplaceFileWithBytes("new", 3, path));
    EXPECT_EQ(ReadWholeFile(path), "new");
    EXPECT_FALSE(PathExists((path + ".tmp").c_str()));
    EXPECT_FALSE(ReplaceFileWithBytes("x", 1, PathOf("no/such/folder/file")));
    EXPECT_FALSE(PathExists(PathOf("no/such/folder/file.tmp").c_str()));
}

// What an interrupted write or someone else left at the temporary name: a link to a file outside
// (written through, it would be truncated and overwritten), a link to no file yet (written
// through, it would create one outside), a stale file.
TEST_F(FileFunctionsTests, AReplacementNeverWritesThroughWhatWasLeftAtItsTemporaryName)
{
    for (const std::string left : {"link to a file", "dangling link", "stale file"})
    {
        const std::string outside = PathOf("outside.txt");
        const std::string path = WriteFile("v.png", "old");
        if (left == "link to a file")
            WriteFile("outside.txt", "precious");
        if (left == "stale file")
            WriteFile("v.png.tmp", "half a picture");
        else
            ASSERT_EQ(symlink(outside.c_str(), (path + ".tmp").c_str()), 0);
        EXPECT_TRUE(ReplaceFileWithBytes("new", 3, path)) << left;
        EXPECT_EQ(ReadWholeFile(path), "new") << left;
        // The outside file may exist only where the test made it. In the dangling case, its
        // appearance would mean that the write had followed the link.
        EXPECT_EQ(PathExists(outside.c_str()), left == "link to a file") << left;
        EXPECT_EQ(ReadWholeFile(outside), left == "link to a file" ? "precious" : "") << left;
        struct stat info;
        // Uses lstat because it looks at the link itself; stat would follow a dangling link and
        // report that nothing is there.
        EXPECT_NE(lstat((path + ".tmp").c_str(), &info), 0) << left << ": nothing is left at the temporary name";
        // The next pass may need the outside path to be missing, as the dangling link does.
        unlink(outside.c_str());
    }
}

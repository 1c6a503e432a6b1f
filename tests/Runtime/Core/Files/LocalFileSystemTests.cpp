/*
 * Exercises the handler for the real disk, mostly through entries, accessors and the virtual file
 * system above it. Each test works in a fresh temporary folder, and results are often checked a
 * second way, by reading the file back or by testing that a path exists. Environment variables,
 * the bundle path and the attribute store are shared state, which some tests change before they
 * build or use a handler. What depends on the machine, such as a second device or user attributes,
 * is tested only as far as the machine offers it.
 */
#include <gtest/gtest.h>

#include <cerrno>
#include <map>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include "Runtime/Core/Files/ExtendedAttributes.h"
#include "Runtime/Core/Files/FileAccessor.h"
#include "Runtime/Core/Files/FileEntry.h"
#include "Runtime/Core/Files/FileFunctions.h"
#include "Runtime/Core/Files/LocalFileSystemLinux.h"
#include "Runtime/Core/Files/PlatformFolders.h"
#include "TemporaryFolderFixture.h"

using LocalFileSystemTests = TemporaryFolderFixture;

// Two errno values may share one error, and those without a meaning of their own, such as EIO and
// ENOSPC, become the general one. EXDEV must stay distinct, since it tells the caller that a move
// has to become a copy.
TEST(LocalFileSystemErrors, ErrnoMapsToFileSystemErrors)
{
    const std::map<int, FileSystemError> kCases = {
        { 0, kFileSystemErrorNone }, { EPERM, kFileSystemErrorAccessDenied }, { EACCES, kFileSystemErrorAccessDenied },
        { ENOENT, kFileSystemErrorNotFound }, { EXDEV, kFileSystemErrorDifferentHandler }, { EIO, kFileSystemErrorOther },
        { ENOSPC, kFileSystemErrorOther },
    };
    for (const auto& [error, expected] : kCases)
        EXPECT_EQ(LocalFileSystemPosix::ErrorFromErrno(error), expected) << error;
}

TEST_F(LocalFileSystemTests, OpenModesAndErrors)
{
    FileAccessor reader;
    EXPECT_FALSE(reader.OpenPath(PathOf("missing").c_str(), kFileOpenRead, 0));
    EXPECT_EQ(reader.GetEntry().lastError, kFileSystemErrorNotFound);

    FileAccessor inMissingFolder;
    // Opening for writing creates a file but not the folders above it, so the error is "not
    // found".
    EXPECT_FALSE(inMissingFolder.OpenPath(PathOf("no/such/file").c_str(), kFileOpenWrite, 0));
    EXPECT_EQ(inMissingFolder.GetEntry().lastError, kFileSystemErrorNotFound);

    // Read-and-write creates a missing file.
    FileAccessor both;
    ASSERT_TRUE(both.OpenPath(PathOf("created").c_str(), kFileOpenReadWrite, 0));
    EXPECT_TRUE(PathExists(PathOf("created").c_str()));

    FileAccessor badMode;
    // The file exists by now, so the refusal comes from the mode value alone.
    EXPECT_FALSE(badMode.OpenPath(PathOf("created").c_str(), FileOpenMode(7), 0));
}

TEST_F(LocalFileSystemTests, ReadingAtTheEndGivesFalseWithoutError)
{
    const std::string path = WriteFile("data", "0123456789");
    FileAccessor file;
    ASSERT_TRUE(file.OpenPath(path.c_str(), kFileOpenRead, 0));
    char buffer[16];
    // Starts at a value no read here gives, so the zero checked below must have been written by
    // the failed read.
    uint64_t count = 99;
    ASSERT_TRUE(file.ReadAt(4, 3, buffer, &count));
    EXPECT_EQ(std::string(buffer, 3), "456");
    EXPECT_TRUE(file.Seek(0, kFileSeekEnd));
    // False with a count of 0 and no error is how the end of the file is told from a read that
    // went wrong.
    EXPECT_FALSE(file.Read(4, buffer, &count));
    EXPECT_EQ(count, 0u);
    EXPECT_EQ(file.GetEntry().lastError, kFileSystemErrorNone);
}

// Reads at least a stream buffer large bypass the buffer: mixed with small positioned reads and
// sequential reads they give the file's bytes, a read past the end gives what is there, and the
// stream's own position is left where its last buffered read put it.
TEST_F(LocalFileSystemTests, LargeAndSmallReadsMixedGiveTheFilesBytes)
{
    std::string contents(200 * 1024, '\0');
    // i * 7 alone would repeat after 256 bytes. The slow i / 251 term shifts the pattern, so a
    // read that lands 256 or 4096 bytes off is noticed.
    for (size_t i = 0; i < contents.size(); ++i)
        contents[i] = char((i * 7 + i / 251) & 0xFF);
    const std::string path = WriteFile("mixed", contents);
    FileAccessor file;
    ASSERT_TRUE(file.OpenPath(path.c_str(), kFileOpenRead, 0));
    const struct
    {
        bool positioned; // ReadAt, else Read from the stream's position
        // For a sequential step this is not passed to the read. It is where the stream must stand,
        // and the bytes are compared from there.
        uint64_t position;
        uint64_t size;
        uint64_t expectedCount;
    } kSteps[] = {
        {true, 0, 16, 16},
        {true, 1000, 100 * 1024, 100 * 1024},
        {false, 16, 32, 32}, // the stream continues after its first read
        {true, 20, 4096, 4096},
        {true, 150 * 1024, 64 * 1024, 50 * 1024}, // past the end
        {true, 5, 64 * 1024, 64 * 1024},
        {false, 20 + 4096, 8, 8},
    };
    std::string buffer(128 * 1024, '\0');
    for (const auto& step : kSteps)
    {
        uint64_t count = 0;
        const bool read = step.positioned ? file.ReadAt(step.position, step.size, buffer.data(), &count)
                                          : file.Read(step.size, buffer.data(), &count);
        ASSERT_TRUE(read) << step.position;
        ASSERT_EQ(count, step.expectedCount) << step.position;
        EXPECT_EQ(buffer.compare(0, count, contents, step.position, count), 0) << step.position;
        EXPECT_EQ(file.GetEntry().lastError, kFileSystemErrorNone);
    }
}

TEST_F(LocalFileSystemTests, AppendWritesAtTheEnd)
{
    const std::string path = WriteFile("log", "ab");
    FileAccessor file;
    ASSERT_TRUE(file.OpenPath(path.c_str(), kFileOpenAppend, 0));
    uint64_t count = 0;
    ASSERT_TRUE(file.Write(2, "cd", &count));
    // Closing comes before the check, because written bytes may still sit in a buffer until then.
    ASSERT_TRUE(file.Close());
    EXPECT_EQ(ReadWholeFile(path), "abcd");
}

TEST_F(LocalFileSystemTests, FilesOverTwoGigabytes)
{
    const std::string path = PathOf("big");
    // 5 * 2^29 + 3 is 2684354563, more than the 2147483647 a signed 32-bit offset can hold, so a
    // narrowed offset anywhere on the way would show. Only the four bytes at the end are written;
    // what lies before them is a gap.
    const uint64_t position = (uint64_t(5) << 29) + 3; // 2.5 GiB
    FileAccessor file;
    ASSERT_TRUE(file.OpenPath(path.c_str(), kFileOpenWrite, 0));
    uint64_t count = 0;
    ASSERT_TRUE(file.WriteAt(position, 4, "tail", &count));
    EXPECT_EQ(file.Tell(), position + 4);
    ASSERT_TRUE(file.Close());
    EXPECT_EQ(GetFileLength(path.c_str()), position + 4);

    char buffer[4] = {};
    ASSERT_TRUE(ReadFileRange(path.c_str(), buffer, position, 4));
    EXPECT_EQ(std::string(buffer, 4), "tail");
}

TEST_F(LocalFileSystemTests, PathAlgebraOfTheHandler)
{
    LocalFileSystemHandler& local = *Vfs().GetLocalFileSystem();
    setenv("HOME", "/home/tester", 1);
    // A handler of its own, made after HOME was changed, so the result does not depend on what the
    // mounted one saw earlier.
    LocalFileSystemLinux fresh;
    EXPECT_EQ(fresh.ToAbsolutePath("~/notes.txt"), "/home/tester/notes.txt");
    EXPECT_EQ(local.ToAbsolutePath("notes.txt"), PathOf("notes.txt"));
    EXPECT_EQ(local.ToAbsolutePath("/tmp/x"), "/tmp/x");

    std::string parent;
    // The slash at the end does not count as a level, so the parent is "/a" and not "/a/b".
    EXPECT_TRUE(local.GetParentDirectory("/a/b/", parent));
    EXPECT_EQ(parent, "/a");
    // The parent of a top-level name is the empty string with a true answer; only the root itself
    // answers false.
    EXPECT_TRUE(local.GetParentDirectory("/a", parent));
    EXPECT_EQ(parent, "");
    EXPECT_FALSE(local.GetParentDirectory("/", parent));
    EXPECT_STREQ(local.GetFileNamePart("dir\\file"), "file");
    EXPECT_STREQ(local.GetFileNamePart("file"), "file");
}

TEST_F(LocalFileSystemTests, EnumerationFilters)
{
    mkdir(PathOf("root").c_str(), 0755);
    for (const char* name : { "root/.git", "root/CVS", "root/sub", "root/b.tmp" })
        mkdir(PathOf(name).c_str(), 0755);
    for (const char* name : { "root/notes~", "root/a.TMP", "root/keep.txt", "root/.hidden", "root/sub/inner.txt" })
        WriteFile(name, "x");

    // Gives the names below the root folder as a set, since the order of a directory listing is
    // not fixed.
    auto names = [&](uint32_t filter, bool recursive) {
        FileEnumerationList list;
        EXPECT_TRUE(Vfs().Enumerate(PathOf("root").c_str(), list, recursive, filter));
        std::set<std::string> found;
        for (const FileEnumerationEntry& entry : list)
            found.insert(entry.path.substr(PathOf("root/").size()));
        return found;
    };

    // Drops the version control folders and "notes~", and with them ".hidden"; temporary files
    // stay.
    EXPECT_EQ(names(kEnumerateSkipVersionControlAndBackups, false),
              (std::set<std::string> { "sub", "b.tmp", "a.TMP", "keep.txt" }));
    // The ending is compared without regard to case and for files only: "a.TMP" goes, the folder
    // "b.tmp" stays.
    EXPECT_EQ(names(kEnumerateSkipTemporaryFiles, false),
              (std::set<std::string> { ".git", "CVS", "sub", "b.tmp", "notes~", "keep.txt", ".hidden" }));
    EXPECT_EQ(names(kEnumerateSkipFiles | kEnumerateSkipHiddenFiles | kEnumerateSkipHiddenDirectories, true),
              (std::set<std::string> { "CVS", "sub", "b.tmp" }));
    // Skipping directories also keeps the recursion out of them: "sub/inner.txt" is missing
    // although the listing is recursive. Without filters, below, it is found.
    EXPECT_EQ(names(kEnumerateSkipDirectories | kEnumerateSkipHiddenDirectories | kEnumerateSkipHiddenFiles, true),
              (std::set<std::string> { "notes~", "a.TMP", "keep.txt" }));
    EXPECT_EQ(names(0, true).count("sub/inner.txt"), 1u);

    FileEnumerationList none;
    // Enumerating a missing folder fails, unlike GetFolderContents, which answers true for one.
    EXPECT_FALSE(Vfs().Enumerate(PathOf("missing").c_str(), none, false, 0));
}

TEST_F(LocalFileSystemTests, DeletingALinkToADirectoryKeepsTheDirectory)
{
    mkdir(PathOf("target").c_str(), 0755);
    WriteFile("target/inside", "x");
    ASSERT_EQ(symlink(PathOf("target").c_str(), PathOf("link").c_str()), 0);
    // Even a recursive deletion must remove the link itself and not walk through it into the
    // target.
    EXPECT_TRUE(Vfs().DeletePath(PathOf("link").c_str(), true));
    EXPECT_FALSE(PathExists(PathOf("link").c_str()));
    EXPECT_TRUE(PathExists(PathOf("target/inside").c_str()));

    EXPECT_TRUE(Vfs().DeletePath(PathOf("target").c_str(), true));
    EXPECT_FALSE(PathExists(PathOf("target").c_str()));
}

TEST_F(LocalFileSystemTests, IsLockedSeesAnExclusiveLockHeldElsewhere)
{
    const std::string path = WriteFile("locked", "x");
    EXPECT_FALSE(IsFileLocked(path.c_str()));
    mkdir(PathOf("folder").c_str(), 0755);
    const std::string inFolder = WriteFile("folder/f", "x");

    FileEntry entry(path);
    FileAccessor holder;
    ASSERT_TRUE(entry.Lock(kFileLockExclusive, &holder));
    EXPECT_TRUE(IsFileLocked(path.c_str()));
    FileEntry folderEntry(inFolder);
    FileAccessor folderHolder;
    ASSERT_TRUE(folderEntry.Lock(kFileLockExclusive, &folderHolder));
    // A folder counts as locked when a file inside it is.
    EXPECT_TRUE(IsFileLocked(PathOf("folder").c_str()));

    // The lock lives in the accessor that was handed to Lock, so it is released through that
    // accessor's entry and not through the entry that asked for it.
    EXPECT_TRUE(holder.GetEntry().Lock(kFileLockUnlock, nullptr));
    EXPECT_FALSE(IsFileLocked(path.c_str()));
}

namespace
{
// Keeps attributes in a map under "path|name", so a test can see what the handler set or removed.
// The accept flag changes only the answer: the map is updated even when the call reports failure.
class FakeAttributes : public ExtendedAttributes
{
public:
    bool Set(const char* path, const char* name, unsigned char value) override
    {
        values[std::string(path) + "|" + name] = value;
        return accept;
    }
    bool Remove(const char* path, const char* name) override
    {
        values.erase(std::string(path) + "|" + name);
        return accept;
    }
    std::map<std::string, unsigned char> values;
    bool accept = true;
};
}

TEST_F(LocalFileSystemTests, BackupExclusionMaskRules)
{
    FakeAttributes attributes;
    // The cast is unchecked; it relies on the mounted local handler being the Linux one.
    LocalFileSystemLinux& local = static_cast<LocalFileSystemLinux&>(*Vfs().GetLocalFileSystem());
    local.SetExtendedAttributes(&attributes);
    const std::string path = WriteFile("save", "x");
    const std::string key = path + "|com.apple.MobileBackup";
    FileEntry entry(path);

    // The first argument is the mask, 11 = 8 + 2 + 1, and the second the flags, 3 = 2 + 1.
    // Together they store the attribute with the value 1.
    EXPECT_TRUE(entry.SetFlags(11, 3));
    EXPECT_EQ(attributes.values.at(key), 1);
    EXPECT_TRUE(entry.SetFlags(2, 0)); // nothing asked of the backup bits
    EXPECT_EQ(attributes.values.count(key), 1u);
    EXPECT_TRUE(entry.SetFlags(1, 0)); // bit 0 in the mask, neither bit in the flags: nothing done
    EXPECT_EQ(attributes.values.count(key), 1u);
    // Bit 3 in the mask with no flags set is what removes the attribute.
    EXPECT_TRUE(entry.SetFlags(8, 0));
    EXPECT_EQ(attributes.values.count(key), 0u);

    attributes.accept = false; // a file system without user attributes
    EXPECT_FALSE(entry.SetFlags(11, 3));
    // The fake lives on this test's stack, so the handler must let go of it before the test
    // returns.
    local.SetExtendedAttributes(nullptr);
}

TEST_F(LocalFileSystemTests, RealAttributesFailQuietlyOrStick)
{
    const std::string path = WriteFile("real", "x");
    FileEntry entry(path);
    // tmpfs and overlay refuse user attributes: the call answers false and nothing else happens.
    const bool set = entry.SetFlags(11, 3);
    // Removal can be expected to work only where setting did.
    if (set)
    {
        EXPECT_TRUE(entry.SetFlags(8, 0));
    }
    EXPECT_TRUE(PathExists(path.c_str()));
}

TEST_F(LocalFileSystemTests, MoveAcrossDevicesReportsError10)
{
    struct stat here;
    struct stat shm;
    // A rename fails with EXDEV only between two devices, so the test needs a /dev/shm that is not
    // on the device of the temporary folder.
    if (stat("/dev/shm", &shm) != 0 || stat(m_Folder.c_str(), &here) != 0 || shm.st_dev == here.st_dev)
        GTEST_SKIP() << "no second device to move to";
    const std::string path = WriteFile("crossing", "x");
    FileEntry from(path);
    // The process id keeps test runs at the same time from using one name.
    FileEntry to("/dev/shm/quorl-crossing-" + std::to_string(getpid()));
    // Goes to the handler directly, because the virtual file system would hide this error behind
    // its fallback.
    EXPECT_FALSE(from.handler->Move(from, to));
    EXPECT_EQ(from.lastError, kFileSystemErrorDifferentHandler);
    // The virtual file system falls back to copy and delete.
    EXPECT_TRUE(Vfs().MoveWithBackup(from, to, 0));
    EXPECT_TRUE(PathExists(to.GetPath()));
    EXPECT_FALSE(PathExists(path.c_str()));
    // The target lies outside the temporary folder, so the test has to remove it itself.
    unlink(to.GetPath());
}

TEST_F(LocalFileSystemTests, UserConfigAndCachesFolders)
{
    setenv("HOME", (m_Folder + "/user").c_str(), 1);
    mkdir((m_Folder + "/user").c_str(), 0755);
    LocalFileSystemLinux local;
    // Two different bases: the configuration folder follows HOME, the caches folder the
    // application home. Asking for either also creates it.
    EXPECT_EQ(local.GetUserConfigFolder(), m_Folder + "/user/.config/quorl3d");
    EXPECT_TRUE(IsDirectoryCreated(m_Folder + "/user/.config/quorl3d"));
    EXPECT_EQ(local.GetCachesFolder(), m_Folder + "/home/Library/Caches");
    EXPECT_TRUE(IsDirectoryCreated(m_Folder + "/home/Library/Caches"));
}

TEST_F(LocalFileSystemTests, DataFoldersLiveInTheBundle)
{
    SetApplicationBundlePath("/opt/game");
    LocalFileSystemLinux local;
    EXPECT_EQ(local.GetApplicationFolder(), "/opt/game");
    EXPECT_EQ(local.GetDataFolder(), "/opt/game/Data");
    EXPECT_EQ(local.GetManagedFolder(), "/opt/game/Data/Managed");
    // The bundle path outlives the test, so it is emptied for the tests that follow.
    SetApplicationBundlePath("");
}

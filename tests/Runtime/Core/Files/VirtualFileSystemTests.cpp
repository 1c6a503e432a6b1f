/*
 * Tests how the virtual file system chooses a handler for a path, and how it copies, moves and
 * deletes within one handler and between two. The local disk and the memory file system under
 * mem:/ serve as the two sides, and the outcome is checked at the source as well as the
 * destination. Handlers that a test creates itself are local objects, so it unmounts them before
 * they go out of scope.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <future>
#include <sys/stat.h>
#include <thread>

#include "Runtime/Core/Files/FileAccessor.h"
#include "Runtime/Core/Files/FileEntry.h"
#include "Runtime/Core/Files/FileFunctions.h"
#include "Runtime/Core/Files/MemoryFileSystem.h"
#include "TemporaryFolderFixture.h"

using VirtualFileSystemTests = TemporaryFolderFixture;

namespace
{
bool WriteMemoryFile(const char* path, const std::string& contents)
{
    return WriteBytesToFile(contents.data(), contents.size(), path);
}

// A failed read is recorded without stopping the test, which goes on with whatever text was read.
std::string ReadText(const std::string& path)
{
    std::string text;
    EXPECT_TRUE(ReadTextFile(text, path)) << path;
    return text;
}
}

TEST_F(VirtualFileSystemTests, TheLastMountedHandlerThatClaimsAPathServesIt)
{
    MemoryFileSystem first("res:/");
    MemoryFileSystem second("res:/");
    // With nothing mounted for res:/ yet, the path falls to the default handler.
    EXPECT_EQ(FileEntry("res:/x").handler, Vfs().GetDefaultHandler());

    EXPECT_TRUE(Vfs().Mount(&first));
    EXPECT_TRUE(Vfs().Mount(&second));
    // A handler can be mounted only once, so a single Unmount removes it and a second one returns
    // false.
    EXPECT_FALSE(Vfs().Mount(&second));
    EXPECT_FALSE(Vfs().Mount(nullptr));
    EXPECT_EQ(FileEntry("res:/x").handler, &second);
    EXPECT_EQ(FileEntry("/tmp/x").handler, Vfs().GetDefaultHandler());

    EXPECT_TRUE(Vfs().Unmount(&second));
    EXPECT_FALSE(Vfs().Unmount(&second));
    // Removing the newer handler uncovers the older one with the same prefix.
    EXPECT_EQ(FileEntry("res:/x").handler, &first);
    EXPECT_TRUE(Vfs().Unmount(&first));
}

namespace
{
// Binds its entries by looking up another path, as redirecting handlers do, after making sure a
// writer is waiting for the handler lock.
class RedirectingHandler : public MemoryFileSystem
{
public:
    RedirectingHandler() : MemoryFileSystem("redirect:/") {}

    void BindEntry(FileEntry& entry) override
    {
        // The exchange lets a single armed call redirect; the calls after it, and those made while
        // disarmed, bind in the ordinary way.
        if (!armed.exchange(false))
            return MemoryFileSystem::BindEntry(entry);
        // Mount has to wait for the handler lock as a writer. If the binding thread still held
        // that lock for reading, its FindHandler call below would queue behind this writer, the
        // writer would wait for the binding thread, and neither could go on.
        writer = std::thread([this] { GetVirtualFileSystem()->Mount(&extra); });
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
        FileSystemHandler* target = GetVirtualFileSystem()->FindHandler("/elsewhere");
        target->BindEntry(entry);
    }

    std::atomic<bool> armed { true };
    std::thread writer;
    MemoryFileSystem extra { "extra:/" };
};
}

TEST_F(VirtualFileSystemTests, BindingNeverHoldsTheHandlerLockBehindAWaitingWriter)
{
    RedirectingHandler redirecting;
    // Disarmed during the mount, so the single redirect is kept for the lookup below.
    redirecting.armed = false;
    ASSERT_TRUE(Vfs().Mount(&redirecting));
    redirecting.armed = true;

    // Binds on another thread, so a deadlock shows up as a timeout here instead of blocking the
    // test itself.
    auto done = std::async(std::launch::async, [] { return FileEntry("redirect:/file").handler; });
    if (done.wait_for(std::chrono::seconds(10)) != std::future_status::ready)
    {
        ADD_FAILURE() << "binding deadlocked behind the waiting writer";
        // The destructor of a future from std::async waits for its task, so returning normally
        // would hang on the deadlocked thread. quick_exit leaves without running destructors.
        std::quick_exit(1);
    }
    // The entry was bound through "/elsewhere", so it has the default handler despite its
    // redirect:/ path.
    EXPECT_EQ(done.get(), Vfs().GetDefaultHandler());
    // The writer thread is what mounts extra, so it must finish before extra is unmounted.
    redirecting.writer.join();
    Vfs().Unmount(&redirecting.extra);
    Vfs().Unmount(&redirecting);
}

TEST_F(VirtualFileSystemTests, CopyingAnEmptyFileCreatesAnEmptyDestination)
{
    const std::string from = WriteFile("empty", "");
    FileEntry source(from);
    FileEntry destination(PathOf("copy"));
    // There are no bytes to move, so the destination must be created even though no data is ever
    // written to it.
    EXPECT_TRUE(Vfs().Copy(source, destination, 0));
    EXPECT_TRUE(RegularFileExists(PathOf("copy")));
    EXPECT_EQ(GetFileLength(PathOf("copy").c_str()), 0u);
}

TEST_F(VirtualFileSystemTests, CopyingADirectoryCopiesItsTree)
{
    mkdir(PathOf("tree").c_str(), 0755);
    mkdir(PathOf("tree/sub").c_str(), 0755);
    WriteFile("tree/a", "A");
    WriteFile("tree/sub/b", std::string(200000, 'b'));
    FileEntry source(PathOf("tree"));
    FileEntry destination(PathOf("copied"));
    // Neither "copied" nor "copied/sub" exists yet, so the copy has to create the folders as well
    // as the files.
    EXPECT_TRUE(Vfs().Copy(source, destination, 0));
    EXPECT_EQ(ReadText(PathOf("copied/a")), "A");
    EXPECT_EQ(ReadText(PathOf("copied/sub/b")), std::string(200000, 'b'));
}

TEST_F(VirtualFileSystemTests, CopyBetweenHandlersStreamsTheBytes)
{
    Vfs().MountMemoryFileSystem();
    const std::string big(150000, 'z');
    ASSERT_TRUE(WriteMemoryFile("mem:/big", big));
    // The two entries belong to different handlers, so the bytes have to be read from one and
    // written to the other.
    FileEntry source("mem:/big");
    FileEntry destination(PathOf("from-memory"));
    EXPECT_TRUE(Vfs().Copy(source, destination, 0));
    EXPECT_EQ(ReadWholeFile(PathOf("from-memory")), big);
}

TEST_F(VirtualFileSystemTests, MoveBetweenHandlersWithBackupReplacesTheDestination)
{
    Vfs().MountMemoryFileSystem();
    ASSERT_TRUE(WriteMemoryFile("mem:/save", "new"));
    // Without a second file, moving mem:/save away would leave the memory file system empty and
    // unmounted, and the check on the source path below would ask another handler.
    ASSERT_TRUE(WriteMemoryFile("mem:/other", "keeps the file system mounted"));
    const std::string destinationPath = WriteFile("save", "old");

    FileEntry from("mem:/save");
    FileEntry to(destinationPath);
    EXPECT_TRUE(Vfs().MoveWithBackup(from, to, kFileMoveBackupDestination));
    EXPECT_EQ(ReadWholeFile(destinationPath), "new");
    EXPECT_FALSE(PathExists("mem:/save"));
    // The backup exists only during the move; after a success no .bak file may stay behind.
    EXPECT_FALSE(PathExists((destinationPath + ".bak").c_str()));
}

TEST_F(VirtualFileSystemTests, FailedMoveRollsTheBackupBack)
{
    Vfs().MountMemoryFileSystem();
    ASSERT_TRUE(WriteMemoryFile("mem:/busy", "new"));
    const std::string destinationPath = WriteFile("save", "old");

    // A file that is being written cannot be read, so the copy fails.
    FileAccessor writer;
    // The accessor stays open until the test ends, so the file is still busy when the move tries
    // to read it.
    ASSERT_TRUE(writer.OpenPath("mem:/busy", kFileOpenReadWrite, 0));
    FileEntry from("mem:/busy");
    FileEntry to(destinationPath);
    EXPECT_FALSE(Vfs().MoveWithBackup(from, to, kFileMoveBackupDestination));
    // The old destination has to be back under its own name, with neither a partial copy nor a
    // .bak file left.
    EXPECT_EQ(ReadWholeFile(destinationPath), "old");
    EXPECT_FALSE(PathExists((destinationPath + ".bak").c_str()));
    EXPECT_TRUE(PathExists("mem:/busy"));
}

TEST_F(VirtualFileSystemTests, MovingADirectoryBetweenHandlers)
{
    Vfs().MountMemoryFileSystem();
    FileEntry folder("mem:/folder");
    ASSERT_TRUE(folder.CreateDirectory());
    ASSERT_TRUE(WriteMemoryFile("mem:/folder/inner", "i"));
    // Keeps the memory file system mounted once the folder has been moved out, so the checks on
    // mem:/ paths still reach it.
    ASSERT_TRUE(WriteMemoryFile("mem:/anchor", "a"));

    FileEntry to(PathOf("folder"));
    EXPECT_TRUE(Vfs().MoveWithBackup(folder, to, 0));
    EXPECT_EQ(ReadText(PathOf("folder/inner")), "i");
    EXPECT_FALSE(PathExists("mem:/folder"));
    // The inner file is looked up separately, to show that the source tree was removed with its
    // contents.
    EXPECT_FALSE(PathExists("mem:/folder/inner"));
}

TEST_F(VirtualFileSystemTests, MoveWithinOneHandlerRenames)
{
    const std::string from = WriteFile("a", "content");
    FileEntry source(from);
    FileEntry destination(PathOf("b"));
    EXPECT_TRUE(Vfs().MoveWithBackup(source, destination, 0));
    EXPECT_EQ(ReadWholeFile(PathOf("b")), "content");
    EXPECT_FALSE(PathExists(from.c_str()));
}

TEST_F(VirtualFileSystemTests, DeletingTheLastMemoryFileUnmountsTheMemoryFileSystem)
{
    MemoryFileSystem* memory = Vfs().MountMemoryFileSystem();
    ASSERT_TRUE(WriteMemoryFile("mem:/only", "x"));
    EXPECT_EQ(FileEntry("mem:/only").handler, memory);
    EXPECT_TRUE(Vfs().DeletePath("mem:/only", false));
    // The path itself has not changed, but with the memory file system unmounted it now resolves
    // to another handler.
    EXPECT_NE(FileEntry("mem:/only").handler, memory);
    // Mounting again gives back the same object, so a pointer obtained before the unmount still
    // matches.
    EXPECT_EQ(Vfs().MountMemoryFileSystem(), memory);
    EXPECT_EQ(FileEntry("mem:/only").handler, memory);
}

TEST_F(VirtualFileSystemTests, AbsolutePaths)
{
    Vfs().MountMemoryFileSystem();
    EXPECT_TRUE(Vfs().IsAbsolutePath("mem:/a"));
    EXPECT_EQ(Vfs().ToAbsolutePath("mem:/a"), "mem:/a");
    // Relative paths are resolved against the current directory, which the fixture set to the
    // temporary folder.
    EXPECT_EQ(Vfs().ToAbsolutePath("rel"), PathOf("rel"));
    EXPECT_FALSE(Vfs().IsAbsolutePath("rel"));
    // The call returns the directory that was current before, not the new one.
    EXPECT_EQ(Vfs().SetCurrentDirectory("/x"), m_Folder);
    EXPECT_EQ(Vfs().GetCurrentDirectory(), "/x");
}

/*
 * Mounts a player data archive over a folder on disk and checks which of the two answers, and what
 * is printed when mounting fails. A successful mount replaces the default handler of the virtual
 * file system, and unmounting puts the local disk handler back. The mounted archive is global
 * state shared by the tests, so the fixture unmounts it after each one, before the file system is
 * destroyed.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>

#include "Runtime/Core/Files/FileAccessor.h"
#include "Runtime/Core/Files/FileEntry.h"
#include "Runtime/Core/Files/LocalFileSystemHandler.h"
#include "Runtime/Core/Files/VirtualFileSystem.h"
#include "Runtime/Serialize/Archive/ArchiveFileSystemHandler.h"
#include "Runtime/Serialize/Archive/ArchiveTestSupport.h"
#include "Runtime/Serialize/FileSystem/PlayerDataArchive.h"
#include "TestSupport/ConsoleCapture.h"

namespace
{
// A bundle's Data folder holding "data.quorl3d" and some plain files beside it.
struct PlayerDataArchiveTest : testing::Test
{
    // The members below build on one another through their initializers, so their order of
    // declaration matters. The temporary folder has to come first.
    TemporaryFolder bundle;
    std::string dataFolder = bundle.File("Data");
    std::string archivePath = dataFolder + "/data.quorl3d";
    Bytes data = MakeCompressibleData(200000);

    void SetUp() override
    {
        CreateVirtualFileSystem();
        std::filesystem::create_directory(dataFolder);
        // The archive holds a "level0" too, with other contents and another size, so a read shows
        // which copy was served. The archive itself is not written here, because one test needs it
        // to be absent.
        WriteFileBytes(dataFolder + "/level0", Bytes(10, 'd'));
        WriteFileBytes(dataFolder + "/readme.txt", Bytes(5, 'r'));
    }

    void TearDown() override
    {
        // Also runs when nothing is mounted, or when the test has already unmounted. It must
        // precede the destruction of the file system whose default handler it restores.
        UnmountPlayerDataArchive();
        DestroyVirtualFileSystem();
    }

    void WriteArchive()
    {
        // Each node gives a name, an offset and a size in the data: "globalgamemanagers" covers
        // bytes 0 to 999 and "level0" bytes 1000 to 150999. The remaining 49000 bytes belong to no
        // node.
        ASSERT_TRUE(WriteTestArchive(archivePath, data, { { "globalgamemanagers", 0, 1000 }, { "level0", 1000, 150000 } }, {}));
    }

    // A file that cannot be opened gives an empty result, with the reason in error if the caller
    // passed one. The result is cut to the bytes really read, so a short read shows up as a wrong
    // length.
    Bytes ReadData(const std::string& name, FileSystemError* error = nullptr)
    {
        FileAccessor file;
        if (!file.OpenPath((dataFolder + "/" + name).c_str(), kFileOpenRead, 0))
        {
            if (error != nullptr)
                *error = file.GetEntry().lastError;
            return {};
        }
        Bytes bytes(file.GetSize());
        uint64_t read = 0;
        EXPECT_TRUE(file.ReadAt(0, bytes.size(), bytes.data(), &read));
        bytes.resize(read);
        return bytes;
    }
};
}

TEST_F(PlayerDataArchiveTest, FilesInsideTheArchiveComeBeforeThePlainFolder)
{
    WriteArchive();
    ASSERT_TRUE(MountPlayerDataArchive(dataFolder, archivePath));
    ASSERT_NE(GetPlayerDataArchive(), nullptr);
    EXPECT_NE(GetVirtualFileSystem()->GetDefaultHandler(), GetVirtualFileSystem()->GetLocalFileSystem());

    EXPECT_TRUE(ReadData("level0") == Bytes(data.begin() + 1000, data.begin() + 151000)); // not the 10 bytes on disk
    EXPECT_TRUE(ReadData("globalgamemanagers") == Bytes(data.begin(), data.begin() + 1000));
    EXPECT_TRUE(ReadData("readme.txt") == Bytes(5, 'r')); // only on disk
    EXPECT_EQ(FileEntry(dataFolder + "/level0").GetSize(), 150000u);

    FileSystemError error = kFileSystemErrorNone;
    // The name is in neither place, so the miss in the archive must fall through to the disk and
    // still end as "not found".
    EXPECT_TRUE(ReadData("level1", &error).empty());
    EXPECT_EQ(error, kFileSystemErrorNotFound);
    EXPECT_FALSE(FileEntry(dataFolder + "/level1").Exists());

    FileEnumerationList list;
    ASSERT_TRUE(GetVirtualFileSystem()->Enumerate(dataFolder.c_str(), list, false, 0));
    std::vector<std::string> paths;
    for (const FileEnumerationEntry& entry : list)
        paths.push_back(entry.path);
    // Sorting keeps the comparison independent of the listing order. "level0" stays in twice,
    // because the merged list is not cleared of duplicates.
    std::sort(paths.begin(), paths.end());
    // Both handlers list into one list: the archive's nodes, then the folder's files.
    EXPECT_EQ(paths, (std::vector<std::string> { archivePath, dataFolder + "/globalgamemanagers", dataFolder + "/level0",
                                                 dataFolder + "/level0", dataFolder + "/readme.txt" }));

    UnmountPlayerDataArchive();
    EXPECT_EQ(GetVirtualFileSystem()->GetDefaultHandler(), GetVirtualFileSystem()->GetLocalFileSystem());
    EXPECT_TRUE(ReadData("level0") == Bytes(10, 'd'));
}

TEST_F(PlayerDataArchiveTest, WithoutAnArchiveTheFolderIsServedFromDisk)
{
    ConsoleCapture console;
    EXPECT_FALSE(MountPlayerDataArchive(dataFolder, archivePath));
    EXPECT_EQ(GetPlayerDataArchive(), nullptr);
    EXPECT_EQ(GetVirtualFileSystem()->GetDefaultHandler(), GetVirtualFileSystem()->GetLocalFileSystem());
    // A missing archive is an ordinary case: mounting returns false but prints nothing, unlike a
    // file that exists and cannot be read.
    EXPECT_TRUE(console.Texts().empty());
    EXPECT_TRUE(ReadData("level0") == Bytes(10, 'd'));
}

TEST_F(PlayerDataArchiveTest, AnUnreadableOrSecondArchiveIsReported)
{
    WriteFileBytes(archivePath, MakeNoise(4000));
    {
        ConsoleCapture console;
        EXPECT_FALSE(MountPlayerDataArchive(dataFolder, archivePath));
        const std::vector<std::string> texts = console.Texts();
        // Searches for the message among all the texts, so other output from the failed mount does
        // not matter here.
        EXPECT_NE(std::find(texts.begin(), texts.end(), "Failed to install Player data archive: " + archivePath + "!\n"), texts.end());
    }
    EXPECT_EQ(GetPlayerDataArchive(), nullptr);
    EXPECT_EQ(GetVirtualFileSystem()->GetDefaultHandler(), GetVirtualFileSystem()->GetLocalFileSystem());

    WriteArchive();
    // The earlier failure must leave no state behind that would block this mount.
    ASSERT_TRUE(MountPlayerDataArchive(dataFolder, archivePath));
    ArchiveFileSystemHandler* mounted = GetPlayerDataArchive();
    // Created after the successful mount, so that the exact comparison below sees just the output
    // of the refused one.
    ConsoleCapture console;
    EXPECT_FALSE(MountPlayerDataArchive(dataFolder, archivePath));
    EXPECT_EQ(console.Texts(), (std::vector<std::string> { "Player data archive is already mounted!\n" }));
    // The refused mount must leave the first archive in place, as the same object.
    EXPECT_EQ(GetPlayerDataArchive(), mounted);
}

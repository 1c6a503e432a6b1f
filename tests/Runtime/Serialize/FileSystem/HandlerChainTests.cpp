/*
 * Checks a chain of two handlers installed as the default handler of the virtual file system. The
 * fixture creates a real temporary folder and an in-memory file system that uses the same absolute
 * paths, so a test can place a file in either or both and see which one answers. The handler added
 * last is asked first. Lookups go through the chain, while an opened file is bound to the handler
 * that opened it.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <sys/stat.h>
#include <unistd.h>

#include "Runtime/Core/Allocator/MemoryManager.h"
#include "Runtime/Core/Files/FileAccessor.h"
#include "Runtime/Core/Files/FileEntry.h"
#include "Runtime/Core/Files/LocalFileSystemHandler.h"
#include "Runtime/Core/Files/MemoryFileData.h"
#include "Runtime/Core/Files/MemoryFileSystem.h"
#include "Runtime/Core/Files/VirtualFileSystem.h"
#include "Runtime/Serialize/FileSystem/HandlerChain.h"

// The chain of {local disk, archive} that serves the data folder once the player data archive is
// mounted. A memory file system stands in for the archive: it serves the whole path space.
class HandlerChainTests : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // mkdtemp replaces the X characters in place, so this has to be a writable array and not a
        // pointer to a literal.
        char pattern[] = "/tmp/quorl-chain-XXXXXX";
        ASSERT_NE(mkdtemp(pattern), nullptr);
        m_Folder = pattern;
        CreateVirtualFileSystem();
        m_Chain.Add(GetVirtualFileSystem()->GetLocalFileSystem());
        // Added after the local disk, which is what gives the archive precedence over it.
        m_Chain.Add(&m_Archive);
        GetVirtualFileSystem()->SetDefaultHandler(&m_Chain);
    }

    void TearDown() override
    {
        // The file system goes first, while the chain it uses as default handler is still alive.
        // The fixture's members are destroyed after TearDown.
        DestroyVirtualFileSystem();
        std::system(("rm -rf '" + m_Folder + "'").c_str());
    }

    void AddArchiveFile(const std::string& path, const std::string& contents)
    {
        MemoryFileData* data = QUORL_NEW(MultiBlocksMemoryFileData, kMemFile, kMemFile, 8192);
        data->Write(0, contents.size(), contents.data());
        ASSERT_TRUE(m_Archive.AddFile(path.c_str(), data));
        // Drops the reference held here. The file system keeps the data for later reads.
        data->Release();
    }

    std::string ReadThroughAccessor(const std::string& path)
    {
        FileAccessor file;
        EXPECT_TRUE(file.OpenPath(path.c_str(), kFileOpenRead, 0)) << path;
        // Sized from the opened file, so a short read leaves zero characters at the end and the
        // caller's comparison fails.
        std::string text(size_t(file.GetSize()), '\0');
        uint64_t count = 0;
        file.Read(text.size(), text.data(), &count);
        return text;
    }

    std::string m_Folder;
    // Declared before m_Chain and so destroyed after it, since the chain holds a pointer to it.
    MemoryFileSystem m_Archive { "archive:" };
    HandlerChain m_Chain;
};

TEST_F(HandlerChainTests, TheArchiveAnswersBeforeTheDisk)
{
    const std::string both = m_Folder + "/Data/level0";
    const std::string diskOnly = m_Folder + "/Data/disk";
    ASSERT_EQ(mkdir((m_Folder + "/Data").c_str(), 0755), 0);
    std::ofstream(both) << "from disk";
    std::ofstream(diskOnly) << "disk only";
    AddArchiveFile(both, "from archive");

    FileEntry entry(both);
    EXPECT_EQ(entry.handler, &m_Chain);
    EXPECT_EQ(ReadThroughAccessor(both), "from archive");
    // The size must come from the same handler as the contents: 12 characters in the archive
    // against 9 on disk.
    EXPECT_EQ(entry.GetSize(), std::string("from archive").size());
    EXPECT_EQ(ReadThroughAccessor(diskOnly), "disk only");
    EXPECT_TRUE(FileEntry(diskOnly).Exists());
    EXPECT_FALSE(FileEntry(m_Folder + "/Data/missing").Exists());
}

TEST_F(HandlerChainTests, AnOpenedEntryIsServedByTheHandlerThatOpenedIt)
{
    const std::string path = m_Folder + "/file";
    std::ofstream(path) << "disk";
    FileAccessor file;
    ASSERT_TRUE(file.OpenPath(path.c_str(), kFileOpenRead, 0));
    // The accessor's entry names the local handler itself, not the chain that found it.
    EXPECT_EQ(file.GetEntry().accessorHandler, GetVirtualFileSystem()->GetLocalFileSystem());
    EXPECT_STREQ(m_Chain.GetName(), "Chain");
}

TEST_F(HandlerChainTests, EnumerationMergesEveryHandler)
{
    ASSERT_EQ(mkdir((m_Folder + "/Data").c_str(), 0755), 0);
    std::ofstream(m_Folder + "/Data/disk") << "d";
    FileEntry archiveFolder(m_Folder + "/Data");
    ASSERT_TRUE(m_Archive.CreateDirectory(archiveFolder));
    AddArchiveFile(m_Folder + "/Data/packed", "p");

    FileEnumerationList list;
    EXPECT_TRUE(GetVirtualFileSystem()->Enumerate((m_Folder + "/Data").c_str(), list, false, 0));
    // One file from each side: "disk" and "packed".
    EXPECT_EQ(list.size(), 2u);
}

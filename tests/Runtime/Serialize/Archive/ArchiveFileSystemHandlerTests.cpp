/*
 * Checks archive contents through the engine's general file layer: the handler is mounted in the
 * virtual file system under "archive:", and FileEntry, FileAccessor and Enumerate reach the nodes
 * by path. A test first calls WriteArchive, then mounts the result in the handler, and compares
 * what it reads with Slice of the original data. The bool parameter runs each test with the
 * archive on disk and again under "mem:", where the archive is itself read through the virtual
 * file system.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "ArchiveTestSupport.h"
#include "Runtime/Core/Files/FileAccessor.h"
#include "Runtime/Core/Files/FileEntry.h"
#include "Runtime/Core/Files/MemoryFileSystem.h"
#include "Runtime/Core/Files/VirtualFileSystem.h"
#include "Runtime/Serialize/Archive/ArchiveFileSystemHandler.h"

namespace
{
// The first two files lie side by side, the second starting at 1000 + 200000 = 201000, so a read
// that ran past a node's end would return its neighbour's bytes. The directory has no data.
const std::vector<TestNode> kHandlerNodes = { { "CAB-1", 0, 0, kArchiveNodeDirectory },
                                       { "CAB-1/asset", 1000, 200000 },
                                       { "CAB-1/asset.resS", 201000, 5000 },
                                       { "top", 250000, 100 } };

// An "archive:" handler mounted in the virtual file system, serving one archive that the writer made.
struct ArchiveFileSystemHandlerTest : testing::TestWithParam<bool>
{
    TemporaryFolder folder;
    Bytes data = MakeCompressibleData(300000);
    // Declared after folder and thus destroyed before it, so mounted archives are let go before
    // their files are removed.
    ArchiveFileSystemHandler handler { "archive:" };

    void SetUp() override { ASSERT_TRUE(GetVirtualFileSystem()->Mount(&handler)); }
    void TearDown() override
    {
        // Has to happen before the fixture is destroyed, since the virtual file system was given a
        // pointer to the handler.
        GetVirtualFileSystem()->Unmount(&handler);
        GetVirtualFileSystem()->DeletePath("mem:/bundles", true);
    }

    // The archive lies in the temporary folder, or its bytes are copied under "mem:".
    std::string WriteArchive(bool inMemory)
    {
        std::string path = folder.File("bundle");
        EXPECT_TRUE(WriteTestArchive(path, data, kHandlerNodes, {}));
        if (!inMemory)
            return path;
        Bytes bytes = ReadFileBytes(path);
        GetVirtualFileSystem()->MountMemoryFileSystem();
        // The folder has to exist before the file in it can be opened for writing; TearDown
        // removes it with its contents.
        FileEntry("mem:/bundles").CreateDirectory();
        FileAccessor output;
        uint64_t written = 0;
        EXPECT_TRUE(output.OpenPath("mem:/bundles/bundle", kFileOpenWrite, 0));
        EXPECT_TRUE(output.Write(bytes.size(), bytes.data(), &written));
        EXPECT_TRUE(output.Close());
        return "mem:/bundles/bundle";
    }

    // The range must lie inside data; it is not checked.
    Bytes Slice(uint64_t offset, uint64_t size) const { return Bytes(data.begin() + offset, data.begin() + offset + size); }
};

Bytes ReadThroughAccessor(const char* path)
{
    FileAccessor file;
    // A failed open gives an empty result, which the comparison with a non-empty node then
    // reports.
    if (!file.OpenPath(path, kFileOpenRead, 0))
        return {};
    Bytes bytes(file.GetSize());
    uint64_t read = 0;
    EXPECT_TRUE(file.Read(bytes.size(), bytes.data(), &read));
    // Keeps what was really read, so a short read shows up as a different length.
    bytes.resize(read);
    EXPECT_TRUE(file.Close());
    return bytes;
}
}

TEST_P(ArchiveFileSystemHandlerTest, ServesTheNodesThroughTheFileAccessor)
{
    std::string archive = WriteArchive(GetParam());
    ASSERT_TRUE(handler.GetArchives().MountArchive(archive.c_str(), nullptr));

    for (const TestNode& node : kHandlerNodes)
    {
        if (node.flags & kArchiveNodeDirectory)
            continue;
        SCOPED_TRACE(node.path);
        std::string path = "archive:/" + node.path;
        FileEntry entry(path);
        // Shows that the prefix alone led the virtual file system to this handler.
        EXPECT_EQ(entry.handler, &handler);
        EXPECT_TRUE(entry.Exists());
        EXPECT_EQ(entry.GetSize(), node.size); // without an open file: the node's size
        EXPECT_TRUE(ReadThroughAccessor(path.c_str()) == Slice(node.offset, node.size));
    }
    EXPECT_TRUE(FileEntry("archive:/CAB-1").IsDirectory());
    EXPECT_FALSE(FileEntry("archive:/top").IsDirectory());
}

TEST_P(ArchiveFileSystemHandlerTest, OpenFileSeeksAndReadsInsideItsNode)
{
    std::string archive = WriteArchive(GetParam());
    ASSERT_TRUE(handler.GetArchives().MountArchive(archive.c_str(), nullptr));

    FileAccessor file;
    ASSERT_TRUE(file.OpenPath("archive:/CAB-1/asset.resS", kFileOpenRead, 0));
    EXPECT_EQ(file.GetSize(), 5000u);
    ASSERT_TRUE(file.Seek(4990, kFileSeekBegin));
    Bytes buffer(100);
    uint64_t read = 0;
    ASSERT_TRUE(file.Read(buffer.size(), buffer.data(), &read));
    // The node has 5000 bytes, so 5000 - 4990 = 10 remain of the 100 asked for, and the position
    // then stands at the end.
    EXPECT_EQ(read, 10u); // cut at the node's end
    EXPECT_TRUE(Bytes(buffer.begin(), buffer.begin() + 10) == Slice(201000 + 4990, 10));
    EXPECT_EQ(file.Tell(), 5000u);
    // The offset counts from the node's start: 201000 + 100 = 201100 in the data.
    ASSERT_TRUE(file.ReadAt(100, 20, buffer.data(), &read));
    EXPECT_TRUE(Bytes(buffer.begin(), buffer.begin() + 20) == Slice(201100, 20));
    // Seeking to the end is refused, although reading up to it is allowed and leaves Tell at 5000.
    EXPECT_FALSE(file.Seek(5000, kFileSeekBegin));
    EXPECT_FALSE(file.Write(1, buffer.data(), &read));
    EXPECT_FALSE(file.Truncate(0));
    EXPECT_TRUE(file.Close());
}

TEST_P(ArchiveFileSystemHandlerTest, EnumeratesThroughTheVirtualFileSystem)
{
    std::string archive = WriteArchive(GetParam());
    ASSERT_TRUE(handler.GetArchives().MountArchive(archive.c_str(), nullptr));

    FileEnumerationList list;
    // Not recursive and without a filter. The result holds full paths with the prefix, in order of
    // name, and neither the directory itself nor "top".
    ASSERT_TRUE(GetVirtualFileSystem()->Enumerate("archive:/CAB-1", list, false, 0));
    std::vector<std::string> paths;
    for (const FileEnumerationEntry& entry : list)
    {
        paths.push_back(entry.path);
        EXPECT_FALSE(entry.isDirectory || entry.isLink || entry.isHidden);
        EXPECT_EQ(entry.modificationTime, FileTimeStamp());
    }
    EXPECT_EQ(paths, (std::vector<std::string> { "archive:/CAB-1/asset", "archive:/CAB-1/asset.resS" }));

    list.clear();
    // Recursive this time, yet one entry remains: skipping files leaves the directory node.
    ASSERT_TRUE(GetVirtualFileSystem()->Enumerate("archive:/", list, true, kEnumerateSkipFiles));
    ASSERT_EQ(list.size(), 1u);
    EXPECT_EQ(list[0].path, "archive:/CAB-1");
    EXPECT_TRUE(list[0].isDirectory);
    EXPECT_FALSE(GetVirtualFileSystem()->Enumerate("archive:/missing", list, true, 0));
}

TEST_P(ArchiveFileSystemHandlerTest, MissingFilesAndWritesAreRefused)
{
    std::string archive = WriteArchive(GetParam());
    ASSERT_TRUE(handler.GetArchives().MountArchive(archive.c_str(), nullptr));

    FileEntry missing("archive:/CAB-1/other");
    EXPECT_FALSE(missing.Exists());
    EXPECT_EQ(missing.GetSize(), 0u);
    FileAccessor file;
    EXPECT_FALSE(file.Open(missing, kFileOpenRead, 0));
    EXPECT_EQ(file.GetEntry().lastError, kFileSystemErrorNone); // a missing node records nothing
    uint64_t read = 0;
    unsigned char byte = 0;
    // The accessor was not opened, so the read has to fail by itself.
    EXPECT_FALSE(file.Read(1, &byte, &read));

    // Append and read-write are tried as well as plain writing, because a mode that includes
    // reading must be refused too.
    for (FileOpenMode mode : { kFileOpenWrite, kFileOpenReadWrite, kFileOpenAppend })
    {
        FileAccessor writer;
        EXPECT_FALSE(writer.OpenPath("archive:/top", mode, 0)) << mode;
    }
    FileEntry top("archive:/top");
    EXPECT_FALSE(top.CreateDirectory());
    EXPECT_FALSE(GetVirtualFileSystem()->Delete(top, false));
    // The refused delete must leave the node in place.
    EXPECT_TRUE(top.Exists());
}

// Bool() yields false and true, and the function turns them into readable test names in place of
// an index.
INSTANTIATE_TEST_SUITE_P(ArchiveOnDiskAndInMemory, ArchiveFileSystemHandlerTest, testing::Bool(),
                         [](const testing::TestParamInfo<bool>& info) { return info.param ? "InMemory" : "OnDisk"; });

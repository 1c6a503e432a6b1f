/*
 * Tests the node lookup of ArchiveFileSystem directly, without the virtual file system. Write
 * makes an archive and keeps its data in the fixture, mounting or adding it enters its nodes under
 * a prefix, and ReadNode and List fetch contents and paths for comparison. OpenNode hands out an
 * ArchiveReadFile that the caller has to delete. Since data is replaced by each Write, Slice
 * refers to the archive written last.
 */
#include <gtest/gtest.h>

#include "ArchiveTestSupport.h"
#include "Runtime/Serialize/Archive/ArchiveFileSystem.h"
#include "Runtime/Serialize/Archive/ArchiveReadFile.h"
#include "TestSupport/ConsoleCapture.h"

namespace
{
struct ArchiveFileSystemTest : testing::Test
{
    TemporaryFolder folder;
    Bytes data = MakeCompressibleData(300000);

    // Different seeds give different data, which lets a test tell which of two archives served a
    // read.
    std::string Write(const std::string& name, const std::vector<TestNode>& nodes, uint32_t seed = 1)
    {
        data = MakeCompressibleData(300000, seed);
        std::string path = folder.File(name);
        EXPECT_TRUE(WriteTestArchive(path, data, nodes, {}));
        return path;
    }

    Bytes ReadNode(ArchiveFileSystem& fileSystem, const std::string& path)
    {
        bool notFound = false;
        ArchiveReadFile* file = fileSystem.OpenNode(path, notFound);
        // An empty result stands for a node that could not be opened; tests compare it with
        // non-empty slices.
        if (file == nullptr)
            return {};
        Bytes bytes(file->GetLength());
        uint64_t read = 0;
        EXPECT_TRUE(file->Read(bytes.size(), bytes.data(), &read));
        bytes.resize(read);
        // The file belongs to the caller and is freed with the label kMemFile.
        QUORL_DELETE(file, kMemFile);
        return bytes;
    }

    Bytes Slice(uint64_t offset, uint64_t size) const { return Bytes(data.begin() + offset, data.begin() + offset + size); }

    std::vector<std::string> List(ArchiveFileSystem& fileSystem, const std::string& path, bool recursive, uint32_t filter = 0)
    {
        FileEnumerationList entries;
        // A refused listing fails the test here, so the missing folder is checked with Enumerate
        // itself.
        EXPECT_TRUE(fileSystem.Enumerate(path, recursive, filter, entries));
        std::vector<std::string> paths;
        for (const FileEnumerationEntry& entry : entries)
            paths.push_back(entry.path);
        return paths;
    }
};
}

TEST_F(ArchiveFileSystemTest, PlayerDataArchiveServesTheFilesOfTheDataFolder)
{
    std::string dataFolder = folder.File("Data");
    // Has to come before Write, which puts the archive inside this folder.
    std::filesystem::create_directory(dataFolder);
    std::vector<TestNode> nodes = { { "globalgamemanagers", 0, 50000, kArchiveNodeSerializedFile },
                                    { "level0", 50000, 100000, kArchiveNodeSerializedFile },
                                    { "sharedassets0.assets", 150000, 150000, kArchiveNodeSerializedFile } };
    Write("Data/data.quorl3d", nodes);

    // The prefix is a real folder's path, so the nodes appear as files of that folder although the
    // archive is the one file really in it.
    ArchiveFileSystem fileSystem(dataFolder + "/");
    ASSERT_TRUE(fileSystem.MountArchive((dataFolder + "/data.quorl3d").c_str(), nullptr));
    EXPECT_TRUE(fileSystem.HasArchives());
    EXPECT_TRUE(fileSystem.HandlesPath(dataFolder + "/level0"));
    EXPECT_FALSE(fileSystem.HandlesPath(folder.File("elsewhere")));
    EXPECT_EQ(fileSystem.ToAbsolutePath("level0"), dataFolder + "/level0");
    for (const TestNode& node : nodes)
    {
        SCOPED_TRACE(node.path);
        EXPECT_TRUE(fileSystem.Exists(dataFolder + "/" + node.path));
        EXPECT_EQ(fileSystem.GetNodeSize(dataFolder + "/" + node.path), node.size);
        EXPECT_TRUE(ReadNode(fileSystem, dataFolder + "/" + node.path) == Slice(node.offset, node.size));
    }
    bool notFound = false;
    EXPECT_EQ(fileSystem.OpenNode(dataFolder + "/level1", notFound), nullptr);
    // Separates a missing node from other reasons for a null result.
    EXPECT_TRUE(notFound);
    EXPECT_FALSE(fileSystem.MountArchive((dataFolder + "/data.quorl3d").c_str(), nullptr)); // same path twice
    // Three nodes and nothing else: the listing comes from the archive, so data.quorl3d itself
    // does not appear.
    EXPECT_EQ(List(fileSystem, dataFolder, false).size(), 3u);
}

TEST_F(ArchiveFileSystemTest, MountFolderAndPrefixReachTheSameNode)
{
    std::string path = Write("bundle", { { "CAB-1", 0, 10, kArchiveNodeDirectory }, { "CAB-1/asset", 10, 1000 } });
    ArchiveFileSystem fileSystem("archive:");
    // The mount folder becomes part of the key: "CAB-1/asset" is found as "mounted/CAB-1/asset",
    // with or without the prefix, and no longer under its own name.
    ASSERT_TRUE(fileSystem.MountArchive(path.c_str(), "mounted/"));
    EXPECT_TRUE(ReadNode(fileSystem, "archive:/mounted/CAB-1/asset") == Slice(10, 1000));
    EXPECT_TRUE(ReadNode(fileSystem, "mounted/CAB-1/asset") == Slice(10, 1000));
    EXPECT_FALSE(fileSystem.Exists("archive:/CAB-1/asset"));
    EXPECT_TRUE(fileSystem.IsDirectory("archive:/mounted/CAB-1"));
    EXPECT_FALSE(fileSystem.IsDirectory("archive:/mounted/CAB-1/asset"));
    std::string parent;
    EXPECT_TRUE(fileSystem.GetParentDirectory("archive:/mounted/CAB-1/asset", parent));
    EXPECT_EQ(parent, "archive:/mounted/CAB-1");
}

TEST_F(ArchiveFileSystemTest, LaterArchiveWinsAKeyAndTakesItAlongWhenRemoved)
{
    std::string first = Write("first", { { "shared", 0, 100 }, { "only-first", 100, 100 } }, 1);
    Bytes firstData = data;
    std::string second = Write("second", { { "shared", 500, 100 } }, 2);

    // Declared before the file system, so the readers outlive it.
    ReaderHolder firstReader, secondReader;
    ASSERT_EQ(firstReader.OpenPath(first), 0);
    ASSERT_EQ(secondReader.OpenPath(second), 0);
    ArchiveFileSystem fileSystem("archive:");
    fileSystem.AddArchive(*firstReader);
    fileSystem.AddArchive(*secondReader);
    // Both archives have "shared". The fixture holds the second one's data by now, so matching
    // bytes at 500 prove that the later archive answered.
    EXPECT_TRUE(ReadNode(fileSystem, "archive:/shared") == Slice(500, 100));

    bool notFound = false;
    ArchiveReadFile* open = fileSystem.OpenNode("archive:/shared", notFound);
    ASSERT_NE(open, nullptr);
    EXPECT_TRUE(fileSystem.RemoveArchive(*secondReader));
    // The second archive took over the key, and removing it does not bring the first one's node
    // back. Names that only the first archive has are unaffected.
    EXPECT_FALSE(fileSystem.Exists("archive:/shared"));
    EXPECT_TRUE(fileSystem.Exists("archive:/only-first"));
    Bytes stillReadable(100);
    uint64_t read = 0;
    EXPECT_TRUE(open->Read(100, stillReadable.data(), &read)); // open files keep their reader
    EXPECT_TRUE(stillReadable == Slice(500, 100));
    QUORL_DELETE(open, kMemFile);
    fileSystem.RemoveArchive(*firstReader);
    EXPECT_FALSE(fileSystem.HasArchives());
}

TEST_F(ArchiveFileSystemTest, ReadFileSeeksInsideItsNode)
{
    std::string path = Write("a", { { "node", 1000, 500 } });
    ArchiveFileSystem fileSystem("archive:");
    ASSERT_TRUE(fileSystem.MountArchive(path.c_str(), nullptr));
    bool notFound = false;
    ArchiveReadFile* file = fileSystem.OpenNode("archive:/node", notFound);
    ASSERT_NE(file, nullptr);

    struct Case { int64_t offset; FileSeekOrigin origin; bool succeeds; uint64_t position; };
    // The cases share one file, so order matters: 100, then 50 further to 150, then 10 before the
    // end, 500 - 10 = 490. Offsets from the end count backwards. The three refused seeks leave the
    // position at 490, and position 500, the length itself, is refused from either side.
    const Case cases[] = { { 100, kFileSeekBegin, true, 100 }, { 50, kFileSeekCurrent, true, 150 }, { 10, kFileSeekEnd, true, 490 },
                           { 500, kFileSeekBegin, false, 490 }, { 0, kFileSeekEnd, false, 490 }, { -1, kFileSeekBegin, false, 490 },
                           { 499, kFileSeekBegin, true, 499 } };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(testing::Message() << c.offset << " from " << c.origin);
        EXPECT_EQ(file->Seek(c.offset, c.origin), c.succeeds);
        EXPECT_EQ(file->Tell(), c.position);
    }
    Bytes buffer(10);
    uint64_t read = 0;
    ASSERT_TRUE(file->Read(10, buffer.data(), &read));
    EXPECT_EQ(read, 1u);
    // One byte is left at position 499, which is 1000 + 499 = 1499 in the data.
    EXPECT_EQ(buffer[0], data[1499]);
    // Reading at exactly the length succeeds with 0 bytes, where Seek refuses that position; one
    // byte further is an error.
    EXPECT_TRUE(file->ReadAt(500, 10, buffer.data(), &read));
    EXPECT_EQ(read, 0u);
    EXPECT_FALSE(file->ReadAt(501, 10, buffer.data(), &read));
    EXPECT_FALSE(file->Write(1, buffer.data(), &read));
    QUORL_DELETE(file, kMemFile);
}

TEST_F(ArchiveFileSystemTest, EnumeratesByKeyWithFilters)
{
    // "dirX" shares its first letters with "dir" without being inside it, so a lookup that ignored
    // the slash would list it wrongly. The other names are there to be caught by one filter or
    // another.
    std::string path = Write("a", { { "dir", 0, 0, kArchiveNodeDirectory }, { "dir/a", 0, 1 }, { "dir/sub", 0, 0, kArchiveNodeDirectory },
                                    { "dir/sub/b", 1, 1 }, { "dir/.hidden", 2, 1 }, { "dir/CVS", 3, 1 }, { "dir/x~", 4, 1 },
                                    { "dir/t.TMP", 5, 1 }, { "dirX", 6, 1 }, { "top", 7, 1 } });
    ArchiveFileSystem fileSystem("archive:");
    ASSERT_TRUE(fileSystem.MountArchive(path.c_str(), nullptr));

    using List_ = std::vector<std::string>;
    EXPECT_EQ(List(fileSystem, "", false), (List_ { "dir", "dirX", "top" }));
    EXPECT_EQ(List(fileSystem, "archive:/", true).size(), 10u);
    // Results repeat the form of the request: asked with the prefix, they carry it; asked as
    // "dir", they do not. The order is by byte value, so '.' comes first and capitals precede
    // small letters.
    EXPECT_EQ(List(fileSystem, "archive:/dir/", false),
              (List_ { "archive:/dir/.hidden", "archive:/dir/CVS", "archive:/dir/a", "archive:/dir/sub", "archive:/dir/t.TMP", "archive:/dir/x~" }));
    // These two filters together also drop ".hidden", without the flag for hidden files, and
    // "t.TMP" despite its capitals.
    EXPECT_EQ(List(fileSystem, "dir", true, kEnumerateSkipVersionControlAndBackups | kEnumerateSkipTemporaryFiles),
              (List_ { "dir/a", "dir/sub", "dir/sub/b" }));
    // Recursion still passes through "dir/sub", but the files in it are filtered out.
    EXPECT_EQ(List(fileSystem, "dir", true, kEnumerateSkipFiles), (List_ { "dir/sub" }));
    EXPECT_EQ(List(fileSystem, "dir", false, kEnumerateSkipDirectories | kEnumerateSkipHiddenFiles),
              (List_ { "dir/CVS", "dir/a", "dir/t.TMP", "dir/x~" }));
    FileEnumerationList entries;
    EXPECT_FALSE(fileSystem.Enumerate("missing", true, 0, entries));
}

TEST_F(ArchiveFileSystemTest, UnreadableArchiveIsNotMounted)
{
    ConsoleCapture quiet;
    WriteFileBytes(folder.File("junk"), MakeNoise(1000));
    ArchiveFileSystem fileSystem("archive:");
    EXPECT_FALSE(fileSystem.MountArchive(folder.File("junk").c_str(), nullptr));
    EXPECT_FALSE(fileSystem.MountArchive(folder.File("missing").c_str(), nullptr));
    std::filesystem::create_directory(folder.File("folder"));
    // A folder exists but is no readable file, so it has to fail like the missing path.
    EXPECT_FALSE(fileSystem.MountArchive(folder.File("folder").c_str(), nullptr));
    // None of the three failures may leave an archive registered.
    EXPECT_FALSE(fileSystem.HasArchives());
}

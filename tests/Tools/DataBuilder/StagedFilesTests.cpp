/*
 * Exercises StagedFiles directly, then through DataBuilder::BuildFile, by comparing what a
 * temporary folder holds before and after. Writes go to extra files in the destination folder, and
 * Commit moves them to their final names; destroying the object without a commit removes them. The
 * build test expects the same all-or-nothing result for a serialized file together with its
 * resource files.
 */
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <set>
#include <string>

#include "TestSupport/TemporaryHome.h"
#include "Tools/DataBuilder/DataBuilder.h"
#include "Tools/DataBuilder/StagedFiles.h"

namespace
{
namespace fs = std::filesystem;

// Lists everything directly in the folder, staged files included, so leftovers show up. The set
// makes the comparison independent of directory order.
std::set<std::string> FolderNames(const fs::path& folder)
{
    std::set<std::string> names;
    for (const fs::directory_entry& entry : fs::directory_iterator(folder))
        names.insert(entry.path().filename().string());
    return names;
}

// A file that cannot be opened reads as an empty string, the same as an empty file.
std::string Contents(const fs::path& file)
{
    std::ifstream in(file, std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

TEST(StagedFiles, FilesTakeTheirPlacesOnlyOnCommitAndVanishOtherwise)
{
    TemporaryFolder folder;
    const fs::path a = fs::path(folder.Path()) / "a", b = fs::path(folder.Path()) / "b";
    std::ofstream(a) << "old";
    std::string error;
    {
        // The inner scope ends without a commit, so the destructor has to discard both writes.
        StagedFiles staged;
        ASSERT_TRUE(staged.Write(a.string(), "new", 3, error)) << error;
        ASSERT_TRUE(staged.Write(b.string(), "bee", 3, error)) << error;
        EXPECT_EQ(Contents(a), "old");
        // The old "a" and one staged file for each of the two writes.
        EXPECT_EQ(FolderNames(folder.Path()).size(), 3u);
    }
    EXPECT_EQ(FolderNames(folder.Path()), std::set<std::string>{"a"});
    EXPECT_EQ(Contents(a), "old");

    StagedFiles staged;
    ASSERT_TRUE(staged.Write(a.string(), "new", 3, error)) << error;
    ASSERT_TRUE(staged.Write(b.string(), "bee", 3, error)) << error;
    ASSERT_TRUE(staged.Commit(error)) << error;
    EXPECT_EQ(FolderNames(folder.Path()), (std::set<std::string>{"a", "b"}));
    EXPECT_EQ(Contents(a), "new");
    EXPECT_EQ(Contents(b), "bee");
    // Made as any new file is, not private as a temporary file.
    const mode_t mask = ::umask(022);
    ::umask(mask);
    // The mask can only be read by setting it, so the two calls above set and restore it. With a
    // mask of 022 the expected mode is 0644.
    struct stat info = {};
    ASSERT_EQ(::stat(b.c_str(), &info), 0);
    EXPECT_EQ(info.st_mode & 0777, 0666 & ~mask);

    EXPECT_FALSE(staged.Write((fs::path(folder.Path()) / "no-folder" / "c").string(), "c", 1, error));
    // The message must begin with the destination path as the caller gave it, not the name of a
    // staged file.
    EXPECT_EQ(error.rfind("cannot write " + folder.Path() + "/no-folder/c: No such file or directory", 0), 0u) << error;
}

// A build whose sound resources are refused after its serialized file was made writes nothing,
// and an earlier build's output stays whole.
TEST(StagedFiles, AFailedBuildLeavesNoOutputBehind)
{
    TemporaryFolder folder;
    const std::string output = folder.Path() + "/level0";
    // Left open after a valid first resource; each build below appends a second one and closes the
    // JSON, so a refusal comes when there is already something to write.
    const std::string resources = R"({"objects": [], "resources": [{"path": "level0.resource", "sounds": [{"rate": 22050, "seconds": 0.01}]}, )";
    std::string error;
    EXPECT_FALSE(DataBuilder::BuildFile(resources + R"({"path": "../escape", "sounds": []}]})", output, error));
    EXPECT_NE(error.find("plain file name"), std::string::npos) << error;
    EXPECT_TRUE(FolderNames(folder.Path()).empty());

    std::ofstream(output) << "earlier";
    // The output now exists beforehand, so this failure must neither replace it nor leave
    // level0.resource beside it.
    EXPECT_FALSE(DataBuilder::BuildFile(resources + R"({"path": "second.resource", "sounds": [{"rate": -1}]}]})", output, error));
    EXPECT_EQ(FolderNames(folder.Path()), std::set<std::string>{"level0"});
    EXPECT_EQ(Contents(output), "earlier");

    ASSERT_TRUE(DataBuilder::BuildFile(resources + R"({"path": "second.resource", "sounds": []}]})", output, error)) << error;
    EXPECT_EQ(FolderNames(folder.Path()), (std::set<std::string>{"level0", "level0.resource", "second.resource"}));
    EXPECT_NE(Contents(output), "earlier");

    const std::string bundle = folder.Path() + "/demo.bundle";
    // A bundle follows the same rule: an unknown class inside it fails the build and no bundle
    // file appears.
    EXPECT_FALSE(DataBuilder::BuildFile(R"({"bundle": {"files": [{"name": "CAB-x", "objects": [{"pathID": 1, "class": "NoSuchClass"}]}]}})", bundle, error));
    EXPECT_FALSE(fs::exists(bundle));
}
}

/*
 * Checks which file references a description may embed, on a real folder tree with links, a pipe
 * and files outside the allowed folders. The fixture builds the tree anew for each test; a test
 * then makes an EmbeddedFiles for desc/, may add folders with AllowFolder or lower the limit with
 * SetMaxBytes, and calls Read. Accepted references are judged by the bytes read, refused ones by
 * their message.
 */
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "TestSupport/TemporaryHome.h"
#include "Tools/DataBuilder/EmbeddedFiles.h"

namespace
{
namespace fs = std::filesystem;

// desc/ is the description's folder (inside.txt, sub/deeper.txt, a folder, a pipe, links in and
// out), beside it outside.txt and other/shared.txt.
class EmbeddedFilesTest : public ::testing::Test
{
protected:
    // The link targets matter: link-in is relative and resolves from desc/, where the link stands,
    // while sub/up points to the root above desc/, so a path through it leaves the folder without
    // any "..".
    void SetUp() override
    {
        fs::create_directories(Desc() / "sub" / "folder");
        fs::create_directories(Root() / "other");
        std::ofstream(Desc() / "inside.txt") << "inside";
        std::ofstream(Desc() / "sub" / "deeper.txt") << "deeper";
        std::ofstream(Root() / "outside.txt") << "outside";
        std::ofstream(Root() / "other" / "shared.txt") << "shared";
        fs::create_symlink(Root() / "outside.txt", Desc() / "link-out");
        fs::create_symlink("sub/deeper.txt", Desc() / "link-in");
        fs::create_symlink(Root(), Desc() / "sub" / "up");
        // Opening a pipe for reading normally blocks until a writer comes, so a reader that did
        // not refuse it would hang the test.
        ASSERT_EQ(mkfifo((Desc() / "pipe").c_str(), 0600), 0);
    }

    fs::path Root() const { return folder.Path(); }
    fs::path Desc() const { return Root() / "desc"; }

    TemporaryFolder folder;
};

// A reference may contain "..", pass through a link or be absolute, as long as it ends inside an
// allowed folder. shared.txt is not in desc/ and is found through the added folder.
TEST_F(EmbeddedFilesTest, ReferencesInsideTheFoldersReadTheirFile)
{
    EmbeddedFiles files(Desc().string());
    ASSERT_TRUE(files.AllowFolder((Root() / "other").string()));
    const std::pair<std::string, std::string> cases[] = {
        {"inside.txt", "inside"},
        {"sub/deeper.txt", "deeper"},
        {"sub/../inside.txt", "inside"},
        {"./sub/folder/../deeper.txt", "deeper"},
        {"link-in", "deeper"},
        {(Desc() / "inside.txt").string(), "inside"},
        {"shared.txt", "shared"},
        {(Root() / "other" / "shared.txt").string(), "shared"},
    };
    for (const auto& [reference, contents] : cases)
    {
        std::string bytes, error;
        EXPECT_TRUE(files.Read(reference, bytes, error)) << reference << ": " << error;
        EXPECT_EQ(bytes, contents) << reference;
    }
}

TEST_F(EmbeddedFilesTest, ReferencesThatLeaveTheFoldersOrNameNoRegularFileAreRefusedByName)
{
    EmbeddedFiles files(Desc().string());
    // With /dev allowed, /dev/zero passes the folder check and has to be refused for not being a
    // regular file.
    ASSERT_TRUE(files.AllowFolder("/dev"));
    // The 6 bytes of inside.txt are one too many.
    files.SetMaxBytes(5);
    const std::string outside = "it leads outside the description's folder " + Desc().string() + " and the other folders allowed";
    const std::pair<std::string, std::string> cases[] = {
        {"../outside.txt", outside},
        {"sub/../../outside.txt", outside},
        {(Root() / "outside.txt").string(), outside},
        {"/etc/passwd", outside},
        {"link-out", outside},
        {"sub/up/outside.txt", outside},
        {"..", outside},
        {"missing.txt", "no such file in " + Desc().string() + " or the other folders allowed"},
        {"sub/folder", "it is a folder, not a file"},
        {".", "it is a folder, not a file"},
        {"pipe", "it is not a regular file"},
        {"/dev/zero", "it is not a regular file"},
        {"inside.txt", "it is larger than the limit of 5 bytes"},
    };
    for (const auto& [reference, reason] : cases)
    {
        std::string bytes, error;
        EXPECT_FALSE(files.Read(reference, bytes, error)) << reference;
        // The whole message is compared, so the reference must appear as the description wrote it,
        // not as a resolved path.
        EXPECT_EQ(error, "cannot embed '" + reference + "': " + reason);
    }
}

TEST_F(EmbeddedFilesTest, WithoutADescriptionFolderNothingIsEmbeddedAndTheDefaultLimitIs256MiB)
{
    std::string bytes, error;
    EXPECT_FALSE(EmbeddedFiles::None().Read((Desc() / "inside.txt").string(), bytes, error));
    EXPECT_NE(error.find("only a description read from a file embeds files"), std::string::npos) << error;
    // AllowFolder reports failure for a folder that does not exist and, on the next line, for a
    // path that is a file.
    EXPECT_FALSE(EmbeddedFiles(Desc().string()).AllowFolder((Root() / "no-such-folder").string()));
    EXPECT_FALSE(EmbeddedFiles(Desc().string()).AllowFolder((Desc() / "inside.txt").string()));

    const fs::path large = Desc() / "large.bin";
    // resize_file needs an existing file, so an empty one is created first.
    std::ofstream(large).close();
    fs::resize_file(large, EmbeddedFiles::kDefaultMaxBytes + 1); // sparse: no disk space taken
    EXPECT_FALSE(EmbeddedFiles(Desc().string()).Read("large.bin", bytes, error));
    EXPECT_EQ(error, "cannot embed 'large.bin': it is larger than the limit of 256 MiB");
}
}

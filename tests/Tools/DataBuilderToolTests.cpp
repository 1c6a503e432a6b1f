/*
 * Runs the quorl-databuilder program as a separate process and judges it by exit code, printed
 * text and the file it writes. The fixture lays out one file inside the description's folder, one
 * beside that folder and a link between them; each build then writes a one-object description
 * naming a reference and runs the program on it. The tests expect exit code 0 for a build or help,
 * 1 for a refused reference and 2 for an unusable --root.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "tests/TestSupport/PlayerProcess.h"

namespace
{
namespace fs = std::filesystem;

// The builder's program on a description in a folder of its own, holding a text asset whose
// script is the referenced file.
class DataBuilderToolTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The folders must exist before the writes below, because an ofstream does not create
        // missing folders and would fail silently.
        fs::create_directories(Desc() / "sub");
        std::ofstream(Desc() / "sub" / "script.txt") << "inside";
        std::ofstream(fs::path(folder.Path()) / "outside.txt") << "outside";
        // The link's own path lies inside the description's folder, so only following it reveals
        // that it leads outside.
        fs::create_symlink(fs::path(folder.Path()) / "outside.txt", Desc() / "link-out");
    }

    // The options go into the command unquoted so that one string can carry several arguments;
    // callers quote paths themselves. The reference enters the JSON unescaped, so it must hold no
    // quotes or backslashes.
    ProcessResult Build(const std::string& reference, const std::string& options = std::string())
    {
        std::ofstream(Desc() / "level0.json")
            << R"({"objects": [{"pathID": 1, "class": "TextAsset", "fields": {"m_Name": "t", "m_Script": {"file": ")" + reference + R"("}}}]})";
        return RunCommand("'" + (ToolsFolder() / "quorl-databuilder").string() + "' " + options + " '" + (Desc() / "level0.json").string() + "' '" +
                          Output().string() + "'");
    }

    fs::path Desc() const { return fs::path(folder.Path()) / "desc"; }
    fs::path Output() const { return fs::path(folder.Path()) / "level0"; }

    TemporaryFolder folder;
};

TEST_F(DataBuilderToolTest, FilesResolveAgainstTheDescriptionsFolderWhereverTheBuilderRuns)
{
    const ProcessResult built = Build("sub/script.txt");
    ASSERT_EQ(built.exitCode, 0) << built.output;
    std::ifstream output(Output(), std::ios::binary);
    // The reference "sub/script.txt" does not contain "inside", so finding that word shows the
    // file's content was embedded.
    const std::string bytes((std::istreambuf_iterator<char>(output)), std::istreambuf_iterator<char>());
    EXPECT_NE(bytes.find("inside"), std::string::npos);

    // No outside.txt exists in the description's folder, so success here means that --root
    // replaces it as the base for references.
    const ProcessResult rooted = Build("outside.txt", "--root '" + folder.Path() + "'");
    EXPECT_EQ(rooted.exitCode, 0) << rooted.output;
}

TEST_F(DataBuilderToolTest, FilesOutsideTheFolderOrNoRegularFilesAreRefusedByNameWithoutOutput)
{
    const std::string outside = "it leads outside the description's folder " + Desc().string();
    const std::pair<std::string, std::string> cases[] = {
        {"/etc/passwd", outside},
        {"../outside.txt", outside},
        {folder.Path() + "/outside.txt", outside},
        {"link-out", outside},
        {"/dev/zero", outside},
        {"sub", "it is a folder, not a file"},
    };
    for (const auto& [reference, reason] : cases)
    {
        const ProcessResult result = Build(reference);
        EXPECT_EQ(result.exitCode, 1) << reference;
        EXPECT_NE(result.output.find("cannot embed '" + reference + "': " + reason), std::string::npos) << result.output;
        EXPECT_FALSE(fs::exists(Output())) << reference;
    }
    // With /dev as the root the device is no longer outside, so the refusal now rests on its kind.
    // Reading /dev/zero would never reach an end.
    const ProcessResult device = Build("/dev/zero", "--root /dev");
    EXPECT_EQ(device.exitCode, 1);
    EXPECT_NE(device.output.find("cannot embed '/dev/zero': it is not a regular file"), std::string::npos) << device.output;

    const ProcessResult noRoot = Build("sub/script.txt", "--root '" + folder.Path() + "/missing'");
    EXPECT_EQ(noRoot.exitCode, 2);
    EXPECT_NE(noRoot.output.find("quorl-databuilder: --root " + folder.Path() + "/missing is no folder"), std::string::npos) << noRoot.output;
    EXPECT_FALSE(fs::exists(Output()));
}

TEST(DataBuilderToolHelpTest, HelpGoesToStandardOutputWithExitZeroAndABuildNamesTheFileWritten)
{
    for (const char* asked : {"--help", "-h"})
    {
        // Dropping the error stream means that the usage text found below came from standard
        // output.
        const ProcessResult help = RunCommand("'" + (ToolsFolder() / "quorl-databuilder").string() + "' " + asked + " 2>/dev/null");
        EXPECT_EQ(help.exitCode, 0) << asked;
        // Searching backwards from position 0 can match only at the very start, so this is a
        // starts-with test.
        EXPECT_EQ(help.output.rfind("usage: quorl-databuilder", 0), 0u) << asked << "\n" << help.output;
        EXPECT_NE(help.output.find("  --root DIR "), std::string::npos) << help.output;
    }
    TemporaryFolder folder;
    const std::string description = folder.Path() + "/level0.json";
    std::ofstream(description) << R"({"objects": [{"pathID": 1, "class": "TextAsset", "fields": {"m_Name": "t"}}]})";
    const ProcessResult built =
        RunCommand("'" + (ToolsFolder() / "quorl-databuilder").string() + "' '" + description + "' '" + folder.Path() + "/level0'");
    EXPECT_EQ(built.exitCode, 0) << built.output;
    EXPECT_NE(built.output.find("quorl-databuilder: wrote " + folder.Path() + "/level0\n"), std::string::npos) << built.output;
}
}

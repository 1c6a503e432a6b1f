#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>

#include "tests/TestSupport/PlayerProcess.h"
#include "tests/TestSupport/TemporaryHome.h"
#include "tests/Tools/ScreenshotImage.h"

namespace
{
namespace fs = std::filesystem;

std::string DataBuilder() { return "'" + (ToolsFolder() / "quorl-databuilder").string() + "'"; }

// The lines that speak of an error or a failed load, but for the driver's extension list (GL_KHR_no_error,
// GL_EXT_texture_mirror_clamp_to_edge).
std::string ErrorAndLoadFailureLines(const std::string& output)
{
    std::istringstream lines(output);
    std::string line, found;
    while (std::getline(lines, line))
        if (line.find("GL_") == std::string::npos && (line.find("rror") != std::string::npos || line.find("could not be loaded") != std::string::npos))
            found += line + "\n";
    return found;
}


// A newcomer's path: a project from the template, built, and run by the player, which shows the
// lit cube in the middle of the camera's clear colour and turns it with the template's script.
TEST(NewProjectTest, TheTemplateProjectBuildsAndThePlayerShowsItsTurningCube)
{
    TemporaryFolder folder;
    const std::string project = folder.Path() + "/my game";
    const ProcessResult created = RunCommand(DataBuilder() + " --new '" + project + "'");
    ASSERT_EQ(created.exitCode, 0) << created.output;
    for (const char* name : {"globalgamemanagers", "globalgamemanagers.assets", "level0", "sharedassets0.assets", "quorl default resources"})
    {
        EXPECT_TRUE(fs::is_regular_file(fs::path(project) / "Data" / name)) << name;
        EXPECT_NE(created.output.find("quorl-databuilder: wrote " + (fs::path(project) / "Data" / name).string()), std::string::npos) << created.output;
    }
    EXPECT_NE(created.output.find("run it with: quorl-player --bundle " + project), std::string::npos) << created.output;

    TemporaryFolder home;
    const ProcessResult run = RunPlayer("--bundle '" + project + "' --frame-time 0.016666667 --frames 12 --screenshot 10:cube.png", home.Path());
    ASSERT_EQ(run.exitCode, 0) << run.output;
    EXPECT_NE(run.output.find("Cube: the template's cube turns at (0, 0, 0)"), std::string::npos) << run.output;
    EXPECT_EQ(ErrorAndLoadFailureLines(run.output), "") << run.output;
    const RgbImage shot = ReadPng(home.Path() + "/Documents/cube.png");
    ASSERT_GT(shot.width, 0);
    const uint8_t* corner = PixelAt(shot, 4, 4);
    EXPECT_NEAR(corner[0], 41, 3);
    EXPECT_NEAR(corner[1], 51, 3);
    EXPECT_NEAR(corner[2], 71, 3);
    // The orange cube: red above green above blue, whichever face the light reaches.
    const uint8_t* centre = PixelAt(shot, shot.width / 2, shot.height / 2);
    EXPECT_GT(centre[0], centre[1] + 20) << int(centre[0]) << ", " << int(centre[1]) << ", " << int(centre[2]);
    EXPECT_GT(centre[1], centre[2]) << int(centre[0]) << ", " << int(centre[1]) << ", " << int(centre[2]);
    // Lit from the camera's side: the face towards the camera is well above the shader's quarter
    // of ambient (64 red), and the face the sun meets most squarely is bright orange.
    EXPECT_GT(centre[0], 128) << int(centre[0]) << ", " << int(centre[1]) << ", " << int(centre[2]);
    const int brightOrange = CountPixels(shot, shot.width / 2 - 120, shot.width / 2 + 120, shot.height / 2 - 120, shot.height / 2 + 120,
                                         [](const uint8_t* p) { return p[0] > 230 && p[1] > 110 && p[1] < 170 && p[2] < 80; });
    EXPECT_GT(brightOrange, 100);

    // A rebuild of the project after an edit, through --project.
    const ProcessResult rebuilt = RunCommand(DataBuilder() + " --project '" + project + "'");
    EXPECT_EQ(rebuilt.exitCode, 0) << rebuilt.output;
}

TEST(NewProjectTest, ANewProjectNeverOverwritesAFolderThatHoldsFiles)
{
    TemporaryFolder folder;
    std::ofstream(folder.Path() + "/notes.txt") << "mine";
    const ProcessResult refused = RunCommand(DataBuilder() + " --new '" + folder.Path() + "'");
    EXPECT_EQ(refused.exitCode, 1);
    EXPECT_NE(refused.output.find("quorl-databuilder: --new " + folder.Path() + ": " + folder.Path() + " already exists and is not an empty folder"),
              std::string::npos)
        << refused.output;
    EXPECT_FALSE(fs::exists(folder.Path() + "/level0.json"));

    const ProcessResult empty = RunCommand(DataBuilder() + " --project '" + folder.Path() + "'");
    EXPECT_EQ(empty.exitCode, 1);
    EXPECT_NE(empty.output.find("no description (NAME.json) in the folder"), std::string::npos) << empty.output;
}

TEST(NewProjectTest, AComponentEntryNamesItsClassOrIsRefusedByName)
{
    TemporaryFolder folder;
    const auto build = [&](const std::string& className) {
        std::ofstream(folder.Path() + "/level0.json")
            << R"({"objects": [{"pathID": 1, "class": "GameObject", "fields": {"m_Name": "A", "m_Component": [{"first": ")" << className
            << R"(", "second": {"m_FileID": 0, "m_PathID": 2}}]}}, {"pathID": 2, "class": "Transform", "fields": {"m_GameObject": {"m_FileID": 0, "m_PathID": 1}}}]})";
        return RunCommand(DataBuilder() + " '" + folder.Path() + "/level0.json' '" + folder.Path() + "/level0'");
    };
    EXPECT_EQ(build("Transform").exitCode, 0);
    const ProcessResult unknown = build("Transfrom");
    EXPECT_EQ(unknown.exitCode, 1);
    EXPECT_NE(unknown.output.find("level0.json:1:14: object with path ID 1 \"A\": \"m_Component\" names no known class \"Transfrom\""),
              std::string::npos)
        << unknown.output;
}

// Replaces the first text in the project's file.
void EditProjectFile(const std::string& path, const std::string& text, const std::string& replacement)
{
    std::ifstream in(path);
    std::string contents((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    const size_t at = contents.find(text);
    ASSERT_NE(at, std::string::npos) << text;
    contents.replace(at, text.size(), replacement);
    std::ofstream(path, std::ios::trunc) << contents;
}

// A builder fault names the file, the line and column, the object's path ID and name, and what is
// wrong in the terms of the description; a project that fails keeps the files it had; a reference
// to an object the file lacks is a warning naming both ends.
TEST(NewProjectTest, BuilderFaultsPointAtTheDescriptionsLineAndAFailedProjectWritesNothing)
{
    TemporaryFolder folder;
    const std::string project = folder.Path() + "/game";
    ASSERT_EQ(RunCommand(DataBuilder() + " --new '" + project + "'").exitCode, 0);
    const fs::file_time_type built = fs::last_write_time(project + "/Data/level0");

    EditProjectFile(project + "/level0.json", "\"m_ClassName\": \"Spinner\"", "\"m_ClassName\": \"Spinnr\"");
    const ProcessResult misspelled = RunCommand(DataBuilder() + " --project '" + project + "'");
    EXPECT_EQ(misspelled.exitCode, 1);
    EXPECT_NE(misspelled.output.find("quorl-databuilder: " + project + "/level0.json:28:5: object with path ID 34 (of \"Cube\"): "
                                     "no class Demo.Spinnr in DemoScripts.dll"),
              std::string::npos)
        << misspelled.output;
    EXPECT_NE(misspelled.output.find("--project " + project + ": nothing written"), std::string::npos) << misspelled.output;
    EXPECT_EQ(misspelled.output.find("wrote"), std::string::npos) << misspelled.output;
    EXPECT_EQ(fs::last_write_time(project + "/Data/level0"), built);

    EditProjectFile(project + "/level0.json", "\"m_ClassName\": \"Spinnr\"", "\"m_ClassName\": \"Spinner\"");
    EditProjectFile(project + "/level0.json", "\"m_Materials\": [{\"m_FileID\": 0, \"m_PathID\": 21}]", "\"m_Materials\": [{\"m_FileID\": 0, \"m_PathID\": 29}]");
    const ProcessResult dangling = RunCommand(DataBuilder() + " --project '" + project + "'");
    EXPECT_EQ(dangling.exitCode, 0) << dangling.output;
    EXPECT_NE(dangling.output.find("warning: " + project + "/level0.json:27:5: object with path ID 33 (of \"Cube\"): m_Materials[0] "
                                   "refers to path ID 29, which the file does not hold"),
              std::string::npos)
        << dangling.output;
}

// Every tool answers --version in one form and names the nearest option to a mistyped one.
TEST(ToolOptionsTest, EveryToolHasOneVersionFormAndNamesTheNearestOption)
{
    for (const char* tool : {"quorl-databuilder", "quorl-contentgen", "quorl-giprecompute", "quorl-selfcheck"})
    {
        const std::string program = "'" + (ToolsFolder() / tool).string() + "'";
        const ProcessResult version = RunCommand(program + " --version");
        EXPECT_EQ(version.exitCode, 0) << tool;
        EXPECT_EQ(version.output.rfind(std::string(tool) + " 0.1.0 (", 0), 0u) << version.output;
        const ProcessResult help = RunCommand(program + " --help");
        EXPECT_EQ(help.exitCode, 0) << tool;
        EXPECT_EQ(help.output.rfind(std::string("usage: ") + tool + " [--help] [--version]", 0), 0u) << help.output;
        const ProcessResult mistyped = RunCommand(program + " --verison");
        EXPECT_EQ(mistyped.exitCode, 2) << tool;
        EXPECT_NE(mistyped.output.find(std::string(tool) + ": --verison: unknown option (did you mean --version?)"), std::string::npos)
            << mistyped.output;
    }
    TemporaryFolder folder;
    const ProcessResult equals = RunCommand(DataBuilder() + " --new='" + folder.Path() + "/game'");
    EXPECT_EQ(equals.exitCode, 0) << equals.output;
    EXPECT_TRUE(fs::is_regular_file(folder.Path() + "/game/Data/level0"));
}
}

#include <gtest/gtest.h>

#include <cctype>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

#include "Game/Content/ContentNames.h"
#include "Tools/ContentGenerator/ContentNamesTable.h"
#include "Tools/ContentGenerator/DemoFonts.h"
#include "Tools/ContentGenerator/ResourceFile.h"
#include "tests/TestSupport/PlayerProcess.h"

namespace
{
std::string FileText(const std::filesystem::path& path)
{
    std::ifstream file(path, std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
}

ProcessResult RunGenerator(const std::string& arguments)
{
    return RunCommand("'" + (ToolsFolder() / "quorl-contentgen").string() + "' " + arguments);
}

// The lines of a player run that report errors, but for the missing scripts of the game classes
// that have not landed yet (and the graphics driver's extension list, whose names hold "error").
std::vector<std::string> UnexpectedErrorLines(const std::string& output)
{
    std::vector<std::string> lines;
    std::istringstream stream(output);
    std::string line;
    while (std::getline(stream, line))
        if ((line.find("rror") != std::string::npos || line.find("failed") != std::string::npos) &&
            line.find("script on this Behaviour") == std::string::npos && line.find("GL_") == std::string::npos)
            lines.push_back(line);
    return lines;
}
}

TEST(ContentBundleTest, TheCheckedInNamesTableIsTheGeneratorsOwn)
{
    EXPECT_EQ(FileText(std::filesystem::path(QUORL_TEST_SOURCE_DIR) / "docs/game-content.md"), ContentNamesTable())
        << "run: build/Tools/quorl-contentgen --names-table > docs/game-content.md";
}

TEST(ContentBundleTest, TwoRunsWriteTheSameBytes)
{
    TemporaryFolder first, second;
    ASSERT_EQ(RunGenerator("'" + first.Path() + "'").exitCode, 0);
    const ProcessResult run = RunGenerator("'" + second.Path() + "'");
    ASSERT_EQ(run.exitCode, 0) << run.output;
    size_t files = 0;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(first.Path()))
    {
        if (!entry.is_regular_file())
            continue;
        const std::filesystem::path other = second.Path() / std::filesystem::relative(entry.path(), first.Path());
        ASSERT_TRUE(std::filesystem::exists(other)) << other;
        EXPECT_TRUE(FileText(entry.path()) == FileText(other)) << entry.path();
        ++files;
    }
    EXPECT_GE(files, 8u);
}

TEST(ContentBundleTest, AnUnwritableFolderFailsTheRunWithItsName)
{
    TemporaryFolder folder;
    std::ofstream(folder.Path() + "/file") << "x";
    const ProcessResult run = RunGenerator("'" + folder.Path() + "/file/bundle'");
    EXPECT_EQ(run.exitCode, 1) << run.output;
    EXPECT_NE(run.output.find("file/bundle"), std::string::npos) << run.output;
}

TEST(ContentBundleTest, ThePlayerStartsTheGameBundleByDefault)
{
    // Without --bundle the player takes the game's bundle beside it.
    TemporaryHome home;
    const ProcessResult run = RunCommand("'" + (ToolsFolder() / "quorl-player").string() + "' --headless --screen 240x160 --frames 20 --print-scenes");
    const std::string& output = run.output;
    EXPECT_EQ(run.exitCode, 0) << output;
    EXPECT_NE(output.find("scene loaded: boot\nscene object: Boot Camera\nscene object: Scene Loader\n"), std::string::npos) << output;
    EXPECT_EQ(UnexpectedErrorLines(output), std::vector<std::string>()) << output;
}

TEST(ContentBundleTest, TheBootSceneHandsOverToTheArenaWithItsObjects)
{
    // The boot scene's loader moves on after 0.2 s: 30 frames of 1/60 s are past it. The start-up
    // object is kept across loads from its awake on, so it is no longer listed in the arena's scene.
    const ProcessResult run = RunPlayerForItsOutput("--bundle '" + (ToolsFolder() / "GameBundle").string() + "' --frames 30 --frame-time 0.0166667 --print-scenes");
    EXPECT_EQ(run.exitCode, 0) << run.output;
    namespace O = Content::Objects;
    size_t at = run.output.find("scene loaded: boot\n");
    EXPECT_NE(at, std::string::npos) << run.output;
    at = run.output.find("scene loaded: arena\n", at);
    // The arena's objects in their order; the sound groups' store adds a child object a group.
    for (const char* name : {O::kServices, O::kMainCamera, O::kSoundGroups, O::kStartupOverlay, O::kArenaCentre, O::kSceneLight})
    {
        at = at == std::string::npos ? at : run.output.find(std::string("scene object: ") + name + "\n", at);
        EXPECT_NE(at, std::string::npos) << name << "\n" << run.output;
    }
    EXPECT_EQ(UnexpectedErrorLines(run.output), std::vector<std::string>()) << run.output;
}

namespace
{
// The demo's resources file, as its globalgamemanagers names it (its third external).
constexpr int kDemoResourcesFile = 3;

const rapidjson::Value& DemoResourceManager(const rapidjson::Document& managers)
{
    for (const rapidjson::Value& object : managers["objects"].GetArray())
        if (std::string(object["class"].GetString()) == "ResourceManager")
            return object["fields"];
    throw std::runtime_error("the demo's globalgamemanagers holds no ResourceManager");
}

std::string Lowered(std::string text)
{
    for (char& c : text)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return text;
}
}

// The demo's globalgamemanagers is written by hand and names the generator's objects by path ID:
// content that adds an object before them moves their IDs, and a stale listing loads another
// object, or none, under a prefab's name.
TEST(ContentBundleTest, TheDemosResourceListingNamesTheObjectsTheGeneratorWrites)
{
    ResourceFile resources;
    DescribeDemoResources(resources);
    std::map<std::string, int64_t> written;
    for (const auto& [path, pathID] : resources.Container())
        written.emplace(Lowered(path), pathID);
    const std::map<int64_t, std::vector<int64_t>> dependencies = resources.PrefabDependencies();

    rapidjson::Document managers;
    managers.Parse(FileText(std::filesystem::path(QUORL_TEST_SOURCE_DIR) / "Tools/DemoBundle/globalgamemanagers.json").c_str());
    ASSERT_FALSE(managers.HasParseError());
    const rapidjson::Value& fields = DemoResourceManager(managers);
    int listed = 0;
    for (const rapidjson::Value& entry : fields["m_Container"].GetArray())
        if (entry["second"]["m_FileID"].GetInt() == kDemoResourcesFile)
        {
            const std::string path = entry["first"].GetString();
            ASSERT_TRUE(written.count(path)) << path;
            EXPECT_EQ(entry["second"]["m_PathID"].GetInt64(), written.at(path)) << path;
            ++listed;
        }
    EXPECT_GT(listed, 0);
    for (const rapidjson::Value& entry : fields["m_DependentAssets"].GetArray())
    {
        const int64_t prefab = entry["m_Object"]["m_PathID"].GetInt64();
        std::vector<int64_t> named;
        for (const rapidjson::Value& dependency : entry["m_Dependencies"].GetArray())
            named.push_back(dependency["m_PathID"].GetInt64());
        ASSERT_TRUE(dependencies.count(prefab)) << "no prefab " << prefab;
        EXPECT_EQ(named, dependencies.at(prefab)) << "prefab " << prefab;
    }
}

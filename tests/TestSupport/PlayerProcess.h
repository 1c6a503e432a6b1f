#pragma once
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <initializer_list>
#include <iterator>
#include <string>
#include <string_view>
#include <sys/wait.h>

#include "Platform/App/CGGeometry.h"
#include "tests/TestSupport/DataBuilderCommand.h"
#include "tests/TestSupport/ShellCommand.h"
#include "tests/TestSupport/TemporaryHome.h"

// Tests that run the built player program on a bundle, as a user would.

// The build's Tools folder (programs and the demo bundle), beside the tests' folder.
inline std::filesystem::path ToolsFolder()
{
    const std::filesystem::path tests = std::filesystem::read_symlink("/proc/self/exe").parent_path();
    return tests.parent_path() / "Tools";
}

// Runs the shell command (fixed by the tests, no user input) with its stats run (the player's own
// default is the game's bundle); a later --bundle in a test's arguments takes its place.
inline std::string DemoBundleOption()
{
    return "--bundle '" + (ToolsFolder() / "DemoBundle").string() + "'";
}

// Runs the player headless on the demo bundle with a temporary home, or the given one; the
// arguments are fixed by the tests, no user input.
inline ProcessResult RunPlayer(const std::string& arguments, const std::string& homeFolder = std::string())
{
    TemporaryHome temporaryHome;
    ScopedEnvironmentVariable home("QUORL_HOME", homeFolder.empty() ? temporaryHome.Path().c_str() : homeFolder.c_str());
    return RunCommand("'" + (ToolsFolder() / "quorl-player").string() + "' --headless " + DemoBundleOption() + " " + arguments);
}

// A player started in the background on the demo bundle, with a home of its own, whose output the
// test reads line by line while it runs (another player may join it meanwhile).
class BackgroundPlayer
{
public:
    explicit BackgroundPlayer(const std::string& arguments)
    {
        ScopedEnvironmentVariable home("QUORL_HOME", m_Home.Path().c_str());
        const std::string command =
            "'" + (ToolsFolder() / "quorl-player").string() + "' --headless " + DemoBundleOption() + " " + arguments + " 2>&1";
        m_Pipe = popen(command.c_str(), "r");
    }
    ~BackgroundPlayer() { Finish(); }
    BackgroundPlayer(const BackgroundPlayer&) = delete;
    BackgroundPlayer& operator=(const BackgroundPlayer&) = delete;

    // Reads the output up to the first line holding the text and returns that line; "" when the
    // output ends first.
    std::string WaitForLine(const std::string& text)
    {
        char buffer[4096];
        while (m_Pipe != nullptr && std::fgets(buffer, sizeof(buffer), m_Pipe) != nullptr)
        {
            m_Output += buffer;
            if (std::string_view(buffer).find(text) != std::string_view::npos)
                return buffer;
        }
        return std::string();
    }

    // Reads the rest of the output and waits for the player to end.
    ProcessResult Finish()
    {
        if (m_Pipe != nullptr)
        {
            WaitForLine("\n\n\n"); // no line holds this: reads to the end
            const int status = pclose(m_Pipe);
            m_Pipe = nullptr;
            m_Result.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
            m_Result.output = m_Output;
        }
        return m_Result;
    }

private:
    TemporaryHome m_Home;
    FILE* m_Pipe = nullptr;
    std::string m_Output;
    ProcessResult m_Result;
};

// How often the part stands in a run's output (overlapping places counted).
inline size_t CountOccurrences(const std::string& text, const std::string& part)
{
    size_t count = 0;
    for (size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1))
        ++count;
    return count;
}

// Whether the lines stand in the output in their order, naming the first that does not.
inline ::testing::AssertionResult AppearInOrder(const std::string& output, std::initializer_list<std::string> lines)
{
    size_t at = 0;
    for (const std::string& line : lines)
    {
        at = output.find(line, at);
        if (at == std::string::npos)
            return ::testing::AssertionFailure() << "missing in its place: " << line << "\n" << output;
    }
    return ::testing::AssertionSuccess();
}

// The main screen of a player run whose test reads only the output, not pixels or screen
// positions: the demo's shape at a quarter of each side. Drawing the frames is most of such a run's
// time (llvmpipe draws a frame of the demo scene in about 270 ms of CPU at the default 960x640, in
// about 33 ms at 240x160), and the scripts and systems these tests check do not depend on its size.
constexpr CGSize kOutputOnlyScreen{240.0f, 160.0f};

// RunPlayer on that screen.
inline ProcessResult RunPlayerForItsOutput(const std::string& arguments, const std::string& homeFolder = std::string())
{
    const std::string screen =
        std::to_string(static_cast<int>(kOutputOnlyScreen.width)) + "x" + std::to_string(static_cast<int>(kOutputOnlyScreen.height));
    return RunPlayer("--screen " + screen + " " + arguments, homeFolder);
}

// A copy of the demo bundle whose content files the test replaces with the data builder's output
// for its own descriptions.
class AlteredDemoBundleTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        std::filesystem::copy(ToolsFolder() / "DemoBundle", bundle.Path(), std::filesystem::copy_options::recursive);
    }

    void Replace(const std::string& name, const std::string& description)
    {
        const std::string descriptionPath = bundle.Path() + "/" + name + ".json";
        std::ofstream(descriptionPath) << description;
        const std::string command = DataBuilderCommand(ToolsFolder() / "quorl-databuilder", descriptionPath, bundle.Path() + "/Data/" + name);
        ASSERT_EQ(std::system(command.c_str()), 0) << command;
    }

    ProcessResult Run() { return RunPlayer("--frames 1 --bundle '" + bundle.Path() + "'"); }

    // A description of the demo bundle as the source tree holds it, its shader files named by
    // absolute paths (the bundle's build finds them beside the description).
    static std::string ReadDemoDescription(const std::string& name)
    {
        const std::string folder = std::string(QUORL_TEST_SOURCE_DIR) + "/Tools/DemoBundle/";
        std::ifstream file(folder + name + ".json");
        std::string description((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
        const std::string key = "\"file\": \"";
        for (size_t at = description.find(key); at != std::string::npos; at = description.find(key, at + key.size()))
            description.insert(at + key.size(), folder);
        return description;
    }

    // The bundle's global managers with the graphics APIs of the build settings replaced by the
    // list (a JSON array of device kinds).
    void ListGraphicsApis(const std::string& kinds)
    {
        constexpr std::string_view demoList = "\"m_GraphicsAPIs\": [11, 8]";
        std::ifstream file(std::string(QUORL_TEST_SOURCE_DIR) + "/Tools/DemoBundle/globalgamemanagers.json");
        std::string description((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
        const size_t at = description.find(demoList);
        ASSERT_NE(at, std::string::npos);
        description.replace(at, demoList.size(), "\"m_GraphicsAPIs\": " + kinds);
        Replace("globalgamemanagers", description);
    }

    void ListMetalFirst() { ListGraphicsApis("[16, 11, 8]"); }

    TemporaryFolder bundle;
};

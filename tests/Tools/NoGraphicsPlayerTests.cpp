#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "tests/TestSupport/PlayerProcess.h"
#include "tests/TestSupport/TemporaryHome.h"

// The player started without graphics (-nographics), as a dedicated game server runs it: no
// rendering library, context or window, the game running as usual.

namespace
{
std::string ReadWholeFile(const std::filesystem::path& path)
{
    std::ifstream file(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
}

struct SplitRun
{
    int exitCode = -1;
    std::string output;
    std::string errors;
    // What the dynamic linker reported loading, from the start to the exit.
    std::string loadedLibraries;
};

// Runs the player with its standard error and the dynamic linker's report of the files it
// loaded kept apart from the output.
SplitRun RunPlayerApart(const std::string& arguments)
{
    TemporaryHome home;
    const std::filesystem::path folder = home.Path();
    const std::filesystem::path errors = folder / "errors.txt";
    const std::filesystem::path linker = folder / "linker";
    ScopedEnvironmentVariable quorlHome("QUORL_HOME", folder.c_str());
    const std::string player = "'" + (ToolsFolder() / "quorl-player").string() + "' " + DemoBundleOption() + " " + arguments;
    const ProcessResult result =
        RunCommand("{ LD_DEBUG=files LD_DEBUG_OUTPUT='" + linker.string() + "' " + player + " 2>'" + errors.string() + "'; }");
    SplitRun run{result.exitCode, result.output, ReadWholeFile(errors), std::string()};
    for (const auto& entry : std::filesystem::directory_iterator(folder))
        if (entry.path().filename().string().rfind("linker", 0) == 0)
            run.loadedLibraries += ReadWholeFile(entry.path());
    return run;
}

// The libraries a rendering start maps: EGL and its vendor library, the GL front ends and their
// dispatcher, the GLX side, Mesa's drivers and the compiler they bring.
bool MapsARenderingLibrary(const std::string& linkerReport)
{
    for (const char* name : {"libEGL", "libOpenGL", "libGLESv2", "libGLdispatch", "libGLX", "_dri.so", "libgallium", "libLLVM", "libvulkan"})
        if (linkerReport.find(name) != std::string::npos)
            return true;
    return false;
}

// The blocks of standard error (a problem and its trace, up to a blank line) that do not hold the
// warning the run is known to give.
std::vector<std::string> UnexpectedProblems(const std::string& errors, const char* knownWarning)
{
    std::vector<std::string> problems;
    size_t begin = 0;
    while (begin < errors.size())
    {
        size_t end = errors.find("\n\n", begin);
        end = end == std::string::npos ? errors.size() : end;
        const std::string block = errors.substr(begin, end - begin);
        if (block.find_first_not_of(" \n") != std::string::npos && (knownWarning == nullptr || block.find(knownWarning) == std::string::npos))
            problems.push_back(block);
        begin = end + 2;
    }
    return problems;
}

// The demo's narrator warns once its log callback heard enough messages.
constexpr const char* kNarratorWarning = "Narrator: the log callback heard";

TEST(NoGraphicsPlayerTest, BothBundlesRunTheirScriptsWithoutRenderingAndWithoutAnError)
{
    const std::string gameBundle = "--bundle '" + (ToolsFolder() / "GameBundle").string() + "'";
    const struct
    {
        std::string arguments;
        std::vector<std::string> scriptLines;
        const char* knownWarning;
    } cases[] = {
        {"-nographics --frames 30",
         {"PlayableProbe: a mixer of 2 inputs weighted 0.25 and 0.75", "SunTurner: Sun rotation (0.342, 0.000, 0.000, 0.940) at frame 20"},
         kNarratorWarning},
        {"-batchmode -nographics --frames 30", {"SunTurner: set the trigger 'Turn' of Sun"}, kNarratorWarning},
        {gameBundle + " -batchmode -nographics --frames 120", {"Game: the resource registry loaded", "Game: flow state LobbyState"}, nullptr},
        // A match of computer players: the mode's scene starts and its physics and scripts catch objects.
        {gameBundle + " -batchmode -nographics --frame-time 0.016666667 --seed 1 --frames 1200 -game-computer-players -game-mode 1 -game-trace",
         {"Game: flow state the mode's scene", "text=GameStartedText", "text=WorldObjectCaught"},
         nullptr},
    };
    for (const auto& c : cases)
    {
        const SplitRun run = RunPlayerApart(c.arguments);
        EXPECT_EQ(run.exitCode, 0) << c.arguments << "\n" << run.output << run.errors;
        EXPECT_EQ(UnexpectedProblems(run.errors, c.knownWarning), std::vector<std::string>()) << c.arguments;
        EXPECT_TRUE(AppearInOrder(run.output, {"Initialize engine version: "})) << c.arguments;
        for (const std::string& line : c.scriptLines)
            EXPECT_NE(run.output.find(line), std::string::npos) << c.arguments << ": " << line << "\n" << run.output;
        // The device of a rendering start names its renderer; this run has none.
        EXPECT_EQ(run.output.find("OPENGL LOG: Creating"), std::string::npos) << c.arguments;
        ASSERT_NE(run.loadedLibraries.find("libc.so"), std::string::npos) << "the linker's report is missing";
        EXPECT_FALSE(MapsARenderingLibrary(run.loadedLibraries)) << c.arguments << "\n" << run.loadedLibraries;
    }
}

// The check above would pass on a report that never names a rendering library: a rendering start's
// report does.
TEST(NoGraphicsPlayerTest, ARenderingStartMapsTheLibrariesTheCheckLooksFor)
{
    const SplitRun run = RunPlayerApart("--headless --frames 1");
    EXPECT_EQ(run.exitCode, 0) << run.output << run.errors;
    EXPECT_TRUE(MapsARenderingLibrary(run.loadedLibraries)) << run.loadedLibraries;
}

TEST(NoGraphicsPlayerTest, OptionsThatReadPixelsAreRefused)
{
    const struct
    {
        const char* arguments;
        const char* line;
    } cases[] = {
        {"-nographics --screenshot 5:shot.png", "quorl-player: --screenshot '5:shot.png': nothing is drawn in a run without graphics (-nographics)"},
        {"--screenshot 5:shot.png -batchmode -nographics",
         "quorl-player: --screenshot '5:shot.png': nothing is drawn in a run without graphics (-nographics)"},
        {"-nographics --capture frames.ppm", "quorl-player: --capture 'frames.ppm': nothing is drawn in a run without graphics (-nographics)"},
        {"-NOGRAPHICS --capture-splash splash.ppm",
         "quorl-player: --capture-splash 'splash.ppm': nothing is drawn in a run without graphics (-nographics)"},
    };
    for (const auto& c : cases)
    {
        const ProcessResult result = RunPlayer(std::string("--frames 1 ") + c.arguments);
        EXPECT_EQ(result.exitCode, 2) << c.arguments;
        EXPECT_EQ(result.output.rfind(std::string(c.line) + "\nusage: quorl-player", 0), 0u) << c.arguments << "\n" << result.output;
    }
}
}

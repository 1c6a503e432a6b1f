#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <regex>
#include <string>
#include <chrono>
#include <cmath>
#include <vector>
#include <csignal>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

#include "tests/TestSupport/PlayerProcess.h"
#include "tests/Tools/ScreenshotImage.h"

namespace
{
// True when the lines appear in this order (other lines may come between them).
bool HasLinesInOrder(const std::string& output, std::initializer_list<std::string> lines)
{
    size_t position = 0;
    for (const std::string& line : lines)
    {
        position = output.find(line + "\n", position);
        if (position == std::string::npos)
            return false;
        position += line.size();
    }
    return true;
}

std::string ReadTextFile(const std::string& path)
{
    std::ifstream file(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
}

TEST(QuorlPlayerTest, DemoBundleStartsRunsTheFramesAndExitsCleanly)
{
    const ProcessResult result = RunPlayerForItsOutput("--frames 10 --print-scenes");
    EXPECT_EQ(result.exitCode, 0) << result.output;
    EXPECT_TRUE(HasLinesInOrder(result.output, {"-> applicationDidFinishLaunching()", "-> applicationDidBecomeActive()"})) << result.output;
    // The first scene of the build settings came from "level0", its hierarchy whole.
    EXPECT_TRUE(HasLinesInOrder(result.output, {"scene loaded: Demo", "scene object: Demo World", "scene object: Demo World/Ground",
                                                "scene object: Demo World/Player", "scene object: Demo World/Player/Player Camera",
                                                "scene object: Sun"}))
        << result.output;
    EXPECT_EQ(result.output.find("Failed to load"), std::string::npos) << result.output;
    EXPECT_NE(result.output.find("Initialize engine version: 0.1.0 ("), std::string::npos) << result.output;
    EXPECT_EQ(result.output.find("-> applicationWillTerminate()"), std::string::npos) << "a quit ends the process directly";
}

// The demo's "Demo Bobber" plays the looping legacy clip "Demo Bob": y from 1 up to 1.5 and back over
// two seconds (keys at 0, 1 and 2 s with flat tangents), an event at the top. Its reporter script logs
// where it stands and the game time every 30 frames. The frames' times depend on the machine's load,
// so each report is checked against the clip at the time it names, not against a fixed frame.
float DemoBobHeightAt(float time)
{
    const float phase = std::fmod(time, 2.0f);
    const float s = phase <= 1.0f ? phase : 2.0f - phase;
    return 1.0f + 0.5f * s * s * (3.0f - 2.0f * s);
}

TEST(QuorlPlayerTest, TheDemoBobberFollowsItsLegacyClip)
{
    const ProcessResult result = RunPlayerForItsOutput("--frames 130");
    EXPECT_EQ(result.exitCode, 0) << result.output;
    const std::string prefix = "BobReporter: Demo Bobber at (";
    size_t reports = 0;
    bool seenAwayFromTheBottom = false;
    for (size_t at = result.output.find(prefix); at != std::string::npos; at = result.output.find(prefix, at + 1))
    {
        float x = 0, y = 0, z = 0, time = 0;
        ASSERT_EQ(std::sscanf(result.output.c_str() + at + prefix.size(), "%f, %f, %f), time %f", &x, &y, &z, &time), 4) << result.output;
        EXPECT_EQ(x, 0.0f);
        EXPECT_EQ(z, 0.0f);
        // A frame's worth of difference between the clip's time and the game time is allowed.
        EXPECT_NEAR(y, DemoBobHeightAt(time), 0.03f) << "the object moves with its clip, report at time " << time;
        seenAwayFromTheBottom |= DemoBobHeightAt(time) > 1.1f;
        ++reports;
    }
    EXPECT_GE(reports, 2u) << result.output;
    EXPECT_TRUE(seenAwayFromTheBottom) << "every report fell at the clip's start, which cannot show it moving\n" << result.output;
    EXPECT_NE(result.output.find("BobReporter: Demo Bobber reached the top at time"), std::string::npos) << result.output;
}

TEST(QuorlPlayerTest, TheSunTurnsWhenItsAnimatorTriggerIsSet)
{
    const ProcessResult result = RunPlayerForItsOutput("--frames 30");
    EXPECT_EQ(result.exitCode, 0) << result.output;
    EXPECT_NE(result.output.find("SunTurner: set the trigger 'Turn' of Sun"), std::string::npos) << result.output;
    // Idle holds the rest rotation; the Turn state's clip holds 40 degrees about x.
    EXPECT_NE(result.output.find("SunTurner: Sun rotation (0.000, 0.000, 0.000, 1.000) at frame 9"), std::string::npos) << result.output;
    EXPECT_NE(result.output.find("SunTurner: Sun rotation (0.342, 0.000, 0.000, 0.940) at frame 20"), std::string::npos) << result.output;
}

TEST(QuorlPlayerTest, AScriptBuildsAndDestroysAPlayableTreeThroughItsHandles)
{
    const ProcessResult result = RunPlayer("--frames 2");
    EXPECT_EQ(result.exitCode, 0) << result.output;
    EXPECT_NE(result.output.find("PlayableProbe: a mixer of 2 inputs weighted 0.25 and 0.75"), std::string::npos) << result.output;
    EXPECT_NE(result.output.find("PlayableProbe: input 0 destroyed, its handle is stale and the port holds nothing"), std::string::npos)
        << result.output;
}

TEST(QuorlPlayerTest, TheHumanoidWalkerTakesItsMusclePoseAndAnIKPass)
{
    const ProcessResult result = RunPlayerForItsOutput("--frames 30");
    EXPECT_EQ(result.exitCode, 0) << result.output;
    // Its one layer asks for an IK pass, from the first frame on.
    EXPECT_NE(result.output.find("WalkerReporter: OnAnimatorIK for layer 0 at frame 1"), std::string::npos) << result.output;
    // The left arm holds its raised muscle value at every report; the right one swings with the
    // clip's dense curve (where it is depends on the frame times); the hips stand at the body's
    // baked height, about 1 m.
    std::vector<float> rightArm;
    for (size_t at = result.output.find("WalkerReporter: frame "); at != std::string::npos;
         at = result.output.find("WalkerReporter: frame ", at + 1))
    {
        int frame = 0;
        float hx, hy, hz, lx, ly, lz, lw, rx, ry, rz, rw;
        ASSERT_EQ(std::sscanf(result.output.c_str() + at,
                              "WalkerReporter: frame %d hips at (%f, %f, %f), left arm (%f, %f, %f, %f), right arm (%f, %f, %f, %f)", &frame, &hx,
                              &hy, &hz, &lx, &ly, &lz, &lw, &rx, &ry, &rz, &rw),
                  12)
            << result.output.substr(at, 200);
        EXPECT_NEAR(hy, 1.0f, 0.05f);
        EXPECT_NEAR(lz, 0.514f, 0.001f);
        EXPECT_NEAR(lw, 0.857f, 0.001f);
        rightArm.push_back(rz);
    }
    ASSERT_EQ(rightArm.size(), 3u) << result.output;
    EXPECT_FALSE(rightArm[0] == rightArm[1] && rightArm[1] == rightArm[2]) << result.output;
}

TEST(QuorlPlayerTest, HeadlessThePlayerRendersThroughOpenGLES3OnMesa)
{
    const ProcessResult result = RunPlayer("--frames 5");
    EXPECT_EQ(result.exitCode, 0) << result.output;
    const size_t renderer = result.output.find("Renderer: llvmpipe");
    EXPECT_NE(renderer, std::string::npos) << result.output;
    EXPECT_NE(result.output.find("OPENGL LOG: Creating OpenGL ES 3.2 graphics device ; Context level  <OpenGL ES 3.0> ; "
                                 "Context handle 2\n",
                                 renderer),
              std::string::npos)
        << result.output;
    EXPECT_EQ(result.output.find("Framebuffer fail"), std::string::npos) << result.output;
}

TEST(QuorlPlayerTest, WithoutAGraphicsContextTheGraphicsStageFails)
{
    // glvnd then finds no EGL driver, so no display and no context can be had.
    setenv("__EGL_VENDOR_LIBRARY_FILENAMES", "/nonexistent/egl_vendor.json", 1);
    const ProcessResult result = RunPlayer("--frames 5");
    unsetenv("__EGL_VENDOR_LIBRARY_FILENAMES");
    EXPECT_EQ(result.exitCode, 1) << result.output;
    EXPECT_NE(result.output.find("gfx device intialization failed"), std::string::npos) << result.output;
    EXPECT_EQ(result.output.find("OPENGL LOG: Creating"), std::string::npos) << result.output;
}

class BrokenBundleTest : public ::testing::Test
{
protected:
    void SetUp() override { std::filesystem::create_directories(bundle.Path() + "/Data"); }
    std::string Data(const std::string& name) const { return bundle.Path() + "/Data/" + name; }

    TemporaryFolder bundle;
};

TEST_F(BrokenBundleTest, MissingManagedFolderStopsTheStartWithTheScriptingRuntimeText)
{
    std::ofstream(Data("globalgamemanagers")).put('\0');
    const ProcessResult result = RunPlayer("--frames 1 --bundle '" + bundle.Path() + "'");
    EXPECT_EQ(result.exitCode, 1);
    EXPECT_TRUE(HasLinesInOrder(result.output, {"-> applicationDidFinishLaunching()",
                                                "The bundle's script folder '" + Data("Managed") + "' does not exist",
                                                "   VAXO intialization failed"}))
        << result.output;
    EXPECT_EQ(result.output.find("-> applicationDidBecomeActive()"), std::string::npos);
}

TEST_F(BrokenBundleTest, MissingOrMisplacedFoldersAreNamedBeforeTheScriptingRuntimeText)
{
    std::ofstream(Data("Managed")).put('\0');
    std::ofstream(bundle.Path() + "/file").put('\0');
    struct Case
    {
        std::string bundle;
        std::string line;
    };
    const Case cases[] = {
        {bundle.Path(), "The bundle's script folder '" + Data("Managed") + "' is not a folder"},
        {bundle.Path() + "/absent", "The bundle folder '" + bundle.Path() + "/absent' does not exist"},
        {bundle.Path() + "/file", "The bundle folder '" + bundle.Path() + "/file' is not a folder"},
        {bundle.Path() + "/Data", "The bundle's data folder '" + bundle.Path() + "/Data/Data' does not exist"},
    };
    for (const Case& c : cases)
    {
        const ProcessResult result = RunPlayer("--frames 1 --bundle '" + c.bundle + "'");
        EXPECT_EQ(result.exitCode, 1) << c.bundle;
        EXPECT_TRUE(HasLinesInOrder(result.output, {c.line, "   VAXO intialization failed"})) << result.output;
    }
}

TEST_F(BrokenBundleTest, GlobalManagersFromAnOldFormatWithAWrappingHeaderAreRefused)
{
    std::filesystem::create_directories(Data("Managed"));
    // Format 8, a file size of 1 in the header and a metadata size near 4 GB.
    const uint8_t header[20] = {0xFF, 0xFF, 0xFF, 0x00, 0, 0, 0, 1, 0, 0, 0, 8, 0, 0, 0, 0, 0, 0, 0, 0};
    std::ofstream(Data("globalgamemanagers"), std::ios::binary).write(reinterpret_cast<const char*>(header), sizeof(header));
    const ProcessResult result = RunPlayer("--frames 1 --bundle '" + bundle.Path() + "'");
    EXPECT_EQ(result.exitCode, 1);
    EXPECT_NE(result.output.find("Failed to load PlayerSettings (internal index #0)."), std::string::npos) << result.output;
    EXPECT_NE(result.output.find("   engine intialization failed"), std::string::npos) << result.output;
}

TEST_F(BrokenBundleTest, MissingGlobalManagersStopsTheStartAfterTheLoadersOwnText)
{
    std::filesystem::create_directories(Data("Managed"));
    const ProcessResult result = RunPlayer("--frames 1 --bundle '" + bundle.Path() + "'");
    EXPECT_EQ(result.exitCode, 1);
    EXPECT_TRUE(HasLinesInOrder(result.output, {"No GlobalGameManagers file was found, quitting player!", "   engine intialization failed"}))
        << result.output;
}

TEST_F(BrokenBundleTest, GlobalManagersAsAFolderIsNotARegularFile)
{
    std::filesystem::create_directories(Data("Managed"));
    std::filesystem::create_directories(Data("globalgamemanagers"));
    const ProcessResult result = RunPlayer("--frames 1 --bundle '" + bundle.Path() + "'");
    EXPECT_EQ(result.exitCode, 1);
    EXPECT_TRUE(HasLinesInOrder(result.output, {"No GlobalGameManagers file was found, quitting player!", "   engine intialization failed"}))
        << result.output;
}

// Global managers as the loader expects them at their slots, with the given changes.
std::string GlobalManagers(const std::string& inputManager, const std::string& buildSettings)
{
    std::string objects = R"({ "pathID": 1, "class": "PlayerSettings" },)";
    if (!inputManager.empty())
        objects += R"({ "pathID": 2, "class": ")" + inputManager + R"(" },)";
    objects += R"({ "pathID": 7, "class": "GraphicsSettings" },)"
               R"({ "pathID": 11, "class": ")" + buildSettings + R"(" },)"
               R"({ "pathID": 12, "class": "QualitySettings" },)"
               R"({ "pathID": 20, "class": "RuntimeInitializeOnLoadManager" })";
    return R"({ "objects": [ )" + objects + " ] }";
}

std::string FailedToLoad(const std::string& manager, int slot)
{
    return "Failed to load " + manager + " (internal index #" + std::to_string(slot) +
           ").\r\nMost likely data file is corrupted, or built with mismatching\r\neditor and platform support versions.";
}

TEST_F(AlteredDemoBundleTest, AStartupManagerMissingOrOfTheWrongClassStopsTheStartWithTheLoadersText)
{
    struct Case
    {
        const char* what;
        std::string globalManagers;
        std::string text;
    };
    const Case cases[] = {
        {"input manager missing", GlobalManagers("", "BuildSettings"), FailedToLoad("InputManager", 1)},
        {"build settings of the wrong class", GlobalManagers("InputManager", "TimeManager"), FailedToLoad("BuildSettings", 10)},
    };
    for (const Case& test : cases)
    {
        Replace("globalgamemanagers", test.globalManagers);
        const ProcessResult result = Run();
        EXPECT_EQ(result.exitCode, 1) << test.what;
        EXPECT_TRUE(HasLinesInOrder(result.output, {"-> applicationDidFinishLaunching()", "PlayerInitEngineNoGraphics settings: " + test.text,
                                                    "   engine intialization failed"}))
            << test.what << "\n" << result.output;
        EXPECT_EQ(result.output.find("-> applicationDidBecomeActive()"), std::string::npos) << test.what;
    }
}

TEST_F(AlteredDemoBundleTest, GlobalManagerAssetsWithoutPreloadDataStopTheGraphicsStage)
{
    Replace("globalgamemanagers.assets", R"({ "objects": [] })");
    const ProcessResult result = Run();
    EXPECT_EQ(result.exitCode, 1);
    EXPECT_TRUE(HasLinesInOrder(result.output, {"PlayerInitEngineGraphics: PreloadData is missing. It should always be there.",
                                                "   gfx intialization failed"}))
        << result.output;
}

// A first scene whose file was cut short stops the start with the file, the first object it lost
// and how much is missing, instead of running an empty world.
TEST_F(AlteredDemoBundleTest, ACutShortFirstSceneStopsTheStartWithWhatIsMissing)
{
    const std::filesystem::path level = std::filesystem::path(bundle.Path()) / "Data" / "level0";
    const uintmax_t whole = std::filesystem::file_size(level);
    const uintmax_t kept = whole - 1000; // past the metadata, inside the last objects
    std::filesystem::resize_file(level, kept);
    const ProcessResult result = Run();
    EXPECT_EQ(result.exitCode, 1) << result.output;
    const std::string reason = "Failed to load 'level0': the file is cut short: it holds " + std::to_string(kept) + " of the " +
                               std::to_string(whole) + " bytes its header gives, and object ";
    const size_t logged = result.output.find(reason);
    ASSERT_NE(logged, std::string::npos) << result.output;
    EXPECT_NE(result.output.find("   first scene failed to load: " + reason, logged), std::string::npos) << result.output;
    EXPECT_NE(result.output.find(") is cut off after ", logged), std::string::npos) << result.output;
}

// A movie outside the Raw folder, or a file there that is no movie, is refused with its reason and
// reported as not started; the game runs on.
TEST_F(AlteredDemoBundleTest, AMovieThatCannotBePlayedIsReportedAsNotStarted)
{
    std::ofstream(bundle.Path() + "/Data/Raw/notes.mp4") << "notes, not a movie";
    const struct
    {
        const char* path;
        std::string reason;
        std::string line;
    } cases[] = {
        {"../../Info.txt", "The movie '../../Info.txt' is not inside the Raw folder; it is not played.", "movie frame 2: ../../Info.txt not started"},
        {"notes.mp4", "The file '" + bundle.Path() + "/Data/Raw/notes.mp4' cannot be opened as a movie: ",
         "movie frame 2: " + bundle.Path() + "/Data/Raw/notes.mp4 not started"},
    };
    for (const auto& c : cases)
    {
        const ProcessResult result = RunPlayerForItsOutput("--frames 3 --bundle '" + bundle.Path() + "' --movie 2:" + c.path);
        EXPECT_EQ(result.exitCode, 0) << result.output;
        const size_t reason = result.output.find(c.reason);
        EXPECT_NE(reason, std::string::npos) << result.output;
        EXPECT_NE(result.output.find(c.line + "\n", reason), std::string::npos) << result.output;
    }
}

// Starts the player without a frame limit, waits until its engine runs (the start-up line is
// flushed), lets it run, then asks it to end as the desktop does when a window is closed (SIGTERM
// becomes the window system's quit).
ProcessResult RunPlayerUntilTerminated(std::chrono::milliseconds runTime)
{
    TemporaryHome home;
    ProcessResult result;
    int output[2];
    if (pipe(output) != 0)
        return result;
    const std::string player = (ToolsFolder() / "quorl-player").string();
    const std::string demoBundle = (ToolsFolder() / "DemoBundle").string();
    const pid_t child = fork();
    if (child == 0)
    {
        dup2(output[1], STDOUT_FILENO);
        dup2(output[1], STDERR_FILENO);
        close(output[0]);
        execl(player.c_str(), player.c_str(), "--headless", "--bundle", demoBundle.c_str(), static_cast<char*>(nullptr));
        _exit(127);
    }
    close(output[1]);
    char buffer[4096];
    ssize_t read = 0;
    bool signalled = false;
    while ((read = ::read(output[0], buffer, sizeof(buffer))) > 0)
    {
        result.output.append(buffer, static_cast<size_t>(read));
        if (!signalled && result.output.find("Initialize engine version") != std::string::npos)
        {
            std::this_thread::sleep_for(runTime);
            kill(child, SIGTERM);
            signalled = true;
        }
    }
    close(output[0]);
    int status = 0;
    waitpid(child, &status, 0);
    result.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return result;
}

TEST(QuorlPlayerTest, TerminationShutsThePlayerDownAfterTheLifeCycleLines)
{
    const ProcessResult result = RunPlayerUntilTerminated(std::chrono::milliseconds(300));
    EXPECT_EQ(result.exitCode, 0) << result.output;
    EXPECT_TRUE(HasLinesInOrder(result.output, {"-> applicationDidFinishLaunching()", "-> applicationDidBecomeActive()",
                                                "-> applicationWillTerminate()"}))
        << result.output;
}

TEST(QuorlPlayerOptionsTest, HelpPrintsTheUsageAndUnknownOptionsAreRefusedWithIt)
{
    for (const char* asked : {"--help", "-h", "--frames 3 -h"})
    {
        const ProcessResult help = RunPlayer(asked);
        EXPECT_EQ(help.exitCode, 0) << asked;
        EXPECT_EQ(help.output.rfind("usage: quorl-player", 0), 0u) << asked << "\n" << help.output;
        for (const char* line : {"  --frames N ", "  QUORL_HOME ", "  o ", "  -force-gfx-mt ", "  -stackTraceLogType "})
            EXPECT_NE(help.output.find(line), std::string::npos) << asked << ": " << line;
        EXPECT_EQ(help.output.find("Initialize engine version"), std::string::npos) << asked;
    }

    const ProcessResult unknown = RunPlayer("--frames 1 --bundel x");
    EXPECT_EQ(unknown.exitCode, 2);
    EXPECT_TRUE(HasLinesInOrder(unknown.output, {"quorl-player: --bundel: unknown option (did you mean --bundle?)"})) << unknown.output;
    EXPECT_NE(unknown.output.find("usage: quorl-player"), std::string::npos) << unknown.output;
}

// A mistyped name gets the nearest option, a far one none; a value may follow an equals sign.
TEST(QuorlPlayerOptionsTest, AnUnknownOptionNamesTheNearestAndValuesMayFollowAnEqualsSign)
{
    const struct
    {
        const char* arguments;
        const char* line;
    } refused[] = {
        {"--framse 3", "quorl-player: --framse: unknown option (did you mean --frames?)"},
        {"--print-scene", "quorl-player: --print-scene: unknown option (did you mean --print-scenes?)"},
        {"--zzzzzzzzzz", "quorl-player: --zzzzzzzzzz: unknown option"},
        {"--headless=1", "quorl-player: --headless: takes no value"},
        {"--frames=abc", "quorl-player: --frames 'abc': not a whole number of frames from 1 to 1000000000"},
    };
    for (const auto& c : refused)
    {
        const ProcessResult result = RunPlayer(c.arguments);
        EXPECT_EQ(result.exitCode, 2) << c.arguments;
        EXPECT_EQ(result.output.rfind(std::string(c.line) + "\nusage: quorl-player", 0), 0u) << c.arguments << "\n" << result.output;
    }
    const ProcessResult taken = RunPlayerForItsOutput("--frames=3 --log-level=warning --scene=demo");
    EXPECT_EQ(taken.exitCode, 0) << taken.output;
    EXPECT_EQ(taken.output.find("Initialize engine version: "), std::string::npos) << "--log-level=warning took its value\n" << taken.output;
}

TEST(QuorlPlayerOptionsTest, VersionPrintsTheEngineVersionAndCommitAndRunsNothing)
{
    const ProcessResult version = RunPlayer("--version");
    EXPECT_EQ(version.exitCode, 0);
    EXPECT_EQ(version.output.rfind("quorl-player 0.1.0 (", 0), 0u) << version.output;
    EXPECT_EQ(CountOccurrences(version.output, "\n"), 1u) << version.output;
}

// One line names the option, the value it refused and why.
TEST(QuorlPlayerOptionsTest, ARefusalNamesTheOptionTheValueAndTheReason)
{
    const struct
    {
        const char* arguments;
        const char* line;
    } cases[] = {
        {"--frames abc", "quorl-player: --frames 'abc': not a whole number of frames from 1 to 1000000000"},
        {"--screen 100", "quorl-player: --screen '100': not WIDTHxHEIGHT in whole points from 1 to 16384, at most 16384 pixels a side at "
                         "the screen's scale"},
        {"--scale 9", "quorl-player: --scale '9': not a number of pixels per point above 0 and at most 8, at most 16384 pixels a side "
                      "on the screen"},
        // Each is in its range, their product is a surface no device has, whichever comes first.
        {"--screen 16384x16384 --scale 8", "quorl-player: --scale '8': not a number of pixels per point above 0 and at most 8, at most "
                                           "16384 pixels a side on the screen"},
        {"--scale 8 --screen 8192x8192", "quorl-player: --screen '8192x8192': not WIDTHxHEIGHT in whole points from 1 to "
                                           "16384, at most 16384 pixels a side at the screen's scale"},
        {"--scale 8 --screen 100x2049", "quorl-player: --screen '100x2049': not WIDTHxHEIGHT in whole points from 1 to 16384, at most "
                                        "16384 pixels a side at the screen's scale"},
        {"--screenshot 1:x.png", "quorl-player: --screenshot '1:x.png': not FRAME:NAME with a whole FRAME from 2 to 1000000000 and no "
                                 "other screenshot at that frame"},
        {"--capture /no/dir/x.ppm", "quorl-player: --capture '/no/dir/x.ppm': No such file or directory"},
        {"--seed", "quorl-player: --seed: missing its value"},
    };
    for (const auto& c : cases)
    {
        const ProcessResult result = RunPlayer(std::string("--frames 1 ") + c.arguments);
        EXPECT_EQ(result.exitCode, 2) << c.arguments;
        EXPECT_EQ(result.output.rfind(std::string(c.line) + "\nusage: quorl-player", 0), 0u) << c.arguments << "\n" << result.output;
    }
}

// The demo's narrator logs a warning once its log callback heard enough messages.
constexpr const char* kDemoWarning = "Narrator: the log callback heard";
constexpr const char* kStartupInfo = "Initialize engine version: ";

// A person reads the default console: each message once, warnings with the script frame that
// raised them, no stack of frames, no file lines, no blank lines, no start-up diagnostics, and the
// scene the run shows. Verbose, and asking for script traces, bring the full form back.
TEST(QuorlPlayerLogTest, TheDefaultConsoleShowsEachMessageOnceAndVerboseTheFullForm)
{
    const ProcessResult readable = RunPlayerForItsOutput("--frames 20");
    EXPECT_EQ(readable.exitCode, 0) << readable.output;
    EXPECT_EQ(readable.output.find("(Filename: "), std::string::npos) << readable.output;
    EXPECT_EQ(readable.output.find("\n\n"), std::string::npos) << readable.output;
    EXPECT_EQ(readable.output.find("UnloadTime: "), std::string::npos) << readable.output;
    EXPECT_EQ(readable.output.find("GL_EXT_"), std::string::npos) << readable.output;
    EXPECT_NE(readable.output.find("Running scene Demo of "), std::string::npos) << readable.output;
    EXPECT_NE(readable.output.find(std::string(kDemoWarning) + " "), std::string::npos) << readable.output;
    EXPECT_NE(readable.output.find("messages\n  from Demo.Narrator:Update() (at Tools/DemoBundle/DemoScripts.cpp:"), std::string::npos)
        << readable.output;

    for (const char* full : {"--log-level verbose", "-stackTraceLogType Full", "-stackTraceLogType ScriptOnly"})
    {
        const ProcessResult result = RunPlayerForItsOutput(std::string("--frames 20 ") + full);
        EXPECT_EQ(result.exitCode, 0) << full << "\n" << result.output;
        EXPECT_NE(result.output.find("(Filename: "), std::string::npos) << full << "\n" << result.output;
    }
    const ProcessResult verbose = RunPlayerForItsOutput("--frames 20 --log-level verbose");
    EXPECT_NE(verbose.output.find("GL_EXT_"), std::string::npos) << verbose.output;

    // Without traces a warning has no frame, even over the bundle's player settings.
    const ProcessResult untraced = RunPlayerForItsOutput("--frames 20 -stackTraceLogType None");
    EXPECT_EQ(untraced.exitCode, 0) << untraced.output;
    EXPECT_EQ(untraced.output.find("  from Demo."), std::string::npos) << untraced.output;
    EXPECT_NE(untraced.output.find(kDemoWarning), std::string::npos) << untraced.output;
}

TEST(QuorlPlayerLogTest, TheLogLevelChoosesTheLeastSevereTextPrinted)
{
    const struct
    {
        const char* level;
        bool warnings;
        bool info;
    } cases[] = {{"error", false, false}, {"warning", true, false}, {"info", true, true}, {"verbose", true, true}};
    for (const auto& c : cases)
    {
        const ProcessResult result = RunPlayerForItsOutput(std::string("--frames 20 --log-level ") + c.level);
        EXPECT_EQ(result.exitCode, 0) << c.level << "\n" << result.output;
        EXPECT_EQ(result.output.find(kDemoWarning) != std::string::npos, c.warnings) << c.level << "\n" << result.output;
        EXPECT_EQ(result.output.find(kStartupInfo) != std::string::npos, c.info) << c.level << "\n" << result.output;
    }
}

TEST(QuorlPlayerLogTest, TheLogFileHoldsTheLogAndProblemsAlsoGoToStandardErrorOnce)
{
    TemporaryFolder folder;
    const std::string logFile = folder.Path() + "/run.log";
    const ProcessResult joined = RunPlayerForItsOutput("--frames 20 --log-file '" + logFile + "'");
    EXPECT_EQ(joined.exitCode, 0) << joined.output;
    EXPECT_EQ(CountOccurrences(joined.output, kDemoWarning), 1u) << joined.output;
    const std::string logged = ReadTextFile(logFile);
    EXPECT_NE(logged.find(kStartupInfo), std::string::npos) << logged;
    EXPECT_NE(logged.find(kDemoWarning), std::string::npos) << logged;

    // Standard output thrown away: what is left is standard error.
    TemporaryHome home;
    ScopedEnvironmentVariable homeVariable("QUORL_HOME", home.Path().c_str());
    const ProcessResult problems =
        RunCommand("sh -c \"'" + (ToolsFolder() / "quorl-player").string() + "' --headless " + DemoBundleOption() +
                   " --screen 240x160 --frames 20 2>&1 >/dev/null\"");
    EXPECT_NE(problems.output.find(kDemoWarning), std::string::npos) << problems.output;
    EXPECT_EQ(problems.output.find(kStartupInfo), std::string::npos) << problems.output;

    const ProcessResult unwritable = RunPlayer("--frames 1 --log-file /no/such/folder/run.log");
    EXPECT_EQ(unwritable.exitCode, 2);
    EXPECT_EQ(unwritable.output.rfind("quorl-player: --log-file '/no/such/folder/run.log': No such file or directory\n", 0), 0u)
        << unwritable.output;
}

// The headless display paces frames at 60 Hz at most, so 89 frame times after the first frame's
// end last 1.48 s or more: at least one per-second line.
TEST(QuorlPlayerStatsTest, StatsPrintOnceASecondAndASummaryAtTheEnd)
{
    const ProcessResult result = RunPlayerForItsOutput("--frames 90 --stats");
    EXPECT_EQ(result.exitCode, 0) << result.output;
    const std::regex second(R"(stats: [0-9.]+ fps, frame [0-9.]+ ms mean [0-9.]+ ms worst, [1-9][0-9]* draw calls, [1-9][0-9]* triangles, [1-9][0-9.]* MB in use\n)");
    EXPECT_TRUE(std::regex_search(result.output, second)) << result.output;
    const std::regex summary(R"(\nstats summary: 89 frames in [0-9.]+ s, [0-9.]+ fps, frame [0-9.]+ ms mean [0-9.]+ ms worst \(frame ([2-9]|[1-8][0-9]|90)\), [1-9][0-9.]* MB in use, [1-9][0-9.]* MB at peak\n$)");
    EXPECT_TRUE(std::regex_search(result.output, summary)) << result.output;

    // The start-up stages, each reached, in the order the start passes them.
    const std::regex startup(R"(stats start-up: engine without graphics ([0-9.]+) s, graphics device begun ([0-9.]+) s, engine graphics ([0-9.]+) s, graphics managers ([0-9.]+) s, first scene loaded ([0-9.]+) s, first frame ([0-9.]+) s\n)");
    std::smatch stages;
    ASSERT_TRUE(std::regex_search(result.output, stages, startup)) << result.output;
    for (size_t stage = 2; stage < stages.size(); ++stage)
        EXPECT_LE(std::stod(stages[stage - 1]), std::stod(stages[stage])) << stages[0];
    EXPECT_EQ(result.output.find("stats start-up:", stages.position(0) + 1), std::string::npos) << result.output;

    const ProcessResult without = RunPlayerForItsOutput("--frames 5");
    EXPECT_EQ(without.output.find("stats"), std::string::npos) << without.output;
}

TEST(QuorlPlayerOptionsTest, ARelativeBundlePathIsTakenFromTheWorkingDirectory)
{
    const std::filesystem::path relative = std::filesystem::relative(ToolsFolder() / "DemoBundle");
    ASSERT_TRUE(relative.is_relative());
    const ProcessResult result = RunPlayer("--frames 1 --bundle '" + relative.string() + "'");
    EXPECT_EQ(result.exitCode, 0) << result.output;
    EXPECT_EQ(result.output.find("Data/DemoBundle"), std::string::npos) << result.output;
}

TEST(QuorlPlayerOptionsTest, ScreenSizeAndScaleAreTaken)
{
    for (const char* options : {"--frames 2 --screen 320x480 --scale 2", "--frames 2 --screen 2048x8 --scale 8"})
    {
        const ProcessResult result = RunPlayer(options);
        EXPECT_EQ(result.exitCode, 0) << options << "\n" << result.output;
    }
}

TEST(QuorlPlayerOptionsTest, MalformedFrameCountScreenOrScaleIsRefusedWithTheUsage)
{
    for (const char* frames : {"--frames 0", "--frames -3", "--frames 12x", "--frames", "--screen 0x480", "--screen 320", "--screen 320x480x2",
                               "--screen", "--scale 0", "--scale 2x", "--scale 100"})
    {
        const ProcessResult result = RunPlayer(frames);
        EXPECT_EQ(result.exitCode, 2) << frames;
        EXPECT_NE(result.output.find("usage: quorl-player"), std::string::npos) << frames;
    }
}
}

namespace
{
TEST(QuorlPlayerInputTest, RecordedTouchesReachTheTouchInputInTheFramesTheyName)
{
    const std::string taps = std::string(QUORL_TEST_SOURCE_DIR) + "/tests/data/input/taps.json";
    const ProcessResult result = RunPlayer("--frames 14 --input '" + taps + "'");
    EXPECT_EQ(result.exitCode, 0) << result.output;
    // In the recording's units: points from the top-left corner and the recorded finger numbers.
    EXPECT_TRUE(HasLinesInOrder(result.output, {"touch frame 5: finger 0 began at (100.0, 50.0)",
                                                "touch frame 6: finger 0 stationary at (100.0, 50.0)",
                                                "touch frame 7: finger 0 ended at (100.0, 50.0)",
                                                "touch frame 10: finger 1 began at (200.0, 100.0)",
                                                "touch frame 11: finger 1 moved at (220.0, 100.0)",
                                                "touch frame 12: finger 1 ended at (220.0, 100.0)"}))
        << result.output;
    EXPECT_EQ(result.output.find("touch frame 8:"), std::string::npos) << result.output;
    EXPECT_EQ(result.output.find("touch frame 13:"), std::string::npos) << result.output;
}

// Each refused with the file's name and what is wrong with it, exit 2, before the player starts.
TEST(QuorlPlayerInputTest, UnusableRecordingsAreRefusedNamingTheFileAndTheFault)
{
    TemporaryFolder scratch;
    const std::string nested = scratch.Path() + "/nested.json";
    std::ofstream(nested) << std::string(1000000, '[') << std::string(1000000, ']');
    const std::string notJson = scratch.Path() + "/not-json.json";
    std::ofstream(notJson) << "[{\"frame\": 1,";
    const std::string folder = std::string(QUORL_TEST_SOURCE_DIR) + "/tests/data/input/";
    const std::pair<std::string, std::string> cases[] = {
        {nested, "cannot use the recorded input '" + nested + "': nested deeper than 128 levels at offset 128"},
        {scratch.Path(), "cannot use the recorded input '" + scratch.Path() + "': it is a folder, not a file"},
        {folder + "missing.json", "cannot use the recorded input '" + folder + "missing.json': cannot open it: No such file or directory"},
        {notJson, "cannot use the recorded input '" + notJson + "': JSON error at offset 13: "},
        {"/dev/zero", "cannot use the recorded input '/dev/zero': it is not a regular file"},
        {folder + "malformed.json", "'" + folder + "malformed.json' is not a list of recorded pointer and key events"},
    };
    for (const auto& [file, message] : cases)
    {
        const ProcessResult result = RunPlayer("--frames 1 --input '" + file + "'");
        EXPECT_EQ(result.exitCode, 2) << file << ": " << result.output;
        EXPECT_EQ(result.output.rfind("quorl-player: " + message, 0), 0u) << result.output;
        EXPECT_EQ(result.output.find("usage: quorl-player"), std::string::npos) << result.output;
    }
}

// The refusal names the first entry that is no event (counted from 0) and the field at fault.
TEST(QuorlPlayerInputTest, ARefusedRecordingNamesTheEntryAndTheField)
{
    TemporaryFolder scratch;
    const std::string down = R"({"event": "down", "frame": 3, "x": 10, "y": 20})";
    const std::string kKeyRefusal = R"(a key event needs a whole "frame" from 1 and a known "key", a text event 1 to 31 bytes of "text")";
    const std::pair<std::string, std::string> cases[] = {
        {R"({"event": "tap", "frame": 3, "x": 10, "y": 20})", R"("event" is not down, move, up, cancel, wheel, keydown, keyup, text, motion, location, heading or joystick)"},
        {R"({"event": "location", "frame": 4, "latitude": 91, "longitude": 0, "altitude": 0})",
         R"(a device reading needs a whole "frame" from 1 and its fields in range)"},
        {R"({"event": "up", "frame": 2.5, "x": 10, "y": 20})", R"("frame" is not a whole number from 1 to 1000000000)"},
        {R"({"event": "up", "frame": 4, "y": 20})", R"("x" is not a number of points within 1000000 of 0)"},
        {R"({"event": "up", "frame": 4, "x": 10, "y": "20"})", R"("y" is not a number of points within 1000000 of 0)"},
        {R"({"event": "up", "frame": 4, "x": 10, "y": 20, "finger": 10})", R"("finger" is not a whole number from 0 to 9)"},
        {R"({"event": "wheel", "frame": 4, "x": 10, "y": 20, "dy": "up"})", R"("dx" and "dy" are not numbers of wheel ticks within 1000 of 0)"},
        {R"({"event": "keydown", "frame": 4, "key": "no such key"})", kKeyRefusal},
        {R"({"event": "text", "frame": 4, "text": ""})", kKeyRefusal},
        {R"({"event": "text", "frame": 4, "text": "thirty-two bytes of typed text.."})", kKeyRefusal},
        {"7", "not an object"},
        // Which of the two values counts would be a guess.
        {R"({"event": "down", "frame": 3, "x": 10, "frame": 9, "y": 20})", R"("frame" is given twice)"},
        {R"({"event": "keydown", "frame": 4, "key": "space", "key": "escape"})", R"("key" is given twice)"},
    };
    for (const auto& [entry, reason] : cases)
    {
        const std::string file = scratch.Path() + "/recording.json";
        std::ofstream(file) << "[" << down << ", " << entry << "]";
        const ProcessResult result = RunPlayer("--frames 1 --input '" + file + "'");
        EXPECT_EQ(result.exitCode, 2) << entry << ": " << result.output;
        EXPECT_EQ(result.output.rfind("quorl-player: '" + file + "' is not a list of recorded pointer and key events: entry 1 (from 0): " + reason + "\n", 0),
                  0u)
            << result.output;
    }
}

// Events the touch input cannot take are dropped with one warning per kind, naming the first of
// them; the rest of the recording plays.
TEST(QuorlPlayerInputTest, DroppedEventsAreReportedOncePerKind)
{
    TemporaryFolder scratch;
    const std::string file = scratch.Path() + "/recording.json";
    std::ofstream(file) << R"([
      {"frame": 6, "event": "up", "x": 10, "y": 20},
      {"frame": 3, "event": "up", "x": 10, "y": 20, "finger": 2},
      {"frame": 3, "event": "move", "x": 10, "y": 20, "finger": 3},
      {"frame": 4, "event": "down", "x": 10, "y": 20},
      {"frame": 4, "event": "down", "x": 30, "y": 40},
      {"frame": 5, "event": "down", "x": 5000, "y": 20, "finger": 4},
      {"frame": 5, "event": "down", "x": 10, "y": -1, "finger": 5}
    ])";
    const ProcessResult result = RunPlayerForItsOutput("--frames 8 --input '" + file + "'");
    EXPECT_EQ(result.exitCode, 0) << result.output;
    const std::string kinds[] = {
        "quorl-player: --input '" + file + "': its events are not in frame order; they play in frame order",
        "quorl-player: --input: the \"up\" of finger 2 at frame 3 is dropped: its finger is not down",
        "quorl-player: --input: the \"down\" of finger 0 at frame 4 is dropped: its finger is already down",
        "quorl-player: --input: the \"down\" of finger 4 at frame 5 is dropped: it lies outside the screen",
    };
    for (const std::string& warning : kinds)
        EXPECT_EQ(CountOccurrences(result.output, warning), 1u) << warning << "\n" << result.output;
    EXPECT_EQ(CountOccurrences(result.output, "is dropped"), 3u) << result.output;
    EXPECT_TRUE(HasLinesInOrder(result.output, {"touch frame 4: finger 0 began at (10.0, 20.0)", "touch frame 6: finger 0 ended at (10.0, 20.0)"}))
        << result.output;
}

// The demo speaker's script filter scales its clip, and "Demo Hum" is a source without a clip whose
// only sound is its script filter's tone; both filters run on the mixer thread.
TEST(QuorlPlayerTest, ScriptAudioFiltersFilterAndGenerateSoundOnTheMixerThread)
{
    const ProcessResult result = RunPlayerForItsOutput("--headless --frames 30");
    EXPECT_EQ(result.exitCode, 0) << result.output;
    EXPECT_NE(result.output.find("AudioFilterDemo: the speaker's sound passed OnAudioFilterRead on the mixer thread"), std::string::npos) << result.output;
    EXPECT_NE(result.output.find("ToneGeneratorDemo: a source without a clip plays the 220 Hz tone that OnAudioFilterRead made on the mixer thread"),
              std::string::npos)
        << result.output;
}
}

TEST(QuorlPlayerTest, ScriptsListAnAnimationsStatesAndScheduleAReminderWithUserInfo)
{
    const ProcessResult result = RunPlayer("--frames 2");
    EXPECT_EQ(result.exitCode, 0) << result.output;
    EXPECT_NE(result.output.find("AnimationLister: 1 state(s) 'Demo Bob'; 'Demo Bob' plays, blending to half weight"), std::string::npos) << result.output;
    EXPECT_NE(result.output.find("ReminderScheduler: 'Your crops are ready' carries 2 user-info entries: field 3, crop wheat"), std::string::npos)
        << result.output;
}

// The reminder the demo schedules one second ahead arrives on the main run loop; under a fixed
// frame time that clock follows the frames, so it arrives at the same frame every run.
TEST(QuorlPlayerTest, AScheduledReminderIsReceivedAtTheSameFrameOfEveryFixedTimeRun)
{
    for (int run = 0; run < 2; ++run)
    {
        const ProcessResult result = RunPlayerForItsOutput("--frames 14 --frame-time 0.1");
        EXPECT_EQ(result.exitCode, 0) << result.output;
        EXPECT_NE(result.output.find("ReminderScheduler: 'Your crops are ready' received at frame 12, crop wheat"), std::string::npos) << result.output;
    }
}

// The run loop's clock is the game's: the reminder scheduled in the services scene's first frame
// for one second later is due after one second of frames, whatever the frame time (the display
// link skips every other refresh there, which must not skip game time), and is read by the next
// frame's Update.
TEST(QuorlPlayerTest, AReminderDueInOneSecondArrivesAfterOneSecondOfGameTime)
{
    for (const char* frameTime : {"0.016666667", "0.05", "0.1"})
    {
        SCOPED_TRACE(frameTime);
        const int framesPerSecond = static_cast<int>(std::lround(1.0 / std::atof(frameTime)));
        const ProcessResult result =
            RunPlayerForItsOutput("--scene services --frames " + std::to_string(framesPerSecond + 10) + " --frame-time " + frameTime);
        EXPECT_EQ(result.exitCode, 0) << result.output;
        std::smatch received;
        ASSERT_TRUE(std::regex_search(result.output, received, std::regex("'Your crops are ready' received at frame (\\d+)"))) << result.output;
        const int scheduledFrame = 1;
        EXPECT_NEAR(std::stoi(received[1]), scheduledFrame + framesPerSecond + 1, 1) << result.output;
    }
}

TEST(QuorlPlayerTest, AClipSwitchesAScriptComponentOffThroughItsEnabledFlag)
{
    const ProcessResult result = RunPlayerForItsOutput("--frames 30");
    EXPECT_EQ(result.exitCode, 0) << result.output;
    const std::string line = "SwitchedProbe: switched off after ";
    const size_t at = result.output.find(line);
    ASSERT_NE(at, std::string::npos) << result.output;
    const size_t frameAt = result.output.find("at frame ", at);
    ASSERT_NE(frameAt, std::string::npos) << result.output;
    // The clip reaches 0 after a fiftieth of a second; the end of the run would disable it at frame 30.
    EXPECT_LT(std::atoi(result.output.c_str() + frameAt + std::strlen("at frame ")), 30) << result.output;
    EXPECT_EQ(result.output.find(line, at + 1), std::string::npos) << "switched off once";
}

namespace
{
TEST(QuorlPlayerSkinningTest, TheSkinnedWalkerArmFollowsItsAnimatorsFlattenedSkeleton)
{
    const ProcessResult result = RunPlayerForItsOutput("--frames 20");
    EXPECT_EQ(result.exitCode, 0) << result.output;
    const size_t at = result.output.find("SkinnedWalkerProbe: frame ");
    ASSERT_NE(at, std::string::npos) << result.output;
    int frame = 0, bones = 0, upper = 0, lower = 0;
    float rx, ry, rz, sx, sy, sz, cx, cy, cz, ex, ey, ez;
    ASSERT_EQ(std::sscanf(result.output.c_str() + at,
                          "SkinnedWalkerProbe: frame %d, %d bones on skeleton nodes %d and %d; the hand vertex skinned from (%f, %f, %f) to "
                          "(%f, %f, %f); bounds centre (%f, %f, %f) extent (%f, %f, %f); skinned by the frame's pass: yes",
                          &frame, &bones, &upper, &lower, &rx, &ry, &rz, &sx, &sy, &sz, &cx, &cy, &cz, &ex, &ey, &ez),
              16)
        << result.output.substr(at, 300);
    // The arm's bones are the avatar's left upper and lower arm.
    EXPECT_EQ(bones, 2);
    EXPECT_EQ(upper, 10);
    EXPECT_EQ(lower, 11);
    // The wave holds the arm turned at the shoulder: the hand moved away from its rest place and
    // kept its distance from the shoulder (which stands where the rest pose has it, the hips at
    // about 1 m).
    EXPECT_GT(std::hypot(sx - rx, sy - ry), 0.2f) << result.output.substr(at, 300);
    EXPECT_NEAR(std::hypot(sx + 0.2f, sy - 1.9f), std::hypot(rx + 0.2f, ry - 1.9f), 0.06f) << result.output.substr(at, 300);
    // The renderer's bounds follow the turned arm in the world (the walker stands at (0.5, -1.8, 7)).
    EXPECT_NEAR(cz, 7.0f, 0.05f);
    EXPECT_GT(std::fabs(cy - (-1.8f + 1.9f)), 0.1f) << result.output.substr(at, 300);
    // It is in view, so the frame's skinning pass skins it as well, behind the animator's fence.
    EXPECT_NE(result.output.find("skinned by the frame's pass: yes", at), std::string::npos) << result.output.substr(at, 300);
    for (const char* error : {"no animated pose", "Bones do not match", "do not match the skeleton"})
        EXPECT_EQ(result.output.find(error), std::string::npos) << error;
}
}

namespace
{
TEST(QuorlPlayerTest, TheDemoMoviePlaysOverThePausedGameAndTheGameRunsOnAfterIt)
{
    const ProcessResult result = RunPlayerForItsOutput("--frames 30");
    EXPECT_EQ(result.exitCode, 0) << result.output;
    EXPECT_TRUE(HasLinesInOrder(result.output,
                                {"MovieDemo: DemoMovie.mp4 plays over the paused game", "MovieDemo: the movie is over and the game runs again"}))
        << result.output;
    EXPECT_EQ(result.output.find("[prepareAsset]Error"), std::string::npos) << result.output;
}
}

namespace
{
// The demo movie starts at the scene's frame 24, so a run of 24 frames quits while it plays: the
// movie finishes before the exit, which would otherwise destroy its player after the main run
// loop its finish hands its parts to (a use after free that corrupted a quitting host's heap).
TEST(QuorlPlayerTest, ARunThatQuitsWhileTheDemoMoviePlaysEndsCleanly)
{
    const ProcessResult result = RunPlayerForItsOutput("--frames 24");
    EXPECT_EQ(result.exitCode, 0) << result.output;
    EXPECT_NE(result.output.find("MovieDemo: DemoMovie.mp4 plays over the paused game"), std::string::npos) << result.output;
    EXPECT_EQ(result.output.find("MovieDemo: the movie is over"), std::string::npos) << result.output;
}

using MetalMoviePlayerTest = AlteredDemoBundleTest;

TEST_F(MetalMoviePlayerTest, UnderMetalTheDemoMovieAlsoPlaysOverThePausedGame)
{
    ListMetalFirst();
    const ProcessResult result = RunPlayerForItsOutput("--frames 30 --bundle '" + bundle.Path() + "'");
    EXPECT_EQ(result.exitCode, 0) << result.output;
    ASSERT_NE(result.output.find("Initializing Metal device caps"), std::string::npos) << result.output;
    EXPECT_TRUE(HasLinesInOrder(result.output,
                                {"MovieDemo: DemoMovie.mp4 plays over the paused game", "MovieDemo: the movie is over and the game runs again"}))
        << result.output;
    EXPECT_EQ(result.output.find("Error at CVOpenGLESTextureCacheCreate"), std::string::npos) << result.output;
}

// The demo's "Download Demo" fetches the launch image beside "Data" through a file URL with a
// texture request; the request's worker decodes it and the texture reaches the script.
TEST(QuorlPlayerTest, AScriptDownloadsAnImageIntoATextureThroughAFileURL)
{
    const ProcessResult result = RunPlayerForItsOutput("--frames 30");
    EXPECT_EQ(result.exitCode, 0) << result.output;
    EXPECT_NE(result.output.find("DownloadDemo: 'LaunchImage-700.png' fetched through a file URL became a 96 x 64 texture\n"), std::string::npos)
        << result.output;
}
}

namespace
{
// "Network Greeter" starts a server that takes no connections and calls its view's "Greet" RPC
// for every peer, then for its own player alone; each call is packed and run here through the
// RPC dispatch.
TEST(QuorlPlayerNetworkTest, TheNetworkGreeterReceivesItsOwnRPC)
{
    const ProcessResult result = RunPlayerForItsOutput("--frames 12");
    EXPECT_EQ(result.exitCode, 0) << result.output;
    EXPECT_TRUE(HasLinesInOrder(result.output, {"NetworkGreeter: server started", "NetworkGreeter: RPC Greet(\"hello\", 7) from player 0",
                                                "NetworkGreeter: RPC Greet(\"just you\", 8) from player 0"}))
        << result.output;
}

// Two players on this machine: the host takes the guest, each calls the other's "Greet" over the
// wire, the host's view carries its moving transform to the guest, the host instantiates a prefab
// over the network whose view carries its moving rigid body to the guest's clone, and when the
// guest leaves the host sees it go. Both quit on those events; the frame limits only bound a
// failing run.
TEST(QuorlPlayerNetworkTest, AHostAndAGuestOnLoopbackGreetEachOtherAndShareTheViewsState)
{
    BackgroundPlayer host("--screen 64x48 --frames 3000 -network-host");
    const std::string hosting = host.WaitForLine("NetworkGreeter: hosting on port ");
    ASSERT_FALSE(hosting.empty()) << host.Finish().output;
    const int port = std::atoi(hosting.substr(hosting.rfind(' ') + 1).c_str());
    ASSERT_GT(port, 0) << hosting;

    const ProcessResult guest = RunPlayer("--screen 64x48 --frames 3000 -network-join " + std::to_string(port));
    const ProcessResult hostResult = host.Finish();
    EXPECT_EQ(guest.exitCode, 0) << guest.output;
    EXPECT_EQ(hostResult.exitCode, 0) << hostResult.output;
    EXPECT_TRUE(HasLinesInOrder(guest.output, {"NetworkGreeter: connected to the host as player 1", "NetworkGreeter: RPC Greet(\"welcome\", 1) from player 0",
                                               "NetworkGreeter: left the host"}))
        << guest.output;
    EXPECT_NE(guest.output.find("NetworkGreeter: the host's state moved the view's transform"), std::string::npos) << guest.output;
    EXPECT_NE(guest.output.find("NetworkGreeter: the host's instantiated ball arrived and its rigid body's state moved it"), std::string::npos)
        << guest.output;
    EXPECT_TRUE(HasLinesInOrder(hostResult.output, {"NetworkGreeter: player 1 joined", "NetworkGreeter: instantiated 'Network Ball(Clone)' for the guest",
                                                    "NetworkGreeter: player 1 left"}))
        << hostResult.output;
    EXPECT_TRUE(HasLinesInOrder(hostResult.output, {"NetworkGreeter: player 1 joined", "NetworkGreeter: RPC Greet(\"hello host\", 2) from player 1",
                                                    "NetworkGreeter: player 1 left"}))
        << hostResult.output;
}
}

namespace
{
// "Ad Banner Demo" puts a banner at the bottom of the game's view and loads a full-screen ad from
// the device's ad service (the bundle's "Raw/Ads" picture); both loaded events reach the script at
// a later frame, and the shown banner sits at the bottom edge.
TEST(QuorlPlayerAdsTest, TheDemoBannerLoadsAndIsShownAtTheBottom)
{
    const ProcessResult result = RunPlayerForItsOutput("--frames 12");
    EXPECT_EQ(result.exitCode, 0) << result.output;
    EXPECT_NE(result.output.find("AdBannerDemo: the banner's ad loaded; shown at the bottom"), std::string::npos) << result.output;
    EXPECT_NE(result.output.find("AdBannerDemo: a full-screen ad is loaded: yes"), std::string::npos) << result.output;
}

// The banner's picture (magenta over cyan, 50 points high) is drawn into the frame the screenshot
// reads, across the whole width of the 240x160 screen's bottom 50 rows, its magenta half on top;
// the row above it is the scene's. The engine draws it, so every device shows it.
TEST(QuorlPlayerAdsTest, TheShownBannersPictureIsInTheScreenshotAtItsLaidOutRectangle)
{
    for (const char* device : {"", "-force-metal", "-force-metal -force-gfx-mt"})
    {
        TemporaryFolder home;
        const ProcessResult result =
            RunPlayerForItsOutput(std::string("--frame-time 0.016666667 --frames 12 --screenshot 10:banner.png ") + device, home.Path());
        ASSERT_EQ(result.exitCode, 0) << device << "\n" << result.output;
        const RgbImage shot = ReadPng(home.Path() + "/Documents/banner.png");
        ASSERT_EQ(shot.width, 240) << device;
        ASSERT_EQ(shot.height, 160) << device;
        const auto magenta = [](const uint8_t* p) { return p[0] > 200 && p[1] < 70 && p[2] > 170; };
        const auto cyan = [](const uint8_t* p) { return p[0] < 50 && p[1] > 170 && p[2] > 190; };
        for (int x : {0, 60, 120, 239})
        {
            EXPECT_TRUE(magenta(PixelAt(shot, x, 110))) << device << ": top row of the banner at column " << x;
            EXPECT_TRUE(magenta(PixelAt(shot, x, 134))) << device << ": last magenta row at column " << x;
            EXPECT_TRUE(cyan(PixelAt(shot, x, 135))) << device << ": first cyan row at column " << x;
            EXPECT_TRUE(cyan(PixelAt(shot, x, 159))) << device << ": bottom row at column " << x;
            EXPECT_FALSE(magenta(PixelAt(shot, x, 109))) << device << ": above the banner at column " << x;
        }
    }
}

// A tap (down and up) inside the banner's rectangle through the player's recorded input begins the
// ad's action, which pauses the game behind the ad's page; a tap on the page's close control (the
// square in the top right corner) closes it, and the script hears the banner's clicked event at a
// later frame. A tap on the page elsewhere leaves it up, and the same taps above the banner are the
// game's own. The paused frames still count, so every run ends at its last frame. A last tap above
// the banner shows whether the game's touch input still holds a touch that never ended.
TEST(QuorlPlayerAdsTest, ATapInsideTheBannerRunsItsActionEventsOnceThePageIsClosed)
{
    const std::string onBanner = ", \"x\": 120, \"y\": 135}";
    const std::string aboveBanner = ", \"x\": 120, \"y\": 60}";
    const std::string onCloseControl = ", \"x\": 210, \"y\": 30}";
    const std::string onPage = ", \"x\": 60, \"y\": 100}";
    const struct
    {
        std::string first, second;
        size_t clicks;
    } cases[] = {{onBanner, onCloseControl, 1}, {onBanner, onPage, 0}, {aboveBanner, onCloseControl, 0}};
    for (const auto& taps : cases)
    {
        TemporaryFolder folder;
        const std::string input = folder.Path() + "/taps.json";
        std::ofstream(input) << "[{\"frame\": 20, \"event\": \"down\"" << taps.first << ", {\"frame\": 20, \"event\": \"up\"" << taps.first
                             << ", {\"frame\": 25, \"event\": \"down\"" << taps.second << ", {\"frame\": 25, \"event\": \"up\"" << taps.second
                             << ", {\"frame\": 30, \"event\": \"down\"" << aboveBanner << ", {\"frame\": 31, \"event\": \"up\"" << aboveBanner
                             << "]";
        const ProcessResult result = RunPlayerForItsOutput("--frame-time 0.016666667 --frames 40 --input '" + input + "'");
        ASSERT_EQ(result.exitCode, 0) << result.output;
        // The game's touch input saw every touch it was given end (a later touch would find one
        // that never did).
        EXPECT_EQ(result.output.find("Stale touch detected!"), std::string::npos) << "taps" << taps.first << taps.second << "\n" << result.output;
        EXPECT_EQ(CountOccurrences(result.output, "AdBannerDemo: the banner's ad was tapped and its page closed"), taps.clicks)
            << "taps" << taps.first << taps.second << "\n" << result.output;
    }
}

// While the ad's action is up its page covers the game's view: the ad's picture (magenta over
// cyan) stretched over the whole 240x160 view, with the close control's dark square and light
// centre in the top right corner; once closed, the game and its banner are back.
TEST(QuorlPlayerAdsTest, TheAdsPageCoversTheViewWhileItsActionIsUp)
{
    TemporaryFolder home;
    const std::string input = home.Path() + "/taps.json";
    const std::string onBanner = ", \"x\": 120, \"y\": 135}";
    const std::string onCloseControl = ", \"x\": 210, \"y\": 30}";
    std::ofstream(input) << "[{\"frame\": 20, \"event\": \"down\"" << onBanner << ", {\"frame\": 20, \"event\": \"up\"" << onBanner
                         << ", {\"frame\": 25, \"event\": \"down\"" << onCloseControl << ", {\"frame\": 25, \"event\": \"up\"" << onCloseControl
                         << "]";
    const ProcessResult result = RunPlayerForItsOutput(
        "--frame-time 0.016666667 --frames 32 --screenshot 23:page.png --screenshot 30:after.png --input '" + input + "'", home.Path());
    ASSERT_EQ(result.exitCode, 0) << result.output;
    const auto magenta = [](const uint8_t* p) { return p[0] > 200 && p[1] < 70 && p[2] > 170; };
    const auto cyan = [](const uint8_t* p) { return p[0] < 50 && p[1] > 170 && p[2] > 190; };
    const auto dark = [](const uint8_t* p) { return p[0] < 60 && p[1] < 60 && p[2] < 60; };
    const auto light = [](const uint8_t* p) { return p[0] > 220 && p[1] > 220 && p[2] > 220; };

    const RgbImage page = ReadPng(home.Path() + "/Documents/page.png");
    ASSERT_EQ(page.width, 240);
    ASSERT_EQ(page.height, 160);
    for (int x : {0, 60, 120})
    {
        EXPECT_TRUE(magenta(PixelAt(page, x, 10))) << "the page's top half at column " << x;
        EXPECT_TRUE(cyan(PixelAt(page, x, 150))) << "the page's bottom half at column " << x;
    }
    EXPECT_TRUE(dark(PixelAt(page, 191, 11))) << "the close control's square";
    EXPECT_TRUE(light(PixelAt(page, 210, 30))) << "the close control's centre";

    const RgbImage after = ReadPng(home.Path() + "/Documents/after.png");
    EXPECT_FALSE(magenta(PixelAt(after, 60, 10))) << "the game's view is back above the banner";
    EXPECT_TRUE(magenta(PixelAt(after, 60, 110))) << "the banner is back at the bottom";
}

// "Demo Chime" streams the bundle's MP3 through a file URL with a WWW into its audio source.
TEST(QuorlPlayerAudioTest, AClipStreamedFromAWWWDownloadPlays)
{
    const ProcessResult result = RunPlayerForItsOutput("--frames 30");
    EXPECT_EQ(result.exitCode, 0) << result.output;
    EXPECT_NE(result.output.find("StreamedSoundDemo: 'DemoChime.mp3' plays on its source as a 1.0 s clip streamed from a WWW download"),
              std::string::npos)
        << result.output;
}

// "WebCam Demo" lists the cameras and shows the first through a camera texture (the synthetic
// camera on a machine without one) until two of its frames have reached the texture.
TEST(QuorlPlayerCameraTest, TheWebCamDemoShowsTheFirstCamerasFramesInItsTexture)
{
    const ProcessResult result = RunPlayerForItsOutput("--frames 30");
    EXPECT_EQ(result.exitCode, 0) << result.output;
    const size_t line = result.output.find("WebCamDemo: camera '");
    ASSERT_NE(line, std::string::npos) << result.output;
    const std::string text = result.output.substr(line, result.output.find('\n', line) - line);
    EXPECT_NE(text.find("showed 2 frames in a"), std::string::npos) << text;
}

// "Demo State Logger" plays a controller whose two states carry a state machine behaviour: the
// animator's own copy hears Idle entered, sets the trigger from Idle's update, and hears Idle left
// and Turn entered when the running animator takes the transition.
TEST(QuorlPlayerTest, AStateMachineBehaviourHearsTheStatesOfARunningAnimator)
{
    const ProcessResult result = RunPlayerForItsOutput("--frames 30");
    EXPECT_EQ(result.exitCode, 0) << result.output;
    const std::string heard = "StateLogger: State Logger(Clone) heard ";
    EXPECT_TRUE(HasLinesInOrder(result.output, {heard + "OnStateEnter of Idle on layer 0 of Demo State Logger at frame 1",
                                                heard + "OnStateUpdate and set the trigger 'Turn' of Idle on layer 0 of Demo State Logger at frame 12",
                                                heard + "OnStateExit of Idle on layer 0 of Demo State Logger at frame 13",
                                                heard + "OnStateEnter of Turn on layer 0 of Demo State Logger at frame 13"}))
        << result.output;
    // The walk clip moves the Hips, the avatar's root-motion bone, along x: the object (placed at
    // x = -4) takes that motion and the Hips stay where the avatar puts them under it.
    const size_t at = result.output.find("StateLogger: root motion carried Demo State Logger to (");
    ASSERT_NE(at, std::string::npos) << result.output;
    float x = 0, y = 0, z = 0, hipsX = 0, hipsY = 0, hipsZ = 0;
    ASSERT_EQ(std::sscanf(result.output.c_str() + at, "StateLogger: root motion carried Demo State Logger to (%f, %f, %f), its Hips at (%f, %f, %f)",
                          &x, &y, &z, &hipsX, &hipsY, &hipsZ),
              6);
    EXPECT_GT(x, -4.0f);
    EXPECT_EQ(y, 0.0f);
    EXPECT_EQ(z, 6.0f);
    EXPECT_EQ(hipsX, 0.0f);
    EXPECT_EQ(hipsY, 1.0f);
    EXPECT_EQ(hipsZ, 0.0f);
}
}

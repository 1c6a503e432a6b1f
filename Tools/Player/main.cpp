// quorl-player [--help] [--version] [--bundle DIR] [--scene NAME] [--headless] [--frames N] [--screen WxH] [--scale S] [--print-scenes]
//              [--print-managers] [--print-probes] [--input FILE] [--print-touches] [--capture FILE] [--capture-splash FILE]
//              [--screenshot FRAME:NAME]... [--draw-only-near-screenshots N] [--movie FRAME:PATH] [--frame-time SECONDS] [--seed N] [--capture-audio FILE.wav] [--log-level LEVEL]
//              [--log-file FILE] [--stats] [engine switches]
// Starts the player the way the phone application starts: DIR holds "Data" (default: the game
// bundle beside this program, "GameBundle"; the engine's tests run "DemoBundle"); --scene NAME
// starts with the build settings' scene of that name (any case) instead of their first; --headless
// renders off screen (also without a display); --frames N
// quits after N player-loop frames, as a script's quit would; --screen and --scale give the main
// screen's size in points and its pixels per point (default 960x640 at 1: the window, or the
// off-screen surface, is the size times the scale in pixels); --print-scenes lists the build
// settings' scenes and the game objects of every scene loaded; --print-managers lists the filled
// manager slots after start-up (ManagerListing.h); --print-probes reports finished reflection-probe updates
// (ProbeReport.h); --input FILE replays recorded touches and --print-touches prints
// every frame's touches (RecordedInput.h); --capture FILE writes each rendered frame's pixels to
// FILE and --capture-splash FILE the splash picture shown while the first scene loads
// (FrameCapture.h); --screenshot FRAME:NAME, as often as wanted, writes frame FRAME as the
// PNG NAME in the documents folder and --draw-only-near-screenshots N rasterizes only those frames
// and the N before each (ScreenshotOption.h); --movie FRAME:PATH plays a full-screen
// movie from frame FRAME on, with the engine paused until it ends (MovieOption.h); --frame-time
// SECONDS makes a run that repeats exactly and --seed N seeds it (DeterministicRunOptions.h);
// --capture-audio FILE.wav writes the mix (OfflineAudioOutput.h); --log-level LEVEL chooses the
// least severe texts printed and --log-file FILE also writes the log there; --stats prints the
// start-up stages' times at the first frame's end (StartupPhases.h), the frame rate once a second
// and a summary at the end (RunStats.h); --help (or -h) prints the help
// and --version the engine version (PlayerHelp.h). Other arguments go to the engine's command
// line, whose switches take a single dash: an unknown double-dash option is refused. With the
// engine switch -nographics the run has no rendering API, context or window, and the options that
// read pixels (--screenshot, --capture, --capture-splash) are refused. A refused
// option or a recording that --input cannot use exits 2, as command-line tools do for usage
// errors, with one line naming the option, its value and the reason.
#include <algorithm>
#include <cmath>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <iterator>
#include <string>
#include <vector>

#include "Classes/QuorlProcessMain.h"
#include "Platform/App/NSBundle.h"
#include "Platform/App/UIScreen.h"
#include "Platform/App/VideoBackend.h"
#include "Platform/GLES/EAGLContext.h"
#include "Runtime/Core/Logging/ConsolePrint.h"
#include "Runtime/Core/Logging/LogAssert.h"
#include "Runtime/Core/Startup/CommandLine.h"
#include "Runtime/Player/Shell/ShellEntryPoints.h"
#include "Tools/Options/ToolOptions.h"
#include "Tools/Player/BundleScripts.h"
#include "Tools/Player/DeterministicRunOptions.h"
#include "Tools/Player/FrameCapture.h"
#include "Tools/Player/ManagerListing.h"
#include "Tools/Player/MovieOption.h"
#include "Tools/Player/OfflineAudioOutput.h"
#include "Tools/Player/PlayerHelp.h"
#include "Tools/Player/RecordedInput.h"
#include "Tools/Player/ProbeReport.h"
#include "Tools/Player/RunStats.h"
#include "Tools/Player/SceneListing.h"
#include "Tools/Player/ScreenshotOption.h"
#include "Tools/Player/UnreadableSceneStop.h"

namespace
{
constexpr float kMaxScreenScale = 8.0f;
constexpr long kMaxScreenPoints = 16384;
// The window system's largest window, and the largest surface a graphics device draws to: a screen
// its points times its scale beyond that a side cannot open (and headless, would only take memory).
constexpr double kMaxScreenPixels = 16384.0;

enum class OptionsResult
{
    kRun,
    kHelp,
    kVersion,
    kRefused,
    // A file an option names cannot be used: its own message says why, the usage would not help.
    kUnusableFile,
};

// A whole positive number, or 0.
int ParseFrameCount(const char* text)
{
    char* end = nullptr;
    const long value = std::strtol(text, &end, 10);
    return end != text && *end == '\0' && value > 0 && value <= 1000000000L ? static_cast<int>(value) : 0;
}

// "WxH" with whole positive sizes; false otherwise.
bool ParseScreenSize(const char* text, CGSize& size)
{
    char* end = nullptr;
    const long width = std::strtol(text, &end, 10);
    if (end == text || *end != 'x')
        return false;
    const char* heightText = end + 1;
    const long height = std::strtol(heightText, &end, 10);
    if (end == heightText || *end != '\0' || width <= 0 || height <= 0 || width > kMaxScreenPoints || height > kMaxScreenPoints)
        return false;
    size = CGSize{static_cast<float>(width), static_cast<float>(height)};
    return true;
}

// A scale above 0 and at most 8; 0 otherwise.
float ParseScreenScale(const char* text)
{
    char* end = nullptr;
    const float scale = std::strtof(text, &end);
    return end != text && *end == '\0' && scale > 0.0f && scale <= kMaxScreenScale ? scale : 0.0f;
}

bool ApplyFrameCount(const char* text)
{
    const int frames = ParseFrameCount(text);
    if (frames != 0)
        ShellSetFrameLimit(frames);
    return frames != 0;
}

// Whether a screen of the size at the scale fits the largest surface, each side rounded to
// pixels as the window rounds it.
bool FitsTheDevice(CGSize size, float scale)
{
    return std::round(double(size.width) * scale) <= kMaxScreenPixels && std::round(double(size.height) * scale) <= kMaxScreenPixels;
}

// The size and the scale may come in either order: each is checked with the other as it stands.
bool ApplyScreenSize(const char* text)
{
    CGSize size;
    if (!ParseScreenSize(text, size) || !FitsTheDevice(size, UIScreen::MainScreen().GetScale()))
        return false;
    UIScreen::ConfigureMainScreen(size, 0.0f);
    return true;
}

bool ApplyScreenScale(const char* text)
{
    const float scale = ParseScreenScale(text);
    if (scale == 0.0f || !FitsTheDevice(UIScreen::MainScreen().GetBounds().size, scale))
        return false;
    UIScreen::ConfigureMainScreen(CGSize{}, scale);
    return true;
}

bool ApplyBundle(const char* path)
{
    NSBundle::MainBundle().SetBundlePath(path);
    return true;
}

// Whether the bundle has the scene is known only once its build settings are read.
bool ApplyStartupScene(const char* name)
{
    if (name[0] == '\0')
        return false;
    ShellSetStartupScene(name);
    return true;
}

// -stackTraceLogType ScriptOnly or Full on the command line: the person wants the entries' traces.
bool AsksForStackTraces()
{
    return CommandLineSetsStackTraceKinds() && GetCommandLineArgValue("stackTraceLogType") != "None";
}

// The least severe level printed: "error" also prints asserts, "info" everything but the start-up
// and housekeeping diagnostics, "verbose" those too, and each log entry in its full form (with its
// stack trace and file line).
bool ApplyLogLevel(const char* name)
{
    const struct
    {
        const char* name;
        ConsoleLevel limit;
    } levels[] = {{"error", kConsoleLevelAssert}, {"warning", kConsoleLevelWarning}, {"info", kConsoleLevelPlain}, {"verbose", kConsoleLevelVerbose}};
    for (const auto& level : levels)
        if (std::strcmp(level.name, name) == 0)
        {
            SetConsoleLevelLimit(level.limit);
            SetLogConsoleForm(level.limit == kConsoleLevelVerbose || AsksForStackTraces() ? kLogConsoleFormFull : kLogConsoleFormReadable);
            return true;
        }
    return false;
}

bool ApplyLogFile(const char* path) { return SetConsoleLogFile(path); }
bool ApplyScreenshot(const char* text) { return RequestScreenshotAtFrame(text); }
bool ApplyDrawOnlyNearScreenshots(const char* text) { return DrawOnlyNearScreenshots(text); }
bool ApplyMovie(const char* text) { return PlayMovieAtFrame(text); }
bool ApplyCapture(const char* path) { return CaptureRenderedFrames(path); }
bool ApplySplashCapture(const char* path) { return CaptureSplashScreen(path); }
bool ApplyAudioCapture(const char* path) { return CaptureAudioTo(path); }

// An option that takes a value, and why a value it refuses is wrong. Options naming a file to write
// give the system's reason instead (kCannotWrite). Options that read rendered pixels are refused in
// a run without graphics, which draws none.
struct ValueOption
{
    const char* name;
    bool (*apply)(const char* value);
    const char* refusal;
    bool readsPixels = false;
};

constexpr const char* kCannotWrite = nullptr;

constexpr ValueOption kValueOptions[] = {
    {"--bundle", &ApplyBundle, ""},
    {"--scene", &ApplyStartupScene, "not a scene name"},
    {"--frames", &ApplyFrameCount, "not a whole number of frames from 1 to 1000000000"},
    {"--screen", &ApplyScreenSize, "not WIDTHxHEIGHT in whole points from 1 to 16384, at most 16384 pixels a side at the screen's scale"},
    {"--scale", &ApplyScreenScale, "not a number of pixels per point above 0 and at most 8, at most 16384 pixels a side on the screen"},
    {"--screenshot", &ApplyScreenshot, "not FRAME:NAME with a whole FRAME from 2 to 1000000000 and no other screenshot at that frame", true},
    {"--draw-only-near-screenshots", &ApplyDrawOnlyNearScreenshots, "not a whole number of frames from 0 to 1000", true},
    {"--movie", &ApplyMovie, "not FRAME:PATH with a whole FRAME from 2 to 1000000000"},
    {"--frame-time", &SetFrameTimeOption, "not a number of seconds above 0 and at most 10"},
    {"--seed", &SetSeedOption, "not a whole number from 0 to 4294967295"},
    {"--log-level", &ApplyLogLevel, "not error, warning, info or verbose"},
    {"--log-file", &ApplyLogFile, kCannotWrite},
    {"--capture", &ApplyCapture, kCannotWrite, true},
    {"--capture-splash", &ApplySplashCapture, kCannotWrite, true},
    {"--capture-audio", &ApplyAudioCapture, kCannotWrite},
};

const ValueOption* FindValueOption(const char* name)
{
    for (const ValueOption& option : kValueOptions)
        if (std::strcmp(option.name, name) == 0)
            return &option;
    return nullptr;
}

OptionsResult Refuse(const char* option, const char* value, const char* reason)
{
    if (value == nullptr)
        std::fprintf(stderr, "quorl-player: %s: %s\n", option, reason);
    else
        std::fprintf(stderr, "quorl-player: %s '%s': %s\n", option, value, reason);
    return OptionsResult::kRefused;
}

OptionsResult ApplyValueOption(const ValueOption& option, const char* value)
{
    if (value == nullptr)
        return Refuse(option.name, nullptr, "missing its value");
    if (option.readsPixels && IsNoGraphics())
        return Refuse(option.name, value, "nothing is drawn in a run without graphics (-nographics)");
    if (option.apply(value))
        return OptionsResult::kRun;
    return Refuse(option.name, value, option.refusal != kCannotWrite ? option.refusal : std::strerror(errno));
}

constexpr const char* kFlagOptions[] = {"--help", "--version", "--headless", "--print-scenes", "--print-managers", "--print-probes", "--print-touches", "--stats"};

bool IsFlagOption(const char* name)
{
    return std::any_of(std::begin(kFlagOptions), std::end(kFlagOptions), [name](const char* flag) { return std::strcmp(flag, name) == 0; });
}

// Every option's name, for the nearest one to a name mistyped.
std::vector<std::string> KnownOptionNames()
{
    std::vector<std::string> names(std::begin(kFlagOptions), std::end(kFlagOptions));
    names.push_back("--input");
    for (const ValueOption& option : kValueOptions)
        names.push_back(option.name);
    return names;
}

// The options that take no value; false for anything else.
bool ApplyFlagOption(const char* name)
{
    if (std::strcmp(name, "--print-scenes") == 0)
        PrintLoadedScenes();
    else if (std::strcmp(name, "--print-managers") == 0)
        PrintLoadedManagers();
    else if (std::strcmp(name, "--print-probes") == 0)
        PrintReflectionProbeUpdates();
    else if (std::strcmp(name, "--print-touches") == 0)
        PrintFrameTouches();
    else if (std::strcmp(name, "--stats") == 0)
        PrintRunStats();
    else
        return std::strcmp(name, "--headless") == 0; // the application layer's
    return true;
}

// The game's bundle beside this program.
std::string DefaultGameBundlePath()
{
    std::error_code error;
    const std::filesystem::path executable = std::filesystem::read_symlink("/proc/self/exe", error);
    return error ? std::string("GameBundle") : (executable.parent_path() / "GameBundle").string();
}

// Takes the player's own options.
OptionsResult ApplyPlayerOptions(int argc, char** argv)
{
    for (int i = 1; i < argc; ++i)
    {
        const ToolOptions::Argument argument = ToolOptions::Split(argv[i]);
        const char* name = argument.name.c_str();
        // A value after "=" is the option's own; otherwise the next argument is.
        const bool valueFollows = !argument.value && i + 1 < argc;
        const char* value = argument.value ? argument.value->c_str() : valueFollows ? argv[i + 1] : nullptr;
        if (argument.name == "--help" || argument.name == "-h")
            return OptionsResult::kHelp;
        if (argument.name == "--version")
            return OptionsResult::kVersion;
        if (const ValueOption* option = FindValueOption(name))
        {
            const OptionsResult result = ApplyValueOption(*option, value);
            if (result != OptionsResult::kRun)
                return result;
            i += valueFollows ? 1 : 0;
        }
        else if (argument.name == "--input")
        {
            if (value == nullptr)
                return Refuse(name, nullptr, "missing its value");
            if (!LoadRecordedInput(value))
                return OptionsResult::kUnusableFile;
            i += valueFollows ? 1 : 0;
        }
        else if (argument.value && IsFlagOption(name))
            return Refuse(name, nullptr, "takes no value");
        else if (std::strncmp(name, "--", 2) == 0 && !ApplyFlagOption(name))
            return Refuse(name, nullptr, ToolOptions::UnknownOptionReason(name, KnownOptionNames()).c_str());
    }
    return OptionsResult::kRun;
}
}

int main(int argc, char** argv)
{
    NSBundle::MainBundle().SetBundlePath(DefaultGameBundlePath());
    // The engine's switches are known before the player's options are taken: some rule options out.
    InitCommandLine(argc, argv);
    // A person reads the console: each entry once, at the info level, unless the options say otherwise.
    ApplyLogLevel("info");
    switch (ApplyPlayerOptions(argc, argv))
    {
        case OptionsResult::kHelp:
            PrintPlayerHelp();
            return 0;
        case OptionsResult::kVersion:
            PrintPlayerVersion();
            return 0;
        case OptionsResult::kRefused:
            PrintPlayerUsage(stderr);
            return 2;
        case OptionsResult::kUnusableFile:
            return 2;
        case OptionsResult::kRun:
            break;
    }
    // Nothing in this program reads a headless run's pbuffer: captures and screenshots read the
    // engine's screen buffer before it is presented.
    EAGLContext::SetOffscreenPresentCopies(false);
    ApplyDeterministicRunOptions(ShouldRunHeadless(argc, argv));
    if (IsNoGraphics())
        PlayAudioToNoDevice();
    else
        StartAudioDeviceAhead();
    AddBundleScriptImageRegistrations();
    ReportRunningScene();
    StopOnUnreadableScene();
    return QuorlProcessMain(argc, argv);
}

// quorl-player [--help] [--bundle DIR] [--headless] [--frames N] [--screen WxH] [--scale S] [--print-scenes]
//              [--print-probes] [--input FILE] [--print-touches] [--capture FILE] [--screenshot FRAME:NAME]...
//              [--movie FRAME:PATH] [--frame-time SECONDS] [--seed N] [--capture-audio FILE.wav] [engine switches]
// Starts the player the way the phone application starts: DIR holds "Data" (default: the game
// bundle beside this program, "GameBundle"; the engine's tests run "DemoBundle"); --headless
// renders off screen (also without a display); --frames N
// quits after N player-loop frames, as a script's quit would; --screen and --scale give the main
// screen's size in points and its pixels per point (default 960x640 at 1: the window, or the
// off-screen surface, is the size times the scale in pixels); --print-scenes lists the game
// objects of every scene loaded; --print-probes reports finished reflection-probe updates
// (ProbeReport.h); --input FILE replays recorded touches and --print-touches prints
// every frame's touches (RecordedInput.h); --capture FILE writes each rendered frame's pixels to
// FILE (FrameCapture.h); --screenshot FRAME:NAME, as often as wanted, writes frame FRAME as the
// PNG NAME in the documents folder (ScreenshotOption.h); --movie FRAME:PATH plays a full-screen
// movie from frame FRAME on, with the engine paused until it ends (MovieOption.h); --frame-time
// SECONDS makes a run that repeats exactly and --seed N seeds it (DeterministicRunOptions.h);
// --capture-audio FILE.wav writes the mix (OfflineAudioOutput.h); --help prints the usage. Other
// arguments go to the engine's command line, whose switches take a single dash: an unknown
// double-dash option is refused. A malformed option exits 1 with the usage; a recording that
// --input cannot use exits 2 with the reason.
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>

#include "Classes/QuorlProcessMain.h"
#include "Platform/App/NSBundle.h"
#include "Platform/App/UIScreen.h"
#include "Platform/App/VideoBackend.h"
#include "Runtime/Player/ShellEntryPoints.h"
#include "Tools/DemoBundle/DemoScriptImages.h"
#include "Tools/Player/DeterministicRunOptions.h"
#include "Tools/Player/FrameCapture.h"
#include "Tools/Player/MovieOption.h"
#include "Tools/Player/OfflineAudioOutput.h"
#include "Tools/Player/RecordedInput.h"
#include "Tools/Player/ProbeReport.h"
#include "Tools/Player/SceneListing.h"
#include "Tools/Player/ScreenshotOption.h"

namespace
{
constexpr const char* kUsage =
    "usage: quorl-player [--help] [--bundle DIR] [--headless] [--frames N] [--screen WxH] [--scale S] [--print-scenes] [--print-probes] [--input FILE] [--print-touches] [--capture FILE] [--screenshot FRAME:NAME]... [--movie FRAME:PATH] [--frame-time SECONDS] [--seed N] [--capture-audio FILE.wav] [engine switches]\n";
constexpr float kMaxScreenScale = 8.0f;
constexpr long kMaxScreenPoints = 16384;

enum class OptionsResult
{
    kRun,
    kHelp,
    kMalformed,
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

// The game's bundle beside this program.
std::string DefaultGameBundlePath()
{
    std::error_code error;
    const std::filesystem::path executable = std::filesystem::read_symlink("/proc/self/exe", error);
    return error ? std::string("GameBundle") : (executable.parent_path() / "GameBundle").string();
}

// Takes the player's own options (--headless is the application layer's).
OptionsResult ApplyPlayerOptions(int argc, char** argv)
{
    for (int i = 1; i < argc; ++i)
    {
        const bool hasValue = i + 1 < argc;
        if (std::strcmp(argv[i], "--help") == 0)
            return OptionsResult::kHelp;
        if (std::strcmp(argv[i], "--bundle") == 0)
        {
            if (!hasValue)
                return OptionsResult::kMalformed;
            NSBundle::MainBundle().SetBundlePath(argv[++i]);
        }
        else if (std::strcmp(argv[i], "--frames") == 0)
        {
            const int frames = hasValue ? ParseFrameCount(argv[++i]) : 0;
            if (frames == 0)
                return OptionsResult::kMalformed;
            ShellSetFrameLimit(frames);
        }
        else if (std::strcmp(argv[i], "--screen") == 0)
        {
            CGSize size;
            if (!hasValue || !ParseScreenSize(argv[++i], size))
                return OptionsResult::kMalformed;
            UIScreen::ConfigureMainScreen(size, 0.0f);
        }
        else if (std::strcmp(argv[i], "--scale") == 0)
        {
            const float scale = hasValue ? ParseScreenScale(argv[++i]) : 0.0f;
            if (scale == 0.0f)
                return OptionsResult::kMalformed;
            UIScreen::ConfigureMainScreen(CGSize{}, scale);
        }
        else if (std::strcmp(argv[i], "--capture") == 0)
        {
            if (!hasValue || !CaptureRenderedFrames(argv[++i]))
                return OptionsResult::kMalformed;
        }
        else if (std::strcmp(argv[i], "--screenshot") == 0)
        {
            if (!hasValue || !RequestScreenshotAtFrame(argv[++i]))
                return OptionsResult::kMalformed;
        }
        else if (std::strcmp(argv[i], "--movie") == 0)
        {
            if (!hasValue || !PlayMovieAtFrame(argv[++i]))
                return OptionsResult::kMalformed;
        }
        else if (std::strcmp(argv[i], "--frame-time") == 0)
        {
            if (!hasValue || !SetFrameTimeOption(argv[++i]))
                return OptionsResult::kMalformed;
        }
        else if (std::strcmp(argv[i], "--seed") == 0)
        {
            if (!hasValue || !SetSeedOption(argv[++i]))
                return OptionsResult::kMalformed;
        }
        else if (std::strcmp(argv[i], "--capture-audio") == 0)
        {
            if (!hasValue || !CaptureAudioTo(argv[++i]))
                return OptionsResult::kMalformed;
        }
        else if (std::strcmp(argv[i], "--print-scenes") == 0)
            PrintLoadedScenes();
        else if (std::strcmp(argv[i], "--print-probes") == 0)
            PrintReflectionProbeUpdates();
        else if (std::strcmp(argv[i], "--print-touches") == 0)
            PrintFrameTouches();
        else if (std::strcmp(argv[i], "--input") == 0)
        {
            if (!hasValue)
                return OptionsResult::kMalformed;
            if (!LoadRecordedInput(argv[++i]))
                return OptionsResult::kUnusableFile;
        }
        else if (std::strncmp(argv[i], "--", 2) == 0 && std::strcmp(argv[i], "--headless") != 0)
        {
            std::fprintf(stderr, "quorl-player: unknown option '%s'\n", argv[i]);
            return OptionsResult::kMalformed;
        }
    }
    return OptionsResult::kRun;
}
}

int main(int argc, char** argv)
{
    NSBundle::MainBundle().SetBundlePath(DefaultGameBundlePath());
    switch (ApplyPlayerOptions(argc, argv))
    {
        case OptionsResult::kHelp:
            std::fputs(kUsage, stdout);
            return 0;
        case OptionsResult::kMalformed:
            // Refused like any other failure to start.
            std::fputs(kUsage, stderr);
            return 1;
        case OptionsResult::kUnusableFile:
            return 2;
        case OptionsResult::kRun:
            break;
    }
    ApplyDeterministicRunOptions(ShouldRunHeadless(argc, argv));
    AddDemoScriptImageRegistrations();
    return QuorlProcessMain(argc, argv);
}

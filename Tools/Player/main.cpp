// quorl-player [--bundle DIR] [--headless] [--frames N] [--print-scenes] [engine switches]
// Starts the player the way the phone application starts: DIR holds "Data" (default: the demo
// bundle beside this program); --headless renders off screen (also without a display); --frames N
// quits after N player-loop frames, as a script's quit would; --print-scenes lists the game objects
// of every scene loaded. Other arguments go to the engine's command line.
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "Classes/QuorlProcessMain.h"
#include "Platform/App/NSBundle.h"
#include "Runtime/Mono/ScriptImageRegistry.h"
#include "Runtime/Player/ShellEntryPoints.h"
#include "ScriptingAPI/QuorlEngineImage.h"
#include "Tools/Player/SceneListing.h"

namespace
{
constexpr const char* kUsage = "usage: quorl-player [--bundle DIR] [--headless] [--frames N] [--print-scenes] [engine switches]\n";

// A whole positive number, or 0.
int ParseFrameCount(const char* text)
{
    char* end = nullptr;
    const long value = std::strtol(text, &end, 10);
    return end != text && *end == '\0' && value > 0 && value <= 1000000000L ? static_cast<int>(value) : 0;
}

// Takes the player's own options; false on a malformed one.
bool ApplyPlayerOptions(int argc, char** argv)
{
    for (int i = 1; i < argc; ++i)
    {
        const bool hasValue = i + 1 < argc;
        if (std::strcmp(argv[i], "--bundle") == 0)
        {
            if (!hasValue)
                return false;
            NSBundle::MainBundle().SetBundlePath(argv[++i]);
        }
        else if (std::strcmp(argv[i], "--frames") == 0)
        {
            const int frames = hasValue ? ParseFrameCount(argv[++i]) : 0;
            if (frames == 0)
                return false;
            ShellSetFrameLimit(frames);
        }
        else if (std::strcmp(argv[i], "--print-scenes") == 0)
            PrintLoadedScenes();
    }
    return true;
}
}

int main(int argc, char** argv)
{
    if (!ApplyPlayerOptions(argc, argv))
    {
        std::fputs(kUsage, stderr);
        return 2;
    }
    // The script images are compiled in: the engine's first, then the game's.
    AddScriptImageRegistration(&RegisterQuorlEngineImage);
    return QuorlProcessMain(argc, argv);
}

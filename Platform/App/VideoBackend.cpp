#include "Platform/App/VideoBackend.h"

#include <SDL.h>
#include <cstdlib>
#include <cstring>
#include <string>

#include "Runtime/Core/Logging/LogAssert.h"

namespace
{
bool s_Running = false;
bool s_Headless = false;

bool HasDisplay()
{
    const char* x11 = std::getenv("DISPLAY");
    const char* wayland = std::getenv("WAYLAND_DISPLAY");
    return (x11 != nullptr && *x11 != '\0') || (wayland != nullptr && *wayland != '\0');
}
}

bool ShouldRunHeadless(int argc, const char* const* argv)
{
    for (int i = 1; i < argc; ++i)
    {
        if (std::strcmp(argv[i], "--headless") == 0)
            return true;
    }
    return !HasDisplay();
}

bool StartVideoBackend(bool headless)
{
    if (s_Running)
        return true;
    if (headless)
        SDL_SetHint(SDL_HINT_VIDEODRIVER, "offscreen");
    else
    {
        SDL_ResetHint(SDL_HINT_VIDEODRIVER);
        // The window's OpenGL ES context comes from EGL, as the headless one does.
        SDL_SetHint(SDL_HINT_VIDEO_X11_FORCE_EGL, "1");
    }
    // A window losing focus must not minimise itself: that would turn a resign into a background.
    SDL_SetHint(SDL_HINT_VIDEO_MINIMIZE_ON_FOCUS_LOSS, "0");
    if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0)
    {
        ErrorString(std::string("Could not start the window system: ") + SDL_GetError());
        return false;
    }
    s_Running = true;
    s_Headless = headless;
    return true;
}

void StopVideoBackend()
{
    if (!s_Running)
        return;
    SDL_Quit();
    s_Running = false;
    s_Headless = false;
}

bool IsVideoBackendRunning()
{
    return s_Running;
}

bool IsVideoBackendHeadless()
{
    return s_Headless;
}

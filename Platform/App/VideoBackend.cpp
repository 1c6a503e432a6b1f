#include "Platform/App/VideoBackend.h"

#include <cstdlib>
#include <cstring>
#include <string>
#include <utility>

#include "Platform/App/SdlLibrary.h"
#include "Platform/App/SoftwareRasterizerThreads.h"
#include "Platform/App/UIScreen.h"
#include "Platform/GLES/GlesContext.h"
#include "Runtime/Core/Logging/LogAssert.h"
#include "Runtime/Core/Startup/CommandLine.h"

namespace
{
bool s_Running = false;
bool s_Headless = false;
void (*s_StartedCallback)() = nullptr;

bool HasDisplay()
{
    // Windows are drawn with EGL on the X server (directly or through XWayland).
    const char* x11 = std::getenv("DISPLAY");
    return x11 != nullptr && *x11 != '\0';
}

bool InitVideoAndEvents(const SdlLibrary& sdl)
{
    std::lock_guard<std::mutex> lock(SdlSubsystemLock());
    return sdl.SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS) == 0;
}
}

bool ShouldRunHeadless(int argc, const char* const* argv)
{
    for (int i = 1; i < argc; ++i)
    {
        if (std::strcmp(argv[i], "--headless") == 0)
            return true;
    }
    // Nothing is drawn without graphics, so no window is shown either.
    return IsNoGraphics() || !HasDisplay();
}

bool StartVideoBackend(bool headless)
{
    if (s_Running)
        return true;
    // SDL's off-screen driver draws the headless windows too, so both need SDL.
    const SdlLibrary* sdl = GetSdlLibrary();
    if (sdl == nullptr)
    {
        ErrorString("Could not start the window system: SDL could not be loaded");
        return false;
    }
    if (headless)
    {
        sdl->SDL_SetHint(SDL_HINT_VIDEODRIVER, "offscreen");
        // An off-screen window never has the keyboard focus, and SDL drops the game controllers'
        // input of unfocused applications.
        sdl->SDL_SetHint(SDL_HINT_JOYSTICK_ALLOW_BACKGROUND_EVENTS, "1");
        const UIScreen& screen = UIScreen::MainScreen();
        LimitSoftwareRasterizerThreads(static_cast<int>(screen.GetBounds().size.width * screen.GetScale()),
                                       static_cast<int>(screen.GetBounds().size.height * screen.GetScale()));
    }
    else
        sdl->SDL_SetHint(SDL_HINT_VIDEODRIVER, "x11");
    // A window losing focus must not minimise itself: that would turn a resign into a background.
    sdl->SDL_SetHint(SDL_HINT_VIDEO_MINIMIZE_ON_FOCUS_LOSS, "0");
    if (!InitVideoAndEvents(*sdl))
    {
        ErrorString(std::string("Could not start the window system: ") + sdl->SDL_GetError());
        return false;
    }
    s_Running = true;
    s_Headless = headless;
    // The rendering contexts must live on the display the windows' drawables are made on. Its
    // driver loads while the engine starts without graphics: after SDL, whose loading would
    // otherwise wait for the driver's (one library loads at a time).
    UseGlesWindowSystemDisplay(!headless);
    // A run without graphics never opens a display: no driver is loaded at all. The first context
    // is OpenGL ES 3's unless the bundle's settings ask for another API (they are not loaded yet).
    if (!IsNoGraphics())
        OpenGlesDisplayAhead(!headless, kGlesRenderingApiES3);
    if (s_StartedCallback != nullptr)
        std::exchange(s_StartedCallback, nullptr)();
    return true;
}

void CallWhenVideoBackendStarts(void (*call)())
{
    s_StartedCallback = call;
}

void StopVideoBackend()
{
    if (!s_Running)
        return;
    {
        std::lock_guard<std::mutex> lock(SdlSubsystemLock());
        Sdl().SDL_Quit();
    }
    UseGlesWindowSystemDisplay(false);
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

/*
 * Builds the list of screens that windows can be placed on. The main screen exists from its first
 * use at a default size, and ConfigureMainScreen changes that same object in place. Screens() puts
 * it first and adds one entry per further display, only if the video backend is running and not
 * headless.
 */
#include "Platform/App/UIScreen.h"

#include "Platform/App/SdlLibrary.h"

#include <deque>

#include "Platform/App/VideoBackend.h"

namespace
{
constexpr CGSize kDefaultMainScreenSize{960.0f, 640.0f};

// A deque, because Screens() hands out pointers to its elements and growing a deque at the end
// never moves them.
std::deque<UIScreen>& ExternalScreens()
{
    static std::deque<UIScreen> screens;
    return screens;
}
}

UIScreen& UIScreen::MainScreen()
{
    static UIScreen screen(CGRect{{}, kDefaultMainScreenSize}, 1.0f, 0);
    return screen;
}

void UIScreen::ConfigureMainScreen(CGSize size, float scale)
{
    UIScreen& screen = MainScreen();
    if (size.width > 0.0f && size.height > 0.0f)
        screen.m_Bounds.size = size;
    if (scale > 0.0f)
        screen.m_Scale = scale;
}

const std::vector<UIScreen*>& UIScreen::Screens()
{
    static std::vector<UIScreen*> screens;
    // The main screen is always in a built list, so non-empty means built: displays are read once,
    // and a call made before the backend runs settles the list.
    if (!screens.empty())
        return screens;
    screens.push_back(&MainScreen());
    if (!IsVideoBackendRunning() || IsVideoBackendHeadless())
        return screens;
    // Starts at 1, since display 0 is the main screen.
    for (int display = 1; display < Sdl().SDL_GetNumVideoDisplays(); ++display)
    {
        SDL_Rect bounds{};
        if (Sdl().SDL_GetDisplayBounds(display, &bounds) != 0)
            continue;
        const CGSize size{static_cast<float>(bounds.w), static_cast<float>(bounds.h)};
        // The temporary is made here because the constructor is private and the container could
        // not call it.
        screens.push_back(&ExternalScreens().emplace_back(UIScreen(CGRect{{}, size}, 1.0f, display)));
    }
    return screens;
}

#include "Platform/App/UIWindow.h"

#include <SDL.h>
#include <SDL_syswm.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "Platform/App/UIScreen.h"
#include "Platform/App/VideoBackend.h"
#include "Runtime/Core/Logging/LogAssert.h"

namespace
{
std::vector<UIWindow*>& OpenWindows()
{
    static std::vector<UIWindow*> windows;
    return windows;
}

int ToPixels(float points, float scale)
{
    return static_cast<int>(std::lround(points * scale));
}
}

UIWindow::UIWindow(CGRect frame) : UIView(frame)
{
}

UIWindow::~UIWindow()
{
    if (m_SystemWindow == nullptr)
        return;
    std::erase(OpenWindows(), this);
    SDL_DestroyWindow(m_SystemWindow);
}

UIWindow* UIWindow::FromSystemWindowID(uint32_t id)
{
    for (UIWindow* window : OpenWindows())
        if (window->GetSystemWindowID() == id)
            return window;
    return nullptr;
}

UIScreen& UIWindow::GetScreen() const
{
    return m_Screen != nullptr ? *m_Screen : UIScreen::MainScreen();
}

void UIWindow::MakeKeyAndVisible()
{
    m_IsKey = true;
    m_Hidden = false;
    if (m_SystemWindow != nullptr)
    {
        SDL_ShowWindow(m_SystemWindow);
        return;
    }
    if (!IsVideoBackendRunning())
        return;
    const CGRect frame = GetFrame();
    const float scale = GetScreen().GetScale();
    const int position = static_cast<int>(SDL_WINDOWPOS_CENTERED_DISPLAY(GetScreen().GetDisplayIndex()));
    m_SystemWindow = SDL_CreateWindow("Quorl", position, position, ToPixels(frame.size.width, scale), ToPixels(frame.size.height, scale),
                                      SDL_WINDOW_SHOWN | SDL_WINDOW_RESIZABLE);
    if (m_SystemWindow == nullptr)
    {
        ErrorString(std::string("Could not open the application window: ") + SDL_GetError());
        return;
    }
    OpenWindows().push_back(this);
}

void UIWindow::SetHidden(bool hidden)
{
    m_Hidden = hidden;
    if (m_SystemWindow != nullptr)
        hidden ? SDL_HideWindow(m_SystemWindow) : SDL_ShowWindow(m_SystemWindow);
}

uint32_t UIWindow::GetSystemWindowID() const
{
    return m_SystemWindow != nullptr ? SDL_GetWindowID(m_SystemWindow) : 0;
}

uintptr_t UIWindow::GetNativeWindow() const
{
    if (m_SystemWindow == nullptr || IsVideoBackendHeadless())
        return 0;
    SDL_SysWMinfo info;
    SDL_VERSION(&info.version);
    if (!SDL_GetWindowWMInfo(m_SystemWindow, &info) || info.subsystem != SDL_SYSWM_X11)
        return 0;
    return static_cast<uintptr_t>(info.info.x11.window);
}

void UIWindow::HandleSystemResize(int pixelWidth, int pixelHeight)
{
    const float scale = GetScreen().GetScale();
    const CGSize size{pixelWidth / scale, pixelHeight / scale};
    const CGSize current = GetFrame().size;
    if (size.width == current.width && size.height == current.height)
        return;
    ResizeTo(size);
}

void UIWindow::RotateInterface()
{
    const CGSize size = GetFrame().size;
    const float scale = GetScreen().GetScale();
    const int width = ToPixels(size.height, scale);
    const int height = ToPixels(size.width, scale);
    if (m_SystemWindow != nullptr)
        SDL_SetWindowSize(m_SystemWindow, width, height);
    // The window system reports the change later, or never off screen: lay out now.
    HandleSystemResize(width, height);
}

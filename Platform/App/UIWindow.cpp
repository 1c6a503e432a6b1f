#include "Platform/App/UIWindow.h"

#include <SDL.h>

#include "Platform/App/VideoBackend.h"
#include "Platform/App/WindowGlesBridge.h"
#include "Runtime/Core/Logging/LogAssert.h"

UIWindow::UIWindow(CGRect frame) : UIView(frame)
{
}

UIWindow::~UIWindow()
{
    if (m_SystemWindow == nullptr)
        return;
    if (m_RendersWithGles)
        RemoveWindowGlesBridge();
    SDL_DestroyWindow(m_SystemWindow);
}

void UIWindow::MakeKeyAndVisible()
{
    m_IsKey = true;
    if (m_SystemWindow != nullptr || !IsVideoBackendRunning())
        return;
    const CGRect frame = GetFrame();
    // On a display the graphics device renders into the window; headless, off screen.
    const bool rendersWithGles = !IsVideoBackendHeadless();
    if (rendersWithGles)
        SetGlesWindowAttributes();
    const uint32_t flags = SDL_WINDOW_SHOWN | (rendersWithGles ? SDL_WINDOW_OPENGL : 0u);
    m_SystemWindow = SDL_CreateWindow("Quorl", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, static_cast<int>(frame.size.width),
                                      static_cast<int>(frame.size.height), flags);
    if (m_SystemWindow == nullptr)
    {
        ErrorString(std::string("Could not open the application window: ") + SDL_GetError());
        return;
    }
    m_RendersWithGles = rendersWithGles;
    if (rendersWithGles)
        InstallWindowGlesBridge(m_SystemWindow);
}

uint32_t UIWindow::GetSystemWindowID() const
{
    return m_SystemWindow != nullptr ? SDL_GetWindowID(m_SystemWindow) : 0;
}

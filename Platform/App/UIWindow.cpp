#include "Platform/App/UIWindow.h"

#include <SDL.h>

#include "Platform/App/VideoBackend.h"
#include "Runtime/Core/Logging/LogAssert.h"

UIWindow::UIWindow(CGRect frame) : UIView(frame)
{
}

UIWindow::~UIWindow()
{
    if (m_SystemWindow != nullptr)
        SDL_DestroyWindow(m_SystemWindow);
}

void UIWindow::MakeKeyAndVisible()
{
    m_IsKey = true;
    if (m_SystemWindow != nullptr || !IsVideoBackendRunning())
        return;
    const CGRect frame = GetFrame();
    m_SystemWindow = SDL_CreateWindow("Quorl", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, static_cast<int>(frame.size.width),
                                      static_cast<int>(frame.size.height), SDL_WINDOW_SHOWN);
    if (m_SystemWindow == nullptr)
        ErrorString(std::string("Could not open the application window: ") + SDL_GetError());
}

uint32_t UIWindow::GetSystemWindowID() const
{
    return m_SystemWindow != nullptr ? SDL_GetWindowID(m_SystemWindow) : 0;
}

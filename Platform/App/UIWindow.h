#pragma once
#include <cstdint>

#include "Platform/App/UIView.h"

class UIViewController;
struct SDL_Window;

// The top-level view. Made key and visible, it opens a window of the window system (an off-screen
// one when headless); its focus changes become the application's activation events.
class UIWindow : public UIView
{
public:
    explicit UIWindow(CGRect frame);
    ~UIWindow() override;

    UIViewController* GetRootViewController() const { return m_RootViewController; }
    void SetRootViewController(UIViewController* controller) { m_RootViewController = controller; }

    void MakeKeyAndVisible();
    bool IsKeyWindow() const { return m_IsKey; }
    // The window system's identifier, 0 while not visible.
    uint32_t GetSystemWindowID() const;

private:
    UIViewController* m_RootViewController = nullptr;
    SDL_Window* m_SystemWindow = nullptr;
    bool m_IsKey = false;
    bool m_RendersWithGles = false;
};

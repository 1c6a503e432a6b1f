#pragma once
#include <cstdint>

#include "Platform/App/UIView.h"

class UIScreen;
class UIViewController;
struct SDL_Window;

// The top-level view. Made key and visible, it opens a window of the window system (an off-screen
// one when headless) of its size times its screen's scale in pixels; its focus changes become the
// application's activation events and its size changes lay its views out again.
class UIWindow : public UIView
{
public:
    explicit UIWindow(CGRect frame);
    ~UIWindow() override;

    // The window of the window system with that identifier, or null.
    static UIWindow* FromSystemWindowID(uint32_t id);

    UIViewController* GetRootViewController() const { return m_RootViewController; }
    void SetRootViewController(UIViewController* controller) { m_RootViewController = controller; }
    // The screen the window shows on (the main screen unless set); windows are placed there when
    // they open.
    UIScreen& GetScreen() const;
    void SetScreen(UIScreen* screen) { m_Screen = screen; }

    void MakeKeyAndVisible();
    bool IsKeyWindow() const { return m_IsKey; }
    void SetHidden(bool hidden);
    bool IsHidden() const { return m_Hidden; }
    // The window system's identifier, 0 while not visible.
    uint32_t GetSystemWindowID() const;
    // The X window drawables are made on; 0 off screen.
    uintptr_t GetNativeWindow() const;

    // The window system changed the window's size (pixels).
    void HandleSystemResize(int pixelWidth, int pixelHeight);
    // Turns the interface a quarter: the window takes its size swapped.
    void RotateInterface();

private:
    UIViewController* m_RootViewController = nullptr;
    UIScreen* m_Screen = nullptr;
    SDL_Window* m_SystemWindow = nullptr;
    bool m_IsKey = false;
    bool m_Hidden = false;
};

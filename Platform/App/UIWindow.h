#pragma once
#include <cstdint>
#include <vector>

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
    // The controller takes the window's interface orientation; when it does not support it, the
    // interface turns to one it does (the device's when possible).
    void SetRootViewController(UIViewController* controller);
    // Windows that are key, in the order they became key.
    static std::vector<UIWindow*> KeyWindows();
    // The screen the window shows on (the main screen unless set); windows are placed there when
    // they open.
    UIScreen& GetScreen() const;
    void SetScreen(UIScreen* screen) { m_Screen = screen; }

    void MakeKeyAndVisible();
    bool IsKeyWindow() const { return m_IsKey; }
    void SetHidden(bool hidden) override;
    // The window system's identifier, 0 while not visible.
    uint32_t GetSystemWindowID() const;
    // The X window drawables are made on; 0 off screen.
    uintptr_t GetNativeWindow() const;

    // The window system changed the window's size (pixels).
    void HandleSystemResize(int pixelWidth, int pixelHeight);
    // The orientation the interface is shown in: at first the one the window's shape has (3 when
    // wider than tall, else 1).
    int64_t GetInterfaceOrientation() const;
    // Turns the interface to the orientation when the root controller supports it (and, unless
    // forced, allows automatic rotation): it learns of the turn first, the window then takes its
    // size swapped for a quarter turn, and the turn's completions run last.
    void TurnInterfaceTo(int64_t orientation, bool forced = false);

private:
    void TurnToSupportedOrientation(const UIViewController& controller);

    UIViewController* m_RootViewController = nullptr;
    UIScreen* m_Screen = nullptr;
    SDL_Window* m_SystemWindow = nullptr;
    int64_t m_InterfaceOrientation = 0;
    bool m_IsKey = false;
};

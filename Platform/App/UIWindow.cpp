/*
 * Ties a view to an SDL window and keeps the interface's orientation in step with the root
 * controller. Sizes sent to SDL are points multiplied by the screen's scale, and sizes that come
 * back are divided by it. Setting a root controller can end in TurnInterfaceTo, which feeds its
 * new pixel size through HandleSystemResize, the path a resize from the window system takes too.
 * The SDL window is opened by MakeKeyAndVisible once the video backend runs, so the other methods
 * test for null first. The two window lists have no lock.
 */
#include "Platform/App/UIWindow.h"

#include <SDL_syswm.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "Platform/App/SdlLibrary.h"
#include "Platform/App/UIDevice.h"
#include "Platform/App/UIScreen.h"
#include "Platform/App/UIViewController.h"
#include "Platform/App/VideoBackend.h"
#include "Runtime/Core/Logging/LogAssert.h"

namespace
{
// Windows that have an SDL window, whether shown or hidden. The pointers are not owned.
std::vector<UIWindow*>& OpenWindows()
{
    static std::vector<UIWindow*> windows;
    return windows;
}

// Filled by the constructor and emptied by the destructor, so it stays in construction order.
// KeyWindows walks this list because a window can be key without having an SDL window.
std::vector<UIWindow*>& AllWindows()
{
    static std::vector<UIWindow*> windows;
    return windows;
}

int ToPixels(float points, float scale)
{
    // Rounds to the nearest pixel instead of cutting off: 100.3 points at scale 2 is 200.6 and
    // gives 201.
    return static_cast<int>(std::lround(points * scale));
}

bool IsInterfaceOrientation(int64_t orientation)
{
    return orientation >= 1 && orientation <= 4;
}

bool IsLandscape(int64_t orientation)
{
    return orientation == 3 || orientation == 4;
}

bool Supports(const UIViewController& controller, int64_t orientation)
{
    // Bit n of the mask stands for orientation n: a mask of 0x18 has bits 3 and 4, so it accepts
    // both landscapes and refuses 1. The range test comes first because the shift is undefined for
    // negative or very large values.
    return IsInterfaceOrientation(orientation) && (controller.SupportedInterfaceOrientations() & (1u << orientation)) != 0;
}

// The interface's rotation from portrait.
float InterfaceAngle(int64_t orientation)
{
    constexpr float kHalfPi = 1.57079632679489662f;
    switch (orientation)
    {
        case 2: return 2.0f * kHalfPi;
        case 3: return kHalfPi;
        case 4: return -kHalfPi;
        default: return 0.0f;
    }
}
}

UIWindow::UIWindow(CGRect frame) : UIView(frame)
{
    AllWindows().push_back(this);
}

UIWindow::~UIWindow()
{
    // Comes before the early return, since windows that never opened are in this list too.
    std::erase(AllWindows(), this);
    if (m_SystemWindow == nullptr)
        return;
    // Off the list before SDL destroys it, so a lookup by identifier cannot reach a dead window.
    std::erase(OpenWindows(), this);
    Sdl().SDL_DestroyWindow(m_SystemWindow);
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
    // Set even when no SDL window can be opened below; a later call can then still open one.
    m_IsKey = true;
    // The qualified call skips this class's override, which would also show the SDL window; that
    // is done below.
    UIView::SetHidden(false);
    if (m_SystemWindow != nullptr)
    {
        Sdl().SDL_ShowWindow(m_SystemWindow);
        return;
    }
    if (!IsVideoBackendRunning())
        return;
    const CGRect frame = GetFrame();
    const float scale = GetScreen().GetScale();
    // The macro packs the display's index into a centred position, so the same value serves as x
    // and y.
    const int position = static_cast<int>(SDL_WINDOWPOS_CENTERED_DISPLAY(GetScreen().GetDisplayIndex()));
    m_SystemWindow = Sdl().SDL_CreateWindow("Quorl", position, position, ToPixels(frame.size.width, scale), ToPixels(frame.size.height, scale),
                                      SDL_WINDOW_SHOWN | SDL_WINDOW_RESIZABLE);
    if (m_SystemWindow == nullptr)
    {
        ErrorString(std::string("Could not open the application window: ") + Sdl().SDL_GetError());
        return;
    }
    OpenWindows().push_back(this);
}

void UIWindow::SetHidden(bool hidden)
{
    // The SDL window is kept while hidden, along with its identifier, its list entry and the key
    // state.
    UIView::SetHidden(hidden);
    if (m_SystemWindow != nullptr)
        hidden ? Sdl().SDL_HideWindow(m_SystemWindow) : Sdl().SDL_ShowWindow(m_SystemWindow);
}

uint32_t UIWindow::GetSystemWindowID() const
{
    return m_SystemWindow != nullptr ? Sdl().SDL_GetWindowID(m_SystemWindow) : 0;
}

uintptr_t UIWindow::GetNativeWindow() const
{
    if (m_SystemWindow == nullptr || IsVideoBackendHeadless())
        return 0;
    SDL_SysWMinfo info;
    // SDL reads the version to know which layout of the structure the caller has, so it must be
    // filled in before the query.
    SDL_VERSION(&info.version);
    if (!Sdl().SDL_GetWindowWMInfo(m_SystemWindow, &info) || info.subsystem != SDL_SYSWM_X11)
        return 0;
    return static_cast<uintptr_t>(info.info.x11.window);
}

void UIWindow::HandleSystemResize(int pixelWidth, int pixelHeight)
{
    const float scale = GetScreen().GetScale();
    const CGSize size{pixelWidth / scale, pixelHeight / scale};
    const CGSize current = GetFrame().size;
    // Stops a second layout when the window system later reports a size that TurnInterfaceTo has
    // already applied.
    if (size.width == current.width && size.height == current.height)
        return;
    ResizeTo(size);
    if (m_RootViewController != nullptr)
        m_RootViewController->ViewDidLayoutSubviews();
}

std::vector<UIWindow*> UIWindow::KeyWindows()
{
    std::vector<UIWindow*> windows;
    for (UIWindow* window : AllWindows())
        if (window->m_IsKey)
            windows.push_back(window);
    return windows;
}

void UIWindow::SetRootViewController(UIViewController* controller)
{
    UIViewController* old = m_RootViewController;
    if (old == controller)
        return;
    // The old controller hears of its removal while it is still the root; its did-disappear
    // follows once the new one has been told it will appear.
    if (old != nullptr)
        old->ViewWillDisappear(false);
    // Must be set before TurnToSupportedOrientation, because TurnInterfaceTo works on the stored
    // root. Null is accepted and leaves the window without a controller.
    m_RootViewController = controller;
    if (controller != nullptr)
    {
        controller->SetInterfaceOrientation(GetInterfaceOrientation());
        controller->ViewWillAppear(false);
        TurnToSupportedOrientation(*controller);
    }
    if (old != nullptr)
        old->ViewDidDisappear(false);
    if (controller != nullptr)
        controller->ViewDidAppear(false);
}

void UIWindow::TurnToSupportedOrientation(const UIViewController& controller)
{
    if (Supports(controller, GetInterfaceOrientation()))
        return;
    const int64_t device = UIDevice::Current().GetOrientation();
    // 0 means none found yet. If the device's orientation is refused, the loop takes the lowest
    // supported one; if none is, 0 goes on to TurnInterfaceTo, which refuses it.
    int64_t target = Supports(controller, device) ? device : 0;
    for (int64_t o = 1; target == 0 && o <= 4; ++o)
        if (Supports(controller, o))
            target = o;
    TurnInterfaceTo(target, true);
}

int64_t UIWindow::GetInterfaceOrientation() const
{
    // 0 means never turned. After the first turn the stored value wins over the shape, so a resize
    // no longer changes the orientation.
    if (m_InterfaceOrientation != 0)
        return m_InterfaceOrientation;
    const CGSize size = GetFrame().size;
    return size.width > size.height ? 3 : 1;
}

void UIWindow::TurnInterfaceTo(int64_t orientation, bool forced)
{
    UIViewController* root = m_RootViewController;
    const int64_t from = GetInterfaceOrientation();
    if (root == nullptr || orientation == from || !Supports(*root, orientation) || (!forced && !root->ShouldAutorotate()))
        return;
    CGSize size = GetFrame().size;
    // Only a change between portrait and landscape swaps the sides: 320 by 480 turned from 1 to 3
    // becomes 480 by 320, while 1 to 2 keeps its size.
    if (IsLandscape(from) != IsLandscape(orientation))
        size = CGSize{size.height, size.width};
    // The angle is relative to the present orientation: 1 to 3 gives a quarter turn, 3 to 4 gives
    // minus a half turn.
    UIViewControllerTransitionCoordinator coordinator(CGAffineTransform::MakeRotation(InterfaceAngle(orientation) - InterfaceAngle(from)));
    root->ViewWillTransitionToSize(size, &coordinator);
    m_InterfaceOrientation = orientation;
    root->SetInterfaceOrientation(orientation);
    const float scale = GetScreen().GetScale();
    const int width = ToPixels(size.width, scale);
    const int height = ToPixels(size.height, scale);
    if (m_SystemWindow != nullptr)
        Sdl().SDL_SetWindowSize(m_SystemWindow, width, height);
    // The window system reports the change later, or never off screen: lay out now.
    HandleSystemResize(width, height);
    coordinator.Complete();
}

/*
 * Puts the launch splash on a window, keeps it matched to the interface's orientation and takes it
 * down again. ShowSplashScreen makes the controller, whose Create fills one shared state, builds
 * the view and attaches both to the window; later turns arrive through ViewWillTransitionToSize
 * and read that same state. The view only records which bundle image fits; SplashScreenDrawing.cpp
 * reads that path and composes the pixels. HideSplashScreen detaches everything before the state
 * is emptied.
 */
#include "Classes/UI/SplashScreen.h"

#include <filesystem>

#include "Classes/UI/LaunchImageName.h"
#include "Classes/UI/OrientationSupport.h"
#include "Classes/UI/SplashScreenDrawing.h"
#include "Platform/App/NSBundle.h"
#include "Platform/App/UIScreen.h"
#include "Platform/App/UIWindow.h"
#include "Runtime/Player/Startup/ApplicationInfoCache.h"
#include "Runtime/Player/Shell/ShellEntryPoints.h"

namespace
{
// Nibs do not exist on this platform, so the splash always shows launch images; a launch
// storyboard the application names still decides how the splash is turned.
struct SplashState
{
    std::unique_ptr<SplashScreen> view;
    std::unique_ptr<SplashScreenController> controller;
    SupportedOrientations supported;
    LaunchScreenDevice device;
    bool orientationAware = false;
    bool useLaunchScreenFile = false;
    // Needs both the device's launch storyboard and a list without portrait; FixedOrientation then
    // gives 3 instead of 1.
    bool landscapeOnlyLaunchScreen = false;

    // The orientation a splash with one launch image stands in.
    int64_t FixedOrientation() const { return landscapeOnlyLaunchScreen ? 3 : 1; }
};

SplashState& State()
{
    static SplashState state;
    return state;
}

SupportedOrientations ReadSupportedOrientations()
{
    SupportedOrientations supported;
    for (const std::string& name : NSBundle::MainBundle().InfoDictionaryList("UISupportedInterfaceOrientations"))
    {
        // Flags accumulate over the list, so order and duplicates do not matter and an unknown
        // name changes nothing.
        supported.portrait |= name == "UIInterfaceOrientationPortrait";
        supported.portraitUpsideDown |= name == "UIInterfaceOrientationPortraitUpsideDown";
        supported.landscapeRight |= name == "UIInterfaceOrientationLandscapeRight";
        supported.landscapeLeft |= name == "UIInterfaceOrientationLandscapeLeft";
    }
    return supported;
}

LaunchScreenDevice MainScreenDevice()
{
    LaunchScreenDevice device;
    device.points = UIScreen::MainScreen().GetBounds().size;
    device.scale = UIScreen::MainScreen().GetScale();
    return device;
}

// The storyboard counts when it is the one of the device's kind.
bool UsesLaunchScreenFile(const LaunchScreenDevice& device)
{
    // The match is exact: an iPad whose application names "LaunchScreen-iPhone" gets false, as
    // does any custom storyboard name.
    return ApplicationInfoCache::Get().GetLaunchStoryboardName() == (device.isPad ? "LaunchScreen-iPad" : "LaunchScreen-iPhone");
}

// Phones with one launch image stay upright in portrait while the splash shows; a landscape launch
// screen stands on its right side.
void LockOrientationUnlessOrientationAware(SplashState& state)
{
    if (state.orientationAware)
        return;
    // Portrait wins over landscape: a list of portrait and both landscapes shrinks to portrait,
    // which also makes the last test false. With both landscapes alone, a launch storyboard leaves
    // only the right one; without it both stay.
    if (state.supported.AnyPortrait())
    {
        state.supported.landscapeRight = false;
        state.supported.landscapeLeft = false;
    }
    if (state.supported.landscapeRight && state.useLaunchScreenFile)
        state.supported.landscapeLeft = false;
}
}

SplashScreen* SplashScreen::Instance()
{
    // Null before the first show and after a hide, so callers must check it.
    return State().view.get();
}

void SplashScreen::UpdateOrientation(int64_t orientation)
{
    const SplashState& state = State();
    const CGRect bounds = GetBounds();
    // The screen state takes pixels while bounds are in points: 375 x 667 at a scale of 2 is
    // reported as 750 x 1334.
    ShellUpdateScreenSize(int(bounds.size.width * GetContentScaleFactor()), int(bounds.size.height * GetContentScaleFactor()),
                          int(orientation));
    const char* suffix = SplashOrientationSuffix(state.orientationAware, orientation, state.supported);
    const std::filesystem::path file =
        std::filesystem::path(NSBundle::MainBundle().GetBundlePath()) / (LaunchImageFileName(state.device, suffix) + ".png");
    std::error_code error;
    // The error_code overload reports failure without throwing. A missing file leaves the path
    // empty, and the composed picture is then black.
    m_ImagePath = std::filesystem::is_regular_file(file, error) ? file.string() : std::string();
    // Made on the first call only; later turns just change the path, and LayoutSubviews keeps the
    // frame in step.
    if (m_ImageView == nullptr)
    {
        m_ImageView = std::make_unique<UIView>(bounds);
        AddSubview(m_ImageView.get());
    }
}

void SplashScreen::LayoutSubviews()
{
    if (m_ImageView != nullptr)
        m_ImageView->SetFrame(GetBounds());
}

void SplashScreen::FreeSubviews()
{
    // The parent was handed a raw pointer, so the image view leaves it before being destroyed.
    if (m_ImageView != nullptr)
        m_ImageView->RemoveFromSuperview();
    m_ImageView.reset();
    m_ImagePath.clear();
}

SplashScreenController* SplashScreenController::Instance()
{
    return State().controller.get();
}

// Reads the shared state as narrowed by LockOrientationUnlessOrientationAware, so the answer can
// be smaller than the application's own list.
uint32_t SplashScreenController::SupportedInterfaceOrientations() const
{
    // An application that lists no orientations keeps whatever the window shows.
    const uint32_t mask = State().supported.Mask();
    return mask != 0 ? mask : kAllInterfaceOrientationsMask;
}

void SplashScreenController::Create(UIWindow& window)
{
    SplashState& state = State();
    state.supported = ReadSupportedOrientations();
    // Has to precede the next two lines, which both judge the device by these values.
    state.device = MainScreenDevice();
    state.orientationAware = IsOrientationAwareSplash(state.device);
    state.useLaunchScreenFile = UsesLaunchScreenFile(state.device);
    state.landscapeOnlyLaunchScreen = state.useLaunchScreenFile && !state.supported.AnyPortrait();

    state.view = std::make_unique<SplashScreen>(UIScreen::MainScreen().GetBounds());
    SplashScreen& view = *state.view;
    // UpdateOrientation multiplies by this factor, so it is set before that call.
    view.SetContentScaleFactor(UIScreen::MainScreen().GetScale());
    if (state.orientationAware)
        view.SetAutoresizingMask(UIView::kFlexibleWidth | UIView::kFlexibleHeight);
    // Runs once the flags it tests are known, and before UpdateOrientation picks the image suffix
    // from the narrowed orientations.
    LockOrientationUnlessOrientationAware(state);

    SetView(&view);
    SetWantsFullScreenLayout(true);
    window.AddSubview(&view);
    window.SetRootViewController(this);
    window.BringSubviewToFront(&view);

    const int64_t orientation = CurrentControllerOrientation(*this);
    view.UpdateOrientation(orientation);
    // A splash with one image is turned to its fixed orientation, whatever the interface's current
    // one.
    ApplyOrientationToView(*this, view, state.orientationAware ? orientation : state.FixedOrientation());
}

void SplashScreenController::ViewWillTransitionToSize(CGSize size, UIViewControllerTransitionCoordinator* coordinator)
{
    SplashState& state = State();
    if (coordinator != nullptr && state.view != nullptr)
    {
        // The turn has not finished yet, so the coming orientation is worked out from the current
        // one and the target transform.
        const int64_t orientation = OrientationAfterTransform(CurrentControllerOrientation(*this), coordinator->GetTargetTransform());
        if (state.orientationAware)
            state.view->UpdateOrientation(orientation);
        coordinator->AnimateAlongsideTransition([this] {
            // Looks the state up again when the block runs, because HideSplashScreen may have
            // reset the view since.
            SplashState& current = State();
            if (!current.orientationAware && current.view != nullptr)
                ApplyOrientationToView(*this, *current.view, current.FixedOrientation());
        });
    }
    UIViewController::ViewWillTransitionToSize(size, coordinator);
}

void ShowSplashScreen(UIWindow& window)
{
    SplashState& state = State();
    state.controller = std::make_unique<SplashScreenController>();
    state.controller->Create(window);
}

void HideSplashScreen()
{
    SplashState& state = State();
    if (state.view != nullptr)
    {
        // The window only points at its root controller: it must not keep one that goes away.
        auto* window = dynamic_cast<UIWindow*>(state.view->GetSuperview());
        // A root controller that someone else has installed meanwhile is left alone.
        if (window != nullptr && window->GetRootViewController() == state.controller.get())
            window->SetRootViewController(nullptr);
        state.view->RemoveFromSuperview();
        state.view->FreeSubviews();
    }
    state.view.reset();
    state.controller.reset();
    // Joins the helper thread if one is still composing. It works from its own copy of the recipe,
    // so destroying the view first does not disturb it.
    ForgetSplashComposedAhead();
}

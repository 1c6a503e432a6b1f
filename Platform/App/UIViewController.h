#pragma once
#include <cstdint>
#include <functional>
#include <vector>

#include "Platform/App/CGAffineTransform.h"
#include "Platform/App/CGGeometry.h"

class UIView;

// Interface orientations: 1 portrait, 2 portrait upside down, 3 landscape right, 4 landscape left;
// a mask bit is 1 shifted left by the value.
constexpr uint32_t kAllInterfaceOrientationsMask = 30;

// What a turning interface tells its root controller: the rotation from the current interface
// orientation to the new one, and what to run once the turn is done.
class UIViewControllerTransitionCoordinator
{
public:
    explicit UIViewControllerTransitionCoordinator(const CGAffineTransform& target) : m_TargetTransform(target) {}

    const CGAffineTransform& GetTargetTransform() const { return m_TargetTransform; }
    void AnimateAlongsideTransition(std::function<void()> completion) { m_Completions.push_back(std::move(completion)); }
    void Complete();

private:
    CGAffineTransform m_TargetTransform;
    std::vector<std::function<void()>> m_Completions;
};

// Manages one view (not owned) inside a window.
class UIViewController
{
public:
    // Leaves no presenter or presented controller pointing at it.
    virtual ~UIViewController();

    UIView* GetView() const { return m_View; }
    void SetView(UIView* view) { m_View = view; }
    bool WantsFullScreenLayout() const { return m_WantsFullScreenLayout; }
    void SetWantsFullScreenLayout(bool value) { m_WantsFullScreenLayout = value; }
    // The controller presented over this one, if any.
    UIViewController* GetPresentedViewController() const { return m_Presented; }
    void SetPresentedViewController(UIViewController* controller) { m_Presented = controller; }
    // The controller this one is presented over, if any.
    UIViewController* GetPresentingViewController() const { return m_Presenting; }
    // Shows the controller (not owned) over this one, in place of one shown before. Nothing here
    // animates, so a transition is over when the call returns.
    void PresentViewController(UIViewController* controller);
    // Takes away the controller presented over this one, or else this one from its presenter.
    void DismissViewController();

    // The orientation the controller's interface is shown in (0 while it is not shown); the window
    // showing it keeps it current.
    int64_t GetInterfaceOrientation() const { return m_InterfaceOrientation; }
    void SetInterfaceOrientation(int64_t orientation) { m_InterfaceOrientation = orientation; }
    virtual uint32_t SupportedInterfaceOrientations() const { return kAllInterfaceOrientationsMask; }
    virtual bool ShouldAutorotate() const { return true; }

    // The view events; subclasses call the inherited handling.
    virtual void ViewWillAppear(bool /*animated*/) {}
    virtual void ViewDidAppear(bool /*animated*/) {}
    virtual void ViewWillDisappear(bool /*animated*/) {}
    virtual void ViewDidDisappear(bool /*animated*/) {}
    virtual void ViewDidLayoutSubviews() {}
    // The interface is about to turn to the size; the coordinator may be null.
    virtual void ViewWillTransitionToSize(CGSize /*size*/, UIViewControllerTransitionCoordinator* /*coordinator*/) {}

    // Every key window turns its interface to the device's orientation when its root controller
    // allows it.
    static void AttemptRotationToDeviceOrientation();

private:
    UIView* m_View = nullptr;
    UIViewController* m_Presented = nullptr;
    UIViewController* m_Presenting = nullptr;
    int64_t m_InterfaceOrientation = 0;
    bool m_WantsFullScreenLayout = false;
};

#pragma once
#include <cstdint>

#include "Platform/App/UIViewController.h"

// The shell's root view controllers: each posts the view-event notifications after its view
// events and, when the interface turns, tells the application controller before and after the
// turn. QuorlDefaultViewController follows the orientations the engine allows; the fixed ones
// allow exactly one.
class QuorlViewControllerBase : public UIViewController
{
public:
    bool ShouldAutorotate() const override { return true; }
    void ViewWillAppear(bool animated) override;
    void ViewDidAppear(bool animated) override;
    void ViewWillDisappear(bool animated) override;
    void ViewDidDisappear(bool animated) override;
    void ViewDidLayoutSubviews() override;
    void ViewWillTransitionToSize(CGSize size, UIViewControllerTransitionCoordinator* coordinator) override;
};

class QuorlDefaultViewController : public QuorlViewControllerBase
{
public:
    // Only for an engine that rotates automatically: the orientations 1-4 it allows.
    uint32_t SupportedInterfaceOrientations() const override;
};

// Allows one orientation and, as its view appears, makes it the application's.
class QuorlFixedOrientationViewController : public QuorlViewControllerBase
{
public:
    explicit QuorlFixedOrientationViewController(int64_t orientation) : m_Orientation(orientation) {}
    uint32_t SupportedInterfaceOrientations() const override;
    void ViewWillAppear(bool animated) override;
    int64_t GetFixedOrientation() const { return m_Orientation; }

private:
    int64_t m_Orientation;
};

class QuorlPortraitOnlyViewController : public QuorlFixedOrientationViewController
{
public:
    QuorlPortraitOnlyViewController() : QuorlFixedOrientationViewController(1) {}
};

class QuorlPortraitUpsideDownOnlyViewController : public QuorlFixedOrientationViewController
{
public:
    QuorlPortraitUpsideDownOnlyViewController() : QuorlFixedOrientationViewController(2) {}
};

class QuorlLandscapeRightOnlyViewController : public QuorlFixedOrientationViewController
{
public:
    QuorlLandscapeRightOnlyViewController() : QuorlFixedOrientationViewController(3) {}
};

class QuorlLandscapeLeftOnlyViewController : public QuorlFixedOrientationViewController
{
public:
    QuorlLandscapeLeftOnlyViewController() : QuorlFixedOrientationViewController(4) {}
};

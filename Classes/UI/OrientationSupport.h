#pragma once
#include <cstdint>

#include "Platform/App/CGAffineTransform.h"

class UIView;
class UIViewController;

// Orientation values shared by the engine and the interface: 0 unknown, 1 portrait, 2 portrait
// upside down, 3 landscape left (home button on the right), 4 landscape right, 5 automatic
// rotation (engine only). A mask bit is 1 shifted left by the value.

// Any value above 4 becomes 1; 0-4 stay.
int64_t NormalizeOrientation(int64_t orientation);
int64_t CurrentControllerOrientation(const UIViewController& controller);
constexpr uint32_t OrientationMaskBit(int64_t orientation)
{
    return orientation >= 1 && orientation <= 4 ? 1u << orientation : 0u;
}

// Identity for 1, a half turn for 2, a quarter turn for 3, a quarter turn back for 4, identity else.
CGAffineTransform OrientationTransform(int64_t orientation);
CGAffineTransform OrientationChangeTransform(int64_t from, int64_t to);
// The orientation the interface reaches when it turns by the transform's rotation.
int64_t OrientationAfterTransform(int64_t orientation, const CGAffineTransform& transform);
// Turns the view by hand from the controller's orientation to the given one, keeping its extent.
void ApplyOrientationToView(const UIViewController& controller, UIView& view, int64_t orientation);

// Asks the interface to turn to the device's orientation when the root controller allows it; the
// engine calls it whenever the allowed orientations change.
void RequestSystemRotation();

// The view-event notifications the root controllers post (the object is the root controller).
// A listener registered for them hears each through its method until unregistered.
class ViewEventListener
{
public:
    virtual ~ViewEventListener() = default;
    virtual void ViewDidLayoutSubviews() {}
    virtual void ViewDidDisappear() {}
    virtual void ViewWillDisappear() {}
    virtual void ViewDidAppear() {}
    virtual void ViewWillAppear() {}
    virtual void InterfaceWillChangeOrientation() {}
    virtual void InterfaceDidChangeOrientation() {}
};

void RegisterViewEventListener(ViewEventListener* listener);
void UnregisterViewEventListener(ViewEventListener* listener);

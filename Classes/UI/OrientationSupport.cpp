#include "Classes/UI/OrientationSupport.h"

#include <cmath>
#include <cstdio>
#include <map>
#include <vector>

#include "Platform/App/NSAssertionHandler.h"
#include "Platform/App/NSNotificationCenter.h"
#include "Platform/App/UIView.h"
#include "Platform/App/UIViewController.h"
#include "Runtime/Core/Logging/ConsolePrint.h"

namespace
{

std::map<ViewEventListener*, std::vector<NSNotificationCenter::ObserverToken>>& Listeners()
{
    static std::map<ViewEventListener*, std::vector<NSNotificationCenter::ObserverToken>> listeners;
    return listeners;
}
}

int64_t NormalizeOrientation(int64_t orientation)
{
    return orientation > 4 ? 1 : orientation;
}

int64_t CurrentControllerOrientation(const UIViewController& controller)
{
    return NormalizeOrientation(controller.GetInterfaceOrientation());
}

CGAffineTransform OrientationTransform(int64_t orientation)
{
    // Exact quarter turns: the cosine of a float half pi is not 0, and the residue made a turned
    // 64-point view 63.999996 points wide, one pixel short once truncated.
    switch (orientation)
    {
        case 2: return CGAffineTransform{-1.0f, 0.0f, 0.0f, -1.0f, 0.0f, 0.0f};
        case 3: return CGAffineTransform{0.0f, 1.0f, -1.0f, 0.0f, 0.0f, 0.0f};
        case 4: return CGAffineTransform{0.0f, -1.0f, 1.0f, 0.0f, 0.0f, 0.0f};
        default: return CGAffineTransform::Identity();
    }
}

CGAffineTransform OrientationChangeTransform(int64_t from, int64_t to)
{
    return CGAffineTransformConcat(CGAffineTransformInvert(OrientationTransform(from)), OrientationTransform(to));
}

int64_t OrientationAfterTransform(int64_t orientation, const CGAffineTransform& transform)
{
    const int rotDeg = static_cast<int>(std::lround(std::atan2(transform.b, transform.a) * 57.29577951308232));
    if (rotDeg == 0)
        return orientation;
    QUORL_SHELL_ASSERT(rotDeg == 90 || rotDeg == -90 || rotDeg == 180 || rotDeg == -180,
                       "rotDeg == 0 || rotDeg == 90 || rotDeg == -90 || rotDeg == 180 || rotDeg == -180");
    if (orientation < 1 || orientation > 4)
    {
        PrintConsoleWarning("rotation unhandled: %d\n", rotDeg);
        return orientation;
    }
    // Rows: a quarter turn, a quarter turn back, a half turn; columns: orientations 1-4.
    static constexpr int64_t kAfter[3][4] = {{3, 4, 2, 1}, {4, 3, 1, 2}, {2, 1, 4, 3}};
    const int row = rotDeg == 90 ? 0 : rotDeg == -90 ? 1 : 2;
    return kAfter[row][orientation - 1];
}

void ApplyOrientationToView(const UIViewController& controller, UIView& view, int64_t orientation)
{
    const CGAffineTransform t = OrientationChangeTransform(CurrentControllerOrientation(controller), orientation);
    const CGSize size = view.GetBounds().size;
    const CGAffineTransform m = CGAffineTransformConcat(CGAffineTransformInvert(view.GetTransform()), t);
    view.SetTransform(t);
    view.SetBounds(CGRect{{}, CGSize{std::fabs(size.width * m.a + size.height * m.c), std::fabs(size.width * m.b + size.height * m.d)}});
}

void RequestSystemRotation()
{
    UIViewController::AttemptRotationToDeviceOrientation();
}

void RegisterViewEventListener(ViewEventListener* listener)
{
    if (listener == nullptr || Listeners().count(listener) != 0)
        return;
    using Method = void (ViewEventListener::*)();
    static const struct
    {
        const char* name;
        Method method;
    } kEvents[] = {
        {"kQuorlViewDidLayoutSubviews", &ViewEventListener::ViewDidLayoutSubviews},
        {"kQuorlViewDidDisappear", &ViewEventListener::ViewDidDisappear},
        {"kQuorlViewWillDisappear", &ViewEventListener::ViewWillDisappear},
        {"kQuorlViewDidAppear", &ViewEventListener::ViewDidAppear},
        {"kQuorlViewWillAppear", &ViewEventListener::ViewWillAppear},
        {"kQuorlInterfaceWillChangeOrientation", &ViewEventListener::InterfaceWillChangeOrientation},
        {"kQuorlInterfaceDidChangeOrientation", &ViewEventListener::InterfaceDidChangeOrientation},
    };
    std::vector<NSNotificationCenter::ObserverToken>& tokens = Listeners()[listener];
    for (const auto& event : kEvents)
        tokens.push_back(NSNotificationCenter::DefaultCenter().AddObserver(
            event.name, [listener, method = event.method](const NSNotification&) { (listener->*method)(); }));
}

void UnregisterViewEventListener(ViewEventListener* listener)
{
    const auto found = Listeners().find(listener);
    if (found == Listeners().end())
        return;
    for (NSNotificationCenter::ObserverToken token : found->second)
        NSNotificationCenter::DefaultCenter().RemoveObserver(token);
    Listeners().erase(found);
}

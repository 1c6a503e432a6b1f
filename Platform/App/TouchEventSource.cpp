/*
 * Turns SDL mouse, finger and wheel events into touches delivered to views. Each press is
 * hit-tested once and recorded in m_Active under its device and pointer ids; moves and releases
 * find it there and go to the same view, wherever the pointer is by then. Holding Ctrl during a
 * mouse press adds a second, mirrored pointer, so one mouse can act as two fingers. Wheel turns
 * bypass the touches and add up until TakeWheel collects them.
 */
#include "Platform/App/TouchEventSource.h"

#include <algorithm>
#include <cmath>

#include "Platform/App/SdlLibrary.h"
#include "Platform/App/UIScreen.h"
#include "Platform/App/UIWindow.h"

namespace
{
// SDL stamps events in milliseconds.
double EventSeconds(const SDL_Event& event)
{
    return event.common.timestamp / 1000.0;
}

CGPoint PixelsToPoints(const UIWindow& window, float x, float y)
{
    const float scale = window.GetScreen().GetScale();
    return CGPoint{x / scale, y / scale};
}

// Point reflection through the window's centre: in a 480x320 window, (100, 50) becomes (380, 270).
CGPoint MirroredAroundCentre(const UIWindow& window, CGPoint point)
{
    const CGSize size = window.GetFrame().size;
    return CGPoint{size.width - point.x, size.height - point.y};
}

bool IsMirrorModifierHeld()
{
    return (Sdl().SDL_GetModState() & KMOD_CTRL) != 0;
}
}

// True means the event type belongs here, even if the handler then ignores that particular event.
bool TouchEventSource::HandleEvent(const SDL_Event& event)
{
    switch (event.type)
    {
        case SDL_MOUSEBUTTONDOWN: HandleMouseButton(event, true); return true;
        case SDL_MOUSEBUTTONUP: HandleMouseButton(event, false); return true;
        case SDL_MOUSEMOTION: HandleMouseMotion(event); return true;
        case SDL_FINGERDOWN:
        case SDL_FINGERMOTION:
        case SDL_FINGERUP: HandleFinger(event); return true;
        case SDL_MOUSEWHEEL: HandleWheel(event); return true;
        default: return false;
    }
}

void TouchEventSource::HandleWheel(const SDL_Event& event)
{
    const UIWindow* window = UIWindow::FromSystemWindowID(event.wheel.windowID);
    if (window == nullptr)
        return;
    // A "natural" scrolling setting reports flipped values; the ticks are the wheel's own.
    const float sign = event.wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -1.0f : 1.0f;
    WheelTurned(PixelsToPoints(*window, static_cast<float>(event.wheel.mouseX), static_cast<float>(event.wheel.mouseY)),
                CGPoint{sign * event.wheel.preciseX, sign * event.wheel.preciseY});
}

// Ticks add up between two calls of TakeWheel while the point is replaced by the latest: turns of
// 1 and 0.5 are taken as 1.5 at the second position.
void TouchEventSource::WheelTurned(CGPoint point, CGPoint ticks)
{
    const CGPoint sum = m_WheelTurned ? m_Wheel.ticks : CGPoint{};
    m_Wheel = WheelTurn{point, CGPoint{sum.x + ticks.x, sum.y + ticks.y}};
    m_WheelTurned = true;
}

bool TouchEventSource::TakeWheel(WheelTurn& turn)
{
    if (!m_WheelTurned)
        return false;
    turn = m_Wheel;
    // Clearing the flag is enough, since the next WheelTurned then starts its sum from zero.
    m_WheelTurned = false;
    return true;
}

void TouchEventSource::HandleMouseButton(const SDL_Event& event, bool down)
{
    // Touch screens also report their fingers as a mouse; those arrive as finger events already.
    if (event.button.which == SDL_TOUCH_MOUSEID || event.button.button != SDL_BUTTON_LEFT)
        return;
    UIWindow* window = UIWindow::FromSystemWindowID(event.button.windowID);
    if (window == nullptr)
        return;
    const CGPoint point = PixelsToPoints(*window, static_cast<float>(event.button.x), static_cast<float>(event.button.y));
    const double time = EventSeconds(event);
    if (down)
    {
        PointerDown(*window, kMouseDevice, kMousePointer, point, time);
        // The modifier is read at the press and remembered, so the mirrored pointer keeps moving
        // and is lifted with the button even if Ctrl is let go in between.
        m_MirroredDown = IsMirrorModifierHeld();
        if (m_MirroredDown)
            PointerDown(*window, kMouseDevice, kMirroredPointer, MirroredAroundCentre(*window, point), time);
        return;
    }
    PointerUp(kMouseDevice, kMousePointer, point, time, false);
    if (m_MirroredDown)
        PointerUp(kMouseDevice, kMirroredPointer, MirroredAroundCentre(*window, point), time, false);
    m_MirroredDown = false;
}

void TouchEventSource::HandleMouseMotion(const SDL_Event& event)
{
    if (event.motion.which == SDL_TOUCH_MOUSEID || (event.motion.state & SDL_BUTTON_LMASK) == 0)
        return;
    const ActivePointer* mouse = Find(kMouseDevice, kMousePointer);
    if (mouse == nullptr)
        return;
    // The window comes from the press, not from the event, so a drag keeps one coordinate system.
    // It is fetched before PointerMoved, whose handlers may change m_Active and leave mouse
    // dangling.
    const UIWindow& window = *mouse->window;
    const CGPoint point = PixelsToPoints(window, static_cast<float>(event.motion.x), static_cast<float>(event.motion.y));
    const double time = EventSeconds(event);
    PointerMoved(kMouseDevice, kMousePointer, point, time);
    if (m_MirroredDown)
        PointerMoved(kMouseDevice, kMirroredPointer, MirroredAroundCentre(window, point), time);
}

void TouchEventSource::HandleFinger(const SDL_Event& event)
{
    const SDL_TouchFingerEvent& finger = event.tfinger;
    UIWindow* window = UIWindow::FromSystemWindowID(finger.windowID);
    if (window == nullptr)
        return;
    const CGSize size = window->GetFrame().size;
    // SDL gives finger positions as fractions of the window, so they are multiplied by its size in
    // points and need no screen scale: 0.5 across a width of 480 is 240.
    const CGPoint point{finger.x * size.width, finger.y * size.height};
    const double time = EventSeconds(event);
    if (event.type == SDL_FINGERDOWN)
        PointerDown(*window, finger.touchId, finger.fingerId, point, time);
    else if (event.type == SDL_FINGERMOTION)
        PointerMoved(finger.touchId, finger.fingerId, point, time);
    else
        PointerUp(finger.touchId, finger.fingerId, point, time, false);
}

// The pointer is into m_Active and is good only until that vector changes.
TouchEventSource::ActivePointer* TouchEventSource::Find(int64_t device, int64_t pointer)
{
    auto found = std::find_if(m_Active.begin(), m_Active.end(),
                              [&](const ActivePointer& active) { return active.device == device && active.pointer == pointer; });
    return found != m_Active.end() ? &*found : nullptr;
}

UITouchSet TouchEventSource::AllTouches() const
{
    UITouchSet all;
    all.reserve(m_Active.size());
    for (const ActivePointer& active : m_Active)
        all.push_back(active.touch);
    return all;
}

// Time and distance are measured from the last uncancelled release to this press. A press within
// both limits continues the series, so after a tap counted 1 it gives 2; otherwise the count
// starts again at 1. A negative m_LastTapTime means there is no earlier tap to continue.
int32_t TouchEventSource::NextTapCount(CGPoint point, double timestamp) const
{
    const bool close = std::hypot(point.x - m_LastTapPoint.x, point.y - m_LastTapPoint.y) <= kMultipleTapPoints;
    if (m_LastTapTime >= 0.0 && timestamp - m_LastTapTime <= kMultipleTapSeconds && close)
        return m_LastTapCount + 1;
    return 1;
}

void TouchEventSource::PointerDown(UIWindow& window, int64_t device, int64_t pointer, CGPoint point, double timestamp)
{
    // A second press without a release cancels the first touch, so its view gets an end for it and
    // Find does not meet two entries with the same ids.
    if (Find(device, pointer) != nullptr)
        PointerUp(device, pointer, point, timestamp, true);
    UIView* view = window.HitTest(point);
    // A press that hits no view is not recorded, so its later moves and release find nothing and
    // are dropped.
    if (view == nullptr)
        return;
    auto touch = std::make_shared<UITouch>();
    touch->SetView(view);
    touch->Begin(point, timestamp);
    touch->SetTapCount(NextTapCount(point, timestamp));
    // The touch must be listed before delivery, because Deliver picks the changed touch out of
    // m_Active.
    m_Active.push_back(ActivePointer{device, pointer, &window, touch});
    Deliver(*touch);
}

void TouchEventSource::PointerMoved(int64_t device, int64_t pointer, CGPoint point, double timestamp)
{
    ActivePointer* active = Find(device, pointer);
    if (active == nullptr)
        return;
    active->touch->Update(UITouchPhase::kMoved, point, timestamp);
    Deliver(*active->touch);
}

void TouchEventSource::PointerUp(int64_t device, int64_t pointer, CGPoint point, double timestamp, bool cancelled)
{
    ActivePointer* active = Find(device, pointer);
    if (active == nullptr)
        return;
    // This shared reference keeps the touch alive through the handler and the erase below, after
    // which its tap count is still read.
    UITouchRef touch = active->touch;
    touch->Update(cancelled ? UITouchPhase::kCancelled : UITouchPhase::kEnded, point, timestamp);
    Deliver(*touch);
    // Removal follows delivery, so the view still sees the ending touch in the full set. Matching
    // by touch rather than through active stays right if the handler changed the list.
    std::erase_if(m_Active, [&](const ActivePointer& entry) { return entry.touch == touch; });
    // A cancelled touch is no tap and leaves the multiple-tap series as it was.
    if (!cancelled)
    {
        m_LastTapPoint = point;
        m_LastTapTime = timestamp;
        m_LastTapCount = touch->GetTapCount();
    }
}

void TouchEventSource::CancelAll(double timestamp)
{
    while (!m_Active.empty())
    {
        const ActivePointer& last = m_Active.back();
        // Each call removes the entry it names, which ends the loop. PointerUp takes its arguments
        // by value, so nothing it uses refers to the erased entry.
        PointerUp(last.device, last.pointer, last.touch->GetWindowLocation(), timestamp, true);
    }
    // Without this, the next mouse release would still try to lift a mirrored pointer.
    m_MirroredDown = false;
}

void TouchEventSource::Deliver(UITouch& touch)
{
    UIView* view = touch.GetView();
    // The set is a copy that shares ownership of the touches, so a handler may start or cancel
    // touches without disturbing the sets it was given. The changed set holds just the one touch,
    // so two fingers moving together arrive as two calls.
    const UITouchSet all = AllTouches();
    UITouchSet changed;
    for (const UITouchRef& member : all)
        if (member.get() == &touch)
            changed.push_back(member);
    switch (touch.GetPhase())
    {
        case UITouchPhase::kBegan: view->TouchesBegan(changed, all); break;
        case UITouchPhase::kMoved:
        case UITouchPhase::kStationary: view->TouchesMoved(changed, all); break;
        case UITouchPhase::kEnded: view->TouchesEnded(changed, all); break;
        case UITouchPhase::kCancelled: view->TouchesCancelled(changed, all); break;
    }
}

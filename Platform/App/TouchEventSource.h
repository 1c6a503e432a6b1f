#pragma once
#include <cstdint>
#include <vector>

#include "Platform/App/UITouch.h"

class UIWindow;
union SDL_Event;

// Turns pointers of the window system into fingers on the views: each pointer (a touch-screen
// finger, the left mouse button, or with Ctrl held a second finger mirrored around the window's
// centre so two-finger gestures can be tried with a mouse) becomes one UITouch, delivered to the
// view it landed on through that view's touch handlers. Main thread only.
class TouchEventSource
{
public:
    // Pointers the mouse drives; touch-screen fingers use their own device and finger numbers.
    static constexpr int64_t kMouseDevice = -1;
    static constexpr int64_t kMousePointer = 0;
    static constexpr int64_t kMirroredPointer = 1;
    // Two taps closer than this in time and distance count as one multiple tap.
    static constexpr double kMultipleTapSeconds = 0.35;
    static constexpr float kMultipleTapPoints = 20.0f;

    // Handles the event when it is a mouse or finger event; answers whether it was one.
    bool HandleEvent(const SDL_Event& event);

    // Window-point level entry points (the SDL events and recorded input come through these).
    void PointerDown(UIWindow& window, int64_t device, int64_t pointer, CGPoint point, double timestamp);
    void PointerMoved(int64_t device, int64_t pointer, CGPoint point, double timestamp);
    void PointerUp(int64_t device, int64_t pointer, CGPoint point, double timestamp, bool cancelled);
    // Every pointer still down is cancelled (the window went away or lost focus).
    void CancelAll(double timestamp);

    // A turn of the mouse wheel over the window point: ticks positive to the right and away from
    // the user. Turns before the next TakeWheel add up; the point is the last one's.
    struct WheelTurn
    {
        CGPoint point;
        CGPoint ticks;
    };
    void WheelTurned(CGPoint point, CGPoint ticks);
    // The turns since the last call; false when the wheel did not move.
    bool TakeWheel(WheelTurn& turn);

    size_t GetActiveCount() const { return m_Active.size(); }

private:
    struct ActivePointer
    {
        int64_t device = 0;
        int64_t pointer = 0;
        UIWindow* window = nullptr;
        UITouchRef touch;
    };

    ActivePointer* Find(int64_t device, int64_t pointer);
    UITouchSet AllTouches() const;
    int32_t NextTapCount(CGPoint point, double timestamp) const;
    void Deliver(UITouch& touch);
    void HandleMouseButton(const SDL_Event& event, bool down);
    void HandleMouseMotion(const SDL_Event& event);
    void HandleFinger(const SDL_Event& event);
    void HandleWheel(const SDL_Event& event);

    std::vector<ActivePointer> m_Active;
    CGPoint m_LastTapPoint;
    double m_LastTapTime = -1.0;
    int32_t m_LastTapCount = 0;
    bool m_MirroredDown = false;
    WheelTurn m_Wheel;
    bool m_WheelTurned = false;
};

/*
 * Turns window-system touch events into a stable per-frame list and derives mouse input from it.
 * ProcessTouches matches each event to a live slot and accumulates its movement there. Once a
 * frame, ProcessTouchFrame ages the slots that got no event, copies the live ones to the snapshot,
 * advances the frame counter, frees finished slots and emulates the mouse from the snapshot. A
 * slot's frameStamp compared with the counter tells whether it was already updated in the current
 * frame. All of this state sits in one static TouchState without a lock; only the counter is
 * atomic.
 */
#include "Runtime/Player/Input/TouchInput.h"

#include <algorithm>
#include <array>
#include <atomic>
#include <cfloat>
#include <vector>

#include "Platform/App/UIApplication.h"
#include "Platform/App/UIView.h"
#include "Runtime/Core/Logging/LogAssert.h"
#include "Runtime/Graphics/ScreenManager.h"
#include "Runtime/Objects/Input/GUIEventManager.h"
#include "Runtime/Objects/Input/InputManager.h"
#include "Runtime/Objects/Shell/ShellCallbacks.h"

namespace
{
// A live slot: the script-facing record plus what tracks the window-system touch behind it.
struct TouchSlot
{
    Touch touch;
    UITouchRef object; // null: the slot is free
    // Frame of the slot's last update; a value below the current frame means its per-frame sums
    // are out of date.
    uint32_t frameStamp = 0;
    float lastEventTime = 0.0f;
    // An end phase held back for the next frame. 0 equals kTouchPhaseBegan, which is not a
    // finished phase, so it doubles as "nothing pending".
    int32_t pendingEndPhase = 0;
};

struct TouchState
{
    std::array<TouchSlot, kMaxTouches> live;
    // One past the highest slot in use, not the number of touches: free slots can lie below it.
    uint32_t liveCount = 0;
    std::array<TouchSlot, kMaxTouches> snapshot;
    uint32_t snapshotCount = 0;
    // Read by the accelerometer's thread to tell which frame a sample belongs to.
    std::atomic<uint32_t> frame{1};
    // These lists and mainView hold plain pointers and own nothing, so ForgetViewTouchProcessing
    // has to be called before a view goes away.
    std::vector<UIView*> ignoredViews;
    std::vector<UIView*> mainCoordinateViews;
    UIView* mainView = nullptr;
    uint32_t previousActiveCount = 0;
    Vector2f lastMousePosition;
    bool previousHeld[2] = {false, false};
};

TouchState& State()
{
    static TouchState state;
    return state;
}

constexpr int32_t kFirstMouseKey = 323; // "mouse 0"; "mouse 1" and "mouse 2" follow
constexpr int32_t kEmulatedButtons = 3;

bool IsFinished(int32_t phase)
{
    return phase == kTouchPhaseEnded || phase == kTouchPhaseCancelled;
}

bool Contains(const std::vector<UIView*>& views, const UIView* view)
{
    return std::find(views.begin(), views.end(), view) != views.end();
}

// Clears what is gathered per frame. Finger id, position, type and lastEventTime are left alone;
// the time is needed for the next deltaTime.
void ResetSlot(TouchSlot& slot, int32_t phase)
{
    Touch& touch = slot.touch;
    touch.deltaPosition = Vector2f();
    touch.deltaTime = 0.0f;
    touch.tapCount = 0;
    touch.phase = phase;
    touch.pressure = 1.0f;
    touch.maximumPossiblePressure = 1.0f;
    touch.altitudeAngle = 0.0f;
    touch.azimuthAngle = 0.0f;
    slot.pendingEndPhase = 0;
}

// The slot tracking the touch in this frame: a slot that finished in this frame is not reused, so
// a later event of the same touch object takes a new slot.
TouchSlot* FindSlot(TouchState& state, const UITouch* object)
{
    for (uint32_t i = 0; i < state.liveCount; ++i)
    {
        TouchSlot& slot = state.live[i];
        if (slot.object.get() == object && !IsFinished(slot.pendingEndPhase) &&
            (slot.frameStamp < state.frame || !IsFinished(slot.touch.phase)))
            return &slot;
    }
    return nullptr;
}

TouchSlot* TakeFreeSlot(TouchState& state, const UITouchRef& object)
{
    // The lowest free slot wins. With slots 0 and 2 taken, a new touch gets slot 1 and liveCount
    // stays 3; with 0 to 2 taken, it gets slot 3 and liveCount becomes 4.
    for (uint32_t i = 0; i < kMaxTouches; ++i)
    {
        TouchSlot& slot = state.live[i];
        if (slot.object)
            continue;
        slot.object = object;
        state.liveCount = std::max(state.liveCount, i + 1);
        return &slot;
    }
    return nullptr;
}

void UpdatePhase(TouchState& state, TouchSlot& slot, const UITouch& object)
{
    const auto phase = static_cast<int32_t>(object.GetPhase());
    if (phase == kTouchPhaseBegan)
    {
        // Starting the clock at the event's own time makes the deltaTime of a new touch come out
        // as 0 in UpdateSlot.
        slot.lastEventTime = static_cast<float>(object.GetTimestamp());
        ResetSlot(slot, phase);
    }
    else if (slot.frameStamp < state.frame)
        ResetSlot(slot, phase);
    else if (IsFinished(phase))
    {
        // Scripts see Began in the frame the touch began; the end follows in the next frame.
        if (slot.touch.phase == kTouchPhaseBegan)
            slot.pendingEndPhase = phase;
        else
            slot.touch.phase = phase;
    }
    else if (phase == kTouchPhaseMoved && slot.touch.phase == kTouchPhaseStationary)
        slot.touch.phase = kTouchPhaseMoved;
}

void UpdateSlot(TouchState& state, TouchSlot& slot, const UITouch& object)
{
    // Has to run before the sums below and before frameStamp is set: it compares the old stamp
    // with the frame to decide whether to clear them.
    UpdatePhase(state, slot, object);
    // Views registered for main-view coordinates are measured in the main view; without a main
    // view the touch falls back to its own view.
    UIView* view = Contains(state.mainCoordinateViews, object.GetView()) && state.mainView != nullptr ? state.mainView : object.GetView();
    Touch& touch = slot.touch;
    touch.type = static_cast<int32_t>(object.GetType());
    const CGPoint location = object.LocationInView(view);
    const CGPoint previous = object.PreviousLocationInView(view);
    touch.position = ConvertTouchPoint(location, view);
    touch.rawPosition = Vector2f(location.x, location.y);
    const Vector2f previousPosition = ConvertTouchPoint(previous, view);
    // Each event adds its own step, so moves from 10 to 14 and from 14 to 17 within one frame give
    // a delta of 7.
    touch.deltaPosition.x += touch.position.x - previousPosition.x;
    touch.deltaPosition.y += touch.position.y - previousPosition.y;
    touch.radius = object.GetMajorRadius();
    touch.radiusVariance = object.GetMajorRadiusTolerance();
    touch.tapCount = object.GetTapCount();
    const auto timestamp = static_cast<float>(object.GetTimestamp());
    touch.deltaTime += std::max(0.0f, timestamp - slot.lastEventTime);
    slot.lastEventTime = timestamp;
    slot.frameStamp = state.frame;
    // Other touch types keep the 1.0 that ResetSlot put in both pressure fields.
    if (touch.type == kTouchTypeStylus)
    {
        touch.pressure = object.GetForce();
        touch.maximumPossiblePressure = object.GetMaximumPossibleForce();
    }
    touch.deltaTime = std::max(0.0f, touch.deltaTime);
    slot.lastEventTime = std::max(0.0f, slot.lastEventTime);
}

// A tracked touch that the window system no longer lists has gone without an end event.
void SweepStaleTouches(TouchState& state, const UITouchSet& allTouches)
{
    for (uint32_t i = 0; i < state.liveCount; ++i)
    {
        TouchSlot& slot = state.live[i];
        // A touch with a pending end is expected to be missing from the window system's list, so
        // it is left to deliver that end normally.
        if (!slot.object || IsFinished(slot.touch.phase) || IsFinished(slot.pendingEndPhase) || ContainsTouch(allTouches, slot.object.get()))
            continue;
        // The slot stays occupied, so the next snapshot reports the cancellation before
        // FreeFinishedTouches releases it.
        slot.touch.phase = kTouchPhaseCancelled;
        ErrorString("Stale touch detected!");
    }
}

void AdvanceUntouchedSlots(TouchState& state, uint32_t frame)
{
    // Delivers held-back ends. A tap that begins and ends in frame 7 keeps stamp 7 and is shown as
    // Began; in frame 8 the stamp is older, so the phase becomes Ended and that snapshot shows it.
    for (uint32_t i = 0; i < state.liveCount; ++i)
    {
        TouchSlot& slot = state.live[i];
        if (slot.object && slot.frameStamp < frame && !IsFinished(slot.touch.phase) && IsFinished(slot.pendingEndPhase))
        {
            slot.touch.phase = slot.pendingEndPhase;
            slot.pendingEndPhase = 0;
            slot.touch.deltaPosition = Vector2f();
            slot.frameStamp = frame;
        }
    }
    // Touches still down without an event in this frame become stationary. Those handled by the
    // first loop are already finished and stamped, so they are passed over.
    for (uint32_t i = 0; i < state.liveCount; ++i)
    {
        TouchSlot& slot = state.live[i];
        if (slot.object && slot.frameStamp < frame && !IsFinished(slot.touch.phase))
        {
            // deltaTime stays: a finger that did not move keeps the time of its last event.
            slot.touch.phase = kTouchPhaseStationary;
            slot.touch.deltaPosition = Vector2f();
            slot.frameStamp = frame;
        }
    }
}

void TakeSnapshot(TouchState& state)
{
    uint32_t count = 0;
    // Gaps are closed while copying: live slots 0 and 2 become entries 0 and 1 but keep finger ids
    // 0 and 2, so an index is not a finger id.
    for (uint32_t i = 0; i < state.liveCount; ++i)
        if (state.live[i].object)
            state.snapshot[count++] = state.live[i];
    // Entries left over from a longer previous snapshot release their touch objects here instead
    // of holding them until overwritten.
    for (uint32_t i = count; i < state.snapshotCount; ++i)
        state.snapshot[i].object.reset();
    state.snapshotCount = count;
}

void FreeFinishedTouches(TouchState& state)
{
    // Must follow TakeSnapshot, or scripts would never receive the Ended or Cancelled phase.
    for (uint32_t i = 0; i < state.liveCount; ++i)
        if (IsFinished(state.live[i].touch.phase))
            state.live[i].object.reset();
    // Only free slots at the end are trimmed. A free slot below a busy one stays as a gap, because
    // moving a touch would change its finger id.
    while (state.liveCount > 0 && !state.live[state.liveCount - 1].object)
        --state.liveCount;
}

float ScreenHeight()
{
    const ScreenManager* screen = ScreenManager::Get();
    return screen != nullptr ? static_cast<float>(screen->GetHeight()) : 0.0f;
}

NativeEvent FillEmulatedMouseEvent(int32_t displayIndex, int32_t type, int32_t button)
{
    // Dereferenced without a check: EmulateMouseWithTouches has already returned if there is no
    // input manager.
    const InputManager& input = *InputManager::Get();
    NativeEvent event;
    event.displayIndex = displayIndex;
    event.type = type;
    event.button = button;
    const Vector2f& position = input.GetMousePosition();
    // The GUI's origin is the top-left corner.
    event.mousePosition = Vector2f(position.x, ScreenHeight() - position.y);
    event.delta = input.GetMouseDelta();
    event.pressure = 1.0f;
    const TouchState& state = State();
    const uint32_t active = std::min(GetActiveTouchCount(), state.snapshotCount);
    event.clickCount = 1;
    for (uint32_t i = 0; i < active; ++i)
        event.clickCount = std::max(event.clickCount, state.snapshot[i].touch.tapCount);
    return event;
}

void SendEmulatedMouseButton(int32_t displayIndex, int32_t button, bool down)
{
    GUIEventManager& events = GUIEventManager::Get();
    // The event at the real pointer position is queued first, so the control under the finger gets
    // its mouse-up before the pointer is moved away.
    events.QueueEvent(FillEmulatedMouseEvent(displayIndex, down ? kNativeEventMouseDown : kNativeEventMouseUp, button));
    if (down)
        return;
    // Moves the pointer off every control, so none stays under the lifted finger.
    NativeEvent away;
    away.displayIndex = displayIndex;
    away.type = kNativeEventMouseUp;
    away.mousePosition = Vector2f(FLT_MAX, FLT_MAX);
    events.QueueEvent(away);
}

// Lines the GUI scrolls for a tick of the wheel; its delta points down, the wheel's ticks away from
// the user.
constexpr float kLinesPerWheelTick = 3.0f;

// The wheel's turns of the frame become the input's scroll delta and one scroll-wheel event at the
// pointer, which the GUI's scroll views take.
void DispatchWheel(int32_t displayIndex)
{
    InputManager& input = *InputManager::Get();
    UIApplication* application = UIApplication::SharedApplication();
    TouchEventSource::WheelTurn turn;
    // With no turn to take, the scroll delta keeps the zero that EmulateMouseWithTouches has just
    // set.
    if (application == nullptr || !application->GetTouchEventSource().TakeWheel(turn))
        return;
    input.SetScrollDelta(Vector2f(turn.ticks.x, turn.ticks.y));
    // The conversion gives a bottom-left origin, which is why y is flipped again for the GUI event
    // below.
    const Vector2f pixels = ConvertTouchPoint(turn.point, State().mainView);
    NativeEvent event;
    event.displayIndex = displayIndex;
    event.type = kNativeEventScrollWheel;
    event.mousePosition = Vector2f(pixels.x, ScreenHeight() - pixels.y);
    // Two ticks of +1 on y give a GUI delta of -6.
    event.delta = Vector2f(kLinesPerWheelTick * turn.ticks.x, -kLinesPerWheelTick * turn.ticks.y);
    GUIEventManager::Get().QueueEvent(event);
}

void DispatchEmulatedMouseEvents(int32_t displayIndex, const bool held[kEmulatedButtons])
{
    TouchState& state = State();
    const InputManager& input = *InputManager::Get();
    const Vector2f& delta = input.GetMouseDelta();
    // Compares squared lengths, so movement up to 0.001 pixels counts as standing still.
    if (delta.x * delta.x + delta.y * delta.y > 1e-6f)
    {
        GUIEventManager& events = GUIEventManager::Get();
        events.QueueEvent(FillEmulatedMouseEvent(displayIndex, kNativeEventMouseMove, 0));
        for (int32_t button = 0; button < 2; ++button)
            if (held[button] && state.previousHeld[button])
                events.QueueEvent(FillEmulatedMouseEvent(displayIndex, kNativeEventMouseDrag, button));
    }
    for (int32_t button = 0; button < 2; ++button)
    {
        // GUI button events are sent on changes only, and previousHeld is updated after each one
        // so the next frame compares with what was sent. The third emulated button gets no GUI
        // events.
        if (held[button] == state.previousHeld[button])
            continue;
        SendEmulatedMouseButton(displayIndex, button, held[button]);
        state.previousHeld[button] = held[button];
    }
}
}

void ResetTouches()
{
    // The previous button state and active count are kept on purpose of continuity: the next
    // emulation pass sees no touches and still sends the releases.
    TouchState& state = State();
    state.liveCount = 0;
    state.snapshotCount = 0;
    for (uint32_t i = 0; i < kMaxTouches; ++i)
    {
        TouchSlot& slot = state.live[i];
        // The finger id is assigned only here and equals the slot index for good, so this has to
        // run before the first touch is processed.
        slot.touch.fingerId = static_cast<int32_t>(i);
        slot.object.reset();
        slot.frameStamp = 0;
        slot.touch.phase = kTouchPhaseCancelled;
        slot.pendingEndPhase = 0;
        state.snapshot[i].object.reset();
    }
}

void InitTouchInput()
{
    // Starting at 1 keeps the counter above the stamp 0 of a reset slot, so a fresh slot counts as
    // not yet updated.
    State().frame = 1;
    ResetTouches();
}

void ShutdownTouchInput()
{
    ResetTouches();
}

void ProcessTouches(const UITouchSet& touches, const UITouchSet& allTouches)
{
    TouchState& state = State();
    for (const UITouchRef& object : touches)
    {
        if (!object || Contains(state.ignoredViews, object->GetView()))
            continue;
        // Events for an already tracked touch continue in its slot; otherwise a slot is taken,
        // whatever phase the event reports.
        TouchSlot* slot = FindSlot(state, object.get());
        if (slot == nullptr)
            slot = TakeFreeSlot(state, object);
        if (slot == nullptr)
        {
            ErrorString("Out of free touches!");
            // Only this touch is lost when all 128 slots are taken; the rest of the set is still
            // processed.
            continue;
        }
        UpdateSlot(state, *slot, *object);
    }
    // Runs after the updates, so a touch that ended in this batch is already marked and is not
    // reported as stale.
    SweepStaleTouches(state, allTouches);
}

void ProcessTouchFrame()
{
    TouchState& state = State();
    // The order is fixed: ageing needs the old frame number, the snapshot must be taken before
    // finished slots are freed, and the emulation reads the finished snapshot.
    AdvanceUntouchedSlots(state, state.frame.load());
    TakeSnapshot(state);
    ++state.frame;
    FreeFinishedTouches(state);
    EmulateMouseWithTouches(0);
    ShellUpdateGameControllers();
}

uint32_t GetTouchFrameCounter()
{
    // Relaxed order is enough because the reader needs only the number; no other data is published
    // through it.
    return State().frame.load(std::memory_order_relaxed);
}

uint32_t GetTouchCount()
{
    return State().snapshotCount;
}

bool GetTouch(uint32_t index, Touch& out)
{
    const TouchState& state = State();
    if (index >= state.snapshotCount)
        return false;
    out = state.snapshot[index].touch;
    return true;
}

uint32_t GetActiveTouchCount()
{
    const TouchState& state = State();
    uint32_t count = 0;
    for (uint32_t i = 0; i < state.snapshotCount; ++i)
    {
        const TouchSlot& entry = state.snapshot[i];
        // A tap whose end is pending still shows Began and counts as down, so even a very short
        // tap holds the emulated button for one frame.
        if (entry.object && !IsFinished(entry.touch.phase) && entry.touch.type != kTouchTypeIndirect)
            ++count;
    }
    return count;
}

void SetTouchMainView(UIView* view)
{
    State().mainView = view;
}

void SetViewTouchProcessing(UIView* view, int32_t mode)
{
    // Removing the view first keeps it in at most one list. It also drops the view as main view,
    // so for the same view SetTouchMainView has to be called after this.
    ForgetViewTouchProcessing(view);
    TouchState& state = State();
    // For kViewTouchInOwnCoordinates, or an unknown mode, the view goes in neither list and its
    // touches are measured in the view itself.
    if (mode == kViewTouchIgnored)
        state.ignoredViews.push_back(view);
    else if (mode == kViewTouchInMainViewCoordinates)
        state.mainCoordinateViews.push_back(view);
}

void ForgetViewTouchProcessing(UIView* view)
{
    TouchState& state = State();
    std::erase(state.ignoredViews, view);
    std::erase(state.mainCoordinateViews, view);
    if (state.mainView == view)
        state.mainView = nullptr;
}

Vector2f ConvertTouchPoint(CGPoint point, const UIView* view)
{
    const ScreenManager* screen = ScreenManager::Get();
    const CGSize bounds = view != nullptr ? view->GetBounds().size : CGSize{};
    // Without a screen or with an empty view there is nothing to scale by, so the point comes back
    // unscaled and with y not flipped; this also avoids dividing by zero.
    if (screen == nullptr || bounds.width <= 0.0f || bounds.height <= 0.0f)
        return Vector2f(point.x, point.y);
    // For a 400 x 800 view on an 800 x 1600 screen, the point (100, 200) becomes (200, 1200).
    return Vector2f(static_cast<float>(screen->GetWidth()) * (point.x / bounds.width),
                    static_cast<float>(screen->GetHeight()) * (1.0f - point.y / bounds.height));
}

bool IsTouchPressureSupported()
{
    // No force-sensing screen or stylus-capable device is known to the desktop window system.
    return false;
}

bool IsMultiTouchEnabled()
{
    const UIView* view = State().mainView;
    return view != nullptr && view->IsMultipleTouchEnabled();
}

void EmulateMouseWithTouches(int32_t displayIndex)
{
    InputManager* input = InputManager::Get();
    if (input == nullptr)
        return;
    TouchState& state = State();
    const uint32_t active = GetActiveTouchCount();
    bool held[kEmulatedButtons];
    for (int32_t i = 0; i < kEmulatedButtons; ++i)
    {
        // The number of fingers picks the buttons: two active touches hold buttons 0 and 1. This
        // is filled in even when simulation is off, because the GUI events at the end use it
        // regardless.
        held[i] = static_cast<uint32_t>(i) < active;
        if (!input->GetSimulateMouseWithTouches())
            continue;
        if (held[i])
            input->SetKeyState(kFirstMouseKey + i, true);
        else if (static_cast<uint32_t>(i) < state.previousActiveCount)
            input->SetKeyState(kFirstMouseKey + i, false);
    }
    // Updated after the loop, which still needs the previous frame's count.
    state.previousActiveCount = active;

    Vector2f sum;
    uint32_t direct = 0;
    for (uint32_t i = 0; i < state.snapshotCount; ++i)
    {
        const Touch& touch = state.snapshot[i].touch;
        // Finished touches are not skipped, so on the frame of the lift the pointer is still
        // placed where the finger left the screen.
        if (touch.type == kTouchTypeIndirect)
            continue;
        sum.x += touch.position.x;
        sum.y += touch.position.y;
        ++direct;
    }
    if (direct > 0)
    {
        // The pointer sits at the average of the touches: (100, 200) and (300, 400) give (200,
        // 300).
        const Vector2f mean(sum.x / direct, sum.y / direct);
        input->SetMousePosition(mean);
        input->SetMouseDelta(Vector2f(mean.x - state.lastMousePosition.x, mean.y - state.lastMousePosition.y));
        state.lastMousePosition = mean;
    }
    // Cleared each frame before the wheel is read, so a turn does not carry over into later
    // frames.
    input->SetScrollDelta(Vector2f());
    DispatchWheel(displayIndex);
    // Comes last because the events take their position and delta from the input manager values
    // set above.
    DispatchEmulatedMouseEvents(displayIndex, held);
}

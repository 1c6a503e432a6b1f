/*
 * Turns the frame's raw input into one packed list of touch records and answers questions about
 * it. ReadInput empties the list by zeroing the count, then fills it through AddTouch, either from
 * the device's fingers or from the left mouse button, depending on the platform code. The searches
 * walk only the first touchCount records, so their answers belong to this frame once ReadInput has
 * run; whatever lies past the count is left over from earlier frames.
 */
#include "Game/Sprites/TouchInput.h"

#include "Platform/Vaxo/VaxoClassBuilder.h"
#include "Platform/Vaxo/VaxoObjectOps.h"
#include "ScriptingAPI/Application.h"
#include "ScriptingAPI/Input.h"
#include "ScriptingAPI/Time.h"

namespace Game
{
namespace
{
using QuorlEngine::Vector2;

// The engine's codes of the platforms whose input is fingers.
constexpr int32_t kTouchPlatformA = 8;
constexpr int32_t kTouchPlatformB = 11;
constexpr float kStillSquaredLength = 9.9999994e-11f;

// Runs as the class constructor. The array is allocated here and its records are then overwritten
// in place, so reading input allocates no further list.
void MakeTouchList()
{
    TouchInput::touchScale = 1.0f;
    TouchInput::touches = Vaxo::NewArrayOf<TouchRecord>(TouchInput::kMaxTouches);
}

bool ReadsFingers()
{
    const int32_t platform = TouchInput::platformOverride >= 0 ? TouchInput::platformOverride : QuorlEngine::Application::get_platform();
    return platform == kTouchPlatformA || platform == kTouchPlatformB;
}

void ReadFingers()
{
    const int32_t count = QuorlEngine::Input::get_touchCount();
    for (int32_t i = 0; i < count; ++i)
    {
        const QuorlEngine::Touch touch = QuorlEngine::Input::GetTouch(i);
        Vector2 delta = touch.get_deltaPosition();
        // Movement is normalised to this frame's duration.
        if (touch.get_deltaTime() != 0.0f)
        {
            // A touch that moved 6 pixels over 0.03 s, read in a frame of 0.015 s, gets the factor
            // 0.5 and a movement of 3.
            const float factor = QuorlEngine::Time::get_deltaTime() / touch.get_deltaTime();
            delta = {delta.x * factor, delta.y * factor};
        }
        const Vector2 at = touch.get_position();
        TouchInput::AddTouch(touch.get_fingerId(), touch.get_phase(), at.x, at.y, delta.x, delta.y);
    }
}

// Adds at most one record a frame. The press is tested before the release, so a click that begins
// and ends within one frame is recorded as began alone.
void ReadMouse()
{
    const QuorlEngine::Vector3 mouse = QuorlEngine::Input::get_mousePosition();
    const Vector2 m = {mouse.x, mouse.y};
    const Vector2 d = {m.x - TouchInput::lastMousePosition.x, m.y - TouchInput::lastMousePosition.y};
    if (QuorlEngine::Input::GetMouseButtonDown(0))
        TouchInput::AddTouch(0, 0, m.x, m.y, 0.0f, 0.0f);
    else if (QuorlEngine::Input::GetMouseButtonUp(0))
        TouchInput::AddTouch(0, 3, m.x, m.y, d.x, d.y);
    else if (QuorlEngine::Input::GetMouseButton(0))
        TouchInput::AddTouch(0, d.x * d.x + d.y * d.y >= kStillSquaredLength ? 1 : 2, m.x, m.y, d.x, d.y);
    // Stored even while no button is down, so the next movement spans one frame and not the time
    // since the last press.
    TouchInput::lastMousePosition = m;
}

float SquaredDistance(Vector2 p, float x, float y) { return (p.x - x) * (p.x - x) + (p.y - y) * (p.y - y); }
}

TouchRecord& TouchInput::At(int32_t index) { return Vaxo::ArrayAt<TouchRecord>(Vaxo::Static<&TouchInput::touches>(), index); }

void TouchInput::ReadInput()
{
    Vaxo::Static<&TouchInput::touches>();
    touchCount = 0;
    if (ReadsFingers())
        ReadFingers();
    else
        ReadMouse();
}

void TouchInput::AddTouch(int32_t fingerId, int32_t phase, float x, float y, float dx, float dy)
{
    const int32_t slot = NextFreeSlot();
    if (slot < 0)
        return;
    // The slot equals the count before the increment, which keeps the records packed from 0. The
    // whole record is replaced, so a consumed mark from an earlier frame does not survive.
    At(slot) = TouchRecord {fingerId, Vector2 {x, y}, Vector2 {dx, dy}, phase, false};
    ++touchCount;
}

int32_t TouchInput::NextFreeSlot() { return touchCount < kMaxTouches ? touchCount : -1; }

int32_t TouchInput::FindTouchWithPhase(int32_t phase)
{
    for (int32_t i = 0; i < touchCount; ++i)
        if (At(i).phase == phase)
            return i;
    return -1;
}

int32_t TouchInput::FindTouchByFinger(int32_t fingerId)
{
    for (int32_t i = 0; i < touchCount; ++i)
        if (At(i).fingerId == fingerId)
            return i;
    return -1;
}

bool TouchInput::AnyTouchInRect(int32_t phase, float x, float y, float w, float h)
{
    for (int32_t i = 0; i < touchCount; ++i)
    {
        const Vector2 p = At(i).position;
        if (At(i).phase == phase && x < p.x && p.x < x + w && y < p.y && p.y < y + h)
            return true;
    }
    return false;
}

// Compares squares, so no root is needed: with r = 5, a touch 3 across and 4 up from the centre
// gives 25 < 25 and is outside.
bool TouchInput::AnyTouchInCircle(int32_t phase, float cx, float cy, float r)
{
    for (int32_t i = 0; i < touchCount; ++i)
        if (At(i).phase == phase && SquaredDistance(At(i).position, cx, cy) < r * r)
            return true;
    return false;
}

// The index is not compared with touchCount: pass one that a search returned this frame, and not
// its -1.
bool TouchInput::IsTouchNear(int32_t index, float x, float y, float r) { return SquaredDistance(At(index).position, x, y) < r * r; }

bool TouchInput::IsTouchInCenteredRect(int32_t index, float cx, float cy, float w, float h)
{
    const Vector2 p = At(index).position;
    return cx - w / 2.0f < p.x && p.x < cx + w / 2.0f && cy - h / 2.0f < p.y && p.y < cy + h / 2.0f;
}

void RegisterTouchInput(const char* image)
{
    Vaxo::ValueType<TouchRecord>(image, "Game", "TouchRecord")
        VAXO_FIELDS(TouchRecord, fingerId, position, delta, phase, consumed)
        .HoldsNoReferences();
    Vaxo::Class<TouchInput>(image, "Game", "TouchInput")
        VAXO_STATIC_FIELDS(TouchInput, touchScale, touches, touchCount, lastMousePosition)
        .ClassConstructor(&MakeTouchList)
        VAXO_METHODS(TouchInput, ReadInput, AddTouch, NextFreeSlot, FindTouchWithPhase, FindTouchByFinger)
        VAXO_METHODS(TouchInput, AnyTouchInRect, AnyTouchInCircle, IsTouchNear, IsTouchInCenteredRect);
}
}

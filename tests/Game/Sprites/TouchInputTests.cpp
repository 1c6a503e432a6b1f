#include <gtest/gtest.h>

#include "Game/Sprites/TouchInput.h"
#include "Runtime/Objects/Input/InputManager.h"
#include "Runtime/Objects/Input/KeyNames.h"
#include "TestSupport/GameScriptWorld.h"

namespace
{
using Game::TouchInput;

constexpr int32_t kDesktopPlatform = 13;

// Starts a frame's list the way ReadInput does, without reading a device.
void ClearTouches() { TouchInput::touchCount = 0; }

TEST(GameTouchInput, TwelveFingersRecordTheFirstTen)
{
    ClearTouches();
    for (int finger = 0; finger < 12; ++finger)
        TouchInput::AddTouch(finger, 0, 10.0f * finger, 5.0f, 0.0f, 0.0f);
    EXPECT_EQ(TouchInput::touchCount, 10);
    EXPECT_EQ(TouchInput::NextFreeSlot(), -1);
    EXPECT_EQ(TouchInput::FindTouchByFinger(9), 9);
    EXPECT_EQ(TouchInput::FindTouchByFinger(10), -1);
    EXPECT_FALSE(TouchInput::At(3).consumed);
}

TEST(GameTouchInput, FindsTheFirstRecordOfAFingerOrPhase)
{
    ClearTouches();
    TouchInput::AddTouch(4, 1, 0.0f, 0.0f, 0.0f, 0.0f);
    TouchInput::AddTouch(2, 3, 0.0f, 0.0f, 0.0f, 0.0f);
    TouchInput::AddTouch(4, 3, 0.0f, 0.0f, 0.0f, 0.0f);
    EXPECT_EQ(TouchInput::FindTouchByFinger(4), 0);
    EXPECT_EQ(TouchInput::FindTouchWithPhase(3), 1);
    EXPECT_EQ(TouchInput::FindTouchWithPhase(0), -1);
    EXPECT_EQ(TouchInput::NextFreeSlot(), 3);
}

struct AreaCase
{
    float x, y;
    bool inRect, inCircle;
};

// Against the rectangle (100, 200) 50 x 40 (its centre 125, 220) and the circle of radius 10 at (125, 220).
TEST(GameTouchInput, EdgesOfRectanglesAndCirclesAreOutside)
{
    const AreaCase cases[] = {
        {125.0f, 220.0f, true, true},   {100.0f, 220.0f, false, false}, {150.0f, 220.0f, false, false},
        {125.0f, 200.0f, false, false}, {125.0f, 240.0f, false, false}, {135.0f, 220.0f, true, false},
        {134.9f, 220.0f, true, true},   {100.1f, 200.1f, true, false},
    };
    for (const AreaCase& c : cases)
    {
        ClearTouches();
        TouchInput::AddTouch(0, 1, c.x, c.y, 0.0f, 0.0f);
        EXPECT_EQ(TouchInput::AnyTouchInRect(1, 100.0f, 200.0f, 50.0f, 40.0f), c.inRect) << c.x << "," << c.y;
        EXPECT_EQ(TouchInput::IsTouchInCenteredRect(0, 125.0f, 220.0f, 50.0f, 40.0f), c.inRect) << c.x << "," << c.y;
        EXPECT_EQ(TouchInput::AnyTouchInCircle(1, 125.0f, 220.0f, 10.0f), c.inCircle) << c.x << "," << c.y;
        EXPECT_EQ(TouchInput::IsTouchNear(0, 125.0f, 220.0f, 10.0f), c.inCircle) << c.x << "," << c.y;
        EXPECT_FALSE(TouchInput::AnyTouchInRect(0, 100.0f, 200.0f, 50.0f, 40.0f)) << "another phase";
    }
}

TEST(GameTouchInput, TheMouseButtonIsFingerZeroPressedHeldMovedAndReleased)
{
    TouchInput::platformOverride = kDesktopPlatform;
    InputManager& input = *InputManager::Get();
    input.SetMousePosition(Vector2f(30.0f, 40.0f));
    input.SetKeyState(kKeyCodeMouse0, true);
    TouchInput::ReadInput();
    ASSERT_EQ(TouchInput::touchCount, 1);
    EXPECT_EQ(TouchInput::At(0).phase, 0);
    EXPECT_EQ(TouchInput::At(0).delta.x, 0.0f);

    scriptworld::StepPlayerFrames(1, 1.0 / 60.0);
    TouchInput::ReadInput();
    ASSERT_EQ(TouchInput::touchCount, 1);
    EXPECT_EQ(TouchInput::At(0).phase, 2);

    scriptworld::StepPlayerFrames(1, 1.0 / 60.0);
    input.SetMousePosition(Vector2f(36.0f, 32.0f));
    TouchInput::ReadInput();
    ASSERT_EQ(TouchInput::touchCount, 1);
    EXPECT_EQ(TouchInput::At(0).phase, 1);
    EXPECT_FLOAT_EQ(TouchInput::At(0).delta.x, 6.0f);
    EXPECT_FLOAT_EQ(TouchInput::At(0).delta.y, -8.0f);

    scriptworld::StepPlayerFrames(1, 1.0 / 60.0);
    input.SetMousePosition(Vector2f(37.0f, 32.0f));
    input.SetKeyState(kKeyCodeMouse0, false);
    TouchInput::ReadInput();
    ASSERT_EQ(TouchInput::touchCount, 1);
    EXPECT_EQ(TouchInput::At(0).phase, 3);
    EXPECT_FLOAT_EQ(TouchInput::At(0).delta.x, 1.0f);
    EXPECT_FLOAT_EQ(TouchInput::At(0).position.x, 37.0f);

    scriptworld::StepPlayerFrames(1, 1.0 / 60.0);
    TouchInput::ReadInput();
    EXPECT_EQ(TouchInput::touchCount, 0);
    TouchInput::platformOverride = -1;
}
}

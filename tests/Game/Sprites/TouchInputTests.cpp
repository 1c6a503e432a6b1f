/*
 * Tests the static touch list of TouchInput, filled by hand through AddTouch, from the mouse, or
 * from UITouch objects handed to the shell. ReadInput rebuilds the list from the source that
 * platformOverride selects, and player frames are stepped between reads so that phases and
 * movement advance. List and override outlive a test, so the tests start by clearing the one or
 * end by restoring the other.
 */
#include <gtest/gtest.h>

#include "Game/Sprites/TouchInput.h"
#include "Platform/App/UIView.h"
#include "Runtime/Player/Shell/ShellEntryPoints.h"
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
    // Fingers are recorded in order of arrival, so finger 9 sits in slot 9, while fingers 10 and
    // 11 found no slot and left the earlier records untouched.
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
    // Finger 4 holds slots 0 and 2, and phase 3 holds slots 1 and 2; both searches must return the
    // lower slot. A phase that no record has gives -1.
    EXPECT_EQ(TouchInput::FindTouchByFinger(4), 0);
    EXPECT_EQ(TouchInput::FindTouchWithPhase(3), 1);
    EXPECT_EQ(TouchInput::FindTouchWithPhase(0), -1);
    EXPECT_EQ(TouchInput::NextFreeSlot(), 3);
}

// One touch position with the answer expected from both rectangle queries and the one expected
// from both circle queries.
struct AreaCase
{
    float x, y;
    bool inRect, inCircle;
};

// Against the rectangle (100, 200) 50 x 40 (its centre 125, 220) and the circle of radius 10 at (125, 220).
TEST(GameTouchInput, EdgesOfRectanglesAndCirclesAreOutside)
{
    // (135, 220) lies exactly 10 from the centre, so it is outside the circle but well inside the
    // rectangle. (100.1, 200.1) is just inside the rectangle's corner, yet about 31.9 from the
    // centre.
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
        // This query takes the centre where AnyTouchInRect takes the corner: 100 + 50 / 2 = 125
        // and 200 + 40 / 2 = 220 describe the same rectangle. Its first argument picks the touch,
        // not a phase.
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
    // The press reports no movement, even though the pointer was placed at (30, 40) just before.
    EXPECT_EQ(TouchInput::At(0).delta.x, 0.0f);

    // Stepping a frame ends the one in which the button went down, so the next read sees it held
    // and still, which is phase 2.
    scriptworld::StepPlayerFrames(1, 1.0 / 60.0);
    TouchInput::ReadInput();
    ASSERT_EQ(TouchInput::touchCount, 1);
    EXPECT_EQ(TouchInput::At(0).phase, 2);

    scriptworld::StepPlayerFrames(1, 1.0 / 60.0);
    input.SetMousePosition(Vector2f(36.0f, 32.0f));
    TouchInput::ReadInput();
    ASSERT_EQ(TouchInput::touchCount, 1);
    EXPECT_EQ(TouchInput::At(0).phase, 1);
    // From (30, 40) to (36, 32) is 6 across and -8 in y.
    EXPECT_FLOAT_EQ(TouchInput::At(0).delta.x, 6.0f);
    EXPECT_FLOAT_EQ(TouchInput::At(0).delta.y, -8.0f);

    scriptworld::StepPlayerFrames(1, 1.0 / 60.0);
    // Movement and release fall in the same frame: phase 3 wins over phase 1, but the delta of 37
    // - 36 = 1 is still reported.
    input.SetMousePosition(Vector2f(37.0f, 32.0f));
    input.SetKeyState(kKeyCodeMouse0, false);
    TouchInput::ReadInput();
    ASSERT_EQ(TouchInput::touchCount, 1);
    EXPECT_EQ(TouchInput::At(0).phase, 3);
    EXPECT_FLOAT_EQ(TouchInput::At(0).delta.x, 1.0f);
    EXPECT_FLOAT_EQ(TouchInput::At(0).position.x, 37.0f);

    // The release lasts one frame, after which the list is empty.
    scriptworld::StepPlayerFrames(1, 1.0 / 60.0);
    TouchInput::ReadInput();
    EXPECT_EQ(TouchInput::touchCount, 0);
    // The override is static, so it is put back for the tests that follow.
    TouchInput::platformOverride = -1;
}

// Half the 1024 x 768 test screen in points: a point is two pixels, and y runs down.
constexpr float kViewWidth = 512.0f, kViewHeight = 384.0f;
constexpr double kFrame = 1.0 / 60.0;

// A frame that starts with this frame's snapshot of the device's touches, as the player's frames do.
void NextTouchFrame()
{
    ShellBeginFrame();
    scriptworld::StepPlayerFrames(1, kFrame);
}

// Ends the touches of a device scenario, so the next one starts from no fingers.
void LiftFingers(const UITouchRef& a, const UITouchRef& b)
{
    a->Update(UITouchPhase::kEnded, a->GetWindowLocation(), 1.0);
    b->Update(UITouchPhase::kEnded, b->GetWindowLocation(), 1.0);
    ShellTouchesEnded({a, b}, {});
    // The first frame carries the ended touches and the second follows it, so that the next read
    // finds no fingers.
    NextTouchFrame();
    NextTouchFrame();
}

TEST(GameTouchInput, TheTouchPlatformsCopyTheDevicesFingersWithMovementPerFrame)
{
    UIView view {CGRect {{0, 0}, {kViewWidth, kViewHeight}}};
    ShellSetMainTouchView(&view);
    // Both platform numbers must give the same results, so the whole scenario runs once for each,
    // with new touches.
    for (const int32_t platform : {8, 11})
    {
        SCOPED_TRACE(platform);
        TouchInput::platformOverride = platform;
        auto moving = std::make_shared<UITouch>();
        auto still = std::make_shared<UITouch>();
        for (const auto& finger : {moving, still})
            finger->SetView(&view);
        moving->Begin(CGPoint {100, 84}, 0.0);
        still->Begin(CGPoint {300, 184}, 0.0);
        ShellTouchesBegan({moving, still}, {moving, still});
        NextTouchFrame();
        TouchInput::ReadInput();
        ASSERT_EQ(TouchInput::touchCount, 2);
        EXPECT_EQ(TouchInput::At(0).phase, 0);
        // Points become pixels with y turned upwards: x = 100 * 2 = 200, y = 768 - 84 * 2 = 600.
        EXPECT_FLOAT_EQ(TouchInput::At(0).position.x, 200.0f);
        EXPECT_FLOAT_EQ(TouchInput::At(0).position.y, 600.0f);
        // The ids are compared with each other instead of with fixed numbers; the test relies on
        // nothing but their being consecutive.
        EXPECT_EQ(TouchInput::At(1).fingerId, TouchInput::At(0).fingerId + 1);
        EXPECT_FLOAT_EQ(TouchInput::At(1).position.x, 600.0f);
        EXPECT_FALSE(TouchInput::At(0).consumed);

        // 20 pixels over two frames' time read as 10 in this one frame.
        moving->Update(UITouchPhase::kMoved, CGPoint {110, 84}, 2.0 * kFrame);
        ShellTouchesMoved({moving}, {moving, still});
        NextTouchFrame();
        TouchInput::ReadInput();
        ASSERT_EQ(TouchInput::touchCount, 2);
        EXPECT_EQ(TouchInput::At(0).phase, 1);
        EXPECT_NEAR(TouchInput::At(0).delta.x, 10.0f, 1e-3f);
        EXPECT_EQ(TouchInput::At(0).delta.y, 0.0f);
        // The second finger is in the full set but not among the moved ones, so it reads as phase
        // 2 with no movement.
        EXPECT_EQ(TouchInput::At(1).phase, 2);
        EXPECT_EQ(TouchInput::At(1).delta.x, 0.0f);

        LiftFingers(moving, still);
        TouchInput::ReadInput();
        EXPECT_EQ(TouchInput::touchCount, 0);
    }
    TouchInput::platformOverride = -1;
    // The view is a local of this test, so the shell's pointer to it is cleared before it goes out
    // of scope.
    ShellSetMainTouchView(nullptr);
}
}

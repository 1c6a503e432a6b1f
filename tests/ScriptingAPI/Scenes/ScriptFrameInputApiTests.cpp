/*
 * Feeds the native time, input and screen managers, then reads the same state back through the
 * script-facing calls and compares the two. Input enters through native setters or shell touch
 * events, and a stepped frame moves it on where the reading depends on frames. The managers are
 * shared between tests, so the time scale, the pressed keys, the main touch view and the rotation
 * settings are reset before their tests end. An index or code out of range must raise a managed
 * exception, while a bad time scale is logged and leaves the old value standing.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <limits>
#include <string>

#include "Platform/App/UIView.h"
#include "Runtime/Graphics/ScreenManager.h"
#include "Runtime/Objects/Input/InputManager.h"
#include "Runtime/Objects/Input/KeyNames.h"
#include "Runtime/Objects/Time/TimeManager.h"
#include "Runtime/Player/Shell/ShellEntryPoints.h"
#include "Runtime/Player/Input/TouchInput.h"
#include "ScriptSceneHarness.h"
#include "ScriptingAPI/Input.h"
#include "ScriptingAPI/Screen.h"
#include "ScriptingAPI/Time.h"

using namespace scenetests;

namespace
{
using ScriptTime = QuorlEngine::Time;
using ScriptInput = QuorlEngine::Input;
using ScriptScreen = QuorlEngine::Screen;

constexpr const char* kTimeScaleError = "Time.timeScale is out of range. Needs to be between 0 and 100.";
constexpr const char* kInvalidButton = "System.ArgumentException: Invalid mouse button index.";

// What the shell's frame driver does: the touch snapshot first, then the player loop.
void NextTouchFrame()
{
    ShellBeginFrame();
    StepFrame();
}

InputManager& Input()
{
    InputManager* input = InputManager::Get();
    // ASSERT_NE cannot be used here: on failure it returns without a value, and this function has
    // to return a reference.
    EXPECT_NE(input, nullptr);
    return *input;
}
}

TEST(ScriptScenesTimeApi, ReadingsFollowTheHarnessClock)
{
    // The first step makes the readings below a baseline taken inside a running frame, so the
    // second step can be measured as a difference.
    StepFrame(0.05);
    const float time = ScriptTime::get_time();
    const int32_t frame = ScriptTime::get_frameCount();
    const float realtime = ScriptTime::get_realtimeSinceStartup();
    StepFrame(0.05);
    const TimeManager& manager = *TimeManager::Get();
    // Scaled and unscaled deltas agree only while the time scale is 1, the value that the time
    // scale test below leaves behind.
    EXPECT_FLOAT_EQ(ScriptTime::get_deltaTime(), 0.05f);
    EXPECT_FLOAT_EQ(ScriptTime::get_unscaledDeltaTime(), 0.05f);
    EXPECT_FLOAT_EQ(ScriptTime::get_time() - time, 0.05f);
    EXPECT_EQ(ScriptTime::get_frameCount(), frame + 1);
    // Realtime gets an absolute tolerance of 1e-4, wider than the few units in the last place that
    // EXPECT_FLOAT_EQ allows.
    EXPECT_NEAR(ScriptTime::get_realtimeSinceStartup() - realtime, 0.05f, 1e-4f);
    EXPECT_EQ(ScriptTime::get_deltaTime(), manager.GetDeltaTime());
    EXPECT_EQ(ScriptTime::get_frameCount(), manager.GetFrameCount());
}

TEST(ScriptScenesTimeApi, TimeScaleOutsideZeroToHundredIsLoggedAndKept)
{
    struct Case
    {
        float scale;
        bool accepted;
    };
    // Both ends of the range are accepted. NaN has its own case because it compares false with
    // everything, so a check that only looked for values below 0 or above 100 would let it
    // through.
    const Case cases[] = { { 100.0f, true }, { 0.0f, true }, { 100.5f, false }, { -0.1f, false }, { std::numeric_limits<float>::quiet_NaN(), false } };
    const TimeManager& manager = *TimeManager::Get();
    for (const Case& c : cases)
    {
        // 0.5 differs from each case, so a kept value can be told from a stored one: after 100.5
        // the manager must still read 0.5 with one error logged, after 100 it must read 100 with
        // none.
        ScriptTime::set_timeScale(0.5f);
        HarnessLogCapture log;
        ScriptTime::set_timeScale(c.scale);
        EXPECT_EQ(manager.GetTimeScale(), c.accepted ? c.scale : 0.5f) << c.scale;
        EXPECT_EQ(log.CountContaining(kTimeScaleError), c.accepted ? 0 : 1) << c.scale;
    }
    // The scale lives in the shared manager, and any other value would stretch or stop scaled time
    // in later tests.
    ScriptTime::set_timeScale(1.0f);
}

TEST(ScriptScenesInputApi, KeyCodesAreCheckedBeforeTheyAreRead)
{
    const auto key = [](int32_t code) { return static_cast<QuorlEngine::KeyCode>(code); };
    // kKeyCodeCount - 1 is the last valid code; the loop below tries kKeyCodeCount, the first one
    // past the end.
    Input().SetKeyState(kKeyCodeCount - 1, true);
    Input().SetKeyState(static_cast<int32_t>(QuorlEngine::KeyCode::Escape), true);
    EXPECT_TRUE(ScriptInput::GetKeyDown(key(kKeyCodeCount - 1)));
    EXPECT_TRUE(ScriptInput::GetKeyDown(QuorlEngine::KeyCode::Escape));
    EXPECT_FALSE(ScriptInput::GetKeyDown(QuorlEngine::KeyCode::Space));
    // None is a legal code that reads as not pressed; it must not raise like the two invalid
    // codes.
    EXPECT_FALSE(ScriptInput::GetKeyDown(QuorlEngine::KeyCode::None));
    for (const int32_t invalid : { kKeyCodeCount, -1 })
        EXPECT_EQ(RaisedBy([=] { ScriptInput::GetKeyDown(key(invalid)); }), "System.ArgumentException: Invalid KeyCode enum.") << invalid;
    // Both keys are released and a frame is stepped, since the down flag of a press lasts until
    // the frame moves on and would otherwise be seen by a later test.
    Input().SetKeyState(kKeyCodeCount - 1, false);
    Input().SetKeyState(static_cast<int32_t>(QuorlEngine::KeyCode::Escape), false);
    StepFrame();
    EXPECT_FALSE(ScriptInput::GetKeyDown(key(kKeyCodeCount - 1)));
}

TEST(ScriptScenesInputApi, MouseButtonsAreCheckedAndAClickWithinAFrameCountsThreeWays)
{
    for (const int32_t invalid : { -1, kMouseButtonCount })
    {
        EXPECT_EQ(RaisedBy([=] { ScriptInput::GetMouseButton(invalid); }), kInvalidButton) << invalid;
        EXPECT_EQ(RaisedBy([=] { ScriptInput::GetMouseButtonDown(invalid); }), kInvalidButton) << invalid;
        EXPECT_EQ(RaisedBy([=] { ScriptInput::GetMouseButtonUp(invalid); }), kInvalidButton) << invalid;
    }
    // A mouse button is stored as a key code counted from kKeyCodeMouse0, so this is button 1.
    // Press and release both come before the next step, and the frame must still report the button
    // as held, gone down and gone up, or a quick click would be lost.
    Input().SetKeyState(kKeyCodeMouse0 + 1, true);
    Input().SetKeyState(kKeyCodeMouse0 + 1, false);
    EXPECT_TRUE(ScriptInput::GetMouseButton(1));
    EXPECT_TRUE(ScriptInput::GetMouseButtonDown(1));
    EXPECT_TRUE(ScriptInput::GetMouseButtonUp(1));
    EXPECT_FALSE(ScriptInput::GetMouseButton(0));
    // The next frame drops all trace of the click, the held state included.
    StepFrame();
    EXPECT_FALSE(ScriptInput::GetMouseButton(1));
    EXPECT_FALSE(ScriptInput::GetMouseButtonUp(1));
}

TEST(ScriptScenesInputApi, MousePositionHasNoDepth)
{
    Input().SetMousePosition(Vector2f(12.5f, 40.0f));
    const QuorlEngine::Vector3 position = ScriptInput::get_mousePosition();
    EXPECT_EQ(position.x, 12.5f);
    EXPECT_EQ(position.y, 40.0f);
    EXPECT_EQ(position.z, 0.0f);
}

TEST(ScriptScenesInputApi, TouchesAreTheFramesSnapshotCheckedByIndex)
{
    UIView view { CGRect { { 0, 0 }, { 320, 480 } } };
    // The view is registered before the touch begins, and the finger is tied to the same view.
    ShellSetMainTouchView(&view);
    auto finger = std::make_shared<UITouch>();
    finger->SetView(&view);
    finger->Begin(CGPoint { 10, 20 }, 0.0);
    // The event alone is not read back; NextTouchFrame has to take the snapshot first.
    ShellTouchesBegan({ finger }, { finger });
    NextTouchFrame();

    ASSERT_EQ(ScriptInput::get_touchCount(), 1);
    Touch native;
    ASSERT_TRUE(GetTouch(0, native));
    const QuorlEngine::Touch touch = ScriptInput::GetTouch(0);
    // The script struct must match the native one byte for byte over the native size. The getters
    // are then checked one by one, which shows that they read the right fields.
    EXPECT_EQ(std::memcmp(&touch, &native, sizeof(native)), 0);
    EXPECT_EQ(touch.get_fingerId(), native.fingerId);
    EXPECT_EQ(touch.get_position().x, native.position.x);
    EXPECT_EQ(touch.get_position().y, native.position.y);
    EXPECT_EQ(touch.get_phase(), kTouchPhaseBegan);
    // With one touch in the snapshot, 0 is the only valid index, so -1 and 1 lie just outside on
    // either side.
    for (const int32_t outside : { -1, 1 })
        EXPECT_EQ(RaisedBy([=] { ScriptInput::GetTouch(outside); }), "System.ArgumentException: Index out of bounds.") << outside;

    // A lifted finger stays readable for one more frame with the ended phase, so scripts can react
    // to it, and is gone from the frame after.
    finger->Update(UITouchPhase::kEnded, CGPoint { 10, 20 }, 0.1);
    ShellTouchesEnded({ finger }, {});
    NextTouchFrame();
    EXPECT_EQ(ScriptInput::GetTouch(0).get_phase(), kTouchPhaseEnded);
    NextTouchFrame();
    EXPECT_EQ(ScriptInput::get_touchCount(), 0);
    // The view is a local of this test, so the registered pointer must be cleared before it goes
    // out of scope.
    ShellSetMainTouchView(nullptr);
}

TEST(ScriptScenesScreenApi, AutorotationPermissionsSetAndClearTheirBits)
{
    ScreenManager& screen = *ScreenManager::Get();
    struct Case
    {
        void (*set)(bool);
        int32_t bit;
    };
    const Case cases[] = { { &ScriptScreen::set_autorotateToPortrait, 1 }, { &ScriptScreen::set_autorotateToPortraitUpsideDown, 2 },
                           { &ScriptScreen::set_autorotateToLandscapeLeft, 4 }, { &ScriptScreen::set_autorotateToLandscapeRight, 8 } };
    const int32_t startMask = screen.GetAllowedAutorotationMask();
    for (const Case& c : cases)
    {
        c.set(true);
        // Only the case's own bit may change. With a start mask of 5 and bit 4, switching on gives
        // 5 and switching off gives 1.
        EXPECT_EQ(screen.GetAllowedAutorotationMask(), startMask | c.bit);
        c.set(false);
        EXPECT_EQ(screen.GetAllowedAutorotationMask(), startMask & ~c.bit);
        // Puts the bit back as it was, because the next case again compares against startMask.
        c.set((startMask & c.bit) != 0);
    }
    const int32_t startRequest = screen.GetRequestedOrientation();
    ScriptScreen::set_orientation(QuorlEngine::ScreenOrientation::AutoRotation);
    EXPECT_EQ(screen.GetRequestedOrientation(), kScreenOrientationAutoRotation);
    // The saved request is restored through the native manager, undoing the autorotation request
    // made above.
    screen.RequestOrientation(startRequest);
    EXPECT_EQ(ScriptScreen::get_width(), screen.GetWidth());
    EXPECT_EQ(ScriptScreen::get_height(), screen.GetHeight());
}

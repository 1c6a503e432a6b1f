#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Platform/App/SdlLibrary.h"
#include "Platform/App/UIScreen.h"
#include "Platform/App/UIWindow.h"
#include "Runtime/Objects/Input/InputManager.h"
#include "Runtime/Player/Input/TouchInput.h"
#include "tests/Classes/DemoPlayerRun.h"

namespace
{
void PushMouseButton(Uint32 type, int x, int y)
{
    SDL_Event event{};
    event.type = type;
    event.button.windowID = QuorlAppController::GetAppController()->GetWindow()->GetSystemWindowID();
    event.button.which = 0;
    event.button.button = SDL_BUTTON_LEFT;
    event.button.state = type == SDL_MOUSEBUTTONDOWN ? SDL_PRESSED : SDL_RELEASED;
    event.button.x = x;
    event.button.y = y;
    Sdl().SDL_PushEvent(&event);
}

std::string SnapshotPhases()
{
    std::string phases;
    for (uint32_t i = 0; i < GetTouchCount(); ++i)
    {
        Touch touch;
        GetTouch(i, touch);
        phases += std::to_string(touch.phase);
    }
    return phases;
}

// Left of the middle row: with Ctrl the mirrored finger lands right of it, clear of the ad banner
// the demo shows along the bottom edge, whose tap would start an ad action that pauses the game
// until someone closes it.
constexpr int kClickX = 40;
constexpr int kClickY = 300;

TEST(ShellTouchTest, MouseClicksPushedIntoTheWindowSystemBecomeTouchesOfTheRunningPlayer)
{
    std::vector<std::string> seen;
    float rawX = -1.0f;
    DemoPlayerRun run;
    run.frames = 7;
    run.onFrame = [&](int frame) {
        seen.push_back(SnapshotPhases());
        Touch touch;
        if (GetTouch(0, touch) && rawX < 0.0f)
            rawX = touch.rawPosition.x;
        if (frame == 1)
            PushMouseButton(SDL_MOUSEBUTTONDOWN, kClickX, kClickY);
        if (frame == 2)
            PushMouseButton(SDL_MOUSEBUTTONUP, kClickX, kClickY);
        if (frame == 4)
        {
            // With Ctrl held a second finger mirrors the first around the window's centre.
            Sdl().SDL_SetModState(KMOD_CTRL);
            PushMouseButton(SDL_MOUSEBUTTONDOWN, kClickX, kClickY);
            PushMouseButton(SDL_MOUSEBUTTONUP, kClickX, kClickY);
        }
        if (frame == 5)
            Sdl().SDL_SetModState(KMOD_NONE);
    };
    EXPECT_EQ(run.Run(), 0);
    // Frames 1 and 2 run in the start step, before the run loop hands out window-system events, so
    // the first click lands and lifts between frames 2 and 3: began, then ended. Then two fingers.
    EXPECT_EQ(seen, (std::vector<std::string>{"", "", "0", "3", "00", "33", ""}));
    const float scale = UIScreen::MainScreen().GetScale();
    EXPECT_FLOAT_EQ(rawX, kClickX / scale);
}

void PushWheel(int x, int y, float ticksY, bool flipped)
{
    SDL_Event event{};
    event.type = SDL_MOUSEWHEEL;
    event.wheel.windowID = QuorlAppController::GetAppController()->GetWindow()->GetSystemWindowID();
    event.wheel.direction = flipped ? SDL_MOUSEWHEEL_FLIPPED : SDL_MOUSEWHEEL_NORMAL;
    event.wheel.preciseY = flipped ? -ticksY : ticksY;
    event.wheel.y = static_cast<Sint32>(event.wheel.preciseY);
    event.wheel.mouseX = x;
    event.wheel.mouseY = y;
    Sdl().SDL_PushEvent(&event);
}

// Wheel turns pushed into the window system reach the input's scroll delta in the next frame, the
// wheel's own direction whatever the desktop's scrolling setting, and the delta ends with the frame.
TEST(ShellTouchTest, MouseWheelTurnsBecomeTheInputsScrollDeltaForOneFrame)
{
    std::vector<float> scrolled;
    DemoPlayerRun run;
    run.frames = 6;
    run.onFrame = [&](int frame) {
        scrolled.push_back(InputManager::Get()->GetScrollDelta().y);
        if (frame == 3)
        {
            PushWheel(kClickX, kClickY, 1.0f, false);
            PushWheel(kClickX, kClickY, 1.0f, true);
        }
    };
    EXPECT_EQ(run.Run(), 0);
    EXPECT_EQ(scrolled, (std::vector<float>{0.0f, 0.0f, 0.0f, 2.0f, 0.0f, 0.0f}));
}
}

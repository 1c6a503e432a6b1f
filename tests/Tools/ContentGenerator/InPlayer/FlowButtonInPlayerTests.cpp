#include <gtest/gtest.h>

#include <string>

#include "Game/Core/GameState.h"
#include "Game/Flow/Bus/MessageDispatcher.h"
#include "Game/Flow/Widgets/ButtonWidget.h"
#include "Game/Sprites/TouchInput.h"
#include "ScriptingAPI/Camera.h"
#include "ScriptingAPI/Object.h"
#include "ScriptingAPI/Screen.h"
#include "tests/TestSupport/LogLineCapture.h"
#include "tests/TestSupport/ScriptWorldBundle.h"

// A circular button of the game's flow on the running game's screen layer, drawn from the
// content's atlas and font, tapped at its centre as the touch reader reports a finger.
namespace
{
using Game::GameState;
using Game::TouchInput;

constexpr int kBegan = 0, kEnded = 3;

// A frame of the game, then the screen layer's update with the finger of that frame (the game
// state's step updates the layer once it is built).
void FrameWithFinger(int phase, QuorlEngine::Vector3 at)
{
    scriptworld::StepPlayerFrames(1, 1.0 / 60.0);
    TouchInput::touchCount = 0;
    if (phase >= 0)
        TouchInput::AddTouch(0, phase, at.x, at.y, 0.0f, 0.0f);
    GameState::screenSprites->Update();
}

TEST(FlowButtonInPlayerTest, ATapAtTheButtonsCentreClicksItOnceOnFourThenFive)
{
    for (int frame = 0; frame < 600 && GameState::screenSprites == nullptr; ++frame)
        scriptworld::StepPlayerFrames(1, 1.0 / 60.0);
    ASSERT_NE(GameState::screenSprites, nullptr) << "the stage builds the game state in the arena";
    ASSERT_NE(GameState::backdropBatch->material, nullptr) << "the button batch draws from the content's atlas";
    ASSERT_NE(GameState::uiFont->quadBatch->material, nullptr);

    Game::ButtonWidget* button = Game::ButtonWidget::New(nullptr, GameState::screenSprites, 2, 1);
    button->Show();
    const QuorlEngine::Vector3 centre = GameState::screenSprites->camera->WorldToScreenPoint(GameState::screenSprites->Record(button->spriteId).position);
    for (int frame = 0; frame < 60; ++frame)
        FrameWithFinger(-1, centre);

    LogLineCapture log;
    const bool traced = Game::MessageDispatcher::traceDeliveries;
    Game::MessageDispatcher::traceDeliveries = true;
    for (int tap = 0; tap < 2; ++tap)
    {
        FrameWithFinger(kBegan, centre);
        FrameWithFinger(kEnded, centre);
        FrameWithFinger(-1, centre);
    }
    Game::MessageDispatcher::traceDeliveries = traced;
    EXPECT_TRUE(button->isClicked);
    EXPECT_EQ(log.CountContaining("ch=4 text=ButtonClickText int=-1"), 1);
    EXPECT_EQ(log.CountContaining("ch=5 text=ButtonClickText int=-1"), 1);
    EXPECT_EQ(log.CountContaining("text=ButtonClickText"), 2) << "the second tap on the clicked button sends nothing";
    GameState::screenSprites->FreeSprite(button->spriteId);
}
}

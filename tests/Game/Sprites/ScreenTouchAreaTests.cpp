/*
 * Sends touches through a sprite layer to an area that covers the screen and counts the press
 * messages that reach a listener. The touch list and the message dispatcher are shared by the
 * whole program, so the scene fills and empties the first and signs off from the second. Time
 * matters as much as touches: the area compares the game clock with its last send, and the tests
 * move that clock in short frames.
 */
#include <gtest/gtest.h>

#include "Game/Flow/Bus/MessageDispatcher.h"
#include "Game/Sprites/ScreenTouchArea.h"
#include "Game/Sprites/SpriteLayer.h"
#include "Game/Sprites/TouchInput.h"
#include "ScriptingAPI/Time.h"
#include "SpriteTestBehaviour.h"
#include "Platform/Vaxo/VaxoText.h"
#include "TestSupport/ScriptWorldBundle.h"

using namespace Vaxo::Literals;

namespace
{
using Game::TouchInput;

using spritetests::kBegan;
using spritetests::kEnded;
using spritetests::kMoved;

// The layer is declared before the area because members are initialised in that order and the area
// is built on the layer.
struct AreaScene
{
    Game::SpriteLayer* layer = spritetests::NewLayer(2);
    Game::ScreenTouchArea* area = Game::ScreenTouchArea::New(nullptr, layer, u"Wake"_vs);
    spritetests::CountingListener* listener = spritetests::CountingListener::New();

    AreaScene() { Game::MessageDispatcher::AddListener(listener, Game::ScreenTouchArea::kPressMessage); }
    // The dispatcher outlives the scene, so without this the listener would go on receiving
    // messages in later tests.
    ~AreaScene() { Game::MessageDispatcher::RemoveListener(listener); }

    // A touch of the phase at the area's centre, then `seconds` of game time.
    void Touch(int phase, double seconds)
    {
        const QuorlEngine::Vector3 at = layer->camera->WorldToScreenPoint(layer->Record(area->spriteId).position);
        // Puts exactly one touch in the list for the first layer update and none for the second,
        // so a touch is handled once and is then gone.
        TouchInput::touchCount = 0;
        TouchInput::AddTouch(0, phase, at.x, at.y, 0.0f, 0.0f);
        layer->Update();
        TouchInput::touchCount = 0;
        layer->Update();
        Advance(seconds);
    }

    // In frames of 0.1 s: a longer frame would be clipped to the longest step of the game clock.
    static void Advance(double seconds)
    {
        // The 0.01 s allows for rounding in the summed frames, which could otherwise cost an extra
        // frame. For zero or negative seconds the loop does not run at all.
        const float until = QuorlEngine::Time::get_time() + static_cast<float>(seconds) - 0.01f;
        while (QuorlEngine::Time::get_time() < until)
            scriptworld::StepPlayerFrames(1, 0.1);
    }
};

TEST(GameSpritesScreenTouchArea, PressesSendAtMostOnceEveryTwoSeconds)
{
    // Past the first 2 s of the clock, so the first press counts.
    AreaScene::Advance(2.5 - QuorlEngine::Time::get_time());
    AreaScene scene;
    scene.Touch(kBegan, 1.5);
    EXPECT_EQ(scene.listener->received, 1);
    scene.Touch(kEnded, 0.0);
    // Pressed 1.5 s after the first press, so it is ignored. It must not restart the wait either,
    // or the press one second later, 2.5 s after the first, would be ignored too.
    scene.Touch(kBegan, 1.0);
    EXPECT_EQ(scene.listener->received, 1) << "1.5 s after the first";
    scene.Touch(kEnded, 0.0);
    scene.Touch(kBegan, 0.0);
    EXPECT_EQ(scene.listener->received, 2) << "2.5 s after the first";
    scene.Touch(kMoved, 3.0);
    scene.Touch(kEnded, 0.0);
    EXPECT_EQ(scene.listener->received, 2) << "drags and releases never send";
    // The entry can still be read although the touch count is back at 0, because emptying the list
    // only resets the count.
    EXPECT_TRUE(TouchInput::At(0).consumed);
}

TEST(GameSpritesScreenTouchArea, TheAreaCoversTheScreenAndAPressWithinTwoSecondsOfTheLastSendsNothing)
{
    AreaScene scene;
    const Game::SpriteRecord& sprite = scene.layer->Record(scene.area->spriteId);
    EXPECT_EQ(sprite.kind, 12);
    EXPECT_TRUE(sprite.consumesTouches);
    EXPECT_EQ(sprite.touchSize.x, static_cast<float>(spritetests::kScreenWidth));
    // A new area counts as having sent at time 0.
    EXPECT_EQ(scene.area->lastSendTime, 0.0f);
    // Pretends that a message went out one second ago, so the test need not depend on where the
    // clock stands.
    scene.area->lastSendTime = QuorlEngine::Time::get_time() - 1.0f;
    scene.Touch(kBegan, 0.0);
    EXPECT_EQ(scene.listener->received, 0);
}
}

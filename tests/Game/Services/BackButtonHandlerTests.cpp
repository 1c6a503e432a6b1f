/*
 * Drives the back key through the engine's input state and checks which subscribers the handler
 * calls and when it stops listening. A press that reaches a subscriber disables the handler
 * component for a while, and a second press in that time is dropped. The tests share one handler
 * in one running player, so each of them waits out its last lock-out before it ends; otherwise the
 * next test's first press would be lost.
 */
#include <gtest/gtest.h>

#include "Game/Services/BackButtonHandler.h"
#include "Runtime/Objects/Input/InputManager.h"
#include "ScriptingAPI/IMGUI/KeyCode.h"
#include "ServicesTestWorld.h"

namespace servicetests
{
namespace
{
using Game::BackButtonHandler;

constexpr int32_t kEscape = static_cast<int32_t>(QuorlEngine::KeyCode::Escape);

BackButtonHandler* Handler() { return ServicesObject()->GetComponent<BackButtonHandler>(); }

// One press of the back key: down in one frame, up in the next.
void PressBack()
{
    InputManager::Get()->SetKeyState(kEscape, true);
    StepFrame();
    InputManager::Get()->SetKeyState(kEscape, false);
    StepFrame();
}

// Lets the handler's lock-out run out.
void WaitOutLockOut() { StepFrames(40); }

TEST(GameBackKey, TwoPressesWithinTheLockOutFireOnce)
{
    BackButtonHandler::AddListener(Recorder("back"));
    PressBack();
    EXPECT_FALSE(Handler()->get_enabled());
    StepFrames(10);   // 0.2 s after the first press, counting its two frames
    PressBack();
    EXPECT_EQ(Calls().size(), 1u);
    WaitOutLockOut();
    EXPECT_TRUE(Handler()->get_enabled());
    PressBack();
    EXPECT_EQ(Calls().size(), 2u);
    WaitOutLockOut();
}

TEST(GameBackKey, ASubscriberThatRemovesItselfCompletesTheEvent)
{
    // Static storage lets the lambda name the pointer without capturing it. The pointer gets its
    // value after the closure is made and is read when the event fires.
    static Game::ServiceCallback* leaving = nullptr;
    leaving = static_cast<Game::ServiceCallback*>(Vaxo::Closure<Game::ServiceCallback>([] {
        Calls().emplace_back("leaving");
        BackButtonHandler::RemoveListener(leaving);
    }));
    BackButtonHandler::AddListener(leaving);
    BackButtonHandler::AddListener(Recorder("staying"));
    PressBack();
    EXPECT_EQ(Calls(), (std::vector<std::string> {"leaving", "staying"}));
    WaitOutLockOut();
    PressBack();
    EXPECT_EQ(Calls(), (std::vector<std::string> {"leaving", "staying", "staying"}));
    WaitOutLockOut();
    leaving = nullptr;
}

TEST(GameBackKey, WithNobodyListeningTheHandlerStaysEnabled)
{
    PressBack();
    EXPECT_TRUE(Handler()->get_enabled());
    BackButtonHandler::AddListener(Recorder("late"));
    // No wait is needed before this press: the first one called nobody and so started no lock-out.
    PressBack();
    EXPECT_EQ(Calls().size(), 1u);
    WaitOutLockOut();
}

TEST(GameBackKey, ACallbackAddedTwiceRunsTwiceAndOneRemovalLeavesOne)
{
    Game::ServiceCallback* twice = Recorder("twice");
    BackButtonHandler::AddListener(twice);
    BackButtonHandler::AddListener(twice);
    PressBack();
    EXPECT_EQ(Calls().size(), 2u);
    WaitOutLockOut();
    BackButtonHandler::RemoveListener(twice);
    // Removing a callback that was not added takes nothing away, so one entry is left and the
    // count goes from 2 to 3.
    BackButtonHandler::RemoveListener(Recorder("absent"));
    PressBack();
    EXPECT_EQ(Calls().size(), 3u);
    WaitOutLockOut();
}
}
}

#include <gtest/gtest.h>

#include "Game/GameStartup.h"
#include "Game/Content/GameTexts.h"
#include "Game/Flow/Menu/AchievementCenter.h"
#include "Game/Sprites/ScreenMetrics.h"
#include "Game/Services/SaveData.h"
#include "Game/Sprites/TouchInput.h"
#include "Runtime/Graphics/ScreenManager.h"
#include "ScriptingAPI/Application.h"
#include "ScriptingAPI/Object.h"
#include "ScriptingAPI/PlayerPrefs.h"
#include "ScriptingAPI/Screen.h"
#include "StartupTestWorld.h"

namespace
{
using namespace startuptests;

constexpr int32_t kEveryAutorotation = 1 | 2 | 4 | 8;

class GameStartupTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // A device that may turn every way and is held upright, at another frame rate.
        for (int32_t bit = 1; bit <= 8; bit <<= 1)
            Screen().SetAllowedAutorotation(bit, true);
        Screen().RequestOrientation(kScreenOrientationPortrait);
        QuorlEngine::Application::set_targetFrameRate(30);
    }

    static ScreenManager& Screen() { return *ScreenManager::Get(); }

    static void ExpectLockedLandscapeLeft()
    {
        EXPECT_EQ(Screen().GetRequestedOrientation(), kScreenOrientationLandscapeLeft);
        EXPECT_EQ(Screen().GetAllowedAutorotationMask(), 0);
    }
};

TEST_F(GameStartupTest, AwakeLocksLandscapeLeftAddsTheScreenMetricsAndAsksForSixtyFrames)
{
    ASSERT_EQ(Screen().GetAllowedAutorotationMask(), kEveryAutorotation);
    QuorlEngine::GameObject* object = NewObject("Game Startup");
    object->AddComponent<Game::GameStartup>();

    ExpectLockedLandscapeLeft();
    EXPECT_EQ(QuorlEngine::Application::get_targetFrameRate(), Game::GameStartup::kTargetFrameRate);
    EXPECT_NE(object->GetComponent<Game::ScreenMetrics>(), nullptr);
}

TEST_F(GameStartupTest, StartTurnsTheScreenBackToLandscapeLeftAndDrawsNoGui)
{
    Game::GameStartup* startup = NewObject("Game Startup")->AddComponent<Game::GameStartup>();
    ASSERT_TRUE(startup->get_useGUILayout());
    QuorlEngine::Screen::set_orientation(QuorlEngine::ScreenOrientation::Portrait);
    StepFrame();

    ExpectLockedLandscapeLeft();
    EXPECT_FALSE(startup->get_useGUILayout());
}

TEST_F(GameStartupTest, TheLaunchCounterRisesOncePerProcessNotPerAwake)
{
    // The world's home is new and nothing else in this process reads the save data.
    NewObject("Game Startup")->AddComponent<Game::GameStartup>();
    NewObject("Second Startup")->AddComponent<Game::GameStartup>();

    EXPECT_TRUE(Game::SaveData::loaded);
    EXPECT_EQ(Game::SaveData::sessionCount, 1);
    EXPECT_EQ(QuorlEngine::PlayerPrefs::GetInt(Game::GameText<Game::SessionCountKey>(), 0), 1);
}

// Each frame's update reads the touches afresh (here the mouse, with no button held), so what a
// screen reads is this frame's input and not a list left from an earlier frame.
TEST_F(GameStartupTest, EachFrameStartsByReadingTheTouches)
{
    NewObject("Game Startup")->AddComponent<Game::GameStartup>();
    StepFrame();
    Vaxo::Static<&Game::TouchInput::touches>();
    Game::TouchInput::touchCount = 0;
    Game::TouchInput::AddTouch(0, 0, 10.0f, 10.0f, 0.0f, 0.0f);
    ASSERT_EQ(Game::TouchInput::touchCount, 1);
    StepFrame();
    EXPECT_EQ(Game::TouchInput::touchCount, 0);
}

// A first launch plays a match before any menu, so the achievements must be listening from the
// game's first frame: the start-up makes the one centre, and neither a second start-up nor a
// scene load makes another or ends it.
TEST_F(GameStartupTest, AwakeMakesTheOneAchievementCentreThatOutlivesASceneLoad)
{
    NewObject("Game Startup")->AddComponent<Game::GameStartup>();
    Game::AchievementCenter* centre = Game::AchievementCenter::instance.Get();
    ASSERT_TRUE(QuorlEngine::Object::op_Implicit(centre));
    NewObject("Second Startup")->AddComponent<Game::GameStartup>();
    EXPECT_EQ(Game::AchievementCenter::instance.Get(), centre);

    ReloadBootScene();
    EXPECT_TRUE(QuorlEngine::Object::op_Implicit(centre));
    EXPECT_EQ(Game::AchievementCenter::get_Instance(), centre);
    EXPECT_EQ(QuorlEngine::GameObject::Find(Text(Game::AchievementCenterNameText)), centre->get_gameObject());
}
}

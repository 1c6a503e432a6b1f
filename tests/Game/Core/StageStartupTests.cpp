#include <gtest/gtest.h>

#include "CoreWorld.h"
#include "Game/Core/GameAudio.h"
#include "Game/Core/GameState.h"
#include "Game/Core/GameTuning.h"
#include "Game/Stage.h"
#include "Game/GameStartup.h"
#include "Game/Sprites/ScreenMetrics.h"
#include "ScriptingAPI/Time.h"

namespace coretests
{
namespace
{
using Game::GameState;
using Game::Stage;

// The game's own start-up object drives the stage: made in its awake, started in its start after
// the screen was measured and the audio sources made, stepped every frame until the game state is
// the screen on show.
TEST(GameCoreStartupTest, TheStartUpObjectStartsTheMeasuredStageAndShowsTheGameState)
{
    const StageWrittenValues launch;
    // The effect sources are a class-wide list: a start-up object adds its twelve.
    const int32_t effectSourcesBefore = Game::GameAudio::effectSources != nullptr ? Game::GameAudio::effectSources->_size : 0;
    QuorlEngine::GameObject* object = NewObject("Game Startup");
    auto* startup = object->AddComponent<Game::GameStartup>();
    Stage* stage = startup->stage;
    ASSERT_NE(stage, nullptr);
    ASSERT_NE(startup->audio, nullptr);
    StepFrames(1);
    // The audio manager made its sources on the start-up object before the stage started.
    EXPECT_EQ(object->GetComponents(QuorlEngine::TypeOf<QuorlEngine::AudioSource>())->length, 28);
    EXPECT_EQ(Game::GameAudio::effectSources->_size - effectSourcesBefore, Game::GameAudio::kEffectSourceCount);
    const float startedAt = QuorlEngine::Time::get_time();
    ASSERT_NE(Stage::stageCamera, nullptr);
    EXPECT_GT(Game::ScreenMetrics::halfHeight, 0.0f);
    EXPECT_EQ(Stage::stageCamera->get_orthographicSize(), Game::ScreenMetrics::halfHeight);
    EXPECT_EQ(Game::GameTuning::lowMemoryDevice, Game::ScreenMetrics::memoryMB < 160);

    for (int frame = 0; frame < 60 && stage->screens->Current() == nullptr; ++frame)
        StepFrames(1);
    ASSERT_NE(stage->gameState, nullptr);
    EXPECT_EQ(stage->screens->Current(), reinterpret_cast<VObject*>(stage->gameState));
    EXPECT_GE(QuorlEngine::Time::get_time() - startedAt, 2 * Stage::kStepDelay - kTimeResolution);
    EXPECT_FALSE(GameState::paused);

    // The clock runs with the frames from then on.
    const float clock = GameState::elapsedTime;
    StepFrames(3);
    EXPECT_NEAR(GameState::elapsedTime - clock, 3 * kFrameSeconds, 1e-4);

    QuorlEngine::Object::DestroyImmediate(object);
    TakeDownStage(stage);
    launch.Restore();
}
}
}

/*
 * Drives the spawner both directly, through SpawnOne, and by its own interval, counted in frames
 * of 1/60 s. The fixture builds on PowerUpScene, which empties the arena and puts the game's
 * values back, and adds the reference radius and message tracing. Tests read the outcome from the
 * pickups alive in the scene. A frame is stepped after placing or clearing before they are
 * counted, so that the scene has caught up.
 */
#include <gtest/gtest.h>

#include <set>

#include "PowerUpScene.h"

namespace ingametests
{
namespace
{
using Game::GameState;
using Game::Pickup;
using Game::PickupSpawner;
using QuorlEngine::Vector3;

constexpr int kFramesPerInterval = 420;   // 7 s at 1/60 s

class GameComponentsPickupSpawner : public PowerUpScene
{
protected:
    void SetUp() override
    {
        PowerUpScene::SetUp();
        // Comes after the base SetUp, which has by then stored the game's own arena size for
        // TearDown; set earlier, this value would be the one restored.
        Game::GameTuning::arenaSize = PickupSpawner::kReferenceArenaRadius;
        Game::MessageDispatcher::traceDeliveries = true;
    }
    void TearDown() override
    {
        Game::MessageDispatcher::traceDeliveries = false;
        PowerUpScene::TearDown();
    }

    static std::set<int32_t> KindsPlaced(int32_t secondsLeft, int draws)
    {
        // With the 60 s round of the base fixture, 10 seconds left means 50 elapsed.
        GameState::secondsElapsed = GameState::roundSeconds - secondsLeft;
        std::set<int32_t> kinds;
        for (int i = 0; i < draws; ++i)
        {
            // Clearing after each draw keeps the spots free, so a full arena can't hide a kind.
            // The set drops repeats, and draws must be high enough for each possible kind to turn
            // up.
            PickupSpawner::SpawnOne();
            StepFrame();
            for (Pickup* pickup : LivePickups())
                kinds.insert(pickup->kind);
            Pickup::ClearAll();
            StepFrame();
        }
        return kinds;
    }
};

TEST_F(GameComponentsPickupSpawner, TheSpotsScaleWithTheArenaRadius)
{
    const Vector3 listed[] = {{-0.95f, 0.55f, 3.05f}, {2.6f, 0.55f, 1.8f}, {1.85f, 0.55f, -2.78f}, {-2.6f, 0.55f, -1.7f}};
    for (float radius : {4.5f, 9.0f})
    {
        Game::GameTuning::arenaSize = radius;
        // The spawner of the previous radius has to go first, so that Create works with the new
        // one. At 9.0 the factor is 2, and the first spot's x goes from -0.95 to -1.9; the height
        // scales too.
        PickupSpawner::DestroyInstance();
        PickupSpawner::Create();
        for (int32_t i = 0; i < PickupSpawner::kSpotCount; ++i)
        {
            const Vector3 spot = Vaxo::ArrayAt<Vector3>(PickupSpawner::spots, i);
            const float factor = radius / 4.5f;
            EXPECT_FLOAT_EQ(spot.x, listed[i].x * factor) << radius << " " << i;
            EXPECT_FLOAT_EQ(spot.y, listed[i].y * factor) << radius << " " << i;
            EXPECT_FLOAT_EQ(spot.z, listed[i].z * factor) << radius << " " << i;
        }
    }
}

TEST_F(GameComponentsPickupSpawner, TheKindsPlacedNarrowAsTheGameNearsItsEnd)
{
    PickupSpawner::Create();
    EXPECT_EQ(KindsPlaced(30, 40), (std::set<int32_t> {0, 1, 2, 3}));
    EXPECT_EQ(KindsPlaced(10, 30), (std::set<int32_t> {0, 1, 2}));
    EXPECT_EQ(KindsPlaced(9, 30), (std::set<int32_t> {0, 1, 2}));
    // The limit lies between 9 and 8 seconds left: from there on SpawnOne places nothing at all.
    EXPECT_EQ(KindsPlaced(8, 10), (std::set<int32_t> {}));
}

TEST_F(GameComponentsPickupSpawner, WithEverySpotTakenNothingIsPlacedAndTheNextTryComesAnIntervalLater)
{
    PickupSpawner::Create();
    for (int i = 0; i < PickupSpawner::kSpotCount; ++i)
        PickupSpawner::SpawnOne();
    StepFrame();
    ASSERT_EQ(LivePickups().size(), 4u);
    std::set<std::pair<float, float>> taken;
    for (Pickup* pickup : LivePickups())
        taken.insert({pickup->get_transform()->get_position().x, pickup->get_transform()->get_position().z});
    // Four different x and z pairs show that no spot was used twice.
    EXPECT_EQ(taken.size(), 4u);

    StepFrames(kFramesPerInterval + 2);
    EXPECT_EQ(LivePickups().size(), 4u);
    // One spot freed: the next try, an interval after the one that found none, takes it.
    LivePickups().front()->Despawn();
    // Since Create 423 frames have passed, with the first try at about 420. These 410 lead to 833,
    // just short of the second try at 840, and the next 12 lead past it.
    StepFrames(kFramesPerInterval - 10);
    EXPECT_EQ(LivePickups().size(), 3u);
    StepFrames(12);
    EXPECT_EQ(LivePickups().size(), 4u);
}

TEST_F(GameComponentsPickupSpawner, APauseBetweenTwoPlacementsHoldsTheCount)
{
    PickupSpawner::Create();
    StepFrames(4 * 60);
    Game::CountdownTimer::PauseAll();
    StepFrames(3 * 60);
    EXPECT_TRUE(LivePickups().empty());
    Game::CountdownTimer::ResumeAll();
    // Only unpaused frames count: 240 before the pause and 170 now make 410 of the 420. Had the
    // 180 paused frames counted, a pickup would already be there.
    StepFrames(3 * 60 - 10);
    EXPECT_TRUE(LivePickups().empty());
    StepFrames(12);
    EXPECT_EQ(LivePickups().size(), 1u);
}

TEST_F(GameComponentsPickupSpawner, StoppingClearsEveryPickupAndEndsEveryPowerUp)
{
    PickupSpawner* spawner = PickupSpawner::Create();
    Character* grown = SpawnedCharacter(0, {-3.0f, 0.0f, 0.0f});
    Character* shrunk = SpawnedCharacter(1, {3.0f, 0.0f, 0.0f});
    // Both power-ups are started directly on the models, so no pickup has to be met, and stopping
    // must end them although no pickup gave them.
    grown->get_Model()->AddComponent<Game::EnlargeBoost>()->Attach(Vaxo::AsInterface<Game::ICharacter>(grown));
    shrunk->get_Model()->AddComponent<Game::ShrinkPowerUp>()->Begin(shrunk);
    PickupSpawner::SpawnOne();
    PickupSpawner::SpawnOne();
    StepFrame();
    ASSERT_EQ(LivePickups().size(), 2u);

    spawner->StopSpawning();
    StepFrames(2);
    EXPECT_TRUE(LivePickups().empty());
    EXPECT_EQ(On<Game::EnlargeBoost>(grown), nullptr);
    EXPECT_EQ(On<Game::ShrinkPowerUp>(shrunk), nullptr);
    EXPECT_EQ(grown->get_SizeLevel(), 0);
    EXPECT_EQ(shrunk->get_SizeLevel(), 0);
    // Stopped, it places nothing more.
    StepFrames(kFramesPerInterval + 2);
    EXPECT_TRUE(LivePickups().empty());
}
}
}

/*
 * Checks where players are put: at their fixed corners, at a given spot, and at random spots that
 * keep clear of the world object and its target. Random placement is made repeatable by seeding
 * the engine's generator before the draws. What happened to a player is read from the shared
 * journal, whose text lines also show the order of the calls. The last test rebuilds the whole
 * arena between its two cases.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "Game/Core/GameState.h"
#include "Game/Core/GameTuning.h"
#include "Game/Core/RespawnSpot.h"
#include "Game/Flow/Arena/WorldObject.h"
#include "Game/Flow/Bus/MessageDispatcher.h"
#include "MatchWorld.h"
#include "ScriptingAPI/Random.h"
#include "TestSupport/LogLineCapture.h"

namespace matchtests
{
namespace
{
using Game::GameState;
using QuorlEngine::Vector3;

class GameMatchPlacement : public MatchTest
{
};

// Builds the journal line a spawn should leave, such as "1 Spawn
// 1.000000,0.000000,-1.000000,-45.000000". Lines are compared as text, so the numbers must be
// formatted exactly as the player writes them.
std::string SpawnCall(int32_t slot, Vector3 p, float yaw)
{
    return std::to_string(slot) + " Spawn " + std::to_string(p.x) + "," + std::to_string(p.y) + "," + std::to_string(p.z) + "," + std::to_string(yaw);
}

TEST_F(GameMatchPlacement, EachCornerFacesTheCentre)
{
    struct Row
    {
        int32_t slot;
        Vector3 corner;
        float heading;
    };
    // A heading of 0 looks along +z. Slot 0 at (-2.2, 2.2) must look towards +x and -z, which is
    // 135 degrees and the same direction as -225. The comparison is by text, though, so the exact
    // number matters and not just the direction.
    const Row rows[] = {{0, {-2.2f, 0, 2.2f}, -225.0f}, {1, {2.2f, 0, 2.2f}, -135.0f}, {2, {-2.2f, 0, -2.2f}, 45.0f}, {3, {2.2f, 0, -2.2f}, -45.0f}};
    for (const Row& row : rows)
    {
        Journal().clear();
        GameState::PlaceAtCorner(row.slot);
        ASSERT_EQ(Journal().size(), 2u) << row.slot;
        EXPECT_EQ(Journal()[0], std::to_string(row.slot) + " Reset");
        EXPECT_EQ(Journal()[1], SpawnCall(row.slot, row.corner, row.heading));
    }
}

TEST_F(GameMatchPlacement, ASpotIsFreeUnlessAnyPlayerStandsWithinTheRadius)
{
    // Puts the players at x = 0, 10, 20 and 30, far enough apart that a spot near 20 with radius 1
    // concerns slot 2 alone.
    for (int32_t slot = 0; slot < 4; ++slot)
        Player(slot)->position = {10.0f * static_cast<float>(slot), 0.0f, 0.0f};
    Player(2)->spawned = false;
    // A spot is taken when the distance is strictly less than the radius. Distance 0 is not below
    // radius 0, 0.5 is below 1, and exactly 1 is not.
    EXPECT_TRUE(GameState::IsSpotFree(0.0f, 0.0f, 0.0f, 0.0f)) << "radius 0, even on a player";
    EXPECT_FALSE(GameState::IsSpotFree(20.5f, 0.0f, 0.0f, 1.0f)) << "an unspawned slot still counts";
    EXPECT_TRUE(GameState::IsSpotFree(21.0f, 0.0f, 0.0f, 1.0f)) << "exactly at the radius is free";
    // The spot is right where slot 2 stood, and its neighbours are 10 away, so it becomes free
    // only because a null slot is skipped.
    Vaxo::ArrayAt<Game::ICharacter*>(GameState::players, 2) = nullptr;
    EXPECT_TRUE(GameState::IsSpotFree(20.0f, 0.0f, 0.0f, 1.0f)) << "an empty slot does not";
}

TEST_F(GameMatchPlacement, RespawnSpotsKeepClearOfTheObjectAndItsTarget)
{
    Game::RespawnKeepOut keepOut;
    keepOut.hasObject = true;
    keepOut.object = {1.0f, 0.0f, 1.0f};
    keepOut.hasTarget = true;
    keepOut.target = {-1.5f, 0.0f, -1.0f};
    QuorlEngine::Random::InitState(1234);
    for (int spot = 0; spot < 200; ++spot)
    {
        const Vector3 p = Game::FindRespawnSpot(keepOut);
        // Distances are compared squared: 6.25 is 2.5 squared and 4.0 is 2.0 squared. A spot
        // exactly 2.5 from the object is allowed, while one exactly 2.0 from the target is not.
        EXPECT_GE((p - keepOut.object).get_sqrMagnitude(), 6.25f) << spot;
        EXPECT_GT((p - keepOut.target).get_sqrMagnitude(), 4.0f) << spot;
        EXPECT_LE(std::max(std::abs(p.x), std::abs(p.z)), 3.0f);
        EXPECT_FLOAT_EQ(p.y, 0.0f);
    }
}

TEST_F(GameMatchPlacement, ACoveredArenaEndsTheSearchAfterAThousandAttemptsWithOneWarning)
{
    Game::RespawnKeepOut keepOut;
    keepOut.hasObject = true;
    // Candidates lie within 3.0 of the centre on each axis, so the farthest is about 4.24 away. A
    // clearance of 5.0 around the centre therefore rules them all out.
    keepOut.objectClearance = 5.0f;
    QuorlEngine::Random::InitState(99);
    Vector3 lastCandidate = {};
    // Replays the draws of a full search, x before z as the search takes them, to learn its last
    // candidate and the generator's final state.
    for (int attempt = 0; attempt < Game::kMaxRespawnAttempts; ++attempt)
    {
        lastCandidate.x = QuorlEngine::Random::Range(-3.0f, 3.0f);
        lastCandidate.z = QuorlEngine::Random::Range(-3.0f, 3.0f);
    }
    const QuorlEngine::Random::State afterAllAttempts = QuorlEngine::Random::get_state();

    // The search has to start from the same seed as the replay. It should then return the last
    // candidate even though that one was refused too.
    QuorlEngine::Random::InitState(99);
    LogLineCapture log;
    const Vector3 spot = Game::FindRespawnSpot(keepOut);
    EXPECT_EQ(log.CountOfType(kLogTypeWarning), 1);
    EXPECT_EQ(log.CountContaining("1000 attempts"), 1);
    EXPECT_FLOAT_EQ(spot.x, lastCandidate.x);
    EXPECT_FLOAT_EQ(spot.z, lastCandidate.z);
    const QuorlEngine::Random::State state = QuorlEngine::Random::get_state();
    EXPECT_EQ(state.s0, afterAllAttempts.s0) << "exactly two draws an attempt, a thousand attempts";
    EXPECT_EQ(state.s3, afterAllAttempts.s3);
}

TEST_F(GameMatchPlacement, ASpawnPlaysTheEffectAndStunsOrFreesThePlayer)
{
    for (bool stunned : {true, false})
    {
        Journal().clear();
        // Taken anew on each pass, because the sprite of the first spawn is still on the layer
        // when the second one starts.
        const int32_t effectsBefore = GameState::worldSprites->activeCount;
        GameState::SpawnPlayer(1, stunned, 1.0f, 0.0f, -1.0f);
        EXPECT_EQ(GameState::worldSprites->activeCount, effectsBefore + 1) << "the effect's sprite";
        // The order is part of the check: spawn first, then stun or unfreeze, then brightness.
        // From (1, -1) the way to the centre is heading -45.
        const std::vector<std::string> expected = {SpawnCall(1, {1.0f, 0.0f, -1.0f}, -45.0f), stunned ? "1 Stun 0" : "1 Unfreeze",
                                                   "1 SetBrightness " + std::to_string(1.0f)};
        EXPECT_EQ(Journal(), expected) << stunned;
    }
}

TEST_F(GameMatchPlacement, ARespawnSpawnsTheSlotInsideTheInnerSquare)
{
    QuorlEngine::Random::InitState(7);
    GameState::RespawnAtRandomSpot(3, true);
    ASSERT_EQ(Journal().size(), 3u);
    // Finding the text at position 0 means that the line starts with it. The coordinates after it
    // are random, so they are bounded below through the player's position.
    EXPECT_EQ(Journal()[0].rfind("3 Spawn ", 0), 0u);
    EXPECT_EQ(Journal()[1], "3 Stun 0");
    EXPECT_LE(std::max(std::abs(Player(3)->position.x), std::abs(Player(3)->position.z)), 3.0f);
}
}
}

namespace matchtests
{
namespace
{
struct RespawnKeepOutCase
{
    int32_t mode;
    bool keepsClearOfTheTarget;
};

// A player comes back at least 2.5 from the world object and, in mode 5 during the corner run,
// more than 2.0 from the corner the object runs to.
TEST_F(GameMatchPlacement, ARespawnKeepsClearOfTheWorldObjectAndInModeFiveOfItsCorner)
{
    for (const RespawnKeepOutCase& c : {RespawnKeepOutCase {1, false}, RespawnKeepOutCase {5, true}})
    {
        // A fresh arena for each case: every spawn leaves an effect sprite on the layer.
        TearDown();
        SetUp();
        // Set after SetUp, since BuildArena puts the mode back to 1 and TearDown has dropped the
        // previous world object.
        GameState::mode = c.mode;
        Game::WorldObject* object = PlaceWorldObject(0.5f, 0.5f);
        Game::GameTuning::arenaSize = 4.5f;
        Game::WorldObject::RescaleCorners();
        // CornerTarget is asked only after the corners are rescaled and the running state, corner
        // and jump count are set. The assertion then rules out a zero vector, which would make the
        // distances below measure from the arena's centre.
        object->cornerState = Game::CornerRunState::Running;
        Game::WorldObject::currentCorner = 0;
        object->jumpsLeft = 1;
        const Vector3 corner = object->CornerTarget();
        ASSERT_NE(corner, Vector3 {});
        QuorlEngine::Random::InitState(99);
        bool nearCorner = false;
        for (int spawn = 0; spawn < 25; ++spawn)
        {
            GameState::RespawnAtRandomSpot(1, true);
            const Vector3 p = Player(1)->position;
            // The small allowance covers rounding for a spot that lies right at the limit of 2.5.
            EXPECT_GE((p - object->GetPosition()).get_sqrMagnitude(), 6.25f - 1e-4f) << spawn;
            nearCorner = nearCorner || (p - corner).get_magnitude() <= 2.0f;
        }
        // Mode 1 must land near the corner at least once in its 25 spawns, which proves the area
        // can be reached. From the same seed, mode 5 must never do so.
        EXPECT_EQ(nearCorner, !c.keepsClearOfTheTarget) << c.mode;
    }
}
}
}

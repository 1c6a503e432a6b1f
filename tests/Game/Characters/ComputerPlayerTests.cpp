/*
 * Drives the virtual button's computer player through its public fields and methods and checks
 * headings, dashes, roaming, chasing and aiming. A test sets up the shared game state, forces or
 * holds back a decision through nextDecisionTime, calls Update and then reads the computer's
 * fields or counts the button calls in the journal. Update only acts after Activate, so the tests
 * that expect a reaction activate first.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "ComputerPlayerScene.h"
#include "Game/Characters/ComputerPlayer.h"
#include "Platform/Vaxo/VaxoClasses.h"

namespace
{
using charactertests::ComputerPlayerScene;
using Game::ComputerPlayer;
using QuorlEngine::Vector3;

constexpr float kPi = 3.14159265f;

struct ComputerScene : ComputerPlayerScene
{
    // Base classes are constructed before members, so the players and the button already exist
    // when this initialiser uses them.
    ComputerPlayer* computer = ComputerPlayer::New(nullptr, Character(kOwnSlot), Button());
};

// Both computer players extend a script base: their own fields must lie where the image lays them out.
TEST(GameComputerPlayers, TheGameImagePassesItsSelfCheck)
{
    const VImage* image = Vaxo::FindImage("Game.dll");
    ASSERT_NE(image, nullptr);
    EXPECT_TRUE(Vaxo::CheckImage(image));
}

TEST(GameComputerPlayers, TheVirtualButtonsComputerMeasuresHeadingsWithZeroAlongPlusZAndNinetyAlongPlusX)
{
    struct Case
    {
        Vector3 towards;
        float heading;
    };
    const float oneDegree = kPi / 180.0f;
    // Straight ahead is expected as 360 rather than 0, while one degree to the side gives 1, so
    // the result jumps between neighbouring directions.
    const Case cases[] = {
        {{0.0f, 0.0f, 10.0f}, 360.0f},
        {{10.0f, 0.0f, 0.0f}, 90.0f},
        {{0.0f, 0.0f, -10.0f}, 180.0f},
        {{-10.0f, 0.0f, 0.0f}, 270.0f},
        {{10.0f, 0.0f, -10.0f}, 135.0f},
        {{std::sin(oneDegree), 0.0f, std::cos(oneDegree)}, 1.0f},
    };
    // Starting away from the origin shows that the heading comes from the difference of the two
    // points: the second case aims at (11, 0, 1) and still gives 90.
    const Vector3 from = {1.0f, 0.0f, 1.0f};
    for (const Case& c : cases)
    {
        const Vector3 to = {from.x + c.towards.x, 0.0f, from.z + c.towards.z};
        EXPECT_NEAR(ComputerPlayer::DesiredHeading(from, to), c.heading, 1e-3f) << c.towards.x << ", " << c.towards.z;
    }
}

TEST(GameComputerPlayers, AHeadingOf359AgainstADesiredOneIsFarOffSoItKeepsTurning)
{
    ComputerScene scene;
    const float oneDegree = kPi / 180.0f;
    // Places the rival 10 away in the direction of heading 1, as seen from the computer at the
    // origin.
    scene.slots[1]->position = Vector3 {10.0f * std::sin(oneDegree), 0.0f, 10.0f * std::cos(oneDegree)};
    scene.computer->Activate();
    scene.computer->SetTarget(1);
    scene.SetHeading(359.0f);
    scene.computer->Update();
    EXPECT_EQ(scene.Dashes(), 0) << "358 degrees apart, measured without wrapping";
    // Now 1.5 against 1 leaves half a degree, which counts as facing the rival.
    scene.SetHeading(1.5f);
    scene.computer->Update();
    EXPECT_EQ(scene.Dashes(), 1) << "facing it";
    EXPECT_EQ(scene.computer->buttonState, 2);
    scene.SetHeading(-290.0f);   // the same as 70
    scene.computer->Update();
    EXPECT_EQ(scene.Turns(), 1) << "past the tolerance it turns again";
    EXPECT_EQ(scene.computer->buttonState, 1);
}

TEST(GameComputerPlayers, TheVirtualButtonsComputerNeverDashesWhileStanding)
{
    for (const int32_t mode : {4, 8})
    {
        ComputerScene scene;
        scene.computer->Activate();
        scene.computer->SetMode(mode);
        // Game time stays 0 here, so no decision falls due and the mode under test lasts for the
        // whole turn.
        scene.computer->nextDecisionTime = 100.0f;
        for (float heading = 0.0f; heading < 360.0f; heading += 2.0f)
        {
            scene.SetHeading(heading);
            scene.computer->Update();
        }
        EXPECT_EQ(scene.Dashes(), 0) << "mode " << mode;
    }
}

TEST(GameComputerPlayers, HoldingTheFocusItRoamsToSpotsAtLeastOneAwayAndThenStands)
{
    ComputerScene scene;
    // Standing off the centre makes the distance check below measure from the player and not from
    // the origin.
    scene.Own()->position = Vector3 {0.5f, 0.0f, -0.5f};
    Game::GameState::focusPlayer = ComputerPlayerScene::kOwnSlot;
    scene.computer->Activate();
    for (int decision = 0; decision < 300; ++decision)
    {
        scene.computer->mode = decision % 2 == 0 ? 8 : 4;
        // A due time before game time 0 forces a decision in this very Update.
        scene.computer->nextDecisionTime = -1.0f;
        scene.computer->Update();
        ASSERT_EQ(scene.computer->mode, 3);
        ASSERT_GE(Vector3::Distance(scene.computer->aim, scene.Own()->position), 1.0f);
        // The limit holds per axis, so spots lie in a square reaching 2 from the origin, not in a
        // circle around the player.
        ASSERT_LE(std::max(std::fabs(scene.computer->aim.x), std::fabs(scene.computer->aim.z)), 2.0f);
        ASSERT_EQ(scene.computer->aim.y, 0.0f);
    }
    const float due = scene.computer->nextDecisionTime - Game::GameState::elapsedTime;
    EXPECT_GE(due, 2.0f);
    EXPECT_LE(due, 4.0f);
    scene.computer->nextDecisionTime = -1.0f;
    // The loop left mode 3 behind, and a decision taken from there must give 4.
    scene.computer->Update();
    EXPECT_EQ(scene.computer->mode, 4) << "after roaming it stands";
}

TEST(GameComputerPlayers, TheFirstDecisionComesOnTheFirstActiveFrameAndChasesTheFocusHolder)
{
    ComputerScene scene;
    Game::GameState::focusPlayer = 2;
    Game::GameState::elapsedTime = 0.5f;
    scene.computer->Update();
    EXPECT_EQ(scene.computer->mode, 8) << "inactive";
    scene.computer->Activate();
    scene.computer->Update();
    EXPECT_EQ(scene.computer->mode, 5);
    EXPECT_EQ(scene.computer->targetIndex, 2);
    EXPECT_EQ(scene.computer->aim.x, 2.0f) << "aims at the holder";
    // The bounds are 4 and 10 seconds after the game time of 0.5.
    EXPECT_GE(scene.computer->nextDecisionTime, 4.5f);
    EXPECT_LE(scene.computer->nextDecisionTime, 10.5f);
}

TEST(GameComputerPlayers, AFocusThatIsNoPlayerIsNeverChased)
{
    for (const int32_t gameMode : {11, 1})
    {
        ComputerScene scene;
        Game::GameState::mode = gameMode;
        // The slots run from 0 to 3, so 4 is a focus value with no entry in the players array.
        Game::GameState::focusPlayer = 4;
        Game::GameState::elapsedTime = 0.5f;
        // No world object is placed in this test, so this aim must come through the Update
        // unchanged.
        scene.computer->aim = Vector3 {1.0f, 0.0f, 2.0f};
        scene.computer->Activate();
        scene.computer->Update();
        EXPECT_EQ(scene.computer->mode, 0) << "game mode " << gameMode;
        EXPECT_EQ(scene.computer->targetIndex, -1) << "game mode " << gameMode;
        EXPECT_EQ(scene.computer->aim.z, 2.0f) << "the aim waits for the world object";
    }
}
}

namespace
{
// Nobody holds the focus: the virtual button's computer heads for where the world object lies,
// and follows it when it moves.
TEST(GameComputerPlayers, WithTheFocusFreeTheVirtualButtonsComputerAimsAtTheWorldObject)
{
    ComputerScene scene;
    Game::WorldObject* object = scene.PlaceWorldObject(2.0f, -3.0f);
    Game::GameState::elapsedTime = 0.5f;
    scene.computer->Activate();
    scene.computer->Update();
    ASSERT_EQ(scene.computer->mode, 0);
    EXPECT_FLOAT_EQ(scene.computer->aim.x, 2.0f);
    EXPECT_FLOAT_EQ(scene.computer->aim.z, -3.0f);

    object->SetGroundPosition(-1.0f, 0.0f, 1.5f);
    // Game time has not moved since the last Update; the aim has to follow the object between
    // decisions too.
    scene.computer->Update();
    EXPECT_FLOAT_EQ(scene.computer->aim.x, -1.0f);
    EXPECT_FLOAT_EQ(scene.computer->aim.z, 1.5f);
    // The scene's destructor leaves the world object alone, so without this call it would stay in
    // the game state for later tests.
    scene.RemoveWorldObject();
}
}

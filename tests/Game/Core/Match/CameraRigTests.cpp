/*
 * Takes the camera rig through its numbered modes by setting GameState::elapsedTime and calling
 * Update by hand, then compares modes, flags and positions with worked values. The follow test
 * checks the easing against a small model in double, and the framing tests place players and read
 * the bounds and target that FrameAllPlayers leaves. StartFocus leads from mode 3 into 8, and
 * Updates at later times carry the rig through the return shot to a resting mode that depends on
 * the game mode and the current scene.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "Game/Flow/Arena/CameraRig.h"
#include "Game/Core/GameState.h"
#include "Game/Core/GameTuning.h"
#include "Game/Flow/Arena/EffectPlacer.h"
#include "Game/Flow/Bus/ActorStateMachine.h"
#include "Game/Tween/TweenRunner.h"
#include "MatchWorld.h"
#include "Platform/Vaxo/VaxoString.h"
#include "ScriptingAPI/Camera.h"
#include "ScriptingAPI/Transform.h"

namespace matchtests
{
namespace
{
using Game::CameraRig;
using Game::GameState;
using Game::GameTuning;
using QuorlEngine::Vector3;

class GameMatchCameraRig : public MatchTest
{
protected:
    CameraRig* Rig() { return GameState::cameraRig; }
    Vector3 CameraPosition() { return Rig()->camera->get_transform()->get_position(); }
    void Place(int32_t slot, Vector3 position) { Player(slot)->position = position; }
    // A focus shot from mode 3 and the return shot after it, to their ends.
    void FocusAndReturn()
    {
        // Time restarts at 0 because a second call in the same test finds it at 1.3. The Update at
        // 0.5 ends the focus shot, and the one at 1.3 ends the return.
        GameState::elapsedTime = 0.0f;
        Rig()->mode = 3;
        Rig()->StartFocus();
        GameState::elapsedTime = 0.5f;
        Rig()->Update();
        GameState::elapsedTime = 1.3f;
        Rig()->Update();
    }
};

// The follow as a plain recurrence in double: the velocity keeps 0.8 of itself and takes 0.02
// of the distance left; the position moves by its share of the velocity.
struct FollowModel
{
    // The height the rig starts at, which the paused test expects too.
    double position = 7.0;
    double velocity = 0.0;

    // The velocity changes first and the position uses the new one. With target 7.5 and share
    // 0.15, step one gives velocity 0.01 and position 7.0015; step two gives 0.01797 and
    // 7.0041955.
    void Step(double target, double share)
    {
        velocity = velocity * 0.8 + (target - position) * 0.02;
        position += velocity * share;
    }
};

TEST_F(GameMatchCameraRig, TheFollowEasesTowardsThePlayTargetWithTheSway)
{
    Rig()->mode = 2;
    FollowModel model;
    for (int step = 1; step <= 30; ++step)
    {
        Rig()->Update();
        model.Step(7.5, 0.15);
        // Step 1 pins the formula itself, step 30 what has built up over the run.
        if (step != 1 && step != 30)
            continue;
        SCOPED_TRACE(step);
        EXPECT_NEAR(Rig()->position.y, model.position, 1e-5);
        EXPECT_NEAR(CameraPosition().y, model.position, 1e-5);
        EXPECT_NEAR(CameraPosition().x, 0.05 * std::sin(0.025 * step), 1e-5);
        EXPECT_NEAR(CameraPosition().z, 0.05 * std::sin(0.05 * step), 1e-5);
    }
}

TEST_F(GameMatchCameraRig, NearTheTargetThePositionSnapsAndStillMovesByTheVelocity)
{
    Rig()->mode = 7;
    Rig()->targetPosition = {0.0f, 7.0f, 0.0f};
    // This is near enough to the target to snap. Starting from 0 the result is 0.7999 * 0.5 =
    // 0.39995; without the snap it would be 0.40495.
    Rig()->position = {0.005f, 7.0f, 0.0f};
    Rig()->velocity = {1.0f, 0.0f, 0.0f};
    Rig()->followFactor = 0.5f;
    Rig()->Update();
    // 0.8 of the velocity less 0.02 of the 0.005 left, applied from the target.
    EXPECT_NEAR(Rig()->position.x, (0.8f - 0.02f * 0.005f) * 0.5f, 1e-6);
}

TEST_F(GameMatchCameraRig, FramingPlayersInsideTheBoxAimsAtTheCentreLowerPerAbsentPlayer)
{
    // No player stands beyond 13.5 on either axis, so the box keeps its least size and its centre
    // stays at 0 in all five passes. The height falls from 7.6025 with four joined to 5.6025 with
    // none.
    Place(0, {-5.0f, 0.0f, 3.0f});
    Place(1, {4.0f, 0.0f, -13.0f});
    Place(2, {13.0f, 0.0f, 13.0f});
    Place(3, {0.0f, 0.0f, 0.0f});
    for (int32_t joined = 0; joined <= 4; ++joined)
    {
        // Each pass joins from slot 0 again, so the list must start empty.
        GameState::joinedPlayers->Clear();
        for (int32_t slot = 0; slot < joined; ++slot)
            Join({slot});
        const Vector3 target = Rig()->FrameAllPlayers();
        EXPECT_FLOAT_EQ(target.x, 0.0f);
        EXPECT_FLOAT_EQ(target.z, 0.0f);
        EXPECT_NEAR(target.y, 7.6025f - 0.5f * static_cast<float>(4 - joined), 1e-5) << joined;
        EXPECT_FLOAT_EQ(Rig()->bounds.z, 13.5f);
    }
}

TEST_F(GameMatchCameraRig, AFarPlayerWidensTheBoxOnlyToTheLimit)
{
    Rig()->maxHalfExtent = 20.0f;
    Place(0, {30.0f, 0.0f, 0.0f});
    Rig()->FrameAllPlayers();
    // bounds keeps the least x in x, the least z in y and the greatest x in z. The player at 30 is
    // cut to the limit of 20, the other side stays at -13.5, and the target is 0.3 of their sum,
    // 1.95.
    EXPECT_FLOAT_EQ(Rig()->bounds.z, 20.0f);
    EXPECT_FLOAT_EQ(Rig()->bounds.x, -13.5f);
    EXPECT_FLOAT_EQ(Rig()->targetPosition.x, (20.0f - 13.5f) * 0.3f);
}

TEST_F(GameMatchCameraRig, AKnockedOutPlayerCountsOnTheArenaEdge)
{
    GameTuning::arenaSize = 20.0f;
    Rig()->maxHalfExtent = 40.0f;
    // Standing here, a player still in the match would leave the edge at -13.5. The knocked-out
    // flag moves it to the arena size of 20, which the limit of 40 lets through.
    Place(1, {-1.0f, 0.0f, 0.0f});
    Player(1)->knockedOut = true;
    Rig()->FrameAllPlayers();
    EXPECT_FLOAT_EQ(Rig()->bounds.x, -20.0f);
}

TEST_F(GameMatchCameraRig, FocusStartsOnlyFromModeThree)
{
    for (int32_t mode : {0, 1, 2, 4, 5, 6, 7, 9})
    {
        Rig()->mode = mode;
        Rig()->StartFocus();
        EXPECT_EQ(Rig()->mode, mode);
        EXPECT_FALSE(Rig()->focusPending);
    }
    Rig()->mode = 3;
    Rig()->StartFocus();
    EXPECT_EQ(Rig()->mode, 8);
    EXPECT_TRUE(Rig()->focusPending);
    EXPECT_EQ(Vaxo::StringToUtf8(Rig()->DebugText()), "camera focus True return False");
}

TEST_F(GameMatchCameraRig, AfterFocusAndReturnAModeElevenMatchRestsInModeNine)
{
    EnterModeScene();
    GameState::mode = 11;
    Rig()->mode = 3;
    Rig()->StartFocus();
    GameState::elapsedTime = 0.4f;
    Rig()->Update();
    EXPECT_EQ(Rig()->mode, 8);
    GameState::elapsedTime = 0.5f;
    Rig()->Update();
    EXPECT_EQ(Rig()->mode, 9);
    // The rig is in mode 9 both during this return and at rest after it, so the flag is what tells
    // the two apart.
    EXPECT_TRUE(Rig()->returnPending);
    GameState::elapsedTime = 1.3f;
    Rig()->Update();
    EXPECT_EQ(Rig()->mode, 9);
    EXPECT_FALSE(Rig()->returnPending);
    Rig()->StartFocus();
    EXPECT_EQ(Rig()->mode, 9);
}

TEST_F(GameMatchCameraRig, AfterFocusAndReturnTheDefaultFamilysSceneShowsTheOverview)
{
    EnterModeScene();
    for (int32_t mode : {1, 14})
    {
        GameState::mode = mode;
        FocusAndReturn();
        EXPECT_EQ(Rig()->mode, 1) << mode;
    }
}

TEST_F(GameMatchCameraRig, AHoldBlocksTheFollowUntilItEnds)
{
    Rig()->mode = 2;
    Rig()->Hold(1.0f);
    const Vector3 before = Rig()->position;
    GameState::elapsedTime = 0.99f;
    Rig()->Update();
    EXPECT_EQ(Rig()->mode, CameraRig::kHoldMode);
    EXPECT_FLOAT_EQ(Rig()->position.y, before.y);
    EXPECT_FLOAT_EQ(Rig()->swayAngle, 0.0f);
    // The hold ends at exactly its time, and the same Update already follows again in the mode
    // from before.
    GameState::elapsedTime = 1.0f;
    Rig()->Update();
    EXPECT_EQ(Rig()->mode, 2);
    EXPECT_GT(Rig()->position.y, before.y);
}

TEST_F(GameMatchCameraRig, APausedGameLeavesTheCameraStill)
{
    Rig()->mode = 2;
    GameState::paused = true;
    Rig()->Update();
    EXPECT_FLOAT_EQ(Rig()->swayAngle, 0.0f);
    EXPECT_FLOAT_EQ(Rig()->position.y, 7.0f);
}

TEST_F(GameMatchCameraRig, AShakeStartsOnePunchOnTheCamera)
{
    QuorlEngine::GameObject* cameraObject = Rig()->camera->get_gameObject();
    // The check uses the difference, so tweens already on the camera object do not matter.
    const int32_t before = Game::TweenRunner::Count(cameraObject);
    Rig()->Shake(0.5f);
    EXPECT_EQ(Game::TweenRunner::Count(cameraObject), before + 1);
    // Keeps the punch from running on after the test.
    Game::TweenRunner::Stop(cameraObject);
}
}
}

namespace matchtests
{
namespace
{
// The players stand together at the centre; the world object, beyond the least box, widens it.
TEST_F(GameMatchCameraRig, TheWorldObjectIsFramedWithThePlayers)
{
    Join({0, 1, 2, 3});
    // Leaves room for 16 and -17, both past the least 13.5, to count uncut.
    Rig()->maxHalfExtent = 20.0f;
    PlaceWorldObject(16.0f, -17.0f);
    Rig()->FrameAllPlayers();
    EXPECT_FLOAT_EQ(Rig()->bounds.z, 16.0f);
    EXPECT_FLOAT_EQ(Rig()->bounds.y, -17.0f);
}

TEST_F(GameMatchCameraRig, TheFocusShotLooksDownOnTheEffectPoint)
{
    Game::EffectPlacer::SetEffectPoint(2.0f, 0.5f, -3.0f);
    CameraRig::FocusStep();
    EXPECT_FLOAT_EQ(Rig()->targetPosition.x, 2.0f);
    EXPECT_FLOAT_EQ(Rig()->targetPosition.y, 7.2f);
    EXPECT_FLOAT_EQ(Rig()->targetPosition.z, -3.0f);
    // The point is set through a static call and would otherwise stay for whatever runs next.
    Game::EffectPlacer::SetEffectPoint(0.0f, 0.0f, 0.0f);
}

// In the lobby the return shot ends on the overview whatever the mode (mode 11 would rest in 9).
TEST_F(GameMatchCameraRig, AfterFocusAndReturnTheLobbyShowsTheOverview)
{
    EnterModeScene();
    Game::LobbyState* lobby = GameState::lobbyState;
    GameState::lobbyState = reinterpret_cast<Game::LobbyState*>(NewStandInScene());
    // The same object has to be both lobbyState and the current state for the scene to count as
    // the lobby. It is merely cast to LobbyState, so code reached from here must go by its address
    // and not by LobbyState's members.
    GameState::flowMachine->SetCurrentState(reinterpret_cast<VObject*>(GameState::lobbyState));
    GameState::mode = 11;
    FocusAndReturn();
    EXPECT_EQ(Rig()->mode, 1);
    // Takes the scene out of the machine before the saved lobby pointer goes back.
    GameState::flowMachine->SetCurrentState(nullptr);
    GameState::lobbyState = lobby;
}
}
}

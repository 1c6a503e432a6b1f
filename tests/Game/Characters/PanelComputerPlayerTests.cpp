/*
 * Checks the panel's computer player from its single parts up to whole frames. Some tests call
 * Roll, Decide, UpdateSkill or SetMode directly to pin down boundaries and intervals; others
 * activate the computer, move its heading or the clock and let Update run the parts together. The
 * players, the game state and the journal come from the shared scene, which each test builds
 * afresh, so changes to static state do not leak from one case to the next. Random draws start
 * from the scene's fixed seed.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <set>

#include "ComputerPlayerScene.h"
#include "Game/Characters/PanelComputerPlayer.h"
#include "Game/Content/GameTexts.h"
#include "Game/Flow/Bus/MessageDispatcher.h"

namespace
{
using charactertests::ComputerPlayerScene;
using Game::PanelComputerPlayer;
using QuorlEngine::Vector3;

struct PanelScene : ComputerPlayerScene
{
    PanelComputerPlayer* computer = PanelComputerPlayer::New(nullptr, Character(kOwnSlot), Button());

    // Decides in the situation and gives the mode it chose.
    int32_t DecideWith(int32_t roll, int32_t focus, int32_t leader, int32_t currentMode)
    {
        // Decide is called directly, so neither activation nor a due time matters here. The target
        // is not reset, which is left to the caller.
        Game::GameState::focusPlayer = focus;
        Game::GameState::leader = leader;
        computer->mode = currentMode;
        return computer->Decide(roll, kOwnSlot, Own()->position);
    }
    // The time to the next decision SetMode draws.
    float IntervalOf(int32_t mode)
    {
        // Taking off the current game time turns the absolute due time into a length, so tests can
        // compare it at any clock value.
        computer->SetMode(mode);
        return computer->nextDecisionTime - Game::GameState::elapsedTime;
    }
};

TEST(GameComputerPlayers, ConstructionStandsHeldInModeEightWithItsDecisionDueAndTheOwnerKeptOnlyWhenItIsTheGameState)
{
    PanelScene scene;
    EXPECT_FALSE(scene.computer->active);
    EXPECT_EQ(scene.computer->mode, 8);
    EXPECT_EQ(scene.computer->buttonState, 1);
    EXPECT_EQ(scene.computer->targetIndex, -1);
    EXPECT_EQ(scene.computer->skill, 0.5f);
    EXPECT_EQ(scene.computer->prevDiff, -1.0f);
    EXPECT_EQ(scene.computer->nextDecisionTime, 0.0f);
    EXPECT_EQ(scene.computer->aimTolerance, 60.0f);
    EXPECT_EQ(scene.computer->owner, nullptr);
    // The button is a valid object but not the game state, so this covers a different case from
    // the null owner above.
    PanelComputerPlayer* other = PanelComputerPlayer::New(scene.button, scene.Character(1), scene.Button());
    EXPECT_EQ(other->owner, nullptr) << "an owner that is not the game state is dropped";
}

TEST(GameComputerPlayers, TheRollsRangeIsSetByTheSkinSet)
{
    struct Case
    {
        int32_t skinSet;
        int32_t highest;
    };
    // Skin sets outside 0 to 2 have a highest roll of 0, so each draw must give 0.
    for (const Case c : {Case {0, 65}, Case {1, 100}, Case {2, 150}, Case {3, 0}, Case {-1, 0}})
    {
        PanelScene scene;
        Game::GameState::skinSet = c.skinSet;
        // Both start values lie outside the possible rolls, so the first draw replaces them.
        int32_t highest = -1;
        int32_t lowest = 1000;
        // The checks below want both ends of the range to turn up, which takes many draws: with
        // skin set 2 there are 151 possible values.
        for (int draw = 0; draw < 3000; ++draw)
        {
            const int32_t roll = PanelComputerPlayer::Roll();
            highest = std::max(highest, roll);
            lowest = std::min(lowest, roll);
        }
        EXPECT_EQ(highest, c.highest) << "skin set " << c.skinSet;
        EXPECT_EQ(lowest, 0) << "skin set " << c.skinSet;
    }
}

TEST(GameComputerPlayers, TheDecisionFollowsTheFocusTheLeaderAndTheRollAtEachBoundary)
{
    constexpr int32_t own = ComputerPlayerScene::kOwnSlot;
    struct Case
    {
        int32_t focus;
        int32_t leader;
        int32_t roll;
        int32_t currentMode;
        int32_t mode;
        int32_t target;   // -2: any spawned rival
    };
    // With the focus free, rolls above 60 give mode 0, 36 to 60 mode 2, 16 to 35 mode 7 and lower
    // ones mode 8, or mode 2 if it was already in 8. Holding the focus, rolls above 60 go for the
    // leader, or a random rival if there is no leader or it leads itself; 21 to 60 give mode 3 and
    // lower ones mode 4. With a rival holding it, rolls above 60 chase that rival, and a low roll
    // keeps mode 8 even after mode 8.
    const Case cases[] = {
        // Nobody holds the focus.
        {-1, -1, 61, 0, 0, -1}, {-1, -1, 60, 0, 2, -2}, {-1, -1, 36, 0, 2, -2}, {-1, -1, 35, 0, 7, -1},
        {-1, -1, 16, 0, 7, -1}, {-1, -1, 15, 0, 8, -1}, {-1, -1, 0, 4, 8, -1}, {-1, -1, 15, 8, 2, -2},
        // It holds the focus itself.
        {own, 2, 61, 0, 1, 2}, {own, own, 61, 0, 2, -2}, {own, -1, 61, 0, 2, -2}, {own, 2, 60, 0, 3, -1},
        {own, 2, 21, 0, 3, -1}, {own, 2, 20, 0, 4, -1}, {own, 2, 0, 8, 4, -1},
        // Another player holds it.
        {1, 2, 61, 0, 5, 1}, {1, 2, 60, 0, 2, -2}, {1, 2, 36, 0, 2, -2}, {1, 2, 35, 0, 7, -1},
        {1, 2, 16, 0, 7, -1}, {1, 2, 15, 0, 8, -1}, {1, 2, 15, 8, 8, -1},
    };
    for (const Case& c : cases)
    {
        PanelScene scene;
        // Starting from -1 lets a row with target -1 show that the decision picked nobody.
        scene.computer->targetIndex = -1;
        const int32_t mode = scene.DecideWith(c.roll, c.focus, c.leader, c.currentMode);
        const std::string situation = "focus " + std::to_string(c.focus) + " leader " + std::to_string(c.leader) + " roll " +
                                      std::to_string(c.roll) + " after mode " + std::to_string(c.currentMode);
        EXPECT_EQ(mode, c.mode) << situation;
        if (c.target == -2)
        {
            // A random rival can be any of slots 1 to 3; slot 0 is the computer's own and must not
            // appear.
            EXPECT_GE(scene.computer->targetIndex, 1) << situation;
            EXPECT_LE(scene.computer->targetIndex, 3) << situation;
        }
        else if (c.mode != 8 && c.mode != 4)
        {
            // Modes 4 and 8 do not reach this check, so the target column of their rows has no
            // effect.
            EXPECT_EQ(scene.computer->targetIndex, c.target) << situation;
        }
        if (c.mode == 3 || c.mode == 7)
        {
            const Vector3 aim = scene.computer->aim;
            // The computer stands at the origin, so the aim's own squared length is the squared
            // distance to it. The limit of 3 below is per axis.
            EXPECT_GE(aim.x * aim.x + aim.z * aim.z, 1.0f) << situation << ": a spot at least 1 away";
            EXPECT_LE(std::max(std::fabs(aim.x), std::fabs(aim.z)), 3.0f) << situation;
        }
    }
}

TEST(GameComputerPlayers, SkillFallsWithTheLeadOverTheLowestJoinedScore)
{
    struct Case
    {
        int32_t lead;   // thousandths over the lowest joined rival
        float skill;
    };
    // Each step belongs to the band further from zero: a lead of 16000 already gives 0.15 while
    // 15999 still gives 0.3, and on the negative side -6000 already gives 0.6.
    const Case cases[] = {
        {16000, 0.15f}, {15999, 0.3f}, {11000, 0.3f}, {10999, 0.4f}, {6000, 0.4f}, {5999, 0.5f}, {0, 0.5f},
        {-5999, 0.5f},  {-6000, 0.6f}, {-10999, 0.6f}, {-11000, 0.7f}, {-15999, 0.7f}, {-16000, 0.85f},
    };
    for (const Case& c : cases)
    {
        PanelScene scene;
        // The computer's own slot has not joined, so its lead can be negative.
        Game::GameState::joinedPlayers->RemoveAt(0);
        // The rivals get 21000, 22000 and 23000, so the lowest joined score is 21000. A case with
        // lead 16000 therefore puts the computer at 37000.
        for (int32_t slot = 1; slot < 4; ++slot)
            scene.slots[slot]->score = 20000 + slot * 1000;
        scene.Own()->score = 21000 + c.lead;
        scene.computer->UpdateSkill();
        EXPECT_FLOAT_EQ(scene.computer->skill, c.skill) << "lead " << c.lead;
        // Game mode 5 overrides the score bands, so the same lead must now give full skill.
        Game::GameState::mode = 5;
        scene.computer->UpdateSkill();
        EXPECT_EQ(scene.computer->skill, 1.0f) << "game mode 5, lead " << c.lead;
    }
}

TEST(GameComputerPlayers, DecisionIntervalsScaleWithSkillNeverFallBelowTwoSecondsAndAreDividedByThePace)
{
    struct Case
    {
        int32_t mode;
        float skill;
        int32_t gameMode;
        float pace;
        float slowMotion;
        float lowest;
        float highest;
    };
    // The bounds fit a base range times one minus the skill, raised to at least 2 and then
    // adjusted for pace. In the first row 4 to 10 times 0.85 gives 3.4 to 8.5. In mode 4 with
    // skill 0.15, 3 to 6 gives 0.45 to 0.9, so both ends become 2. The row with pace 2 and slow
    // motion 0.5 ends at 0.85, below 2, because the pace is applied after that minimum. Game mode
    // 5 has a fixed 0.23 before the pace.
    const Case cases[] = {
        {0, 0.15f, 1, 1.0f, 1.0f, 3.4f, 8.5f},  {1, 0.15f, 1, 1.0f, 1.0f, 5.1f, 10.2f}, {5, 0.15f, 1, 1.0f, 1.0f, 5.1f, 10.2f},
        {2, 0.15f, 1, 1.0f, 1.0f, 3.4f, 6.8f},  {7, 0.15f, 1, 1.0f, 1.0f, 3.4f, 6.8f},  {3, 0.15f, 1, 1.0f, 1.0f, 2.55f, 5.1f},
        {4, 0.15f, 1, 1.0f, 1.0f, 2.0f, 2.0f},  {8, 0.15f, 1, 1.0f, 1.0f, 2.0f, 2.0f},  {4, 0.85f, 1, 1.0f, 1.0f, 2.55f, 5.1f},
        {0, 0.85f, 1, 1.0f, 1.0f, 2.0f, 2.0f},  {6, 0.5f, 1, 1.0f, 1.0f, 2.0f, 2.0f},   {0, 0.15f, 1, 2.0f, 0.5f, 0.85f, 2.125f},
        {0, 0.15f, 5, 1.0f, 1.0f, 0.23f, 0.23f}, {0, 0.15f, 5, 0.5f, 1.0f, 0.46f, 0.46f},
        // No pace set yet: the decision still falls due, as with a pace of 1.
        {0, 0.15f, 1, 0.0f, 1.0f, 3.4f, 8.5f},  {8, 0.5f, 1, -1.0f, 1.0f, 2.0f, 2.0f},
    };
    for (const Case& c : cases)
    {
        PanelScene scene;
        // A clock other than 0 would expose a due time that was set without adding the game time.
        Game::GameState::elapsedTime = 7.0f;
        Game::GameState::mode = c.gameMode;
        Game::GameTuning::paceFactor = c.pace;
        Game::GameTuning::slowMotionFactor = c.slowMotion;
        scene.computer->skill = c.skill;
        float lowest = 1e9f;
        float highest = 0.0f;
        for (int draw = 0; draw < 2000; ++draw)
        {
            // A value other than -1 is put back before each draw, so the assertion proves that
            // this SetMode call cleared it.
            scene.computer->prevDiff = 5.0f;
            const float interval = scene.IntervalOf(c.mode);
            lowest = std::min(lowest, interval);
            highest = std::max(highest, interval);
            ASSERT_EQ(scene.computer->prevDiff, -1.0f);
        }
        const std::string situation = "mode " + std::to_string(c.mode) + " skill " + std::to_string(c.skill) + " game mode " +
                                      std::to_string(c.gameMode) + " pace " + std::to_string(c.pace);
        EXPECT_EQ(scene.computer->mode, c.mode) << situation;
        // Random draws come close to the ends of a range without having to hit them, hence the
        // tolerance.
        EXPECT_NEAR(lowest, c.lowest, 0.05f) << situation;
        EXPECT_NEAR(highest, c.highest, 0.05f) << situation;
    }
}

// A rival straight ahead (+z), the computer's heading swept towards it, past it and on.
TEST(GameComputerPlayers, TheButtonGoesOnTheFirstFrameTheHeadingMovesAwayFromItsAimAndComesBackPastTheTolerance)
{
    PanelScene scene;
    scene.slots[1]->position = Vector3 {0.0f, 0.0f, 10.0f};
    scene.computer->Activate();
    scene.computer->SetTarget(1);
    // 1000 lies outside the sweep from 100 to -100 and means that the event has not happened yet.
    float dashedAt = 1000.0f;
    float turnedAt = 1000.0f;
    for (float heading = 100.0f; heading >= -100.0f; heading -= 5.0f)
    {
        // The difference shrinks from 100 to 0 at heading 0, then grows to 5 at heading -5, and
        // that first growth triggers the dash. The first frame cannot trigger it, because prevDiff
        // is -1 and there is nothing to compare with yet.
        scene.SetHeading(heading);
        scene.computer->Update();
        if (scene.Dashes() == 1 && dashedAt == 1000.0f)
            dashedAt = heading;
        if (scene.Turns() == 1 && turnedAt == 1000.0f)
        {
            turnedAt = heading;
            EXPECT_EQ(scene.computer->nextDecisionTime, Game::GameState::elapsedTime) << "a new decision on the next frame";
            break;
        }
    }
    EXPECT_EQ(dashedAt, -5.0f) << "0 was the closest; the dash comes as the difference grows again";
    EXPECT_EQ(turnedAt, -60.0f) << "held again at the tolerance";
    EXPECT_EQ(scene.Dashes(), 1);
}

TEST(GameComputerPlayers, StandingModesNeverDash)
{
    for (const int32_t mode : {4, 8})
    {
        PanelScene scene;
        scene.computer->Activate();
        scene.computer->mode = mode;
        scene.computer->nextDecisionTime = 100.0f;
        // Two full turns also cover headings above 360. The aim is passed more than once, so a
        // dash would have its chance if the mode allowed one.
        for (float heading = 0.0f; heading < 720.0f; heading += 3.0f)
        {
            scene.SetHeading(heading);
            scene.computer->Update();
        }
        EXPECT_EQ(scene.Dashes(), 0) << "mode " << mode;
        EXPECT_EQ(scene.computer->mode, mode);
    }
}

TEST(GameComputerPlayers, ACreditedKnockOutMakesTheNextFrameDecideAndOtherTextsDoNot)
{
    PanelScene scene;
    scene.computer->Activate();
    scene.computer->SetTarget(1);
    const float due = scene.computer->nextDecisionTime;
    Game::MessageDispatcher::Send(Game::ComputerPlayerBase::kCommandChannel, Game::GameText<Game::CarrierFellText>());
    // The channel is the right one, so it is the text that decides whether the computer reacts.
    EXPECT_EQ(scene.computer->nextDecisionTime, due);
    Game::MessageDispatcher::SendInt(Game::ComputerPlayerBase::kCommandChannel, Game::GameText<Game::CarrierPushedText>(), 2);
    // The due time is set one second into the past, so the next Update decides even if the clock
    // stands still.
    EXPECT_EQ(scene.computer->nextDecisionTime, Game::GameState::elapsedTime - 1.0f);
    scene.computer->Update();
    // The scene leaves the focus at -1, and no roll leads to mode 5 in that situation.
    EXPECT_NE(scene.computer->mode, 5) << "nobody holds the focus: the chase is given up";
    EXPECT_GT(scene.computer->nextDecisionTime, Game::GameState::elapsedTime);
}

TEST(GameComputerPlayers, ARandomTargetIsNeverItsOwnSlotNorAnUnspawnedPlayer)
{
    PanelScene scene;
    // With slot 0 its own and slot 2 not spawned, only 1 and 3 remain, and the set below must hold
    // exactly these.
    scene.slots[2]->spawned = false;
    std::set<int32_t> drawn;
    for (int draw = 0; draw < 300; ++draw)
    {
        scene.computer->prevDiff = 3.0f;
        ASSERT_TRUE(scene.computer->PickRandomTarget(ComputerPlayerScene::kOwnSlot));
        drawn.insert(scene.computer->targetIndex);
        EXPECT_EQ(scene.computer->prevDiff, -1.0f);
    }
    EXPECT_EQ(drawn, (std::set<int32_t> {1, 3}));
}

TEST(GameComputerPlayers, ALonePlayerWithoutAPaceStillDecidesAndGoesOn)
{
    PanelScene scene;
    for (int32_t slot = 1; slot < 4; ++slot)
        scene.slots[slot]->spawned = false;
    Game::GameTuning::paceFactor = 0.0f;
    // A roll of 50 with the focus free normally gives mode 2 and a random rival. With no rival
    // spawned the decision falls back to 8 and sets no target.
    EXPECT_EQ(scene.DecideWith(50, -1, -1, 0), 8) << "no rival to draw: it stands";
    EXPECT_EQ(scene.computer->targetIndex, -1);
    scene.computer->Activate();
    int decisions = 0;
    float due = scene.computer->nextDecisionTime;
    // 1800 frames of a sixtieth of a second make up the 30 seconds.
    for (int frame = 0; frame < 60 * 30; ++frame)
    {
        Game::GameState::elapsedTime += 1.0f / 60.0f;
        scene.computer->Update();
        // A due time that differs from the last one seen is counted as one decision.
        if (scene.computer->nextDecisionTime != due)
        {
            ++decisions;
            due = scene.computer->nextDecisionTime;
        }
    }
    EXPECT_GE(decisions, 3) << "30 s of game time";
    // An infinite or undefined due time, as a division by the zero pace could give, would fail
    // here.
    EXPECT_LT(scene.computer->nextDecisionTime, Game::GameState::elapsedTime + 11.0f);
}

TEST(GameComputerPlayers, DeactivatingHoldsTheButtonAndAnInactiveComputerDoesNothing)
{
    PanelScene scene;
    scene.computer->Update();
    EXPECT_EQ(scene.computer->mode, 8) << "not active: no decision";
    scene.computer->Activate();
    // Puts the button in the dashing state, so that Deactivate has something to take back: state 1
    // again and one AutoRelease in the journal.
    scene.computer->buttonState = 2;
    scene.computer->Deactivate();
    EXPECT_FALSE(scene.computer->active);
    EXPECT_EQ(scene.computer->buttonState, 1);
    EXPECT_EQ(scene.Turns(), 1);
    Game::GameState::elapsedTime = 3.0f;
    // Clearing the target draws no interval; the due time becomes the current 3.0, so a decision
    // is due at once.
    scene.computer->SetTarget(-1);
    EXPECT_EQ(scene.computer->nextDecisionTime, 3.0f);
}
}

namespace
{
TEST(GameComputerPlayers, ThePanelsComputerAimsAtTheWorldObjectInModeZero)
{
    PanelScene scene;
    Game::WorldObject* object = scene.PlaceWorldObject(-2.5f, 1.0f);
    scene.computer->Activate();
    scene.computer->mode = 0;
    // Holds back the next decision, so mode 0 lasts through both updates and only the aim can
    // follow the object.
    scene.computer->nextDecisionTime = 100.0f;
    scene.computer->Update();
    EXPECT_FLOAT_EQ(scene.computer->aim.x, -2.5f);
    EXPECT_FLOAT_EQ(scene.computer->aim.z, 1.0f);

    object->SetGroundPosition(3.0f, 0.0f, 0.5f);
    scene.computer->Update();
    EXPECT_FLOAT_EQ(scene.computer->aim.x, 3.0f);
    EXPECT_FLOAT_EQ(scene.computer->aim.z, 0.5f);
    // Takes the object off the message bus and out of the game state, which the scene's destructor
    // does not do.
    scene.RemoveWorldObject();
}
}

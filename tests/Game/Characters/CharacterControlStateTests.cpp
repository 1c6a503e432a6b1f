/*
 * Characters are spawned on a world layer, put into a control state by index or by a call such as
 * Stun, and stepped by hand. Time passes only where a test writes GameState::elapsedTime;
 * OnSpriteUpdateBody or a state's Execute then acts on it. Results are read from the sprite's
 * record, the motion and the state index. To reach a state's timers and flags, the tests cast the
 * character's state fields to the concrete class. Tuning values, clock and theme are static and
 * carry over from one test to the next.
 */
#include <gtest/gtest.h>

#include "CharacterScene.h"
#include <cmath>

#include "Game/Characters/CharacterArenaState.h"
#include "Game/Characters/CharacterBlastState.h"
#include "Game/Characters/CharacterDashState.h"
#include "Game/Characters/CharacterFallState.h"
#include "Game/Characters/CharacterIdleState.h"
#include "Game/Characters/CharacterKnockState.h"
#include "Game/Characters/CharacterTurnState.h"
#include "Game/Flow/Arena/EffectPlacer.h"
#include "Game/Core/GameTheme.h"
#include "Game/Flow/Widgets/EffectSprite.h"

// The control states on a spawned character of the world layer: the dash's push and drive, the
// turn and its start window, the stun's end, the idle clips, the knock's end, the fall and the
// blast.
namespace
{
using Game::Character;
using Game::GameState;
using Game::GameTuning;
using QuorlEngine::Vector3;

// These numbers are what ChangeStateByIndex takes and GetStateIndex returns, so they must match
// the character's own numbering.
constexpr int32_t kTurn = 0;
constexpr int32_t kIdle = 1;
constexpr int32_t kStun = 2;
constexpr int32_t kFall = 3;
constexpr int32_t kDash = 4;
constexpr int32_t kBlast = 6;
constexpr int32_t kKnock = 7;

// Returns a reference into the layer, so assigning through it changes the sprite itself.
Game::SpriteRecord& SpriteOf(Character* character) { return character->layer->Record(character->spriteId); }

// With minimum and maximum equal the rate is the same at any point of the ramp, so one step turns
// by exactly this many degrees.
void SteerCurve(float rate)
{
    GameTuning::steerRateMin = rate, GameTuning::steerRateMax = rate, GameTuning::steerRateRamp = 1.0f, GameTuning::steerRateHold = 1.0f;
}

TEST(GameCharacterControlStates, ADashPushesAlongTheHeadingWithTheChargeOnlyWhenArmed)
{
    struct Case
    {
        bool armed;
        float charge;
        float push;
    };
    // An armed charge of 0.12 becomes a push of 0.12. Unarmed, the same charge gives nothing, and
    // a negative charge gives no push backwards.
    for (const Case& c : {Case {true, 0.12f, 0.12f}, Case {true, 0.0f, 0.0f}, Case {false, 0.12f, 0.0f}, Case {true, -0.06f, 0.0f}})
    {
        charactertests::CharacterScene scene;
        Character* character = scene.SpawnedCharacter(0, Vector3 {}, 90.0f);
        character->motion->current.armed = c.armed;
        character->motion->current.charge = c.charge;
        character->ChangeStateByIndex(kDash);
        EXPECT_EQ(character->GetStateIndex(), kDash);
        EXPECT_NEAR(SpriteOf(character).velocity.x, c.push, 1e-6f) << "heading 90 looks along +x; armed " << c.armed << " charge " << c.charge;
        EXPECT_NEAR(SpriteOf(character).velocity.z, 0.0f, 1e-6f);
        EXPECT_NEAR(character->motion->current.velocity.x, c.push, 1e-6f) << "the motion gets the same push";
    }
}

TEST(GameCharacterControlStates, ADashKicksUpAPuffAtTheModelOnlyOnTheDustyTheme)
{
    // The theme is static, so the value found here is put back after the loop.
    const int32_t kept = Game::GameTheme::get_Current();
    for (const int32_t theme : {0, 1, 2, 3, 4})
    {
        charactertests::CharacterScene scene;
        Game::GameTheme::set_Current(theme);
        Character* character = scene.SpawnedCharacter(0, Vector3 {1.0f, 0.0f, 2.0f});
        // Effect sprites are counted before and after the dash, so any that spawning may have left
        // do not matter. Only theme 3 adds one.
        const int32_t before = scene.layer->CountOfKind(Game::EffectSprite::kSpriteKind);
        character->ChangeStateByIndex(kDash);
        EXPECT_EQ(scene.layer->CountOfKind(Game::EffectSprite::kSpriteKind) - before, theme == 3 ? 1 : 0) << "theme " << theme;
    }
    Game::GameTheme::set_Current(kept);
}

TEST(GameCharacterControlStates, ADashAgainstTheMotionDrivesUpToOnePointEightTimesAsHard)
{
    struct Case
    {
        Vector3 velocity;
        float factor;
    };
    const Vector3 heading {0.0f, 0.0f, 1.0f};
    // The factor is 1 plus 0.8 times the cosine between the heading and the reversed motion, never
    // below 1. Straight against gives 1.8, along or sideways 1.0, and the diagonal 1 + 0.8 *
    // 0.7071 = 1.566. Only the direction counts, not the speed, and a standing character has none,
    // so it gets 1.0.
    const Case cases[] = {
        {{0.0f, 0.0f, -0.3f}, 1.8f}, {{0.0f, 0.0f, 0.3f}, 1.0f}, {{0.4f, 0.0f, 0.0f}, 1.0f}, {{0.0f, 0.0f, 0.0f}, 1.0f}, {{0.3f, 0.0f, -0.3f}, 1.0f + 0.8f * 0.70710678f},
    };
    for (const Case& c : cases)
        EXPECT_NEAR(Game::CharacterDashState::DriveFactor(heading, c.velocity), c.factor, 1e-5f) << c.velocity.x << ", " << c.velocity.z;
}

TEST(GameCharacterControlStates, ADashWithTheControlUpTurnsAgain)
{
    charactertests::CharacterScene scene;
    Character* character = scene.SpawnedCharacter(0, Vector3 {});
    character->ChangeStateByIndex(kDash);
    // One update is enough to leave the dash when the control is not held.
    character->OnSpriteUpdateBody();
    EXPECT_EQ(character->GetStateIndex(), kTurn);
}

TEST(GameCharacterControlStates, TheTurnTurnsOnlyUnderTheArenaStatePastItsStartWindow)
{
    // The global state the machine holds during the step: Arena keeps the one from spawning, None
    // removes it, and Reset puts the stun's global state there.
    enum class Global
    {
        Arena,
        None,
        Reset
    };
    struct Case
    {
        Global global;
        bool inStartWindow;
        bool turns;
    };
    for (const Case& c : {Case {Global::Arena, false, true}, Case {Global::Arena, true, false}, Case {Global::None, false, false}, Case {Global::Reset, false, false}})
    {
        charactertests::CharacterScene scene;
        SteerCurve(3.0f);
        Character* character = scene.SpawnedCharacter(0, Vector3 {}, 10.0f);
        // Direction -1 at a rate of 3 takes the heading from 10 to 7 in one step.
        character->steerDirection = -1;
        auto* arena = static_cast<Game::CharacterArenaState*>(character->playState);
        // The flag is written directly, so the case does not depend on the clock.
        arena->inStartWindow = c.inStartWindow;
        if (c.global == Global::None)
            character->stateMachine->SetGlobalState(nullptr);
        else if (c.global == Global::Reset)
            character->stateMachine->SetGlobalState(character->stunGlobalState);
        ASSERT_EQ(character->GetStateIndex(), kTurn) << "the control is up";
        // Execute is called alone, because a full update could also close the start window and
        // spoil the case.
        static_cast<Game::CharacterTurnState*>(character->steerState)->Execute();
        EXPECT_NEAR(SpriteOf(character).eulerAngles.y, c.turns ? 7.0f : 10.0f, 1e-4f) << "a negative direction turns by -3 a step";
    }
}

TEST(GameCharacterControlStates, TheArenaStatesStartWindowClosesPointFourSecondsAfterItsEntry)
{
    charactertests::CharacterScene scene;
    // The clock is set before spawning because the window is measured from the arena state's
    // entry: open at 5.39, closed at 5.0 + 0.4 = 5.4.
    GameState::elapsedTime = 5.0f;
    Character* character = scene.SpawnedCharacter(0, Vector3 {});
    auto* arena = static_cast<Game::CharacterArenaState*>(character->playState);
    EXPECT_TRUE(arena->get_InStartWindow());
    GameState::elapsedTime = 5.39f;
    character->OnSpriteUpdateBody();
    EXPECT_TRUE(arena->get_InStartWindow());
    GameState::elapsedTime = 5.4f;
    character->OnSpriteUpdateBody();
    EXPECT_FALSE(arena->get_InStartWindow());
}

TEST(GameCharacterControlStates, TheStunEndsInTheTurnOnceTheHoldTimeIsOver)
{
    charactertests::CharacterScene scene;
    Character* character = scene.SpawnedCharacter(0, Vector3 {});
    // The hold time is divided by the frame step: 0.25 / 0.5 = 0.5 seconds. Entered at 10.0, the
    // stun still holds at exactly 10.5 and ends at the first update after it.
    GameTuning::holdTime = 0.25f;
    GameTuning::frameStep = 0.5f;
    GameState::elapsedTime = 10.0f;
    character->ChangeStateByIndex(kStun);
    for (const float now : {10.2f, 10.5f})
    {
        GameState::elapsedTime = now;
        character->OnSpriteUpdateBody();
        EXPECT_EQ(character->GetStateIndex(), kStun) << "0.25 in reference steps of 0.5 is half a second; at " << now;
    }
    GameState::elapsedTime = 10.51f;
    character->OnSpriteUpdateBody();
    EXPECT_EQ(character->GetStateIndex(), kTurn);
}

TEST(GameCharacterControlStates, TheIdlePlaysItsFirstClipFourToEightSecondsAfterEntryAndNoneWhileLocked)
{
    charactertests::CharacterScene scene;
    Character* character = scene.SpawnedCharacter(0, Vector3 {});
    // The field stunState holds the idle state, and Stun(0) enters it under index 1, not under
    // kStun.
    auto* idle = static_cast<Game::CharacterIdleState*>(character->stunState);
    GameState::elapsedTime = 20.0f;
    character->Stun(0);
    ASSERT_EQ(character->GetStateIndex(), kIdle);
    // Entry draws a time 4 to 8 seconds ahead, so from a clock of 20 it falls between 24 and 28.
    const float first = idle->nextIdleTime;
    EXPECT_GE(first, 24.0f);
    EXPECT_LT(first, 28.0f);
    // A clip is due only once the clock is past the drawn time; at the very same value nothing
    // happens.
    GameState::elapsedTime = first;
    idle->Execute();
    EXPECT_EQ(idle->nextIdleTime, first) << "not yet due";
    GameState::elapsedTime = first + 0.01f;
    idle->Execute();
    // The next time counts from the moment of playing, first + 0.01, which gives the bounds 4.01
    // and 8.01.
    EXPECT_GE(idle->nextIdleTime, first + 4.01f) << "the clip played and the next is drawn";
    EXPECT_LT(idle->nextIdleTime, first + 8.01f);

    character->idleLocked = true;
    // An unchanged time serves as proof twice: a new draw on entry or a clip played in Execute
    // would each replace it.
    const float drawn = idle->nextIdleTime;
    character->Stun(0);
    EXPECT_EQ(idle->nextIdleTime, drawn) << "a locked entry draws no time";
    GameState::elapsedTime = drawn + 100.0f;
    idle->Execute();
    EXPECT_EQ(idle->nextIdleTime, drawn) << "and a locked idle plays nothing";
}

// The knock clip lasts 0.6 s; the entry is well past the first seconds of the game.
TEST(GameCharacterControlStates, AKnockWithTheControlUpEndsAtTheEntryPlusTheClipLength)
{
    charactertests::CharacterScene scene;
    Character* character = scene.SpawnedCharacter(0, Vector3 {});
    // The field celebrateState holds the knock state.
    auto* knock = static_cast<Game::CharacterKnockState*>(character->celebrateState);
    GameState::elapsedTime = 100.0f;
    character->ChangeStateByIndex(kKnock);
    // Clip length and resume time are written after the entry, both counted from the clock of 100,
    // so the knock is over at 100.6 whatever clip the scene supplies.
    knock->clipLength = 0.6f;
    knock->resumeTime = 100.0f + 0.6f * Game::CharacterKnockState::kResumeShare;
    // Set by hand, so that finding it false at the end shows the exit cleared it.
    character->frozen = true;
    for (const float now : {100.3f, 100.5f, 100.59f})
    {
        GameState::elapsedTime = now;
        character->OnSpriteUpdateBody();
        EXPECT_EQ(character->GetStateIndex(), kKnock) << "still knocked at " << now;
    }
    GameState::elapsedTime = 100.6f;
    character->OnSpriteUpdateBody();
    EXPECT_EQ(character->GetStateIndex(), kTurn) << "control back with the control up";
    EXPECT_FALSE(character->frozen) << "leaving the knock unfreezes";
}

TEST(GameCharacterControlStates, AFallPushesOutwardSlowsTheDriftAndGivesTheMotionBackAtItsEnd)
{
    charactertests::CharacterScene scene;
    Character* character = scene.SpawnedCharacter(0, Vector3 {4.0f, 0.0f, 0.0f});
    // Starting from rest leaves the outward push as the whole velocity; at x = 4 on the axis,
    // outward is +x.
    SpriteOf(character).velocity = Vector3 {};
    SpriteOf(character).damping = 1.0f;
    character->ChangeStateByIndex(kFall);
    EXPECT_NEAR(SpriteOf(character).velocity.x, Game::CharacterFallState::kOutwardPush, 1e-6f);
    EXPECT_FLOAT_EQ(SpriteOf(character).damping, 0.3f);
    // Changing to no state leaves the fall without entering another one, so the damping of 1.0 can
    // only come back through its exit.
    character->stateMachine->ChangeState(nullptr);
    EXPECT_FLOAT_EQ(SpriteOf(character).damping, 1.0f) << "a respawned character drifts no more";
}

TEST(GameCharacterControlStates, ABlastMovesOneUnitAnUpdateAwayFromTheEffectPointOnTheGround)
{
    charactertests::CharacterScene scene;
    Character* character = scene.SpawnedCharacter(0, Vector3 {2.0f, 0.0f, 0.0f});
    // The point is raised by 0.5, so the line to the character is (2, -0.5, 0) with length
    // sqrt(4.25) = 2.06. One unit along it adds 0.97 to x, and the downward part is dropped to
    // keep y at 0.
    Game::EffectPlacer::SetEffectPoint(0.0f, 0.5f, 0.0f);
    character->ChangeStateByIndex(kBlast);
    character->frozen = true;
    // The field waitState holds the blast state. A single Execute gives a single step.
    static_cast<Game::CharacterBlastState*>(character->waitState)->Execute();
    const Vector3 moved = character->GetPosition();
    EXPECT_NEAR(moved.x, 2.0f + 2.0f / std::sqrt(4.25f), 1e-4f) << "one unit along the line from the raised effect point";
    EXPECT_FLOAT_EQ(moved.y, 0.0f) << "kept on the ground";
    EXPECT_FLOAT_EQ(moved.z, 0.0f);
    character->stateMachine->ChangeState(nullptr);
    EXPECT_FALSE(character->frozen) << "leaving the blast unfreezes";
}

TEST(GameCharacterControlStates, AMomentAtAPlayerBlastsTheOthersOffTheFieldWhileTheWinnerStays)
{
    charactertests::CharacterScene scene;
    GameTuning::arenaSize = 10.0f;
    std::vector<Character*> players;
    for (int32_t slot = 0; slot < 3; ++slot)
    {
        // The players stand in a row at x = 0, 3 and 6, so a moment at slot 1 drives slot 0
        // towards -x and slot 2 towards +x.
        players.push_back(scene.SpawnedCharacter(slot, Vector3 {3.0f * static_cast<float>(slot), 0.0f, 3.0f}));
        players.back()->stateMachine->ChangeGlobalState(players.back()->playState);
    }
    Game::EffectPlacer::New(nullptr);
    Game::EffectPlacer::StartAtPlayer(1);
    EXPECT_EQ(players[0]->GetStateIndex(), kBlast);
    EXPECT_EQ(players[2]->GetStateIndex(), kBlast);
    EXPECT_NE(players[1]->GetStateIndex(), kBlast) << "the player of the moment is not blasted";
    // Twenty updates at one unit each are enough to leave an arena of size 10. The winner is
    // updated too, so he does not stay merely for lack of updates.
    for (int update = 0; update < 20; ++update)
        for (Character* player : players)
            player->OnSpriteUpdateBody();
    EXPECT_TRUE(players[0]->IsKnockedOut()) << "blasted past the edge";
    EXPECT_TRUE(players[2]->IsKnockedOut()) << "blasted past the edge";
    EXPECT_FALSE(players[1]->IsKnockedOut());
    // Reset comes first, while the instance is still set; dropping it afterwards keeps this
    // scene's moment out of later tests.
    Game::EffectPlacer::Reset();
    Game::EffectPlacer::instance = nullptr;
}
}

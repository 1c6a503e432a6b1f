/*
 * Runs the arena state of spawned characters directly and checks what a ring-out does to scores,
 * messages and the respawn. Ring sets up the mode, the field and the scores; a test then fixes the
 * clock and the last touch, pushes a character out, and reads the result from the character, the
 * global game state or a recording listener. Respawns are driven by a later sprite update with the
 * clock moved forward. Ring's destructor clears the globals, so one Ring has to be gone before the
 * next one is made.
 */
#include <gtest/gtest.h>

#include "CharacterScene.h"
#include "Game/Content/GameTexts.h"
#include "Game/Characters/CharacterArenaState.h"
#include "Game/Characters/CharacterRingOutState.h"
#include "Game/Flow/Bus/ActorStateMachine.h"
#include "Game/Modes/Mode12/ModeFlags.h"
#include "Platform/Vaxo/VaxoList.h"
#include "RecordingCharacter.h"

// The arena states on spawned characters of the world layer: a ring-out's score in modes 12 and
// 13, the end of a mode-13 game, the respawn after the delay, and a frozen character.
namespace
{
using Game::Character;
using Game::GameState;
using Game::GameTuning;
using QuorlEngine::Vector3;

// This is twice the field's radius of 10, so a character placed here is outside whatever its own
// size adds.
constexpr float kOutside = 20.0f;

// Four characters, the first ones joined with their scores, on a field of radius 10, in a mode.
class Ring
{
public:
    charactertests::CharacterScene scene;
    std::vector<Character*> players;

    Ring(int32_t mode, std::initializer_list<int32_t> scores)
    {
        GameState::mode = mode;
        GameTuning::arenaSize = 10.0f;
        // The list has to exist before the loop below adds to it; it takes only the slots that
        // were given a score, so its length is the number of players in the game.
        GameState::joinedPlayers = Vaxo::NewList<int32_t>();
        // The game always has four slots; the scores are those of the joined ones.
        for (int32_t slot = 0; slot < 4; ++slot)
            players.push_back(scene.SpawnedCharacter(slot, Vector3 {static_cast<float>(2 * slot), 0.0f, 0.0f}));
        int32_t slot = 0;
        for (const int32_t score : scores)
        {
            players[slot]->SetScore(score);
            GameState::joinedPlayers->Add(slot++);
        }
    }

    // The members are destroyed after this body has run, so the characters still exist while the
    // globals are cleared.
    ~Ring()
    {
        GameState::joinedPlayers = nullptr;
        GameState::themeSoundsDefault = nullptr;
        Game::Mode12::ModeFlags::modeFlag = false;
        GameState::flowMachine = nullptr;
        GameState::defaultModeScene = nullptr;
        GameState::paused = false;
        GameState::lastScoreTime = 0.0f;
    }

    // The character is pushed past the edge and its arena state sees it.
    static void PushOut(Character* character)
    {
        // The position is held both by the sprite and by the character's motion, and both are set
        // so that the arena state sees the same place whichever it reads. Execute is called once
        // by hand, which gives exactly one ring-out check and no other update work.
        character->SetPosition(Vector3 {kOutside, 0.0f, 0.0f});
        character->motion->current.position = Vector3 {kOutside, 0.0f, 0.0f};
        try
        {
            static_cast<Game::CharacterArenaState*>(character->playState)->Execute();
        }
        catch (const VaxoExceptionWrapper& failure)
        {
            ADD_FAILURE() << "ring-out: " << Vaxo::DescribeException(failure.GetException());
        }
    }

    // The flow machine runs the default family's mode scene.
    static void PlayTheMode()
    {
        // One object is stored both as the default mode's scene and as the flow machine's current
        // state, which makes the two compare equal. The tests that wait for a respawn call this
        // first.
        VObject* scene = Vaxo::NewObject(VClassOf<Game::ActorStateMachine>::Get());
        GameState::defaultModeScene = scene;
        GameState::flowMachine = Game::ActorStateMachine::New(nullptr);
        GameState::flowMachine->SetCurrentState(scene);
    }
};

TEST(GameCharacterArenaStates, AModeTwelveRingOutMovesAThousandByWhoPushedTheFallerAndWhen)
{
    struct Case
    {
        const char* what;
        int32_t fallerScore;
        int32_t pusher;
        float secondsSinceTouch;
        int32_t fallerAfter;
        int32_t pusherAfter;
        // The lobby's seat states: 2 joined by a tap, 3 a computer seat.
        int32_t fallerSeat = 3;
        int32_t pusherSeat = 3;
    };
    // A credited push leaves the faller's score alone and gives the pusher 1000, so 2000 becomes
    // 3000. Without credit the faller pays: 1500 becomes 500, while 800 is less than a thousand
    // and stays. A computer seat gets no credit for pushing out a tapped-in player, so the last
    // row ends like an untouched fall.
    const Case cases[] = {
        {"nobody touched it, it has 1000", 1500, -1, 0.5f, 500, 2000},
        {"nobody touched it, it has less", 800, -1, 0.5f, 800, 2000},
        {"pushed half a second after player 2's touch", 1500, 2, 0.5f, 1500, 3000},
        {"a light touch 1.5 s before", 1500, 2, 1.5f, 500, 2000},
        {"a tapped-in player pushed out by a tapped-in player", 1500, 2, 0.5f, 1500, 3000, 2, 2},
        {"a computer seat pushed out by a tapped-in player", 1500, 2, 0.5f, 1500, 3000, 3, 2},
        {"a tapped-in player pushed out by a computer seat", 1500, 2, 0.5f, 500, 2000, 2, 3},
    };
    for (const Case& c : cases)
    {
        // The middle player's 1000 belongs to a bystander; the pusher is slot 2 with 2000, which
        // is why its score is the one read below.
        Ring ring(12, {c.fallerScore, 1000, 2000});
        charactertests::CharacterScene::SilentThemedSounds();
        Game::Mode12::ModeFlags::modeFlag = true;
        Character* faller = ring.players[0];
        GameState::elapsedTime = 30.0f;
        faller->lastHitBy = c.pusher;
        // Half a second gives a touch at 29.5 on a clock of 30, which still counts; 1.5 s gives
        // 28.5, which is too old at hit level 1.
        faller->lastHitTime = 30.0f - c.secondsSinceTouch;
        faller->hitLevel = 1;
        faller->SetSeatState(c.fallerSeat);
        ring.players[2]->SetSeatState(c.pusherSeat);
        GameState::lastScoreTime = 0.0f;
        Ring::PushOut(faller);
        EXPECT_EQ(faller->GetScore(), c.fallerAfter) << c.what;
        // The score's time is stamped only when points have moved. It was set to 0 above, so it
        // must still be 0 after the fall of the player with 800.
        const bool moved = c.fallerAfter != c.fallerScore || c.pusherAfter != 2000;
        EXPECT_FLOAT_EQ(GameState::lastScoreTime, moved ? 30.0f : 0.0f) << "the score's time: " << c.what;
        EXPECT_EQ(ring.players[2]->GetScore(), c.pusherAfter) << c.what;
        EXPECT_TRUE(faller->IsKnockedOut()) << "the ring-out state is global: " << c.what;
        EXPECT_EQ(faller->GetStateIndex(), 3) << "and it falls: " << c.what;
        if (c.pusherAfter == 3000)
        {
            // The next hit sound is allowed one second after this one, 30 + 1, so the changed time
            // is the trace that the sound was played.
            EXPECT_FLOAT_EQ(ring.players[2]->nextHitSoundTime, 31.0f) << "the pusher's hit sound played";
        }
    }
}

TEST(GameCharacterArenaStates, ModeTwelveWithoutItsFlagMovesNoPoints)
{
    // The mode number alone is not enough: Ring sets mode 12 but not the mode's flag, so the
    // character falls and the score stays.
    Ring ring(12, {1500, 1000});
    Ring::PushOut(ring.players[0]);
    EXPECT_EQ(ring.players[0]->GetScore(), 1500);
    EXPECT_TRUE(ring.players[0]->IsKnockedOut());
}

TEST(GameCharacterArenaStates, TheSecondToLastModeThirteenFallerEndsTheGameOnceWithinTwoSeconds)
{
    // Slot 2 is already at 0, so when slot 1 loses its last thousand only slot 0 has points left,
    // and that ends the game.
    Ring ring(13, {3000, 1000, 0});
    charactertests::RecordingListener* endings = charactertests::NewRecordingListener(4);
    charactertests::Calls().clear();
    // This time is static and may be left over from another test; at 0 it lies far enough back for
    // the ending at 50 to be told.
    Game::CharacterRingOutState::lastRoundEndTime = 0.0f;
    GameState::elapsedTime = 50.0f;
    Ring::PushOut(ring.players[1]);
    auto* ringOut = static_cast<Game::CharacterRingOutState*>(ring.players[1]->knockedOutState);
    EXPECT_EQ(ring.players[1]->GetScore(), 0);
    EXPECT_FLOAT_EQ(GameState::lastScoreTime, 50.0f) << "the score's time";
    EXPECT_TRUE(ringOut->done) << "its last thousand is gone: no respawn";
    const std::string ended = std::string("Message 4 ") + Game::EndHighText;
    EXPECT_EQ(charactertests::CountOf(ended), 1);

    GameState::elapsedTime = 51.5f;
    // A character that is already out cannot be pushed out again, so it is spawned afresh before
    // each further ring-out.
    ring.players[1]->Spawn(0.0f, 0.0f, 0.0f, 0.0f);
    Ring::PushOut(ring.players[1]);
    EXPECT_EQ(charactertests::CountOf(ended), 1) << "told once within two seconds";
    // The two seconds run from the ending that was told at 50, not from the fall at 51.5: this
    // fall is only one second after that one and is still told.
    GameState::elapsedTime = 52.5f;
    ring.players[1]->Spawn(0.0f, 0.0f, 0.0f, 0.0f);
    Ring::PushOut(ring.players[1]);
    EXPECT_EQ(charactertests::CountOf(ended), 2) << "and again after them";
    Game::MessageDispatcher::RemoveListener(endings);
}

TEST(GameCharacterArenaStates, AModeThirteenFallerWithMoreLeftComesBackAndTheGameGoesOn)
{
    // The fall costs a thousand, 3000 to 2000, which leaves this player in the game, so done stays
    // false and no ending is sent.
    Ring ring(13, {3000, 2500, 1000});
    charactertests::RecordingListener* endings = charactertests::NewRecordingListener(4);
    charactertests::Calls().clear();
    Ring::PushOut(ring.players[0]);
    EXPECT_EQ(ring.players[0]->GetScore(), 2000);
    EXPECT_FALSE(static_cast<Game::CharacterRingOutState*>(ring.players[0]->knockedOutState)->done);
    EXPECT_EQ(charactertests::CountOf(std::string("Message 4 ") + Game::EndHighText), 0);
    Game::MessageDispatcher::RemoveListener(endings);
}

// Outside modes 12 and 13 only the world object's carrier tells of its ring-out: a push the pusher
// is credited with, or else a fall of its own, on which the game state drops the object.
TEST(GameCharacterArenaStates, OnlyTheCarriersRingOutIsToldAsAPushOrAFallOfItsOwn)
{
    struct Case
    {
        const char* what;
        int32_t carrier;
        int32_t pusher;
        float secondsSinceTouch;
        int32_t pushes;
        int32_t falls;
    };
    // The faller is slot 0 in each row, so the last row, with slot 1 as the carrier, has a
    // credited pusher and still sends nothing. A touch three seconds old no longer counts as a
    // push and is told as the carrier's own fall.
    const Case cases[] = {
        {"the carrier, nobody touched it", 0, -1, 0.5f, 0, 1},
        {"the carrier, pushed by player 2 half a second after its touch", 0, 2, 0.5f, 1, 0},
        {"the carrier, player 2's touch three seconds before", 0, 2, 3.0f, 0, 1},
        {"not the carrier", 1, 2, 0.5f, 0, 0},
    };
    for (const Case& c : cases)
    {
        Ring ring(1, {1000, 1000, 1000});
        charactertests::RecordingListener* told = charactertests::NewRecordingListener(3);
        charactertests::Calls().clear();
        GameState::focusPlayer = c.carrier;
        Character* faller = ring.players[0];
        GameState::elapsedTime = 30.0f;
        faller->lastHitBy = c.pusher;
        faller->lastHitTime = 30.0f - c.secondsSinceTouch;
        Ring::PushOut(faller);
        EXPECT_EQ(charactertests::CountOf(std::string("Message 3 ") + Game::CarrierPushedText), c.pushes) << c.what;
        EXPECT_EQ(charactertests::CountOf(std::string("Message 3 ") + Game::CarrierFellText), c.falls) << c.what;
        EXPECT_EQ(faller->GetScore(), 1000) << "no points move: " << c.what;
        // The listener is taken off in each pass, or the next row's messages would also be
        // recorded by the old one and counted twice.
        Game::MessageDispatcher::RemoveListener(told);
        GameState::focusPlayer = -1;
    }
}

TEST(GameCharacterArenaStates, ARingOutWhilePausedRespawnsOnlyOnceTheGameRunsAgain)
{
    Ring ring(1, {0, 0});
    Ring::PlayTheMode();
    GameTuning::endDelay = 1.0f;
    GameState::elapsedTime = 10.0f;
    Character* faller = ring.players[0];
    Ring::PushOut(faller);
    ASSERT_TRUE(faller->IsKnockedOut());
    GameState::paused = true;
    // The delay of one second ended at 11, so at 12 only the pause can hold the respawn back. The
    // clock is not moved again, and the next update brings the character back as soon as the pause
    // is lifted.
    GameState::elapsedTime = 12.0f;
    faller->OnSpriteUpdateBody();
    EXPECT_TRUE(faller->IsKnockedOut()) << "no respawn while paused";
    GameState::paused = false;
    faller->OnSpriteUpdateBody();
    EXPECT_FALSE(faller->IsKnockedOut()) << "back in play";
    EXPECT_LT(faller->GetPosition().get_magnitude(), 10.0f) << "on the field";
    EXPECT_EQ(faller->GetStateIndex(), 0) << "turning, the control being up";
}

TEST(GameCharacterArenaStates, AFrozenCharacterKeepsZeroVelocityAndChargesNothing)
{
    Ring ring(1, {0});
    Character* character = ring.players[0];
    character->Freeze();
    character->motion->current.charge = 0.0f;
    // Both the sprite's record and the motion are given a speed, because the frozen state has to
    // clear each of them; one left over would still move the character.
    character->layer->Record(character->spriteId).velocity = Vector3 {0.3f, 0.0f, 0.0f};
    character->motion->current.velocity = Vector3 {0.3f, 0.0f, 0.0f};
    static_cast<Game::CharacterArenaState*>(character->playState)->Execute();
    EXPECT_EQ(character->layer->Record(character->spriteId).velocity.x, 0.0f);
    EXPECT_EQ(character->motion->current.velocity.x, 0.0f);
    EXPECT_EQ(character->motion->current.charge, 0.0f);

    character->frozen = false;
    static_cast<Game::CharacterArenaState*>(character->playState)->Execute();
    // The charge started at 0 and the state ran once unfrozen, so it holds exactly one frame's
    // worth. This also shows that the zero above came from the freeze.
    EXPECT_FLOAT_EQ(character->motion->current.charge, GameTuning::chargeRate * GameTuning::frameStep) << "unfrozen, it charges";
}
}

TEST(GameCharacterArenaStates, AStunAskedForDuringTheFallBringsTheCharacterBackStunned)
{
    Ring ring(1, {0, 0});
    Ring::PlayTheMode();
    GameTuning::endDelay = 1.0f;
    GameState::elapsedTime = 10.0f;
    Character* faller = ring.players[0];
    Ring::PushOut(faller);
    ASSERT_EQ(faller->GetStateIndex(), 3) << "falling";
    faller->Stun(0);
    // The stun must not replace the falling state, or the fall and the respawn that follows it
    // would be cut short; it is only remembered.
    ASSERT_EQ(faller->GetStateIndex(), 3) << "the stun waits for the return";
    GameState::elapsedTime = 12.0f;
    faller->OnSpriteUpdateBody();
    EXPECT_FALSE(faller->IsKnockedOut()) << "back in play";
    // Without the stun, a return leads to state 0, as in the paused respawn; here the remembered
    // stun turns it into state 1.
    EXPECT_EQ(faller->GetStateIndex(), 1) << "stunned on its return";
    EXPECT_FALSE(faller->hitWhileBouncing) << "the flag is used up";
}

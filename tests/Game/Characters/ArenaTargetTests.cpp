/*
 * Plays the arena target's life frame by frame: spawn, intro, spin, contacts, recoil, knock-out
 * and the release of its sprite. The fixture fills the global game state that the target reads,
 * and the tests then step the clock and the target's update together, so durations are counted in
 * frames of game time and not in real time. State changes come from the update, from contacts
 * handed straight to the target, or from messages sent through the dispatcher. Because so much of
 * this state is static, the teardown has to undo it before the next test.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "CharacterScene.h"
#include "Game/Characters/ArenaTarget.h"
#include "Game/Characters/ArenaTargetStates.h"
#include "Game/Content/GameTexts.h"
#include "Game/Flow/Arena/EffectPlacer.h"
#include "Game/Modes/Mode11/ModeFlags.h"
#include "Platform/Vaxo/VaxoDelegate.h"
#include "RecordingCharacter.h"
#include "ScriptingAPI/AnimationClasses.h"
#include "ScriptingAPI/Renderer.h"
#include "TestSupport/ArenaTargetPrefab.h"
#include "TestSupport/LogLineCapture.h"

// The arena target of mode 11 on the characters' world layer, with the target's model built in
// code, the game clock stepped by hand at 1/60 s and the mode's flag set as a game of the mode is
// played.
namespace
{
using Game::ArenaTarget;
using Game::GameState;
using Game::SpriteContact;
using QuorlEngine::Vector3;

constexpr float kFrame = 1.0f / 60.0f;

class GameTarget : public ::testing::Test
{
protected:
    charactertests::CharacterScene scene;
    ArenaTarget* target = nullptr;
    int outs = 0;

    // The order matters: the prefabs, tuning values, mode and player slots are in place before the
    // target is created, and the counter is subscribed last, so that outs counts only what happens
    // in the test itself.
    void SetUp() override
    {
        ArenaTarget::targetPrefab = ArenaTargetPrefab();
        GameState::effectPrefab = GameState::flowEffectPrefab = GameState::characterEffectPrefabB = PrefabWithMaterial();
        // The round start's moment slows the game down; the speeds are put back afterwards.
        m_KeptSlowMotion = Game::GameTuning::slowMotionFactor;
        m_KeptSavedSpeed = GameState::savedSpeedFactor;
        // The round start's moment.
        if (Game::EffectPlacer::instance == nullptr)
            Game::EffectPlacer::New(nullptr);
        // The tests rely on these numbers: the mass is read back from the sprite as 6900, and an
        // arena size of 8 makes a position of x = 9 lie outside.
        Game::GameTuning::magnitudeA = 6900.0f;
        Game::GameTuning::arenaSize = 8.0f;
        Game::GameTuning::holdTime = 0.2f;
        GameState::mode = 11;
        Game::Mode11::ModeFlags::modeFlag = true;
        GameState::focusPlayer = -1;
        // The four player slots and their (silent) music layers, which a knock-out restarts.
        for (int32_t slot = 0; slot < 4; ++slot)
            m_Seated[slot] = scene.NewCharacter(slot);
        // Each bank gets four empty entries, one for each player slot, so that indexing by slot
        // stays within the array while nothing is there to sound.
        for (VArrayOf<QuorlEngine::AudioSource*>** bank : {&Game::GameAudio::playerChannelsA, &Game::GameAudio::playerChannelsB, &Game::GameAudio::playerChannelsC})
            *bank = Vaxo::NewArrayOf<QuorlEngine::AudioSource*>(4);
        target = ArenaTarget::New(nullptr, scene.layer);
        m_CountOuts = static_cast<VAction<>*>(Vaxo::Closure<VAction<>>([this] { ++outs; }));
        ArenaTarget::add_TargetOut(m_CountOuts);
    }

    // The static event and the dispatcher would otherwise keep references to this test's target,
    // its intro state and a closure over the fixture, and a later test's message would reach them.
    // They are unhooked before the globals are cleared.
    void TearDown() override
    {
        ArenaTarget::remove_TargetOut(m_CountOuts);
        target->ReleaseSprite();
        Game::MessageDispatcher::RemoveListener(target);
        Game::MessageDispatcher::RemoveListener(target->introState);
        Game::Mode11::ModeFlags::modeFlag = false;
        ArenaTarget::targetPrefab = nullptr;
        GameState::effectPrefab = GameState::flowEffectPrefab = GameState::characterEffectPrefabB = nullptr;
        for (VArrayOf<QuorlEngine::AudioSource*>** bank : {&Game::GameAudio::playerChannelsA, &Game::GameAudio::playerChannelsB, &Game::GameAudio::playerChannelsC})
            *bank = nullptr;
        Game::EffectPlacer::Reset();
        Game::GameTuning::slowMotionFactor = m_KeptSlowMotion;
        GameState::savedSpeedFactor = m_KeptSavedSpeed;
    }

    // One frame of the game clock and the target's update.
    void Step(int frames = 1)
    {
        for (int i = 0; i < frames; ++i)
        {
            // The clock moves on even when the target has no sprite; only the update is left out
            // then. A test can therefore let time pass after a release with the same call.
            GameState::elapsedTime += kFrame;
            if (target->spriteId == -1)
                continue;
            try
            {
                target->OnSpriteUpdateBody();
            }
            catch (const VaxoExceptionWrapper& failure)
            {
                // The exception's text is added as a failure before it is thrown on, because the
                // wrapper alone would not tell the test's reader what went wrong inside the
                // update.
                ADD_FAILURE() << "update: " << Vaxo::DescribeException(failure.GetException());
                throw;
            }
        }
    }

    // Through the intro into the first spin.
    void Spawned()
    {
        target->Spawn();
        // The clip's length is rounded up to whole frames and two more are added, so that the
        // change of state has been made by the time it is checked: a clip of 0.99 s takes 60
        // frames and is given 62.
        Step(static_cast<int>(std::ceil(Intro()->get_length() / kFrame)) + 2);
        ASSERT_EQ(target->stateMachine->get_CurrentState(), target->spinState);
    }

    float ModelYaw() { return target->model->get_transform()->get_localEulerAngles().y; }

    QuorlEngine::AnimationState* Intro()
    {
        // The clip is looked up on the target's model, so this can be called only after Spawn has
        // built one.
        return target->model->GetComponent<QuorlEngine::Animation>()->get_Item(Vaxo::NewStringUtf8(Content::Target::kIntroClip));
    }

    // A kind-1 sprite whose behaviour is the recording player, as a character's sprite would be.
    charactertests::RecordingCharacter* Bumper(int32_t stateIndex)
    {
        // The contact tests need a sprite with a player behind it, not a moving body, so the
        // record's behaviour is set by hand. stateIndex is what the target can read as the state
        // the other player is in.
        charactertests::RecordingCharacter* bumper = charactertests::NewRecordingCharacter();
        bumper->stateIndex = stateIndex;
        m_BumperSprite = scene.layer->CreateSprite(Game::Character::kSpriteKind, true, Vector3 {2.0f, 0.0f, 0.0f});
        scene.layer->Record(m_BumperSprite).behaviour = bumper;
        return bumper;
    }

    // Bumper has to be called first, since the contact names its sprite. The normal is given
    // directly and does not come from the two positions. Role 1 makes the target the first body of
    // the pair, role 2 the second.
    void Contact(float impulse, Vector3 normal, int32_t role = 1)
    {
        SpriteContact contact {m_BumperSprite, impulse, normal, Vector3 {}};
        target->OnContactBody(&contact, role);
    }

    // This refers to the layer's own record, so a test can clear the velocity through it as well
    // as read it; the target must have a sprite at that moment.
    Vector3& Velocity() { return scene.layer->Record(target->spriteId).velocity; }

private:
    VAction<>* m_CountOuts = nullptr;
    float m_KeptSlowMotion = 0.0f;
    float m_KeptSavedSpeed = 0.0f;
    Game::Character* m_Seated[4] = {};
    int32_t m_BumperSprite = -1;
};

TEST_F(GameTarget, ItSpawnsAsABodyWithItsModelInTheIntro)
{
    target->Spawn();
    const Game::SpriteRecord& sprite = scene.layer->Record(target->spriteId);
    EXPECT_EQ(sprite.kind, ArenaTarget::kSpriteKind);
    EXPECT_FLOAT_EQ(sprite.mass, 6900.0f);
    EXPECT_NEAR(target->model->get_transform()->get_localScale().x, ArenaTarget::kModelScale, 1e-5f);
    // All parts belong to one model and are switched by their renderers: at the spawn the body is
    // drawn while the ring and the crest are hidden.
    EXPECT_TRUE(target->Part(Content::Target::kBodyPart)->get_gameObject()->GetComponent<QuorlEngine::Renderer>()->get_enabled());
    EXPECT_FALSE(target->Part(Content::Target::kRingPart)->get_gameObject()->GetComponent<QuorlEngine::Renderer>()->get_enabled());
    EXPECT_FALSE(target->Part(Content::Target::kCrestPart)->get_gameObject()->GetComponent<QuorlEngine::Renderer>()->get_enabled());
    EXPECT_EQ(target->stateMachine->get_GlobalState(), target->playState);
    EXPECT_EQ(target->stateMachine->get_CurrentState(), target->introState);
    EXPECT_EQ(target->lastHitBy, -1);
}

TEST_F(GameTarget, TheIntroEndsAfterItsClipAndTheSpinsTurnByTurnsThisWayAndThat)
{
    target->Spawn();
    // The intro lasts its clip's length of game time.
    const int introFrames = static_cast<int>(std::ceil(Intro()->get_length() / kFrame));
    // A clip that fits in one frame has no earlier frame in which the intro could still be seen,
    // so the check is left out for it.
    if (introFrames > 1)
    {
        Step(introFrames - 1);
        EXPECT_EQ(target->stateMachine->get_CurrentState(), target->introState) << Vaxo::StringToUtf8(target->ToString());
    }
    Step(2);
    ASSERT_EQ(target->stateMachine->get_CurrentState(), target->spinState);
    const float before = ModelYaw();
    Step();
    // The remainder folds the difference into -180 to 180 degrees, so a step across zero is read
    // correctly: from 2 to 358 the plain difference is 356, and the remainder gives -4.
    EXPECT_NEAR(std::remainder(ModelYaw() - before, 360.0f), -4.0f, 1e-3f);
    // A recoil while it holds the focus comes back to a spin the other way.
    GameState::focusPlayer = 4;
    target->ChangeStateByIndex(2);
    // Thirty frames, half a second of game time, are enough for the recoil to end by itself and
    // hand over to the spin.
    Step(30);
    ASSERT_EQ(target->stateMachine->get_CurrentState(), target->spinState);
    const float again = ModelYaw();
    Step();
    EXPECT_NEAR(std::remainder(ModelYaw() - again, 360.0f), 4.0f, 1e-3f);
}

TEST_F(GameTarget, ThePauseActionHoldsTheIntroClipAndTheResumeGivesItsSpeedBack)
{
    // A step other than 1 shows where the clip's speed comes from: the resume has to bring back
    // 0.75 and not a fixed normal speed.
    Game::GameTuning::frameStep = 0.75f;
    target->Spawn();
    EXPECT_FLOAT_EQ(Intro()->get_speed(), 0.75f);
    Game::MessageDispatcher::Send(2, Game::GameText<Game::IntroPauseActionText>());
    EXPECT_FLOAT_EQ(Intro()->get_speed(), 0.0f);
    // A text the intro does not know, sent on the same channel, must leave the clip stopped; only
    // the resume text may start it again.
    Game::MessageDispatcher::Send(2, Vaxo::NewStringUtf8("SomethingElse"));
    EXPECT_FLOAT_EQ(Intro()->get_speed(), 0.0f);
    Game::MessageDispatcher::Send(2, Game::GameText<Game::IntroResumeActionText>());
    EXPECT_FLOAT_EQ(Intro()->get_speed(), 0.75f);
}

TEST_F(GameTarget, AContactSetsTheHitLevelAndPushesAtLeastTheLeastPush)
{
    // The first two rows sit on either side of a level's edge: 0.06 still gives level 0 and 0.061
    // gives level 1, yet both are raised to the least push of 0.075. At 0.15 the impulse is used
    // as it is. Against a player in the drive state it is multiplied by 2.5, so 0.19 becomes
    // 0.475.
    const struct
    {
        float impulse;
        int32_t stateIndex;
        Vector3 normal;
        int32_t level;
        float push;
    } cases[] = {
        {0.06f, 0, {1.0f, 0.0f, 0.0f}, 0, 0.075f},
        {0.061f, 0, {1.0f, 0.0f, 0.0f}, 1, 0.075f},
        {0.15f, 0, {-1.0f, 0.0f, 0.0f}, 3, 0.15f},
        {0.19f, ArenaTarget::kDriveIndex, {1.0f, 0.0f, 0.0f}, 4, 0.19f * 2.5f},
    };
    Spawned();
    // No hit effects: the small layer keeps its sprites for the target and the bumper.
    Game::GameTuning::lowMemoryDevice = true;
    charactertests::RecordingCharacter* bumper = Bumper(0);
    for (const auto& row : cases)
    {
        SCOPED_TRACE(row.impulse);
        bumper->stateIndex = row.stateIndex;
        // The target is brought to rest before each row, so the speed measured afterwards is this
        // contact's push alone.
        Velocity() = Vector3 {};
        try
        {
            Contact(row.impulse, row.normal);
        }
        catch (const VaxoExceptionWrapper& failure)
        {
            FAIL() << Vaxo::DescribeException(failure.GetException());
        }
        EXPECT_EQ(target->hitLevel, row.level);
        EXPECT_NEAR(Velocity().get_magnitude(), row.push, 1e-5f);
        // The dot product of two unit vectors is 1 only when they point the same way, so the push
        // must follow the normal, also in the row where it is reversed.
        EXPECT_NEAR(Vector3::Dot(Velocity().get_normalized(), row.normal), 1.0f, 1e-5f);
        EXPECT_EQ(target->lastHitBy, 2);
        EXPECT_EQ(GameState::lastPlayer, 2);
    }
}

TEST_F(GameTarget, AsTheSecondBodyItRecoilsWithTheLayerFadingOutAndInAgainOnLeaving)
{
    Spawned();
    charactertests::Calls().clear();
    Bumper(0);
    Contact(0.1f, Vector3 {1.0f, 0.0f, 0.0f}, 2);
    EXPECT_EQ(target->stateMachine->get_CurrentState(), target->recoilState);
    // The target's own state is checked above; this call was recorded by the bumper, which the
    // target sends into its recoil as well, and only once.
    EXPECT_EQ(charactertests::CountOf("ChangeStateByIndex 2"), 1);
    EXPECT_EQ(GameState::layerFadeState, 1) << "fading out";
    target->ChangeStateByIndex(0);
    EXPECT_EQ(target->stateMachine->get_CurrentState(), target->idleState);
    EXPECT_EQ(GameState::layerFadeState, 2) << "fading in";
}

TEST_F(GameTarget, AnUnknownIndexChangesNothingAndADespawnWithoutASpriteDoesNothing)
{
    target->Despawn();
    EXPECT_EQ(target->spriteId, -1);
    Spawned();
    // The target has nothing to enter for index 1, so the request is dropped and the spin goes on.
    target->ChangeStateByIndex(1);
    EXPECT_EQ(target->stateMachine->get_CurrentState(), target->spinState);
}

TEST_F(GameTarget, OutOfTheArenaItIsKnockedOutAfterItsGraceAndTheLastRecentHitterIsCredited)
{
    // The two rows lie on either side of a limit of three seconds between the last hit and the
    // knock-out.
    const struct
    {
        float sinceHit;
        bool credited;
    } cases[] = {{2.9f, true}, {3.1f, false}};
    for (const auto& row : cases)
    {
        SCOPED_TRACE(row.sinceHit);
        Game::Character* hitter = Vaxo::ArrayAt<Game::Character*>(reinterpret_cast<VArrayOf<Game::Character*>*>(GameState::players), 0);
        hitter->SpawnAt(Vector3 {5.0f, 0.0f, 5.0f}, 0.0f);
        const bool traced = Game::MessageDispatcher::traceDeliveries;
        // The messages are checked through the log, so their deliveries have to be traced; the
        // earlier setting is put back once the knock-out has happened.
        Game::MessageDispatcher::traceDeliveries = true;
        LogLineCapture log;
        target->Spawn();
        // This is set after Spawn because a spawn leaves lastHitBy at -1, which would wipe out the
        // hitter.
        target->lastHitBy = 0;
        GameState::focusPlayer = 4;
        // Pushed out at once: it stays in play for its grace.
        scene.layer->SetPosition(target->spriteId, Vector3 {9.0f, 0.0f, 0.0f});
        // The sprite and the model are separate objects, so both are moved to x = 9, one unit
        // beyond the arena's size.
        target->model->get_transform()->set_position(Vector3 {9.0f, 0.0f, 0.0f});
        const float spawned = GameState::elapsedTime;
        while (GameState::elapsedTime < spawned + 1.75f)
        {
            Step();
            ASSERT_EQ(target->stateMachine->get_GlobalState(), target->playState);
        }
        // The knock-out comes within the next five frames, about 1.75 to 1.85 s after the spawn.
        // Counted from 1.8 s, the hit is then 2.85 to 2.95 s old in the first row and 3.05 to 3.15
        // s in the second, clear of the limit either way.
        target->lastHitTime = spawned + 1.8f - row.sinceHit;
        Step(5);
        Game::MessageDispatcher::traceDeliveries = traced;
        EXPECT_EQ(target->stateMachine->get_GlobalState(), target->knockedOutState);
        EXPECT_EQ(target->stateMachine->get_CurrentState(), target->bounceState);
        EXPECT_EQ(GameState::focusPlayer, -1);
        EXPECT_EQ(log.CountContaining(std::string("text=") + Game::CarrierPushedText + " int=0"), row.credited ? 1 : 0);
        EXPECT_EQ(log.CountContaining(std::string("text=") + Game::TargetOutUnscoredText), row.credited ? 0 : 1);
        hitter->Despawn();
        // Both rows share one fixture, so the sprite is given back here for the next row to spawn
        // the target anew.
        target->ReleaseSprite();
    }
}

TEST_F(GameTarget, OutsideAGameOfTheModeTheBounceReleasesTheSpriteAtOnceAndTellsNobody)
{
    target->Spawn();
    target->KnockOut();
    // The flag is cleared after the knock-out and before the first frame, so the bounce finds it
    // clear in its first update and releases the sprite there.
    Game::Mode11::ModeFlags::modeFlag = false;
    Step();
    EXPECT_EQ(target->spriteId, -1);
    EXPECT_EQ(outs, 0);
}

// Once the bounce has released the sprite at once (the mode's flag clear), nothing reaches for the
// sprite or the model any more: the cues of the game's pause and of the visitor, a despawn and
// the frames after it all find the target without them.
TEST_F(GameTarget, AfterTheReleaseAtOnceNoCueOrFrameReachesForTheReleasedSprite)
{
    Spawned();
    // The id is kept because the target's own goes to -1, and the layer's record is still needed
    // to see that the sprite is inactive.
    const int32_t released = target->spriteId;
    target->KnockOut();
    Game::Mode11::ModeFlags::modeFlag = false;
    Step();
    ASSERT_EQ(target->spriteId, -1);
    EXPECT_FALSE(scene.layer->Record(released).active);
    EXPECT_FALSE(target->HasModel());
    try
    {
        for (const char* cue : {Game::TargetPauseCueText, Game::TargetResumeCueText, Game::TargetResetCueText})
            Game::MessageDispatcher::Send(ArenaTarget::kCueChannel, Vaxo::NewStringUtf8(cue));
        Game::MessageDispatcher::Send(2, Game::GameText<Game::IntroPauseActionText>());
        target->Despawn();
        target->ChangeStateByIndex(0);
    }
    catch (const VaxoExceptionWrapper& failure)
    {
        FAIL() << Vaxo::DescribeException(failure.GetException());
    }
    Step(120);
    EXPECT_EQ(target->spriteId, -1);
    EXPECT_EQ(outs, 0);
}
}

/*
 * Two characters are spawned in a fresh scene for each Duel, and Hit passes a hand-made contact
 * straight to the first one's OnContactBody, so no physics step is needed. The tests then read the
 * hit level, clip, velocity and last hitter from that character. The knock-out tests skip the
 * contact and write those fields themselves before OnKnockedOut. Clock, sound groups and modifier
 * switches are static in GameState and outlive a scene, so they are set up before use and the
 * lists are dropped afterwards.
 */
#include <gtest/gtest.h>

#include <string>

#include "CharacterScene.h"
#include "Game/Core/GameAudio.h"
#include "Game/Content/GameTexts.h"
#include "Game/Flow/Bus/MessageDispatcher.h"
#include "Platform/Vaxo/VaxoException.h"
#include "Platform/Vaxo/VaxoList.h"
#include "RecordingCharacter.h"

// Contacts between two characters on the world layer (the contact is handed to the first one as
// the sprite physics would), with an arena target's kind, and the knock-out's voice and taunt.
namespace
{
using Game::Character;
using Game::GameState;
using Game::SpriteContact;
using QuorlEngine::Vector3;

// Theme sound groups where only `group` has clips: playing any other group raises.
void OnlyGroupPlays(int32_t group)
{
    GameState::themeSoundsDefault = Vaxo::NewList<VList<QuorlEngine::AudioClip*>*>();
    for (int32_t g = 0; g < 5; ++g)
    {
        VList<QuorlEngine::AudioClip*>* clips = Vaxo::NewList<QuorlEngine::AudioClip*>();
        // The group test sits in the loop condition: for another group the loop ends before its
        // first pass and its list stays empty.
        for (int32_t take = 0; g == group && take < Game::GameAudio::kThemedVariants; ++take)
            clips->Add(nullptr);
        GameState::themeSoundsDefault->Add(clips);
    }
    // Counting from 0 lets a test read the index as sounds played: 1 afterwards means one.
    GameState::themedSoundIndex = 0;
}

// Modifier 1 (the knock-out voices) on, with five silent character clips.
void KnockOutVoicesOn()
{
    GameState::modifierEnabled = Vaxo::NewArrayOf<bool>(4);
    Vaxo::ArrayAt<bool>(GameState::modifierEnabled, 1) = true;
    GameState::characterRandomClips = Vaxo::NewList<QuorlEngine::AudioClip*>();
    for (int32_t i = 0; i < 5; ++i)
        GameState::characterRandomClips->Add(nullptr);
}

// The scene is declared first because the initialisers of own and other spawn into it; members are
// built in declaration order.
class Duel
{
public:
    charactertests::CharacterScene scene;
    Character* own = scene.SpawnedCharacter(0, Vector3 {0.0f, 0.0f, 0.0f});
    Character* other = scene.SpawnedCharacter(1, Vector3 {3.0f, 0.0f, 0.0f});

    // Characters are unfrozen first, since a frozen one ignores contacts. The motion along +x is
    // what the contact normals are measured against.
    Duel()
    {
        own->Unfreeze();
        other->Unfreeze();
        SetVelocity(own, Vector3 {1.0f, 0.0f, 0.0f});
    }

    // Runs during unwinding too, so the text of an exception that left Hit still reaches the
    // report, unless the test announced it through expectFailure.
    ~Duel()
    {
        GameState::themeSoundsDefault = nullptr;
        EXPECT_TRUE(lastFailure.empty() || expectFailure) << lastFailure;
    }

    std::string lastFailure;
    bool expectFailure = false;

    // The velocity is held twice, in the sprite's record and in the motion. Both are written so
    // that they agree.
    void SetVelocity(Character* character, Vector3 velocity)
    {
        scene.layer->Record(character->spriteId).velocity = velocity;
        character->motion->current.velocity = velocity;
    }

    // Role 1 makes own the first body of the contact, role 2 the second, which plays the sound. An
    // exception is noted for the destructor and then passed on, so a test can still catch it.
    void Hit(float impulse, Vector3 normal, int32_t role = 1)
    {
        SpriteContact contact {other->spriteId, impulse, normal, Vector3 {}};
        try
        {
            own->OnContactBody(&contact, role);
        }
        catch (const VaxoExceptionWrapper& failure)
        {
            lastFailure = Vaxo::DescribeException(failure.GetException());
            throw;
        }
    }

    // Puts the character into a drive state of its own (a stand-in object), as a dash leaves it.
    static void Driving(Character* character)
    {
        // One object goes into both places, so the current state is the character's own drive
        // state.
        character->driveState = charactertests::NewRecordingCharacter();
        character->stateMachine->SetCurrentState(character->driveState);
    }
};

TEST(GameCharactersContacts, TheImpulseGivesTheHitLevel)
{
    // A limit belongs to the lower level: 0.06 still gives 0 and 0.0601 gives 1. Level 4 starts
    // above 0.18.
    const std::pair<float, int32_t> cases[] = {{0.0f, 0}, {0.06f, 0}, {0.0601f, 1}, {0.1f, 1}, {0.12f, 2}, {0.15f, 3}, {0.18f, 3}, {0.19f, 4}};
    for (const auto& [impulse, level] : cases)
    {
        Duel duel;
        duel.Hit(impulse, Vector3 {1.0f, 0.0f, 0.0f});
        EXPECT_EQ(duel.own->GetHitLevel(), level) << "impulse " << impulse;
    }
}

TEST(GameCharactersContacts, TheContactNormalAgainstTheMotionChoosesTheHitClip)
{
    struct Case
    {
        Vector3 normal;
        int32_t direction;
    };
    // With the motion along +x, a unit normal's x is the cosine between the two: 1.0 and 0.8 give
    // clip 1, -1.0 gives clip 2, 0.6 gives 3 or 4 by the sign of z, and 0 changes nothing.
    const Case cases[] = {
        {{1.0f, 0.0f, 0.0f}, 1}, {{0.8f, 0.0f, 0.6f}, 1}, {{-1.0f, 0.0f, 0.0f}, 2},
        {{0.6f, 0.0f, -0.8f}, 3}, {{0.6f, 0.0f, 0.8f}, 4}, {{0.0f, 0.0f, 1.0f}, 7},
    };
    for (const Case& c : cases)
    {
        Duel duel;
        // 7 lies outside the clips 1 to 4, so an untouched value can be told from a chosen one.
        duel.own->set_LastDirectionClip(7);
        duel.Hit(0.1f, c.normal);
        EXPECT_EQ(duel.own->get_LastDirectionClip(), c.direction) << c.normal.x << "," << c.normal.z << " (7: square, left as it was)";
    }
}

TEST(GameCharactersContacts, ThePushIsAtLeastTheMinimumAndStrongerAgainstADriver)
{
    struct Case
    {
        bool otherDriving;
        bool ownDriving;
        float impulse;
        float push;
    };
    // An impulse of 0.01 is raised to 0.075, while 0.2 passes unchanged. An impulse of 0.1 becomes
    // 0.25 against a driving opponent, but only 0.2 if the receiver drives as well.
    const Case cases[] = {
        {false, false, 0.01f, 0.075f}, {false, false, 0.2f, 0.2f}, {true, false, 0.1f, 0.25f}, {true, true, 0.1f, 0.2f}, {false, true, 0.1f, 0.1f},
    };
    for (const Case& c : cases)
    {
        Duel duel;
        if (c.otherDriving)
            Duel::Driving(duel.other);
        if (c.ownDriving)
            Duel::Driving(duel.own);
        // From a standstill, the velocity read afterwards is the push alone.
        duel.SetVelocity(duel.own, Vector3 {});
        GameState::elapsedTime = 4.0f;
        duel.Hit(c.impulse, Vector3 {0.0f, 0.0f, -1.0f});
        EXPECT_FLOAT_EQ(duel.scene.layer->Record(duel.own->spriteId).velocity.z, -c.push) << c.otherDriving << c.ownDriving << " " << c.impulse;
        EXPECT_FLOAT_EQ(duel.own->motion->current.velocity.z, -c.push);
        EXPECT_FLOAT_EQ(duel.other->motion->current.velocity.z, 0.0f) << "only the receiver is pushed";
        EXPECT_EQ(duel.own->lastHitBy, 1);
        EXPECT_FLOAT_EQ(duel.own->lastHitTime, 4.0f);
    }
}

TEST(GameCharactersContacts, TheSecondBodyPlaysOneThemedSoundOfTheHigherLevel)
{
    Duel duel;
    // Impulse 0.07 gives own level 1, so the other's 3 wins and group 3 must play. Group 1 would
    // raise, and the Duel would report it.
    duel.other->hitLevel = 3;
    OnlyGroupPlays(3);
    duel.Hit(0.07f, Vector3 {1.0f, 0.0f, 0.0f}, 2);
    EXPECT_EQ(GameState::themedSoundIndex, 1) << "one sound of the other's level 3 over the own level 1";
    OnlyGroupPlays(4);
    duel.Hit(0.19f, Vector3 {1.0f, 0.0f, 0.0f}, 2);
    EXPECT_EQ(GameState::themedSoundIndex, 1) << "the own level 4 over the other's 3";
    // Without groups there is nothing to play from, so getting through the hit is itself the
    // check.
    GameState::themeSoundsDefault = nullptr;
    duel.Hit(0.19f, Vector3 {1.0f, 0.0f, 0.0f}, 1);
    SUCCEED() << "the first body plays no sound (no groups at all)";
}

TEST(GameCharactersContacts, FrozenCharactersAndOtherKindsIgnoreContactsAndAnArenaTargetMustBeOne)
{
    Duel duel;
    duel.own->Freeze();
    // Impulse 0.19 would give level 4 if the contact counted, so a level of 0 shows it was
    // ignored.
    duel.Hit(0.19f, Vector3 {0.0f, 0.0f, 1.0f});
    EXPECT_EQ(duel.own->GetHitLevel(), 0) << "frozen";
    duel.own->Unfreeze();
    duel.scene.layer->Record(duel.other->spriteId).kind = 3;
    duel.Hit(0.19f, Vector3 {0.0f, 0.0f, 1.0f});
    EXPECT_EQ(duel.own->GetHitLevel(), 0) << "kind 3";
    // Only the record's kind changes. The object behind the sprite is still a character, so the
    // cast to an arena target raises.
    duel.scene.layer->Record(duel.other->spriteId).kind = Character::kTargetKind;
    duel.expectFailure = true;
    try
    {
        duel.Hit(0.19f, Vector3 {0.0f, 0.0f, 1.0f});
        FAIL() << "a character taken for an arena target";
    }
    catch (const VaxoExceptionWrapper& failure)
    {
        // rfind from position 0 can only match at the start, so 0 means the text begins with the
        // exception's name.
        EXPECT_EQ(Vaxo::DescribeException(failure.GetException()).rfind("System.InvalidCastException", 0), 0u);
    }
}

TEST(GameCharactersKnockOut, TheVoiceAlternatesAfterARecentHit)
{
    Duel duel;
    KnockOutVoicesOn();
    GameState::elapsedTime = 10.0f;
    // Half a second before the clock's 10.0 counts as recent; the 5.0 used further down does not.
    duel.own->lastHitTime = 9.5f;
    for (const int32_t expected : {1, 0, 1})
    {
        duel.own->OnKnockedOut();
        EXPECT_EQ(duel.own->voiceToggle, expected);
    }
    duel.own->lastHitTime = 5.0f;
    duel.own->OnKnockedOut();
    EXPECT_EQ(duel.own->voiceToggle, 1) << "an old hit plays a random voice instead";
    Vaxo::ArrayAt<bool>(GameState::modifierEnabled, 1) = false;
    // The hit is recent again, so only the modifier switch can keep the voice from alternating.
    duel.own->lastHitTime = 9.5f;
    duel.own->OnKnockedOut();
    EXPECT_EQ(duel.own->voiceToggle, 1) << "without the modifier no voice";
    GameState::modifierEnabled = nullptr;
    GameState::characterRandomClips = nullptr;
}

TEST(GameCharactersKnockOut, TheTauntGoesOutOnlyForAStrongHitByAnEnlargedHitter)
{
    struct Case
    {
        bool hitterEnlarged;
        int32_t hitLevel;
        bool taunts;
    };
    // Both conditions are needed: level 4 by a hitter of normal size and level 2 by an enlarged
    // one each stay silent.
    for (const Case& c : {Case {true, 3, true}, Case {false, 4, false}, Case {true, 2, false}})
    {
        Duel duel;
        KnockOutVoicesOn();
        charactertests::RecordingListener* listener = charactertests::NewRecordingListener(14);
        duel.other->enlarged = c.hitterEnlarged;
        charactertests::Calls().clear();
        // At one in thirty, 300 rounds give about ten taunts. The chance of none at all is roughly
        // 1 in 26,000, so the loose bounds rarely fail by luck.
        for (int32_t round = 0; round < 300; ++round)
        {
            // Written anew in each round, so no round depends on what OnKnockedOut leaves behind.
            duel.own->lastHitBy = 1;
            duel.own->hitLevel = c.hitLevel;
            duel.own->OnKnockedOut();
        }
        const int taunts = charactertests::CountOf(std::string("Message 14 ") + Game::CharacterTauntText);
        if (c.taunts)
        {
            EXPECT_GT(taunts, 0) << "about one knock-out in thirty";
            EXPECT_LT(taunts, 40);
        }
        else
            EXPECT_EQ(taunts, 0) << c.hitterEnlarged << " " << c.hitLevel;
        // The dispatcher is static: a listener left in it would go on recording in the next case.
        Game::MessageDispatcher::RemoveListener(listener);
        GameState::modifierEnabled = nullptr;
        GameState::characterRandomClips = nullptr;
    }
}
}

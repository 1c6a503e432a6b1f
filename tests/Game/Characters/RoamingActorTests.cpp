/*
 * Takes roaming actors through spawning, cues, touches, catches and walks on a character layer,
 * and checks the state they leave behind. The fixture fills the actor's static prefab fields
 * before a test, empties them afterwards and keeps the actors it makes, so that teardown can free
 * their sprites and bus registrations. Tests send cues on the actor's channel and call its contact
 * and update methods directly, so an update count stands for actor updates and not for engine
 * frames. Results are read from the actor, the layer's sprite records, the touched character's
 * panel and the list of recorded calls. The game mode has to be set before a kind-1 actor is
 * spawned, because the spawn depends on it.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "CharacterScene.h"
#include "Game/Characters/RoamingActor.h"
#include "Game/Content/GameTexts.h"
#include "Game/Characters/PlayerPanel.h"
#include "Platform/Vaxo/VaxoObjectOps.h"
#include "RecordingCharacter.h"
#include "Runtime/Animation/Animation.h"
#include "Runtime/Animation/AnimationClip.h"
#include "ScriptingAPI/Animation.h"
#include "ScriptingAPI/Transform.h"
#include "TestSupport/ModelPrefab.h"

// The roaming actors on the characters' world layer: kind 0 in a game of mode 1, kind 1 in a game
// of mode 5, with the catcher's model built in code and real characters to touch.
namespace
{
using Game::GameState;
using Game::RoamingActor;
using QuorlEngine::Vector3;

// The catcher's model as the bundle has it: its four clips and the child that carries its renderer.
QuorlEngine::GameObject* CatcherPrefab()
{
    QuorlEngine::GameObject* root = QuorlEngine::GameObject::New();
    // The clip list belongs to the native component, so the scripting wrapper's native pointer is
    // taken as an Object first and then narrowed to Animation.
    auto* animation = static_cast<::Animation*>(static_cast<::Object*>(root->AddComponent<QuorlEngine::Animation>()->GetNativePointer()));
    namespace F = Content::Flow;
    for (const char* name : {F::kRoamingAppearClip, F::kRoamingLeaveClip, F::kRoamingThirdClip, F::kRoamingKnockClip})
    {
        // The clips get a name and the legacy flag but no curves, since the tests ask just which
        // clip is playing, by name.
        auto* clip = static_cast<AnimationClip*>(::Object::Produce(AnimationClip::kClassID, kInstanceIDNone, kMemBaseObject, kCreateObjectDefault));
        clip->SetLegacy(true);
        clip->SetName(name);
        // The list refers to a clip by its instance ID, not by a raw pointer.
        animation->GetAnimations().push_back(PPtr<AnimationClip>(clip->GetInstanceID()));
    }
    QuorlEngine::GameObject* body = PrefabWithMaterial();
    body->set_name(Vaxo::NewStringUtf8(F::kRoamingBodyChild));
    body->get_transform()->SetParent(root->get_transform());
    return root;
}

VString* Text(const char* text) { return Vaxo::NewStringUtf8(text); }

// Owns the scene, the prefabs and the actors of one test. GoogleTest runs TearDown before the
// members are destroyed, so the layer still exists while the actors give back their sprites.
class GameRoamer : public ::testing::Test
{
protected:
    charactertests::CharacterScene scene;

    void SetUp() override
    {
        // One plain prefab serves three of the slots. The catcher needs a model of its own because
        // its appear clip is looked up on it.
        RoamingActor::roamingModelPrefab = RoamingActor::spawnEffectPrefab = RoamingActor::appearEffectPrefab = PrefabWithMaterial();
        RoamingActor::catcherPrefab = CatcherPrefab();
        m_Listener = charactertests::NewRecordingListener(RoamingActor::kCueChannel);
        // Cleared last, so that counts of recorded calls start from zero in the test body.
        charactertests::Calls().clear();
    }

    void TearDown() override
    {
        // A spawned catcher leaves its arm cue pending. Cancelling comes first, so that no such
        // cue reaches an actor after its test.
        Game::MessageDispatcher::CancelAllPending();
        Game::MessageDispatcher::RemoveListener(m_Listener);
        for (RoamingActor* actor : m_Actors)
        {
            // A test may have removed the actor already; a second Remove changes nothing. The bus
            // registration is separate from the sprite and is dropped on its own.
            actor->Remove();
            Game::MessageDispatcher::RemoveListener(actor);
        }
        RoamingActor::roamingModelPrefab = RoamingActor::spawnEffectPrefab = RoamingActor::appearEffectPrefab = RoamingActor::catcherPrefab = nullptr;
    }

    // Gives an actor that is constructed but not spawned: it has no sprite yet and counts as gone.
    RoamingActor* Actor(int32_t kind, int32_t slot = 1)
    {
        RoamingActor* actor = RoamingActor::New(nullptr, scene.layer, slot, kind);
        m_Actors.push_back(actor);
        return actor;
    }

    // Spawns at x 1, z 2 with heading 30, the values the respawn test expects back. A kind-1 actor
    // gets a sprite here if the mode is already 5; otherwise it stays gone.
    RoamingActor* Spawned(int32_t kind, int32_t slot = 1)
    {
        RoamingActor* actor = Actor(kind, slot);
        actor->Spawn(1.0f, 0.0f, 2.0f, 30.0f);
        return actor;
    }

    // A kind-1 actor in a game of mode 5, past its arming and its appear clip.
    RoamingActor* ReadyCatcher()
    {
        GameState::mode = 5;
        RoamingActor* actor = Spawned(RoamingActor::kCatchingKind);
        // Delivers the pending arm cue at once instead of waiting for its delay.
        Game::MessageDispatcher::DeliverPendingNow(RoamingActor::kCueChannel);
        // With the appear clip stopped and the cue delivered, the next touch of a player starts a
        // catch.
        actor->model->GetComponent<QuorlEngine::Animation>()->Stop();
        return actor;
    }

    // A spawned character whose panel is a bare player panel, so the button's state can be read.
    Game::Character* PlayerWithPanel(int32_t slot)
    {
        Game::Character* character = scene.SpawnedCharacter(slot, Vector3 {0.5f, 0.0f, 0.5f});
        // Allocation and construction are separate steps for these objects, so the default
        // constructor has to be run by hand before the panel is used.
        auto* panel = static_cast<Game::PlayerPanel*>(Vaxo::NewObject(VClassOf<Game::PlayerPanel>::Get()));
        Vaxo::RunDefaultConstructor(panel);
        // The button starts at 1, so both the drop to 0 during a catch and the return to 1 after
        // it can be seen.
        panel->set_Active(1);
        character->panel = panel;
        return character;
    }

    static Game::PlayerPanel* PanelOf(Game::Character* character) { return Game::PlayerPanel::Of(character->panel); }

    static bool ModelPlays(Game::Character* character, const char* clip)
    {
        return character->model->GetComponent<QuorlEngine::Animation>()->IsPlaying(Text(clip));
    }

    // Calls the actor's update body directly. No frame passes, so tests can name the exact update
    // on which something changes.
    void Update(RoamingActor* actor, int updates)
    {
        for (int i = 0; i < updates; ++i)
            actor->OnSpriteUpdateBody();
    }

private:
    std::vector<RoamingActor*> m_Actors;
    charactertests::RecordingListener* m_Listener = nullptr;
};

TEST_F(GameRoamer, ItStartsOffTheArenaArmedAndFacingAwayFromTheCentre)
{
    RoamingActor* actor = Actor(RoamingActor::kMarkingKind, 3);
    EXPECT_TRUE(actor->gone);
    EXPECT_TRUE(actor->armed);
    EXPECT_FALSE(actor->catching);
    // An id of -1 means that the actor has no sprite on the layer.
    EXPECT_EQ(actor->spriteId, -1);
    EXPECT_FLOAT_EQ(actor->heading, -90.0f);
    EXPECT_EQ(actor->get_Slot(), 3);
    EXPECT_EQ(actor->get_Kind(), RoamingActor::kMarkingKind);
    EXPECT_NE(actor->stateMachine, nullptr);
}

TEST_F(GameRoamer, AKindOneActorAppearsOnlyInAGameOfModeFiveAndOnlyItsOwnArmCueArmsIt)
{
    RoamingActor* outside = Spawned(RoamingActor::kCatchingKind);
    EXPECT_EQ(outside->spriteId, -1);
    EXPECT_TRUE(outside->gone);
    EXPECT_EQ(scene.layer->CountOfKind(RoamingActor::kSpriteKind), 0);

    // The mode is changed before the second spawn, since the spawn decides by it whether to make a
    // sprite.
    GameState::mode = 5;
    RoamingActor* actor = Spawned(RoamingActor::kCatchingKind);
    ASSERT_NE(actor->spriteId, -1);
    const Game::SpriteRecord& sprite = scene.layer->Record(actor->spriteId);
    EXPECT_EQ(sprite.kind, RoamingActor::kSpriteKind);
    EXPECT_EQ(sprite.behaviour, actor);
    EXPECT_FALSE(actor->gone);
    EXPECT_FALSE(actor->armed);
    EXPECT_NE(actor->material, nullptr);
    EXPECT_TRUE(actor->model->GetComponent<QuorlEngine::Animation>()->IsPlaying(Text(Content::Flow::kRoamingAppearClip)));

    // Before the arm cue a touch catches nobody.
    Game::Character* player = PlayerWithPanel(0);
    // The appear clip is stopped first, which leaves the missing arm cue as the reason the touch
    // is ignored.
    actor->model->GetComponent<QuorlEngine::Animation>()->Stop();
    actor->OnContact(player->spriteId);
    EXPECT_FALSE(actor->catching);

    // This cue names slot 2 while the actor has slot 1, so it must not arm it. The actor's own
    // cue, queued by the spawn, is delivered below.
    Game::MessageDispatcher::SendInt(RoamingActor::kCueChannel, Game::GameText<Game::RoamerArmText>(), 2);
    EXPECT_FALSE(actor->armed);
    Game::MessageDispatcher::DeliverPendingNow(RoamingActor::kCueChannel);
    EXPECT_TRUE(actor->armed);
    actor->OnContact(player->spriteId);
    EXPECT_TRUE(actor->catching);
}

TEST_F(GameRoamer, TheResultsCueResetsTheActorsItNames)
{
    // One row gives the actor's kind, the slot the cue names (-1 addresses every slot) and whether
    // the actor should reset. A catcher of slot 1 ignores a cue for slot 2, while a kind-0 actor
    // accepts it.
    struct Case
    {
        int32_t kind;
        int32_t named;
        bool accepted;
    };
    // The actors are of slot 1.
    const Case cases[] = {
        {RoamingActor::kCatchingKind, 2, false},
        {RoamingActor::kCatchingKind, -1, true},
        {RoamingActor::kCatchingKind, 1, true},
        {RoamingActor::kMarkingKind, 2, true},
        {RoamingActor::kMarkingKind, -1, true},
    };
    GameState::mode = 5;
    for (const Case& c : cases)
    {
        RoamingActor* actor = Spawned(c.kind);
        // Sets up the opposite of a reset state, so that an accepted cue shows twice: walking
        // turns true and flagB turns false. An ignored cue leaves both as they are here.
        actor->SetFlagB();
        actor->Stop();
        Game::MessageDispatcher::SendInt(RoamingActor::kCueChannel, Game::GameText<Game::ResultsCueText1>(), c.named);
        EXPECT_EQ(actor->walking, c.accepted) << "kind " << c.kind << " named " << c.named;
        EXPECT_EQ(actor->flagB, !c.accepted) << "kind " << c.kind << " named " << c.named;
        actor->Remove();
    }
}

TEST_F(GameRoamer, TheOtherCuesStopArmOrChangeNothing)
{
    RoamingActor* actor = Spawned(RoamingActor::kMarkingKind);
    // Reset starts the walk that the cues below either leave alone or stop.
    actor->Reset();
    ASSERT_TRUE(actor->walking);
    Game::MessageDispatcher::SendInt(RoamingActor::kCueChannel, Game::GameText<Game::RoamerUnusedCueText>(), -1);
    Game::MessageDispatcher::SendInt(RoamingActor::kCueChannel, Text("SomethingElse"), -1);
    EXPECT_TRUE(actor->walking);
    // The second results cue stops every actor, whatever it names.
    Game::MessageDispatcher::SendInt(RoamingActor::kCueChannel, Game::GameText<Game::ResultsCueText2>(), 3);
    EXPECT_FALSE(actor->walking);
    // The actor was constructed armed, so the flag is cleared by hand to make the cue's effect
    // visible. The cue names slot 1, which is the actor's own.
    actor->armed = false;
    Game::MessageDispatcher::SendInt(RoamingActor::kCueChannel, Game::GameText<Game::RoamerArmText>(), 1);
    EXPECT_TRUE(actor->armed);
}

TEST_F(GameRoamer, AKindZeroActorMarksTheFirstUnmarkedPlayerItTouchesAndStops)
{
    Game::Character* first = scene.SpawnedCharacter(0, Vector3 {0.5f, 0.0f, 0.5f});
    RoamingActor* actor = Spawned(RoamingActor::kMarkingKind);
    RoamingActor* other = Spawned(RoamingActor::kMarkingKind, 2);
    ASSERT_NE(actor->spriteId, -1);
    EXPECT_FLOAT_EQ(actor->get_Position().z, 2.0f);
    // Both actors must be walking, because a stopped walk is how the test sees that a touch was
    // used up.
    actor->Reset();
    other->Reset();

    // Another actor's sprite is not a player.
    actor->OnContact(other->spriteId);
    EXPECT_TRUE(actor->walking);

    actor->OnContact(first->spriteId);
    // The mark shows as the character being enlarged. The actor then stops without going into a
    // catch.
    EXPECT_TRUE(first->IsEnlarged());
    EXPECT_FALSE(actor->walking);
    EXPECT_FALSE(actor->catching);

    // A marked player is left alone by the next actor.
    other->OnContact(first->spriteId);
    EXPECT_TRUE(other->walking);
}

// Follows one catch update by update: 1 + 3 + 21 = 25 updates keep the hold, and the 26th ends it.
TEST_F(GameRoamer, ACatchHoldsTheButtonDownThroughTheCycleThenLetsGoAndTellsChannelTwelve)
{
    Game::Character* player = PlayerWithPanel(0);
    RoamingActor* actor = ReadyCatcher();
    actor->OnContact(player->spriteId);
    ASSERT_TRUE(actor->catching);
    Game::PlayerPanel* panel = PanelOf(player);
    // The lock is taken on contact, before any update has run.
    EXPECT_TRUE(panel->activeLocked);

    // The finger is off the button, but the catch holds it down.
    panel->pressedByTouch = false;
    Update(actor, 1);
    EXPECT_EQ(panel->active, 0);
    EXPECT_TRUE(ModelPlays(player, Content::Character::kFallClip));
    // Updates 2 to 4 carry the player from the fall clip into the cycle.
    Update(actor, 3);
    EXPECT_TRUE(ModelPlays(player, "cycle2"));
    // Updates 5 to 25 are the rest of the hold; the cue must not have been sent by then.
    Update(actor, 21);
    EXPECT_TRUE(actor->catching);
    EXPECT_EQ(charactertests::CountOf("Message 12 ResultsCueText1"), 0);

    Update(actor, 1);
    EXPECT_FALSE(actor->catching);
    EXPECT_FALSE(panel->activeLocked);
    // The button returns to 1 because no finger is on it; the next test covers the other case.
    EXPECT_EQ(panel->active, 1);
    EXPECT_TRUE(actor->walking);
    EXPECT_EQ(charactertests::CountOf("Message 12 ResultsCueText1"), 1);
}

TEST_F(GameRoamer, AReleaseGivesTheButtonBackToAFingerThatStillHoldsIt)
{
    Game::Character* player = PlayerWithPanel(0);
    RoamingActor* actor = ReadyCatcher();
    actor->OnContact(player->spriteId);
    PanelOf(player)->pressedByTouch = true;
    // These 26 updates are the full length of a catch, so the release has just happened. With the
    // finger still down the button stays at 0.
    Update(actor, 26);
    ASSERT_FALSE(actor->catching);
    EXPECT_EQ(PanelOf(player)->active, 0);
}

TEST_F(GameRoamer, AKnockedCaughtPlayerEndsTheCatchWithoutTheCue)
{
    Game::Character* player = PlayerWithPanel(0);
    RoamingActor* actor = ReadyCatcher();
    actor->OnContact(player->spriteId);
    // Five updates are well inside the 26 of a full catch, so the end seen below comes from the
    // knock and not from the cycle running out.
    Update(actor, 5);
    ASSERT_TRUE(actor->catching);
    player->ChangeStateByIndex(RoamingActor::kKnockedState);
    // Makes sure the character really took the state, since the actor reacts to the state it finds
    // on its next update.
    ASSERT_EQ(player->GetStateIndex(), RoamingActor::kKnockedState);
    Update(actor, 1);
    EXPECT_FALSE(actor->catching);
    EXPECT_FALSE(PanelOf(player)->activeLocked);
    EXPECT_EQ(charactertests::CountOf("Message 12 ResultsCueText1"), 0);
}

TEST_F(GameRoamer, WhileCatchingTheResultsCueIsIgnored)
{
    Game::Character* player = PlayerWithPanel(0);
    RoamingActor* actor = ReadyCatcher();
    actor->OnContact(player->spriteId);
    // The value -1 would reset a free catcher. During a catch it must not, or the player's button
    // would lose its hold early.
    Game::MessageDispatcher::SendInt(RoamingActor::kCueChannel, Game::GameText<Game::ResultsCueText1>(), -1);
    EXPECT_TRUE(actor->catching);
    EXPECT_TRUE(PanelOf(player)->activeLocked);
}

TEST_F(GameRoamer, RemoveFreesTheSpriteOnceAndRespawnPutsItBackWhereItWas)
{
    RoamingActor* actor = Spawned(RoamingActor::kMarkingKind);
    actor->Remove();
    EXPECT_TRUE(actor->gone);
    EXPECT_EQ(actor->spriteId, -1);
    EXPECT_EQ(scene.layer->CountOfKind(RoamingActor::kSpriteKind), 0);
    // A second Remove finds the id at -1 and must leave the layer's count at zero.
    actor->Remove();
    EXPECT_EQ(scene.layer->CountOfKind(RoamingActor::kSpriteKind), 0);

    actor->Respawn();
    EXPECT_FALSE(actor->gone);
    EXPECT_EQ(scene.layer->CountOfKind(RoamingActor::kSpriteKind), 1);
    // Position and heading come from the earlier spawn: x 1, z 2, heading 30.
    EXPECT_FLOAT_EQ(actor->get_Position().x, 1.0f);
    EXPECT_FLOAT_EQ(actor->get_Position().z, 2.0f);
    EXPECT_FLOAT_EQ(actor->heading, 30.0f);
    // On the arena already: no second sprite.
    actor->Respawn();
    EXPECT_EQ(scene.layer->CountOfKind(RoamingActor::kSpriteKind), 1);
}

TEST_F(GameRoamer, AWalkReachesItsPointAtTheActorsSpeedAndEnds)
{
    RoamingActor* actor = Spawned(RoamingActor::kMarkingKind);
    actor->set_Position(Vector3 {});
    // Speed is distance per update: at 0.5 the point 2 units away takes four updates, with x at
    // 0.5 after the first and 2.0 after the fourth.
    actor->set_Speed(0.5f);
    actor->WalkTo(Vector3 {2.0f, 0.15f, 0.0f});
    Update(actor, 1);
    EXPECT_NEAR(actor->get_Position().x, 0.5f, 1e-5f);
    Update(actor, 3);
    EXPECT_NEAR(actor->get_Position().x, 2.0f, 1e-5f);
    EXPECT_FALSE(actor->walking);
    // One update more shows that a finished walk does not run past its point.
    Update(actor, 1);
    EXPECT_NEAR(actor->get_Position().x, 2.0f, 1e-5f);
}
}

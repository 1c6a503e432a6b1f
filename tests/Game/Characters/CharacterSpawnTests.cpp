/*
 * Characters are spawned, respawned, despawned, resized, reset and sent messages, and the outcome
 * is read from the sprite layer, the model, the world batch and the character's fields. SpawnAt
 * gives a character its sprite and model, so tests that inspect these spawn first. Messages travel
 * through MessageDispatcher, which outlives a scene: the scene's destructor takes its own
 * characters off it, and a test that brings in another listener has to remove that one itself.
 */
#include <gtest/gtest.h>

#include "CharacterScene.h"
#include "Game/Characters/PanelComputerPlayer.h"
#include "Game/Content/GameTexts.h"
#include "Game/Flow/Arena/EffectPlacer.h"
#include "Game/Flow/Arena/WorldObject.h"
#include "Game/Flow/Bus/MessageDispatcher.h"
#include "Game/Characters/PlayerPanel.h"
#include "Game/Sprites/FrameTable.h"
#include "Platform/Vaxo/VaxoClasses.h"
#include "Platform/Vaxo/VaxoException.h"
#include "Platform/Vaxo/VaxoGenericDelegates.h"
#include "Platform/Vaxo/VaxoString.h"
#include "ScriptingAPI/PhysicsClasses.h"
#include "ScriptingAPI/Quaternion.h"

// A character put into play on the world layer: its sprite, body, model and marker, what a
// second spawn keeps, what a despawn frees, the size table and the messages it takes.
namespace
{
using Game::Character;
using Game::GameTuning;
using QuorlEngine::Vector3;

TEST(GameCharactersSpawn, TheFirstSpawnBuildsTheSpriteBodyModelAndMarker)
{
    charactertests::CharacterScene scene;
    Character* character = scene.SpawnedCharacter(2, Vector3 {1.0f, 0.0f, 2.0f}, 45.0f);

    const Game::SpriteRecord& sprite = scene.layer->Record(character->spriteId);
    EXPECT_EQ(scene.layer->CountOfKind(Character::kSpriteKind), 1);
    EXPECT_TRUE(sprite.hasBody);
    EXPECT_EQ(sprite.bodyType, 0) << "dynamic";
    ASSERT_EQ(sprite.circleCount, 1);
    EXPECT_FLOAT_EQ(Vaxo::ArrayAt<Game::CollisionCircle>(sprite.circles, 0).radius, Character::kBodyRadius);
    EXPECT_FLOAT_EQ(sprite.mass, GameTuning::magnitudeC);
    EXPECT_FLOAT_EQ(sprite.modelScale, 0.14f);
    EXPECT_EQ(sprite.behaviour, character);
    EXPECT_FLOAT_EQ(sprite.eulerAngles.y, 45.0f);
    EXPECT_FLOAT_EQ(character->GetPosition().z, 2.0f) << "the motion takes the sprite's position";

    QuorlEngine::GameObject* model = character->get_Model();
    ASSERT_NE(model, nullptr);
    EXPECT_EQ(Vaxo::StringToUtf8(model->get_name()), std::string(Game::CharacterModelNameText) + "2");
    EXPECT_NE(model->GetComponent<QuorlEngine::Rigidbody>(), nullptr);
    EXPECT_NE(model->GetComponent<QuorlEngine::CapsuleCollider>(), nullptr);
    auto* link = model->GetComponent<Game::CharacterModelLink>();
    ASSERT_NE(link, nullptr);
    EXPECT_EQ(link->character, character);

    Game::QuadBatch* batch = Game::GameState::worldBatch;
    const Game::QuadRecord& marker = batch->Record(character->markerQuad);
    // The marker lies flat, turned 90 degrees about x, so x and w are both about 0.707. Had the
    // spawn's 45 degrees of yaw been mixed in they would be about 0.653, so this also shows that
    // the marker does not turn with the character.
    const QuorlEngine::Quaternion turned = QuorlEngine::Quaternion::Euler(Vector3 {90.0f, 0.0f, 0.0f});
    EXPECT_NEAR(marker.rotation.x, turned.x, 1e-5f);
    EXPECT_NEAR(marker.rotation.w, turned.w, 1e-5f);
    EXPECT_FLOAT_EQ(marker.scale, Character::kMarkerScale);
    EXPECT_TRUE(character->IsSpawned());
    EXPECT_TRUE(character->IsVisible());
}

TEST(GameCharactersSpawn, TheFirstSpawnCapturesTheBaseScaleAndLaterSpawnsKeepIt)
{
    charactertests::CharacterScene scene;
    Character* character = scene.SpawnedCharacter(0, Vector3 {});
    const Vector3 first = character->baseScale;
    EXPECT_GT(first.x, 0.0f);
    EXPECT_FLOAT_EQ(character->bigScale.y, first.y * 1.25f);
    // Scale and velocity are disturbed before the second spawn. A base scale captured again would
    // follow the 9s instead of matching the first.
    character->get_Model()->get_transform()->set_localScale(Vector3 {9.0f, 9.0f, 9.0f});
    scene.layer->Record(character->spriteId).velocity = Vector3 {1.0f, 0.0f, 0.0f};
    character->SpawnAt(Vector3 {3.0f, 0.0f, 0.0f}, 90.0f);
    EXPECT_FLOAT_EQ(character->baseScale.x, first.x) << "kept from the first spawn";
    EXPECT_FLOAT_EQ(scene.layer->Record(character->spriteId).velocity.x, 0.0f) << "a spawn stops the body";
    EXPECT_FLOAT_EQ(scene.layer->Record(character->spriteId).position.x, 3.0f);
    EXPECT_EQ(scene.layer->CountOfKind(Character::kSpriteKind), 1) << "the same sprite";
}

TEST(GameCharactersSpawn, DespawnRaisesDespawnedAndFreesTheSpriteAndModel)
{
    charactertests::CharacterScene scene;
    Character* character = scene.SpawnedCharacter(1, Vector3 {});
    Character* seen = nullptr;
    int raised = 0;
    // The closure refers to the test's local variables, so the event must not be raised once they
    // are gone.
    character->add_Despawned(static_cast<Game::CharacterEvent*>(Vaxo::Closure<Game::CharacterEvent>([&](Character* who) {
        seen = who;
        ++raised;
    })));
    const int32_t sprite = character->spriteId;
    character->Despawn();
    character->Despawn();
    EXPECT_EQ(raised, 1) << "only a spawned character despawns";
    EXPECT_EQ(seen, character);
    EXPECT_FALSE(character->IsSpawned());
    EXPECT_FALSE(scene.layer->Record(sprite).active);
    EXPECT_EQ(character->get_Model(), nullptr);
    EXPECT_FALSE(character->IsVisible());
    // After a despawn the model is gone and this spawn has to build one, whereas a spawn on a
    // character still in play keeps its sprite.
    character->SpawnAt(Vector3 {}, 0.0f);
    EXPECT_NE(character->get_Model(), nullptr) << "a later spawn builds a new model";
}

// baseScale is the sprite's own scale, while modelFactor multiplies the model's scale from the
// first spawn: level 1 without a bonus puts the sprite at 1.5 but the model at only 1.25 times its
// base.
struct SizeCase
{
    int32_t level;
    int32_t bonus;
    float mass;
    float baseScale;
    float modelFactor;
};

TEST(GameCharactersSpawn, ApplySizeSetsMassAndScalesByTheTotalAndLeavesOtherTotals)
{
    charactertests::CharacterScene scene;
    Character* character = scene.SpawnedCharacter(0, Vector3 {});
    const float base = character->baseScale.x;
    // The pair matters, not just its sum: -1 with 1 expects mass 4000 at half size, while 0 with 0
    // expects 1000 at full size. 1 with 0 and 0 with 1 do give the same result. The last row must
    // stay last, since the checks after the loop expect its 6000 and 1.75 to be left in place.
    const SizeCase cases[] = {
        {-1, 0, 333.0f, 0.5f, 0.5f}, {-1, 1, 4000.0f, 0.5f, 0.5f}, {0, 0, 1000.0f, 1.0f, 1.0f},
        {1, 0, 4000.0f, 1.5f, 1.25f}, {0, 1, 4000.0f, 1.5f, 1.25f}, {1, 1, 6000.0f, 2.0f, 1.75f},
    };
    for (const SizeCase& c : cases)
    {
        // The bonus is a plain field, and it is the level's setter that applies the size. The
        // second row repeats level -1 with a new bonus and expects a new mass, so the setter may
        // not skip an unchanged level.
        character->sizeBonus = c.bonus;
        character->set_SizeLevel(c.level);
        const Game::SpriteRecord& sprite = scene.layer->Record(character->spriteId);
        EXPECT_FLOAT_EQ(sprite.mass, c.mass) << c.level << "+" << c.bonus;
        EXPECT_FLOAT_EQ(sprite.baseScale, c.baseScale) << c.level << "+" << c.bonus;
        EXPECT_FLOAT_EQ(character->get_Model()->get_transform()->get_localScale().x, base * c.modelFactor) << c.level << "+" << c.bonus;
    }
    Character* waiting = scene.NewCharacter(2);
    waiting->set_SizeLevel(1);
    EXPECT_EQ(waiting->GetSizeTotal(), 1) << "a character out of play keeps the level without a sprite to size";
    for (const auto& [level, bonus] : {std::pair {2, 1}, std::pair {-2, 0}})
    {
        character->sizeBonus = bonus;
        character->set_SizeLevel(level);
        EXPECT_FLOAT_EQ(scene.layer->Record(character->spriteId).mass, 6000.0f) << "total " << level + bonus << " changes nothing";
        EXPECT_FLOAT_EQ(character->get_Model()->get_transform()->get_localScale().x, base * 1.75f);
    }
}

TEST(GameCharactersSpawn, MessagesActOnlyOnTheirOwnPlayersKnownCommands)
{
    charactertests::CharacterScene scene;
    Character* character = scene.SpawnedCharacter(3, Vector3 {});
    // Cleared first, so that a frozen character further down can only be the message's doing.
    character->Unfreeze();
    Game::GameState::elapsedTime = 5.0f;
    Game::MessageDispatcher::SendInt(7, Game::GameText<Game::CharacterCelebrateText>(), 2);
    Game::MessageDispatcher::SendInt(8, nullptr, 3);
    Game::MessageDispatcher::SendInt(8, Game::GameText<Game::CharacterTauntText>(), 3);
    EXPECT_FALSE(character->frozen) << "another player's, a null and an unknown command do nothing";
    Game::MessageDispatcher::SendInt(8, Game::GameText<Game::CharacterCelebrateText>(), 3);
    EXPECT_TRUE(character->frozen) << "the celebration freezes";
    EXPECT_EQ(scene.layer->Record(character->spriteId).tweenCount, 1) << "and hops the sprite";
    // The voice played at time 5 blocks the next one for a second, hence 6.
    EXPECT_FLOAT_EQ(character->nextVoiceTime, 6.0f) << "with the voice";
}

// The winner's celebration stages the effect placer's moment at it, and the prize it won comes
// down nearer to it (the moment and the celebration each take it halfway), held by nobody.
TEST(GameCharactersSpawn, ACelebrationStartsTheMomentAtItsPlayerAndSetsThePrizeDownHeldByNobody)
{
    charactertests::CharacterScene scene;
    Character* winner = scene.SpawnedCharacter(3, Vector3 {});
    Game::EffectPlacer::New(nullptr);
    Game::WorldObject* prize = Game::WorldObject::New(nullptr, scene.layer);
    Game::GameState::worldObject = prize;
    prize->SetGroundPosition(4.0f, 0.0f, 0.0f);
    // Holder and focus start on player 1, not on the winner, so finding nobody in both afterwards
    // shows a real change.
    prize->SetHolder(1);
    Game::GameState::focusPlayer = 1;
    Game::GameState::elapsedTime = 5.0f;
    Game::MessageDispatcher::SendInt(8, Game::GameText<Game::CharacterCelebrateText>(), 3);
    EXPECT_TRUE(Game::EffectPlacer::instance->active);
    EXPECT_FLOAT_EQ(Game::EffectPlacer::instance->due, 5.5f);
    // The winner stands at 0, so the prize's 4 is halved twice: to 2, then to 1.
    EXPECT_FLOAT_EQ(prize->GetPosition().x, 1.0f);
    EXPECT_FLOAT_EQ(prize->GetPosition().y, Game::WorldObject::kGroundHeight);
    EXPECT_EQ(prize->holder, Game::WorldObject::kNobody);
    EXPECT_EQ(Game::GameState::focusPlayer, -1);
    EXPECT_TRUE(winner->frozen);
    // The scene removes only the characters it made from the dispatcher, so the prize has to leave
    // it here, and the static pointers to the prize and the placer are cleared by hand.
    Game::MessageDispatcher::RemoveListener(prize);
    Game::GameState::worldObject = nullptr;
    Game::EffectPlacer::Reset();
    Game::EffectPlacer::instance = nullptr;
}

TEST(GameCharactersSpawn, ResetFreezesArmsAndDrawsASteeringDirection)
{
    charactertests::CharacterScene scene;
    Character* character = scene.SpawnedCharacter(0, Vector3 {});
    // These values are the opposite of what Reset is expected to leave, so none of the checks
    // passes by default. Writing enlarged as a field skips the size changes that SetEnlarged
    // makes.
    character->lastHitBy = 2;
    character->powered = true;
    character->enlarged = true;
    character->motion->current.armed = false;
    character->Reset();
    EXPECT_TRUE(character->frozen);
    EXPECT_TRUE(character->motion->current.armed);
    EXPECT_EQ(character->lastHitBy, -1);
    EXPECT_FALSE(character->powered);
    EXPECT_FALSE(character->IsEnlarged());
    // The direction is drawn at random, so either sign is accepted; steerSign must start equal to
    // whichever was drawn.
    EXPECT_TRUE(character->steerDirection == 1 || character->steerDirection == -1);
    EXPECT_EQ(character->steerSign, character->steerDirection);
}

TEST(GameCharactersSpawn, ResetMakesThePanelsComputerPlayerDecideAnewAtOnce)
{
    charactertests::CharacterScene scene;
    Character* character = scene.SpawnedCharacter(0, Vector3 {});
    auto* panel = static_cast<Game::PlayerPanel*>(Vaxo::NewObject(VClassOf<Game::PlayerPanel>::Get()));
    Vaxo::RunDefaultConstructor(panel);
    auto* computer = static_cast<Game::PanelComputerPlayer*>(Vaxo::NewObject(VClassOf<Game::PanelComputerPlayer>::Get()));
    Vaxo::RunDefaultConstructor(computer);
    panel->autoPlayer = computer;
    character->panel = panel;
    Game::GameState::elapsedTime = 12.5f;
    // Due at 40 while the time is 12.5, the computer player would wait another 27.5 seconds. Reset
    // has to reach it through the panel's autoPlayer and bring the due time down to now.
    computer->nextDecisionTime = 40.0f;
    character->Reset();
    EXPECT_EQ(computer->nextDecisionTime, 12.5f);
}

TEST(GameCharactersSpawn, AModelWithoutANamedPartIsAnErrorNamingThePart)
{
    charactertests::CharacterScene scene;
    Game::GameState::characterModelPrefab = QuorlEngine::GameObject::New();
    // The character is spawned by hand because the scene's SpawnedCharacter records a test failure
    // for this kind of exception before passing it on.
    Character* character = scene.NewCharacter(0);
    try
    {
        character->SpawnAt(Vector3 {}, 0.0f);
        FAIL() << "spawned without parts";
    }
    catch (const VaxoExceptionWrapper& failure)
    {
        const std::string text = Vaxo::DescribeException(failure.GetException());
        EXPECT_NE(text.find(Content::Character::kBodyPart), std::string::npos) << text;
    }
}
}

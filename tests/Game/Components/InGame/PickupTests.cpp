/*
 * Lets characters meet pickups and checks what the taker carries afterwards and what is left in
 * the scene. The usual path is to place a pickup, step a frame, and move the character onto it,
 * upon which the physics step triggers the effect; the score test calls the trigger handler itself
 * instead. Power-ups are looked up as components on the character's model, and companions also as
 * markers in the scene. PowerUpScene clears both between tests, so each begins with characters
 * that carry nothing.
 */
#include <gtest/gtest.h>

#include "Game/Content/GameTexts.h"
#include "Game/Components/CarryMarker.h"
#include "Game/Flow/Arena/WorldObject.h"
#include "PowerUpScene.h"
#include "TestSupport/LogLineCapture.h"
#include "ScriptingAPI/PhysicsClasses.h"

namespace ingametests
{
namespace
{
using Game::EnlargeBoost;
using Game::GameState;
using Game::Pickup;
using Game::ShrinkPowerUp;
using QuorlEngine::Vector3;

constexpr Vector3 kPickupSpot {1.0f, 0.55f, 1.0f};
// Four units from the pickup spot in both x and z, so a pickup placed there is not met until the
// test moves the character.
constexpr Vector3 kWalkStart {-3.0f, 0.0f, -3.0f};

class GameComponentsPickup : public PowerUpScene
{
};

TEST_F(GameComponentsPickup, AColliderOfNoCharacterPassesThroughAndThePickupStays)
{
    QuorlEngine::GameObject* pickup = PlacePickup(Pickup::kGrow, kPickupSpot);
    QuorlEngine::GameObject* crate = QuorlEngine::GameObject::New(Text("Crate"));
    auto* body = crate->AddComponent<QuorlEngine::Rigidbody>();
    // Kinematic, the crate stays where it is put instead of falling or being pushed off the pickup
    // during the three frames.
    body->set_isKinematic(true);
    crate->AddComponent<QuorlEngine::CapsuleCollider>();
    crate->get_transform()->set_position(kPickupSpot);
    StepFrames(3);
    EXPECT_TRUE(QuorlEngine::Object::op_Implicit(pickup));
    EXPECT_EQ(LivePickups().size(), 1u);
    QuorlEngine::Object::Destroy(crate);
}

TEST_F(GameComponentsPickup, ACharacterTakesItsPowerUpAndThePickupGoes)
{
    const struct
    {
        int32_t kind;
        int32_t sizeLevel;
        bool grows;
        bool shrinks;
    } cases[] = {
        {Pickup::kGrow, 1, true, false},
        {Pickup::kShrink, -1, false, true},
        {Pickup::kScore, 0, false, false},
        {Pickup::kCompanion, 0, false, false},
    };
    for (const auto& row : cases)
    {
        SCOPED_TRACE(row.kind);
        // Each taker starts from a place of its own: characters on one point would push apart
        // along no direction.
        const Vector3 start {kWalkStart.x + 1.5f * row.kind, 0.0f, kWalkStart.z};
        // The kind also serves as the player slot, so each row gets a different character and no
        // size change carries over. Kind 2, for example, starts at x = -3 + 1.5 * 2 = 0.
        Character* character = SpawnedCharacter(row.kind, start);
        PlacePickup(row.kind, kPickupSpot);
        StepFrame();
        MoveOnto(character, kPickupSpot);
        EXPECT_TRUE(LivePickups().empty());
        EXPECT_EQ(character->get_SizeLevel(), row.sizeLevel);
        EXPECT_EQ(On<EnlargeBoost>(character) != nullptr, row.grows);
        EXPECT_EQ(On<ShrinkPowerUp>(character) != nullptr, row.shrinks);
        // Clears the spot; a taker left standing there would meet the next row's pickup as well.
        character->SetPosition(start);
    }
}

TEST_F(GameComponentsPickup, ACompanionRidesOnItsTakerOnceAndGoesWhenSpawningStops)
{
    const auto liveMarkers = [] { return Vaxo::ArrayLength(QuorlEngine::Object::FindObjectsOfType<Game::CarryMarker>()); };
    Character* character = SpawnedCharacter(3, kWalkStart);
    PlacePickup(Pickup::kCompanion, kPickupSpot);
    StepFrame();
    MoveOnto(character, kPickupSpot);
    EXPECT_TRUE(LivePickups().empty());
    ASSERT_NE(On<Game::CarriedMarkerTag>(character), nullptr);
    ASSERT_EQ(liveMarkers(), 1);
    Game::CarryMarker* marker = Vaxo::ArrayAt<Game::CarryMarker*>(QuorlEngine::Object::FindObjectsOfType<Game::CarryMarker>(), 0);
    EXPECT_EQ(marker->holder, character);
    EXPECT_EQ(marker->get_transform()->get_parent(), character->get_Model()->get_transform());

    // A taker that carries a companion gets no second one.
    PlacePickup(Pickup::kCompanion, kPickupSpot);
    // The character still stands on the spot, so the new pickup is met without a move. It is used
    // up even though it gives nothing.
    StepFrames(3);
    EXPECT_TRUE(LivePickups().empty());
    EXPECT_EQ(liveMarkers(), 1);

    // No spawner has run in this test. One is made just to be stopped, since stopping also takes
    // away companions that are already riding.
    Game::PickupSpawner::Create()->StopSpawning();
    StepFrames(2);
    EXPECT_EQ(liveMarkers(), 0);
    EXPECT_EQ(On<Game::CarriedMarkerTag>(character), nullptr);
}

TEST_F(GameComponentsPickup, AScorePickupPunchesTheWorldObjectAndCelebratesItsTaker)
{
    ASSERT_NE(GameState::worldObject, nullptr);
    // Set to true first, so that the false found below has to come from the pickup's punch.
    GameState::worldObject->catchable = true;
    const bool traced = Game::MessageDispatcher::traceDeliveries;
    // The messages are checked through their log lines, which need tracing switched on; the
    // earlier setting is put back after the trigger.
    Game::MessageDispatcher::traceDeliveries = true;
    LogLineCapture log;
    Character* character = SpawnedCharacter(2, kWalkStart);
    Pickup* pickup = PlacePickup(Pickup::kScore, kPickupSpot)->GetComponent<Pickup>();
    StepFrame();
    // The engine's trigger message, handed over here so the world object's next update (which
    // makes it catchable again while it follows its holder) comes after the look.
    try
    {
        pickup->OnTriggerEnter(character->get_Model()->GetComponent<QuorlEngine::CapsuleCollider>());
    }
    catch (const VaxoExceptionWrapper& failure)
    {
        // A script exception becomes a test failure that carries its description.
        FAIL() << Vaxo::DescribeException(failure.GetException());
    }
    Game::MessageDispatcher::traceDeliveries = traced;
    EXPECT_FALSE(GameState::worldObject->catchable);
    EXPECT_EQ(log.CountContaining(std::string("ch=13 text=") + Game::WorldObjectPunchText), 1);
    // The int=2 matches the taker's slot, so a celebration for another character would not count.
    // Exactly one line is expected, which also rules out a repeated message.
    EXPECT_EQ(log.CountContaining(std::string("ch=8 text=") + Game::CharacterCelebrateText + " int=2"), 1);
    StepFrame();
    EXPECT_TRUE(LivePickups().empty());
}

TEST_F(GameComponentsPickup, ACompanionIsGivenOnceAndLeavesAfterItsTime)
{
    Character* character = SpawnedCharacter(3, kWalkStart);
    for (int take = 0; take < 2; ++take)
    {
        PlacePickup(Pickup::kCompanion, kPickupSpot);
        StepFrame();
        MoveOnto(character, kPickupSpot);
        // Stepping back off the spot lets the second pickup be placed and live a frame before it
        // is met, just like the first.
        character->SetPosition(kWalkStart);
        StepFrames(3);
    }
    EXPECT_TRUE(LivePickups().empty());
    EXPECT_EQ(Vaxo::ArrayLength(QuorlEngine::Object::FindObjectsOfType<Game::CarryMarker>()), 1);
    // Five frames beyond the companion's full time. The count starts after the second take, so the
    // time is over whichever of the two takes it began with.
    StepFrames(static_cast<int>(Pickup::kCompanionSeconds * 60) + 5);
    EXPECT_EQ(Vaxo::ArrayLength(QuorlEngine::Object::FindObjectsOfType<Game::CarryMarker>()), 0);
}

TEST_F(GameComponentsPickup, ASecondGrowFinishesTheFirstAndBeginsAFreshOne)
{
    Character* character = SpawnedCharacter(0, kWalkStart);
    PlacePickup(Pickup::kGrow, kPickupSpot);
    StepFrame();
    MoveOnto(character, kPickupSpot);
    EnlargeBoost* first = On<EnlargeBoost>(character);
    ASSERT_NE(first, nullptr);
    character->SetPosition(kWalkStart);
    // Two seconds of the first boost pass, which makes its remaining time clearly different from
    // that of a fresh one.
    StepFrames(120);
    PlacePickup(Pickup::kGrow, kPickupSpot);
    StepFrame();
    MoveOnto(character, kPickupSpot);
    StepFrame();
    EXPECT_FALSE(QuorlEngine::Object::op_Implicit(first));
    EnlargeBoost* second = On<EnlargeBoost>(character);
    ASSERT_NE(second, nullptr);
    // Level 1 and not 2: the first boost's growth is taken back before the second adds its own.
    EXPECT_EQ(character->get_SizeLevel(), 1);
    // The fresh boost counts its own ten seconds from the second pickup.
    EXPECT_GT(second->timer->get_remaining(), 9.8f);
}

TEST_F(GameComponentsPickup, ANewScorePickupTurnsTheOlderOneIntoAnotherKindInItsPlace)
{
    QuorlEngine::GameObject* older = PlacePickup(Pickup::kScore, kPickupSpot);
    StepFrame();
    const Vector3 elsewhere {-1.5f, 0.55f, 2.0f};
    PlacePickup(Pickup::kScore, elsewhere);
    StepFrames(2);
    // The older pickup is not changed in place: its object ends, and a new one of another kind
    // stands at the same x and z. That is why two pickups are alive afterwards, with a single
    // score among them.
    EXPECT_FALSE(QuorlEngine::Object::op_Implicit(older));
    const std::vector<Pickup*> live = LivePickups();
    ASSERT_EQ(live.size(), 2u);
    int scores = 0;
    for (Pickup* pickup : live)
    {
        if (pickup->kind == Pickup::kScore)
        {
            ++scores;
            continue;
        }
        EXPECT_NE(pickup->kind, Pickup::kScore);
        const Vector3 at = pickup->get_transform()->get_position();
        EXPECT_NEAR(at.x, kPickupSpot.x, 1e-4f);
        EXPECT_NEAR(at.z, kPickupSpot.z, 1e-4f);
    }
    EXPECT_EQ(scores, 1);
    Pickup::ClearAll();
}
}
}

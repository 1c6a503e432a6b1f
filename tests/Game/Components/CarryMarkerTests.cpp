/*
 * Follows a carry marker as it attaches to a character's model, moves to another after a cooldown,
 * and is released by despawn, expiry or a call to release all. Models are plain objects linked to
 * a character, and a tag component on the model shows that it wears a marker. Tests step frames
 * for the cooldown and expiry to pass and before checking that something is gone.
 */
#include <gtest/gtest.h>

#include <vector>

#include "ComponentsWorld.h"
#include "Game/Characters/Character.h"
#include "Game/Components/CarryMarker.h"
#include "Platform/Vaxo/VaxoDelegate.h"
#include "Platform/Vaxo/VaxoObjectOps.h"
#include "ScriptingAPI/GameObject.h"
#include "ScriptingAPI/Object.h"
#include "ScriptingAPI/PhysicsClasses.h"
#include "ScriptingAPI/StaticScriptEvent.h"
#include "ScriptingAPI/Transform.h"
#include "TestSupport/LogLineCapture.h"

namespace componenttests
{
namespace
{
using Game::CarriedMarkerTag;
using Game::CarryMarker;
using Game::Character;

constexpr int kFramesPastCooldown = 12;   // 0.2 s at 1/60 s

// Two characters' model objects (each linked to its character) and markers on objects of their
// own, all destroyed after the test.
class GameComponentsCarryMarker : public ::testing::Test
{
protected:
    struct Model
    {
        QuorlEngine::GameObject* object;
        Character* character;
    };

    void TearDown() override
    {
        // Tests destroy some of these objects themselves. The pointer stays non-null after that,
        // so the engine's own conversion tells whether the object is still alive.
        for (QuorlEngine::GameObject* object : m_Made)
            if (QuorlEngine::Object::op_Implicit(object))
                QuorlEngine::Object::DestroyImmediate(object);
        StepFrame();
    }

    // The link component leads from a model object to its character; through it a marker that is
    // given just a transform ends up with the right holder.
    Model NewModel(const char* name)
    {
        auto* character = static_cast<Character*>(Vaxo::NewObject(VClassOf<Character>::Get()));
        Vaxo::RunDefaultConstructor(character);
        QuorlEngine::GameObject* object = Keep(QuorlEngine::GameObject::New(Text(name)));
        object->AddComponent<Game::CharacterModelLink>()->character = character;
        return {object, character};
    }
    CarryMarker* NewMarker() { return Keep(QuorlEngine::GameObject::New(Text("Marker")))->AddComponent<CarryMarker>(); }
    // Registers the object for teardown and returns it, so that creation can be wrapped in the
    // call.
    QuorlEngine::GameObject* Keep(QuorlEngine::GameObject* object)
    {
        m_Made.push_back(object);
        return object;
    }
    static void PassCooldown()
    {
        for (int frame = 0; frame < kFramesPastCooldown; ++frame)
            StepFrame();
    }
    // Raises the character's event directly, so a despawn is played without a spawned character.
    static void Despawn(const Model& model) { QuorlEngine::RaiseEvent(model.character->Despawned, model.character); }
    static bool Wears(const Model& model) { return model.object->GetComponent<CarriedMarkerTag>() != nullptr; }
    static bool Alive(CarryMarker* marker) { return QuorlEngine::Object::op_Implicit(marker); }
    // Riding means being a direct child of the model, at a height of 20 on the local y axis.
    static bool RidesOn(CarryMarker* marker, const Model& model)
    {
        QuorlEngine::Transform* own = marker->get_transform();
        return own->get_parent() == model.object->get_transform() && own->get_localPosition().y == 20.0f;
    }

    std::vector<QuorlEngine::GameObject*> m_Made;
};

TEST_F(GameComponentsCarryMarker, ASecondTouchWithinTheCooldownLeavesItWithTheFirst)
{
    const Model a = NewModel("A");
    const Model b = NewModel("B");
    CarryMarker* marker = NewMarker();
    auto* collider = a.object->AddComponent<QuorlEngine::CapsuleCollider>();
    // The first attachment goes through the trigger callback and the later ones through AttachTo,
    // so both ways in are covered.
    marker->OnTriggerEnter(collider);
    // No frame has passed since the first touch, so the cooldown still holds and B must not get
    // the marker.
    marker->AttachTo(b.object->get_transform());
    EXPECT_TRUE(RidesOn(marker, a));
    EXPECT_EQ(marker->holder, a.character);
    EXPECT_TRUE(Wears(a));
    EXPECT_FALSE(Wears(b));

    PassCooldown();
    // The marker is active again once the cooldown is over, and can then change holder.
    EXPECT_TRUE(marker->active);
    marker->AttachTo(b.object->get_transform());
    StepFrame();
    EXPECT_TRUE(RidesOn(marker, b));
    EXPECT_FALSE(Wears(a));
    EXPECT_TRUE(Wears(b));
}

TEST_F(GameComponentsCarryMarker, ACharacterWearingAMarkerTakesNoOther)
{
    const Model a = NewModel("A");
    CarryMarker* first = NewMarker();
    CarryMarker* second = NewMarker();
    first->AttachTo(a.object->get_transform());
    second->AttachTo(a.object->get_transform());
    // The refused marker keeps no holder, stays active and has no parent, so it remains free for
    // another character.
    EXPECT_EQ(second->holder, nullptr);
    EXPECT_TRUE(second->active);
    EXPECT_EQ(second->get_transform()->get_parent(), nullptr);
}

TEST_F(GameComponentsCarryMarker, OnlyTheCurrentHoldersDespawnReleasesIt)
{
    const Model a = NewModel("A");
    const Model b = NewModel("B");
    CarryMarker* marker = NewMarker();
    marker->AttachTo(a.object->get_transform());
    PassCooldown();
    marker->AttachTo(b.object->get_transform());
    // A is a former holder by now. Its despawn must not destroy the marker that B carries.
    Despawn(a);
    StepFrame();
    ASSERT_TRUE(Alive(marker));
    EXPECT_EQ(marker->holder, b.character);

    Despawn(b);
    StepFrame();
    EXPECT_FALSE(Alive(marker));
    EXPECT_FALSE(Wears(b));
    // An empty event shows that the released marker took its handler off B's character.
    EXPECT_EQ(b.character->Despawned, nullptr);
}

TEST_F(GameComponentsCarryMarker, ExpiryTellsTheHolderAndReleases)
{
    const Model a = NewModel("A");
    CarryMarker* marker = NewMarker();
    marker->AttachTo(a.object->get_transform());
    std::vector<Character*> told;
    marker->StartExpiry(static_cast<Game::CharacterEvent*>(Vaxo::Closure<Game::CharacterEvent>([&told](Character* holder) { told.push_back(holder); })),
                        0.5f);
    // Expiry after 0.5 s is due at about 30 frames of 1/60 s. The limit of 60 ends the loop if the
    // callback never comes.
    for (int frame = 0; frame < 60 && told.empty(); ++frame)
        StepFrame();
    // Comparing the whole list checks both the holder and that it was told once.
    ASSERT_EQ(told, std::vector<Character*> {a.character});
    StepFrame();
    EXPECT_FALSE(Alive(marker));
    EXPECT_FALSE(Wears(a));
}

TEST_F(GameComponentsCarryMarker, ReleaseAllDestroysEveryMarkerOnce)
{
    LogLineCapture log;
    const Model a = NewModel("A");
    CarryMarker* held = NewMarker();
    CarryMarker* free = NewMarker();
    CarryMarker* releasedBefore = NewMarker();
    held->AttachTo(a.object->get_transform());
    // This marker is destroyed before the general release, which must then pass it by without an
    // error or exception.
    releasedBefore->Release();
    StepFrame();
    ASSERT_FALSE(Alive(releasedBefore));

    CarryMarker::RaiseReleaseAll();
    StepFrame();
    EXPECT_FALSE(Alive(held));
    EXPECT_FALSE(Alive(free));
    EXPECT_FALSE(Wears(a));
    // The event is static and outlives the markers, so a handler left on it would still be called
    // in later tests.
    EXPECT_EQ(CarryMarker::ReleaseAll, nullptr);
    EXPECT_EQ(log.CountOfType(kLogTypeError) + log.CountOfType(kLogTypeException), 0);
}
}
}

/*
 * Checks a tinted world object on a sprite layer: which colour each tint kind gives its two parts
 * and its sprite record, and how the parts are hidden, shown and destroyed. The fixture fills two
 * static prefab fields before any object is made, and Make remembers each object so that TearDown
 * can take it off the message dispatcher before the world is reset. The colour expected for a kind
 * without a tint is read from a plain world object on the same layer instead of being written
 * down.
 */
#include <gtest/gtest.h>

#include <vector>

#include "FlowTestWorld.h"
#include "Game/Components/PlayerTintedObject.h"
#include "Game/Core/GameState.h"
#include "Game/Flow/Bus/MessageDispatcher.h"
#include "Game/Sprites/SpriteLayer.h"
#include "ScriptingAPI/Object.h"
#include "ScriptingAPI/Renderer.h"
#include "TestSupport/ModelPrefab.h"
#include "WidgetWorld.h"

namespace
{
using Game::GameState;
using Game::PlayerTintedObject;

// A tinted world object on a layer of its own, its two parts made from prefabs with a material.
class PlayerTintedObjectTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // Both prefabs are static state: they are set before any object is made and nulled in
        // TearDown, so that no later test inherits them.
        GameState::worldObjectModelPrefab = PrefabWithMaterial();
        GameState::worldObjectExtraPrefab = PrefabWithMaterial();
        m_Layer = widgettests::NewLayer(8);
    }
    void TearDown() override
    {
        for (PlayerTintedObject* object : m_Made)
            Game::MessageDispatcher::RemoveListener(object);
        GameState::worldObjectModelPrefab = nullptr;
        GameState::worldObjectExtraPrefab = nullptr;
        flowtests::ResetWorld();
    }
    PlayerTintedObject* Make(int32_t tintKind)
    {
        PlayerTintedObject* object = PlayerTintedObject::New(nullptr, m_Layer, 7, tintKind);
        flowtests::Keep(object);
        m_Made.push_back(object);
        return object;
    }
    static bool Shown(QuorlEngine::GameObject* part) { return part->GetComponent<QuorlEngine::Renderer>()->get_enabled(); }

    Game::SpriteLayer* m_Layer;
    std::vector<PlayerTintedObject*> m_Made;
};

TEST_F(PlayerTintedObjectTest, EachPlayerKindTintsBothPartsAndOtherKindsLeaveThem)
{
    struct Case
    {
        int32_t kind;
        float r, g, b;
    };
    // Another kind leaves the parts as a plain world object has them.
    Game::WorldObject* plain = Game::WorldObject::New(nullptr, m_Layer);
    flowtests::Keep(plain);
    // This object is not made by Make, so TearDown does not know it and its listener has to be
    // removed here.
    Game::MessageDispatcher::RemoveListener(plain);
    // Kind 7 stands for the kinds above 3. Its zeros are never compared, because the expected
    // colour then comes from the plain object.
    const Case cases[] = {{0, 1.0f, 0.9f, 0.9f}, {1, 0.9f, 0.9f, 1.0f}, {2, 1.0f, 1.0f, 0.9f}, {3, 0.9f, 1.0f, 0.9f}, {7, 0.0f, 0.0f, 0.0f}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.kind);
        PlayerTintedObject* object = Make(c.kind);
        EXPECT_EQ(object->value, 7);
        EXPECT_EQ(object->tintKind, c.kind);
        QuorlEngine::GameObject* const plainParts[] = {plain->model, plain->body};
        QuorlEngine::GameObject* const parts[] = {object->model, object->body};
        for (int part = 0; part < 2; ++part)
        {
            const QuorlEngine::Color untinted = m_Layer->GetMaterialColor(plainParts[part]);
            // Kind 1 expects (0.9, 0.9, 1.0, 1.0) on both parts; kind 7 expects whatever the plain
            // object's matching part has.
            const QuorlEngine::Color expected = c.kind < 4 ? QuorlEngine::Color {c.r, c.g, c.b, 1.0f} : untinted;
            const QuorlEngine::Color colour = m_Layer->GetMaterialColor(parts[part]);
            EXPECT_FLOAT_EQ(colour.r, expected.r) << part;
            EXPECT_FLOAT_EQ(colour.g, expected.g) << part;
            EXPECT_FLOAT_EQ(colour.b, expected.b) << part;
            EXPECT_FLOAT_EQ(colour.a, expected.a) << part;
        }
        if (c.kind < 4)
        {
            EXPECT_FLOAT_EQ(m_Layer->Record(object->spriteId).color.g, c.g);
        }
    }
}

TEST_F(PlayerTintedObjectTest, PartsHideShowAndTheSecondPartGoes)
{
    PlayerTintedObject* object = Make(1);
    object->HideParts();
    EXPECT_FALSE(Shown(object->model));
    EXPECT_FALSE(Shown(object->body));
    object->ShowParts();
    EXPECT_TRUE(Shown(object->model));
    EXPECT_TRUE(Shown(object->body));
    // Hidden once more, since ShowPartsAgain would otherwise meet parts that are already visible
    // and the check would prove nothing.
    object->HideParts();
    object->ShowPartsAgain();
    EXPECT_TRUE(Shown(object->model) && Shown(object->body));

    // Kept in a local, so that the later check does not depend on what DestroySecondPart leaves in
    // the body field.
    QuorlEngine::GameObject* second = object->body;
    object->DestroySecondPart();
    // The frame gives a destroy that takes effect only at the end of a frame time to happen before
    // the part is checked.
    flowtests::StepFrame();
    EXPECT_FALSE(QuorlEngine::Object::op_Implicit(second));
    EXPECT_TRUE(QuorlEngine::Object::op_Implicit(object->model));
}
}

/*
 * Tests how an effect sprite lives and ends on a small sprite layer. Each test makes a layer with
 * expiry, creates effects through EffectSprite::New and steps frames until the sprite's id turns
 * up in the layer's free list. The seconds this took are then held against the lifetime, with one
 * frame of slack. ResetWorld runs after each test, and also between the rounds of the test that
 * loops over two lifetimes.
 */
#include <gtest/gtest.h>

#include <vector>

#include "Game/Flow/Widgets/EffectSprite.h"
#include "ModesWorld.h"
#include "ScriptingAPI/Object.h"
#include "ScriptingAPI/Time.h"

namespace
{
using Game::EffectSprite;
using Game::SpriteLayer;
using QuorlEngine::Vector3;

class EffectSpriteTest : public ::testing::Test
{
protected:
    void TearDown() override { modestests::ResetWorld(); }
};

bool IsFree(SpriteLayer* layer, int32_t id)
{
    // Only the first freeCount entries are free ids, so whatever lies beyond them in the array
    // must not be read as free.
    for (int32_t i = 0; i < layer->freeCount; ++i)
        if (Vaxo::ArrayAt<int32_t>(layer->freeList, i) == id)
            return true;
    return false;
}

// Steps frames until the sprite is free again (at most `limit` seconds); the seconds it took.
double SecondsUntilFree(SpriteLayer* layer, int32_t id, double limit)
{
    const float start = QuorlEngine::Time::get_time();
    // A sprite that is free already gives 0 without a step. One that is never freed ends the loop
    // at the limit, so the result is then at least `limit`.
    while (!IsFree(layer, id) && QuorlEngine::Time::get_time() - start < limit)
        modestests::StepFrame();
    return QuorlEngine::Time::get_time() - start;
}

// Freed in the first frame whose time has reached the expiry: no earlier than the lifetime, and
// at most one frame later (the bus compares single-precision times).
void ExpectFreedAfter(double seconds, double lifetime)
{
    // For a lifetime of 0.9 this accepts 0.8999 up to 0.9 plus one step plus 0.0001.
    EXPECT_GE(seconds, lifetime - 1e-4);
    EXPECT_LE(seconds, lifetime + modestests::kStepSeconds + 1e-4);
}

TEST_F(EffectSpriteTest, AnEffectIsASpriteWithAModelAtItsPlace)
{
    SpriteLayer* layer = modestests::NewLayerWithExpiry(4);
    EffectSprite* effect = EffectSprite::New(layer, nullptr, Vector3 {1.0f, 2.0f, 3.0f}, -1.0f);
    // Stops the test here, since an id of -1 would index the records below out of range.
    ASSERT_GE(effect->spriteId, 0);
    const Game::SpriteRecord& sprite = layer->Record(effect->spriteId);
    EXPECT_TRUE(sprite.active);
    EXPECT_EQ(sprite.kind, EffectSprite::kSpriteKind);
    EXPECT_EQ(sprite.position.x, 1.0f);
    EXPECT_EQ(sprite.position.y, 2.0f);
    EXPECT_EQ(sprite.position.z, 3.0f);
    EXPECT_EQ(sprite.model, effect->model);
    EXPECT_TRUE(QuorlEngine::Object::op_Implicit(effect->model));
    EXPECT_EQ(sprite.modelScale, 1.0f);
}

TEST_F(EffectSpriteTest, AnEffectWithALifetimeIsFreedOnceItHasPassed)
{
    SpriteLayer* layer = modestests::NewLayerWithExpiry(4);
    EffectSprite* effect = EffectSprite::New(layer, nullptr, Vector3 {}, 0.9f);
    // Kept now because the check after the sprite is gone needs the model it had.
    QuorlEngine::GameObject* model = effect->model;
    ExpectFreedAfter(SecondsUntilFree(layer, effect->spriteId, 3.0), 0.9);
    EXPECT_FALSE(layer->Record(effect->spriteId).active);
    modestests::StepFrame();
    EXPECT_FALSE(QuorlEngine::Object::op_Implicit(model)) << "the model goes with its sprite";
}

TEST_F(EffectSpriteTest, AnEffectWithoutALifetimeStaysUntilItsOwnerFreesIt)
{
    // Zero and a negative number both mean that no expiry is set.
    for (float lifetime : {0.0f, -1.0f})
    {
        SCOPED_TRACE(lifetime);
        SpriteLayer* layer = modestests::NewLayerWithExpiry(4);
        EffectSprite* effect = EffectSprite::New(layer, nullptr, Vector3 {}, lifetime);
        EXPECT_GE(SecondsUntilFree(layer, effect->spriteId, 2.0), 2.0);
        EXPECT_TRUE(layer->Record(effect->spriteId).active);
        modestests::ResetWorld();
    }
}

TEST_F(EffectSpriteTest, TwoEffectsOfOneFrameHaveTheirOwnSpritesAndExpireApart)
{
    SpriteLayer* layer = modestests::NewLayerWithExpiry(4);
    EffectSprite* shorter = EffectSprite::New(layer, nullptr, Vector3 {}, 0.5f);
    EffectSprite* longer = EffectSprite::New(layer, nullptr, Vector3 {}, 1.0f);
    ASSERT_NE(shorter->spriteId, longer->spriteId);
    const double first = SecondsUntilFree(layer, shorter->spriteId, 3.0);
    ExpectFreedAfter(first, 0.5);
    EXPECT_TRUE(layer->Record(longer->spriteId).active);
    // The second wait starts where the first ended, so the two are added: about 0.5 s and another
    // 0.5 s make the 1.0 s since both were created.
    ExpectFreedAfter(first + SecondsUntilFree(layer, longer->spriteId, 3.0), 1.0);
}

TEST_F(EffectSpriteTest, OnAFullLayerNoSpriteIsMadeAndNothingExpires)
{
    // One slot, taken by `kept`, so the second effect finds no room although it asks for a
    // lifetime.
    SpriteLayer* layer = modestests::NewLayerWithExpiry(1);
    EffectSprite* kept = EffectSprite::New(layer, nullptr, Vector3 {}, -1.0f);
    EffectSprite* extra = EffectSprite::New(layer, nullptr, Vector3 {}, 0.2f);
    EXPECT_EQ(extra->spriteId, -1);
    EXPECT_EQ(extra->model, nullptr);
    for (int i = 0; i < 10; ++i)
        modestests::StepFrame();
    EXPECT_TRUE(layer->Record(kept->spriteId).active) << "no expiry frees the other effect's sprite";
}
}

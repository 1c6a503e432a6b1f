/*
 * Checks what a sprite layer stores in a sprite's record and what it passes on to the sprite's
 * quads, model and tweens. The tests build a small layer, call it, and read the result from the
 * record, the quad batch, the model's transform or its material, since these can differ on
 * purpose. Tests that read a tween halfway rely on the fixed 0.25 s step set by NewLayer, which
 * makes the value after a given update known.
 */
#include <gtest/gtest.h>

#include <functional>

#include "Game/Sprites/EaseKind.h"
#include "Game/Sprites/SpriteLayer.h"
#include "RaisedName.h"
#include "SpriteTestBehaviour.h"
#include "TestSupport/GameScriptWorld.h"
#include "TestSupport/ModelPrefab.h"

namespace
{
using Game::SpriteLayer;
using QuorlEngine::Color;
using QuorlEngine::Vector3;

constexpr int kLinear = static_cast<int>(Game::EaseKind::Linear);
using spritetests::kModelLayer;
using spritetests::NewLayer;

Game::QuadBatch* NewBatch() { return Game::QuadBatch::New(nullptr, nullptr, 8, 16, 64, 64, false, false); }

// Reads the material, not the record's colour; the sprite must already have a model with a
// material.
Color ModelColor(SpriteLayer* layer, int id) { return SpriteLayer::GetMaterialColor(layer->Record(id).model); }

TEST(GameSpritesTransforms, ScaleNeedsRenderDataAndReachesTheModelTimesBaseAndModelScale)
{
    SpriteLayer* layer = NewLayer(1);
    const int id = layer->AllocSprite(0);
    // A marker written straight into the record: it survives SetScale only if the call stores
    // nothing while the sprite has neither quads nor a model.
    layer->Record(id).scale = 7.0f;
    layer->SetScale(id, 3.0f);
    EXPECT_EQ(layer->Record(id).scale, 7.0f) << "nothing stored before render data";
    QuorlEngine::GameObject* model = layer->AttachModel(id, nullptr, 2.0f);
    EXPECT_FLOAT_EQ(model->get_transform()->get_localScale().x, 2.0f) << "attaching applies scale 1 x model scale";
    // The three factors multiply: base 1.5 x scale 3 x model scale 2 gives 9 on the model.
    layer->Record(id).baseScale = 1.5f;
    layer->SetScale(id, 3.0f);
    EXPECT_FLOAT_EQ(model->get_transform()->get_localScale().y, 1.5f * 3.0f * 2.0f);
}

TEST(GameSpritesTransforms, AnUnchangedRotationTouchesNothing)
{
    SpriteLayer* layer = NewLayer(1);
    Game::QuadBatch* batch = NewBatch();
    batch->SetFlat(true);
    const int id = layer->AllocSprite(0);
    layer->AddColoredQuad(id, batch, Game::QuadFrame::Of(0, 0, 8, 8), Vector3 {0, 0, 0});
    layer->SetRotation(id, Vector3 {0, 0, 30});
    // Entry 0 holds the root quad of the sprite's first batch. In a flat batch the z rotation
    // arrives there as a single angle.
    const Game::QuadId root = Vaxo::ArrayAt<Game::SpriteQuadEntry>(layer->Record(id).quads, 0).quadId;
    EXPECT_FLOAT_EQ(batch->Record(root).angle, 30.0f);
    // Plants an angle and a clean flag that a second write would replace. Both surviving shows
    // that setting the same rotation again stops before it reaches the quads.
    batch->Record(root).angle = 5.0f;
    batch->Record(root).axesDirty = false;
    layer->SetRotation(id, Vector3 {0, 0, 30});
    EXPECT_EQ(batch->Record(root).angle, 5.0f);
    EXPECT_FALSE(batch->Record(root).axesDirty);
}

// The quad entries are checked against their list once for all of a sprite's quads: a count past
// the list's end must still raise the index failure rather than read past it.
TEST(GameSpritesTransforms, AQuadCountPastTheEntryListRaisesTheIndexFailure)
{
    SpriteLayer* layer = NewLayer(1);
    Game::QuadBatch* batch = NewBatch();
    const int id = layer->AllocSprite(0);
    layer->AddColoredQuad(id, batch, Game::QuadFrame::Of(0, 0, 8, 8), Vector3 {0, 0, 0});
    // With a list of n entries the count becomes n + 1, so index n is the first one out of range.
    layer->Record(id).quadCount = Vaxo::ArrayLength(layer->Record(id).quads) + 1;
    // The rotation differs from that of a new sprite, because an unchanged one would return before
    // it looked at the entries.
    const std::function<void()> actions[] = {
        [&] { layer->SetRotation(id, Vector3 {0, 45, 0}); },
        [&] { layer->SetScale(id, 2.0f); },
        [&] { layer->SetColor(id, true, 1.0f, 0.5f, 0.2f, 0.5f); },
        [&] { layer->ApplyPosition(id); },
    };
    // rfind from position 0 tests only the start of the text, so whatever follows the exception
    // name does not matter.
    for (const std::function<void()>& action : actions)
        EXPECT_EQ(spritetests::RaisedName(action).rfind("System.IndexOutOfRangeException", 0), 0u);
}

TEST(GameSpritesTransforms, ModelColourIsPremultipliedAndWithoutAlphaOpaque)
{
    SpriteLayer* layer = NewLayer(1);
    const int id = layer->AllocSprite(0);
    layer->AttachModel(id, PrefabWithMaterial(), 1.0f);
    // Red and green reach the model multiplied by alpha: 1.0 x 0.5 = 0.5 and 0.5 x 0.5 = 0.25.
    layer->SetColor(id, true, 1.0f, 0.5f, 0.2f, 0.5f);
    Color c = ModelColor(layer, id);
    EXPECT_FLOAT_EQ(c.r, 0.5f);
    EXPECT_FLOAT_EQ(c.g, 0.25f);
    EXPECT_FLOAT_EQ(c.a, 0.5f);
    // With false the alpha argument of 0 is ignored: the colour is passed on unmultiplied, the
    // model becomes opaque, and the record keeps its earlier alpha of 0.5.
    layer->SetColor(id, false, 0.8f, 0.6f, 0.4f, 0.0f);
    c = ModelColor(layer, id);
    EXPECT_FLOAT_EQ(c.r, 0.8f);
    EXPECT_FLOAT_EQ(c.b, 0.4f);
    EXPECT_FLOAT_EQ(c.a, 1.0f);
    EXPECT_FLOAT_EQ(layer->Record(id).color.a, 0.5f);
}

TEST(GameSpritesTransforms, AlphaTweensKeepTheColourAndColourTweensReachOnlyTheModelAlpha)
{
    SpriteLayer* layer = NewLayer(1);
    const int id = layer->AllocSprite(0);
    layer->AttachModel(id, PrefabWithMaterial(), 1.0f);
    layer->SetColor(id, true, 1.0f, 1.0f, 1.0f, 0.5f);
    // Start and end are equal, so the expected value holds at whatever point of the tween the
    // update lands. Kind 5 takes the alpha from x.
    layer->AddTween(id, 5, kLinear, Vector3 {0.25f, 0, 0}, Vector3 {0.25f, 0, 0}, 1.0f, 0.0f);
    layer->Update();
    EXPECT_FLOAT_EQ(layer->Record(id).color.r, 1.0f);
    EXPECT_FLOAT_EQ(layer->Record(id).color.a, 0.25f);
    // Ends the alpha tween first, so the next update shows the effect of the colour tween alone.
    layer->StopTweens(id);
    layer->AddTween(id, 4, kLinear, Vector3 {0.2f, 0.4f, 0.6f}, Vector3 {0.2f, 0.4f, 0.6f}, 1.0f, 0.0f);
    layer->Update();
    EXPECT_FLOAT_EQ(layer->Record(id).color.g, 0.4f);
    // The record still has the alpha the earlier tween left, while the model's material is opaque.
    EXPECT_FLOAT_EQ(layer->Record(id).color.a, 0.25f);
    EXPECT_FLOAT_EQ(ModelColor(layer, id).a, 1.0f);
    EXPECT_FLOAT_EQ(ModelColor(layer, id).b, 0.6f);
}

TEST(GameSpritesTransforms, StoppingOneKindStopsEveryTweenOfIt)
{
    SpriteLayer* layer = NewLayer(1);
    const int id = layer->AllocSprite(0);
    layer->AddTween(id, 2, kLinear, Vector3 {1, 0, 0}, Vector3 {2, 0, 0}, 1.0f, 0.0f);
    const Game::TweenId position = layer->AddTween(id, 0, kLinear, Vector3 {}, Vector3 {1, 0, 0}, 1.0f, 0.0f);
    layer->AddTween(id, 2, kLinear, Vector3 {1, 0, 0}, Vector3 {3, 0, 0}, 1.0f, 0.0f);
    // Tweens of kind 2 now stand before and after the position tween, with two side by side at the
    // end. A removal that moved a later entry into the freed place without looking at it again
    // could leave one behind.
    layer->AddTween(id, 2, kLinear, Vector3 {1, 0, 0}, Vector3 {3, 0, 0}, 1.0f, 0.0f);
    layer->StopTweensOfKind(id, 2);
    ASSERT_EQ(layer->Record(id).tweenCount, 1);
    EXPECT_EQ(Vaxo::ArrayAt<Game::SpriteTweenEntry>(layer->Record(id).tweens, 0).tweenId, position);
    // Stopped tweens must also leave the shared pool, not just the sprite's own list.
    EXPECT_EQ(layer->tweenPool->activeCount, 1);
}

TEST(GameSpritesTransforms, AFinishedTweenAppliesItsEndAndLeavesTheListTheSameFrame)
{
    SpriteLayer* layer = NewLayer(1);
    const int id = layer->AllocSprite(0);
    // A duration of 0 makes this tween finish in the first update, which must still apply its end
    // value of 4.
    layer->AddTween(id, 0, kLinear, Vector3 {}, Vector3 {4, 0, 0}, 0.0f, 0.0f);
    layer->AddTween(id, 7, kLinear, Vector3 {}, Vector3 {0, 0, 90}, 1.0f, 0.0f);
    layer->Update();
    EXPECT_FLOAT_EQ(layer->Record(id).position.x, 4.0f);
    ASSERT_EQ(layer->Record(id).tweenCount, 1);
    EXPECT_EQ(Vaxo::ArrayAt<Game::SpriteTweenEntry>(layer->Record(id).tweens, 0).kind, 7);
    // The remaining tween shows its start value after the first frame and its first quarter, 90 x
    // 0.25 = 22.5, after the second.
    EXPECT_FLOAT_EQ(layer->Record(id).eulerAngles.z, 0.0f);
    layer->Update();
    EXPECT_FLOAT_EQ(layer->Record(id).eulerAngles.z, 22.5f);
}

TEST(GameSpritesTransforms, OneRootPerBatchAndTheSixthBatchGrowsTheList)
{
    SpriteLayer* layer = NewLayer(1);
    const int id = layer->AllocSprite(0);
    Game::QuadBatch* first = NewBatch();
    layer->AddColoredQuad(id, first, Game::QuadFrame::Of(0, 0, 8, 8), Vector3 {});
    layer->AddColoredQuad(id, first, Game::QuadFrame::Of(0, 0, 8, 8), Vector3 {});
    EXPECT_EQ(layer->Record(id).quadCount, 1);
    // Two quads added to one batch share a root, so the batch holds 1 + 2 = 3 while the sprite
    // lists one entry.
    EXPECT_EQ(first->activeCount, 3);
    for (int i = 0; i < 5; ++i)
        layer->AddColoredQuad(id, NewBatch(), Game::QuadFrame::Of(0, 0, 8, 8), Vector3 {});
    EXPECT_EQ(layer->Record(id).quadCount, 6);
    // The list has grown past the six entries in use, leaving one free place.
    EXPECT_EQ(Vaxo::ArrayLengthOrZero(layer->Record(id).quads), 7);
    const Game::QuadId root = Vaxo::ArrayAt<Game::SpriteQuadEntry>(layer->Record(id).quads, 0).quadId;
    EXPECT_TRUE(first->IsHidden(root));
}

TEST(GameSpritesTransforms, AModelWithoutPrefabIsAnEmptyObjectNamedForItsSprite)
{
    SpriteLayer* layer = NewLayer(4);
    // Takes the first id, so the sprite under test gets 2 and the model's name shows that it is
    // built from the id.
    layer->AllocSprite(0);
    const int id = layer->AllocSprite(0);
    QuorlEngine::GameObject* model = layer->AttachModel(id, nullptr, 1.0f);
    EXPECT_EQ(Vaxo::StringToUtf8(model->get_name()), "Sprite2Model");
    EXPECT_EQ(model->get_layer(), kModelLayer);
    EXPECT_TRUE(layer->Record(id).hasModel);
}
}

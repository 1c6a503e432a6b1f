/*
 * Tests how a sprite layer hands out, orders, updates and frees its sprites. Ids index fixed
 * records, while a separate active list gives the order of handling, which Update walks from the
 * back after sorting by depth. Behaviours write what happens to them into a call log shared
 * between tests, so a test that reads the log clears it first. Quads and models follow a sprite's
 * record only when the layer applies it, in Update or through a direct call.
 */
#include <gtest/gtest.h>

#include <vector>

#include "Game/Sprites/SpriteLayer.h"
#include "Game/Sprites/TouchInput.h"
#include "ScriptingAPI/Transform.h"
#include "SpriteTestBehaviour.h"
#include "TestSupport/GameScriptWorld.h"

namespace
{
using Game::SpriteLayer;
using QuorlEngine::Vector3;
using spritetests::Calls;
using spritetests::RecordingSprite;

// Copies only the first activeCount entries, since those behind them belong to no sprite.
std::vector<int> ActiveList(SpriteLayer* layer)
{
    std::vector<int> ids;
    for (int i = 0; i < layer->activeCount; ++i)
        ids.push_back(Vaxo::ArrayAt<int32_t>(layer->activeList, i));
    return ids;
}

using spritetests::NewLayer;

RecordingSprite* Attach(SpriteLayer* layer, int id)
{
    RecordingSprite* behaviour = RecordingSprite::New();
    layer->SetBehaviour(id, behaviour);
    return behaviour;
}

// Picks the update calls out of the shared log in the order they were made, which is the order of
// handling.
std::vector<int> UpdatedSprites()
{
    std::vector<int> ids;
    for (const auto& call : Calls())
        if (call.name == "update")
            ids.push_back(call.spriteId);
    return ids;
}

TEST(GameSpritesLayer, HandsOutTheHighestIndexFirstAndReusesTheLastFreed)
{
    SpriteLayer* layer = NewLayer(3);
    EXPECT_EQ(layer->AllocSprite(0), 2);
    EXPECT_EQ(layer->AllocSprite(0), 1);
    EXPECT_EQ(layer->AllocSprite(9), 0);
    EXPECT_EQ(layer->AllocSprite(0), -1);
    EXPECT_EQ(ActiveList(layer), (std::vector<int> {2, 1, 0}));
    EXPECT_EQ(layer->CountOfKind(9), 1);

    // Cleared by hand so that the flag seen after the next free can only come from that call.
    layer->freedAny = false;
    layer->FreeSprite(1);
    EXPECT_EQ(ActiveList(layer), (std::vector<int> {2, 0}));
    EXPECT_EQ(layer->freeCount, 1);
    // The sprites behind the freed one move up, which keeps their order, and the entry left over
    // at the end is set to -1.
    EXPECT_EQ(Vaxo::ArrayAt<int32_t>(layer->activeList, 2), -1);
    layer->freedAny = false;
    // Freeing a sprite twice still raises the flag but must not put the id on the free stack
    // again, or two later sprites would share one record.
    layer->FreeSprite(1);
    EXPECT_TRUE(layer->freedAny);
    EXPECT_EQ(layer->freeCount, 1);
    EXPECT_EQ(ActiveList(layer), (std::vector<int> {2, 0}));
    EXPECT_EQ(layer->AllocSprite(0), 1);
    EXPECT_EQ(ActiveList(layer), (std::vector<int> {2, 0, 1}));
}

TEST(GameSpritesLayer, ANewSpriteStartsFromTheDefaultsWhateverItsRecordHeld)
{
    SpriteLayer* layer = NewLayer(1);
    const int id = layer->CreateSpriteAt(0, Vector3 {1, 2, 3});
    // Gives the record values other than the defaults, so that anything carried over to the next
    // sprite with this id shows.
    layer->SetBaseScale(id, 3.0f);
    layer->SetDepth(id, 4.0f);
    layer->SetRotation(id, Vector3 {0, 0, 45});
    Attach(layer, id);
    layer->FreeSprite(id);
    ASSERT_EQ(layer->AllocSprite(5), id);
    const Game::SpriteRecord& sprite = layer->Record(id);
    EXPECT_EQ(sprite.baseScale, 1.0f);
    EXPECT_EQ(sprite.depth, 0.0f);
    EXPECT_EQ(sprite.position.x, 0.0f);
    EXPECT_EQ(sprite.position.z, 0.0f);
    EXPECT_EQ(sprite.eulerAngles.z, 0.0f);
    EXPECT_FALSE(sprite.hasBehaviour);
    EXPECT_EQ(sprite.behaviour, nullptr);
    EXPECT_EQ(sprite.kind, 5);
}

// The ids of a, b and c are 2, 1 and 0. Depths 0.5, 0, 0.5 sort to b, a, c, where a stays before c
// because it was allocated first. Updates run from the end of the list, so c comes first.
TEST(GameSpritesLayer, DepthsSortStablyAndTheLastSpriteIsHandledFirst)
{
    Calls().clear();
    SpriteLayer* layer = NewLayer(3);
    const int a = layer->AllocSprite(0);
    const int b = layer->AllocSprite(0);
    const int c = layer->AllocSprite(0);
    for (int id : {a, b, c})
        Attach(layer, id);
    layer->SetDepth(a, 0.5f);
    layer->SetDepth(b, 0.0f);
    layer->SetDepth(c, 0.5f);
    layer->Update();
    EXPECT_EQ(ActiveList(layer), (std::vector<int> {b, a, c}));
    EXPECT_EQ(UpdatedSprites(), (std::vector<int> {c, a, b}));
}

TEST(GameSpritesLayer, AttachingTellsTheObjectItsSpriteAndLayerBeforeOnAttached)
{
    Calls().clear();
    SpriteLayer* layer = NewLayer(8);
    RecordingSprite* fresh = RecordingSprite::New();
    EXPECT_EQ(fresh->GetSpriteId(), -1);
    EXPECT_EQ(fresh->GetLayer(), nullptr);
    // Sprite 7 was never allocated: attaching needs only an id within the layer's capacity.
    layer->SetBehaviour(7, fresh);
    EXPECT_EQ(fresh->GetSpriteId(), 7);
    EXPECT_EQ(fresh->GetLayer(), layer);
    ASSERT_EQ(Calls().size(), 1u);
    EXPECT_EQ(Calls()[0].name, "attached");
    // The logged id is the one the object knew during the call, so it had been told its sprite
    // before the call and not after it.
    EXPECT_EQ(Calls()[0].spriteId, 7);
}

TEST(GameSpritesLayer, ABehaviourThatFreesItsSpriteEndsItsHandlingAndResetsItsTouch)
{
    Calls().clear();
    SpriteLayer* layer = NewLayer(2);
    const int id = layer->AllocSprite(0);
    RecordingSprite* behaviour = Attach(layer, id);
    behaviour->freeOnUpdate = true;
    layer->SetTouchCircle(id, true, 1000.0f);
    // Marks a touch as being inside while no touch exists, which would normally lead to an exit
    // event in this update. The free during the update has to prevent that.
    layer->Record(id).touchInside = true;
    Game::TouchInput::touchCount = 0;
    layer->Update();
    EXPECT_FALSE(layer->Record(id).active);
    EXPECT_FALSE(layer->Record(id).touchInside);
    EXPECT_TRUE(spritetests::TouchesOf(id).empty()) << "no exit event after the free";
    EXPECT_EQ(layer->freeCount, 2);
}

TEST(GameSpritesLayer, ASpriteWhoseModelWasDestroyedIsFreedAndItsRootQuadsLeave)
{
    SpriteLayer* layer = NewLayer(2);
    Game::QuadBatch* batch = Game::QuadBatch::New(nullptr, nullptr, 8, 4, 64, 64, false, false);
    const int id = layer->AllocSprite(0);
    const Game::QuadId quad = layer->AddColoredQuad(id, batch, Game::QuadFrame::Of(0, 0, 8, 8), Vector3 {1, 0, 0});
    ASSERT_GE(quad, 0);
    QuorlEngine::GameObject* model = layer->AttachModel(id, nullptr, 1.0f);
    // Two quads for one coloured quad: the sprite's root quad and the coloured one under it. Both
    // must be gone at the end.
    EXPECT_EQ(batch->activeCount, 2);
    QuorlEngine::Object::Destroy(model);
    // The frame lets the destruction take effect, so that the layer's next update finds the model
    // gone.
    scriptworld::StepPlayerFrames(1, 1.0 / 60.0);
    layer->Update();
    EXPECT_FALSE(layer->Record(id).active);
    EXPECT_EQ(layer->freeCount, 2);
    EXPECT_EQ(batch->activeCount, 0);
}

TEST(GameSpritesLayer, APositionReachesQuadsAndModelAtTheNextUpdate)
{
    SpriteLayer* layer = NewLayer(1);
    Game::QuadBatch* batch = Game::QuadBatch::New(nullptr, nullptr, 8, 4, 64, 64, false, false);
    const int id = layer->AllocSprite(0);
    layer->AddColoredQuad(id, batch, Game::QuadFrame::Of(0, 0, 8, 8), Vector3 {0, 0, 0});
    QuorlEngine::GameObject* model = layer->AttachModel(id, nullptr, 1.0f);
    layer->SetPosition(id, Vector3 {5, 6, 0});
    // The first entry of a sprite's quads is the root, the one that carries the sprite's position.
    const Game::QuadId root = Vaxo::ArrayAt<Game::SpriteQuadEntry>(layer->Record(id).quads, 0).quadId;
    // SetPosition changes only the sprite's record. Code that reads the quad before the next
    // Update still sees the old place.
    EXPECT_EQ(batch->Record(root).position.x, 0.0f);
    layer->Update();
    EXPECT_EQ(batch->Record(root).position.x, 5.0f);
    EXPECT_EQ(model->get_transform()->get_position().y, 6.0f);
}
}

namespace
{
// A sprite whose record held another model before: the turn, the place and the scale reach the
// model attached now, not the one it had.
TEST(GameSpritesLayer, ASecondModelOfASpriteFollowsItsTurnPlaceAndScale)
{
    SpriteLayer* layer = NewLayer(1);
    // Two earlier models stand in the way here: one from the previous user of the record, and one
    // that this sprite had before its second AttachModel.
    const int first = layer->AllocSprite(0);
    layer->AttachModel(first, nullptr, 1.0f);
    layer->FreeSprite(first);
    const int id = layer->AllocSprite(0);
    layer->AttachModel(id, nullptr, 1.0f);
    QuorlEngine::GameObject* model = layer->AttachModel(id, nullptr, 2.0f);
    layer->SetRotation(id, Vector3 {0, 90, 0});
    layer->SetPosition(id, Vector3 {3, 4, 5});
    // Hands the position to the model at once, without waiting for an Update.
    layer->ApplyPosition(id);
    layer->SetScale(id, 1.5f);
    QuorlEngine::Transform* transform = model->get_transform();
    EXPECT_NEAR(transform->get_eulerAngles().y, 90.0f, 1e-3f);
    EXPECT_EQ(transform->get_position().z, 5.0f);
    // The scale given with the model and the sprite's own scale multiply: 2.0 * 1.5 = 3.0.
    EXPECT_EQ(transform->get_localScale().x, 3.0f);
}
}

/*
 * Exercises a batch of quads that share one mesh, checking both the quad records and the arrays
 * the mesh receives. Setters change a record, and UpdateMesh then runs the tweens, places
 * children, sorts and uploads, so mesh contents and slots are read only after it. A quad has two
 * numbers: its id, which finds the record, and its slot, which finds its four vertices and six
 * indices in the mesh. The helpers at the top build a flat batch, add visible quads and count
 * uploads.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "Game/Sprites/EaseKind.h"
#include "Game/Sprites/QuadBatch.h"
#include "Platform/Vaxo/VaxoException.h"
#include "Platform/Vaxo/VaxoHeap.h"
#include "RaisedName.h"

namespace
{
using Game::QuadBatch;
using Game::QuadFrame;
using Game::QuadTweenProperty;
using QuorlEngine::Color;
using QuorlEngine::Vector2;
using QuorlEngine::Vector3;

// Makes a flat batch with room for the given number of quads over a 128 by 128 texture, the size
// that the expected texture coordinates are worked out from. A test of the 3D path must call
// SetFlat(false) itself.
QuadBatch* NewBatch(int capacity, bool isStatic = false, bool hasTweens = true)
{
    QuadBatch* batch = QuadBatch::New(nullptr, nullptr, 0, capacity, 128, 128, isStatic, hasTweens);
    batch->SetFlat(true);
    return batch;
}

// A shown quad of the frame at the position.
int AddShown(QuadBatch* batch, QuadFrame frame = QuadFrame::Of(0, 0, 64, 32), Vector3 position = {0, 0, 0})
{
    const int id = batch->AddQuadFromTemplate(frame, position);
    batch->SetVisible(id, true, false);
    return id;
}

// Counts of uploads by array. The defaulted equality lets a test compare the four at once: {0, 1,
// 0, 0} says that only the colours went up.
struct Uploads
{
    int vertices, colors, uvs, indices;
    bool operator==(const Uploads&) const = default;
};

Uploads UploadsOf(QuadBatch* batch) { return {batch->vertexUploads, batch->colorUploads, batch->uvUploads, batch->indexUploads}; }

// What one UpdateMesh uploaded.
Uploads UpdateAndCount(QuadBatch* batch)
{
    // The batch keeps running totals, so the work of a single update is the difference between two
    // readings.
    const Uploads before = UploadsOf(batch);
    batch->UpdateMesh();
    const Uploads after = UploadsOf(batch);
    return {after.vertices - before.vertices, after.colors - before.colors, after.uvs - before.uvs, after.indices - before.indices};
}

void ExpectNear(Vector3 actual, Vector3 expected)
{
    EXPECT_NEAR(actual.x, expected.x, 1e-4f);
    EXPECT_NEAR(actual.y, expected.y, 1e-4f);
    EXPECT_NEAR(actual.z, expected.z, 1e-4f);
}

using spritetests::RaisedName;

// With room for three, the ids come out as 2, 1, 0 and the next add returns -1. Freeing 1 puts it
// on top of the stack, so the next add gets 1 again.
TEST(QuadBatchTest, IdsComeFromTheTopOfTheFreeStackAndAreReused)
{
    QuadBatch* batch = NewBatch(3);
    EXPECT_EQ(AddShown(batch), 2);
    EXPECT_EQ(AddShown(batch), 1);
    EXPECT_EQ(AddShown(batch), 0);
    EXPECT_EQ(batch->AddQuadFromTemplate(QuadFrame::Of(0, 0, 8, 8), Vector3 {}), -1);
    EXPECT_EQ(batch->activeCount, 3);
    batch->RemoveQuad(1);
    EXPECT_EQ(AddShown(batch), 1);
}

TEST(QuadBatchTest, ANewQuadIsGreyOfScaleOneAndFrameSized)
{
    QuadBatch* batch = NewBatch(2);
    const int id = AddShown(batch, QuadFrame::Of(0, 0, 64, 32), Vector3 {5, 6, 0});
    // A reference, not a copy: the slot read further down is the one UpdateMesh has set by then.
    const Game::QuadRecord& quad = batch->Record(id);
    EXPECT_EQ(quad.color.r, 0.5f);
    EXPECT_EQ(quad.color.a, 1.0f);
    EXPECT_EQ(quad.scale, 1.0f);
    EXPECT_EQ(quad.width, 64.0f);
    EXPECT_EQ(quad.height, 32.0f);
    EXPECT_EQ(quad.drawOrder, 0.0f);
    batch->UpdateMesh();
    // Top-right, bottom-right, bottom-left, top-left around the centre.
    VArrayOf<Vector3>* vertices = batch->mesh->get_vertices();
    // Vertices are found by slot, four to a quad. For a 64 by 32 quad centred on (5, 6) the
    // corners lie at x = 5 ± 32 and y = 6 ± 16, hence 37, -27, 22 and -10.
    const int first = 4 * quad.slot;
    ExpectNear(Vaxo::ArrayAt<Vector3>(vertices, first + 0), Vector3 {37, 22, 0});
    ExpectNear(Vaxo::ArrayAt<Vector3>(vertices, first + 1), Vector3 {37, -10, 0});
    ExpectNear(Vaxo::ArrayAt<Vector3>(vertices, first + 2), Vector3 {-27, -10, 0});
    ExpectNear(Vaxo::ArrayAt<Vector3>(vertices, first + 3), Vector3 {-27, 22, 0});
    VArrayOf<int32_t>* indices = batch->mesh->get_triangles();
    // Two triangles over the four corners, sharing the edge from corner 1 to corner 3. The numbers
    // are relative to the quad's first vertex.
    const int expected[] = {0, 1, 3, 3, 1, 2};
    for (int k = 0; k < 6; ++k)
        EXPECT_EQ(Vaxo::ArrayAt<int32_t>(indices, 6 * quad.slot + k), first + expected[k]);
}

// Frames are measured from the top of the texture while v grows upwards. A 64 by 32 frame at (0,
// 0) of a 128 by 128 texture therefore spans u from 0 to 0.5 and v from 1 - 32 / 128 = 0.75 to 1.
TEST(QuadBatchTest, FrameUvsWithAndWithoutFlips)
{
    struct Case
    {
        bool flipX, flipY;
        Vector2 topRight, bottomRight, bottomLeft, topLeft;
    };
    // A flip swaps texture coordinates between corners: flipX exchanges left and right, flipY top
    // and bottom. The corner order of the vertices stays the same.
    const Case cases[] = {
        {false, false, {0.5f, 1.0f}, {0.5f, 0.75f}, {0.0f, 0.75f}, {0.0f, 1.0f}},
        {true, false, {0.0f, 1.0f}, {0.0f, 0.75f}, {0.5f, 0.75f}, {0.5f, 1.0f}},
        {false, true, {0.5f, 0.75f}, {0.5f, 1.0f}, {0.0f, 1.0f}, {0.0f, 0.75f}},
    };
    for (const Case& c : cases)
    {
        QuadBatch* batch = NewBatch(1);
        const int id = AddShown(batch, QuadFrame::Of(0, 0, 64, 32, c.flipX, c.flipY));
        batch->UpdateMesh();
        VArrayOf<Vector2>* uvs = batch->mesh->get_uv();
        const int first = 4 * batch->Record(id).slot;
        EXPECT_EQ(Vaxo::ArrayAt<Vector2>(uvs, first + 0), c.topRight) << c.flipX << c.flipY;
        EXPECT_EQ(Vaxo::ArrayAt<Vector2>(uvs, first + 1), c.bottomRight) << c.flipX << c.flipY;
        EXPECT_EQ(Vaxo::ArrayAt<Vector2>(uvs, first + 2), c.bottomLeft) << c.flipX << c.flipY;
        EXPECT_EQ(Vaxo::ArrayAt<Vector2>(uvs, first + 3), c.topLeft) << c.flipX << c.flipY;
    }
}

TEST(QuadBatchTest, AColourWithoutAlphaKeepsTheAlpha)
{
    QuadBatch* batch = NewBatch(1);
    const int id = AddShown(batch);
    batch->SetAlpha(id, 0.4f);
    // The first flag says whether the colour's alpha is taken too. With false the 1 in this colour
    // is ignored and 0.4 stays, both in the record and in the mesh.
    batch->SetColor(id, false, false, Color {1, 0, 0, 1});
    batch->UpdateMesh();
    EXPECT_EQ(batch->Record(id).color.a, 0.4f);
    EXPECT_EQ(Vaxo::ArrayAt<Color>(batch->mesh->get_colors(), 4 * batch->Record(id).slot).a, 0.4f);
    EXPECT_EQ(Vaxo::ArrayAt<Color>(batch->mesh->get_colors(), 4 * batch->Record(id).slot).r, 1.0f);
}

// The child starts one unit above its root, an offset of (0, 1). A turn of 90 degrees makes that
// (-1, 0), so the child moves from (3, 5) to (2, 4).
TEST(QuadBatchTest, AFlatChildOrbitsItsRoot)
{
    for (float orbit : {0.0f, 90.0f})
    {
        QuadBatch* batch = NewBatch(2);
        const int root = AddShown(batch, QuadFrame::Of(0, 0, 2, 2), Vector3 {3, 4, 0});
        const int child = AddShown(batch, QuadFrame::Of(0, 0, 2, 2), Vector3 {3, 5, 0});
        batch->AttachChildFully(root, child);
        batch->SetOrbitRotation(root, Vector3 {0, 0, orbit});
        batch->UpdateMesh();
        // Read after UpdateMesh, which is what carries the root's orbit over to the child's
        // record.
        const Vector3 position = batch->Record(child).position;
        EXPECT_NEAR(position.x, orbit == 0.0f ? 3.0f : 2.0f, 1e-5f) << orbit;
        EXPECT_NEAR(position.y, orbit == 0.0f ? 5.0f : 4.0f, 1e-5f) << orbit;
    }
}

TEST(QuadBatchTest, AHiddenQuadCollapsesOntoTheHiddenPosition)
{
    QuadBatch* batch = NewBatch(1);
    const int id = AddShown(batch, QuadFrame::Of(0, 0, 8, 8), Vector3 {5, 5, 5});
    // Builds the quad visibly first, so the zeros found later come from hiding it and not from a
    // mesh that was never filled.
    batch->UpdateMesh();
    batch->SetVisible(id, false, false);
    batch->UpdateMesh();
    // A hidden quad keeps its slot. Its four corners meet in one point, so its triangles cover no
    // area.
    for (int k = 0; k < 4; ++k)
        EXPECT_EQ(Vaxo::ArrayAt<Vector3>(batch->mesh->get_vertices(), 4 * batch->Record(id).slot + k), (Vector3 {0, 0, 0})) << k;
    EXPECT_TRUE(batch->IsHidden(id));
}

TEST(QuadBatchTest, A3DChildOrbitsItsRootThroughTheScratchTransform)
{
    QuadBatch* batch = NewBatch(2);
    // Switches to the 3D path, which must put the child where the flat one does: the offset (0, 1)
    // turned by 90 degrees leads from (3, 4) to (2, 4).
    batch->SetFlat(false);
    const int root = AddShown(batch, QuadFrame::Of(0, 0, 2, 2), Vector3 {3, 4, 0});
    const int child = AddShown(batch, QuadFrame::Of(0, 0, 2, 2), Vector3 {3, 5, 0});
    batch->AttachChildFully(root, child);
    batch->SetOrbitRotation(root, Vector3 {0, 0, 90});
    batch->UpdateMesh();
    ExpectNear(batch->Record(child).position, Vector3 {2, 4, 0});
}

// A quad turning with its sprite takes the sprite's one quaternion for its orbit and its own
// rotation: the same records and the same built vertices as setting each from the angles.
TEST(QuadBatchTest, TurningWithTheSpriteBuildsWhatSettingBothRotationsBuilds)
{
    // A turn about z alone, one about y alone, and one about three axes with a negative angle
    // beyond a half turn.
    const Vector3 turns[] = {{0, 0, 90}, {0, 37.5f, 0}, {12, -200, 3.25f}};
    for (const bool flat : {true, false})
        for (const Vector3 euler : turns)
        {
            SCOPED_TRACE(testing::Message() << "flat " << flat << ", turn " << euler.x << " " << euler.y << " " << euler.z);
            QuadBatch* batches[2] = {NewBatch(2), NewBatch(2)};
            int roots[2];
            for (int b = 0; b < 2; ++b)
            {
                batches[b]->SetFlat(flat);
                roots[b] = AddShown(batches[b], QuadFrame::Of(0, 0, 4, 2), Vector3 {3, 4, 1});
                // The child matters here: its place depends on the root's orbit, so a wrong orbit
                // shows in its vertices even where the root's own look right.
                batches[b]->AttachChildFully(roots[b], AddShown(batches[b], QuadFrame::Of(0, 0, 2, 2), Vector3 {3, 6, 1}));
            }
            batches[0]->SetOrbitRotation(roots[0], euler);
            batches[0]->SetRotation(roots[0], euler);
            // The quaternion must be the one made from the same angles, since the record keeps
            // both the angles and the quaternion and the two have to agree.
            batches[1]->TurnWithSprite(roots[1], euler, QuorlEngine::Quaternion::Euler(euler));
            const Game::QuadRecord& a = batches[0]->Record(roots[0]);
            const Game::QuadRecord& b = batches[1]->Record(roots[1]);
            EXPECT_EQ(a.angle, b.angle);
            EXPECT_EQ(a.orbitAngle, b.orbitAngle);
            // Components are compared exactly, with no tolerance, so even a rounding difference
            // between the two ways of turning fails.
            for (const auto& [x, y] : {std::pair {a.rotation, b.rotation}, std::pair {a.orbitRotation, b.orbitRotation}})
                EXPECT_TRUE(x.x == y.x && x.y == y.y && x.z == y.z && x.w == y.w);
            batches[0]->UpdateMesh();
            batches[1]->UpdateMesh();
            // Eight vertices: two quads, root and child, with four corners each.
            for (int k = 0; k < 8; ++k)
            {
                const Vector3 x = Vaxo::ArrayAt<Vector3>(batches[0]->mesh->get_vertices(), k);
                const Vector3 y = Vaxo::ArrayAt<Vector3>(batches[1]->mesh->get_vertices(), k);
                EXPECT_TRUE(x.x == y.x && x.y == y.y && x.z == y.z) << k;
            }
        }
}

// Removes a quad while a change to it is still waiting to be built, then reuses its id. Nothing of
// the old change may stay with the id, or later changes to the new quad could be missed.
TEST(QuadBatchTest, AQuadAddedInThePlaceOfADirtyRemovedOneIsBuilt)
{
    QuadBatch* batch = NewBatch(2);
    const int first = AddShown(batch, QuadFrame::Of(0, 0, 2, 2), Vector3 {1, 1, 0});
    batch->UpdateMesh();
    batch->SetPosition(first, 0, 7, 7, 0);
    batch->RemoveQuad(first);
    batch->UpdateMesh();
    const int second = AddShown(batch, QuadFrame::Of(0, 0, 2, 2), Vector3 {3, 3, 0});
    // The test means nothing unless the new quad took over the removed one's id, so it stops here
    // otherwise.
    ASSERT_EQ(second, first);
    batch->UpdateMesh();
    batch->SetPosition(second, 0, 5, 5, 0);
    batch->UpdateMesh();
    // Vertex 0 is the top-right corner, and a 2 by 2 quad centred on (5, 5) has it at (6, 6).
    ExpectNear(Vaxo::ArrayAt<Vector3>(batch->mesh->get_vertices(), 4 * batch->Record(second).slot), Vector3 {6, 6, 0});
}

TEST(QuadBatchTest, RemovingAParentRemovesItsTreeAndStopsItsTweens)
{
    QuadBatch* batch = NewBatch(30);
    const int root = AddShown(batch);
    std::vector<int> children;
    // One more child than the 20 a child list starts with, so the list has to grow, by another 20,
    // to 40.
    for (int i = 0; i < 21; ++i)
    {
        children.push_back(AddShown(batch));
        batch->AttachChildFully(root, children.back());
        batch->AddTweenTo(children.back(), static_cast<int>(QuadTweenProperty::Scale), 0, Vector3 {1, 0, 0}, Vector3 {2, 0, 0}, 1.0f, 0.0f);
    }
    EXPECT_EQ(Vaxo::ArrayLength(batch->Record(root).children), 40);
    batch->RemoveQuad(root);
    EXPECT_EQ(batch->activeCount, 0);
    EXPECT_EQ(batch->tweenPool->activeCount, 0);
    // The record stays readable after the removal. Its list is back at the starting length, so the
    // next quad with this id does not inherit the grown one.
    EXPECT_EQ(Vaxo::ArrayLength(batch->Record(root).children), 20);
    for (int child : children)
        EXPECT_FALSE(batch->Record(child).active);

    const int parent = AddShown(batch);
    const int child = AddShown(batch);
    batch->AttachChildFully(parent, child);
    // The other direction: removing a child also takes it off its parent's list, so that the
    // parent keeps no id that may soon belong to another quad.
    batch->RemoveQuad(child);
    EXPECT_EQ(batch->Record(parent).childCount, 0);
}

// A static batch builds its mesh in the order quads were added: removing one keeps the order of
// the others, also when the list must be compacted to take a new quad.
TEST(QuadBatchTest, RemovingQuadsKeepsTheOthersInTheOrderTheyWereAdded)
{
    QuadBatch* batch = NewBatch(4, true);
    // The ids are 3, 2, 1, 0 in this order, so an order by id would not pass for the order of
    // adding.
    const int a = AddShown(batch), b = AddShown(batch), c = AddShown(batch), d = AddShown(batch);
    batch->UpdateMesh();
    batch->RemoveQuad(b);
    // The new quad reuses the id of b but goes to the end: a, b, c, d becomes a, c, d, e. An id
    // says nothing about the place in the draw list.
    const int e = AddShown(batch);
    EXPECT_EQ(e, b);
    batch->UpdateMesh();
    EXPECT_EQ(batch->drawCount, 4);
    const int expected[] = {a, c, d, e};
    for (int slot = 0; slot < 4; ++slot)
    {
        EXPECT_EQ(Vaxo::ArrayAt<int32_t>(batch->drawList, slot), expected[slot]);
        EXPECT_EQ(batch->Record(expected[slot]).slot, slot);
    }
    batch->RemoveQuad(a);
    batch->RemoveQuad(d);
    batch->UpdateMesh();
    EXPECT_EQ(batch->drawCount, 2);
    // Slots close up after a removal, so a slot remembered from before an UpdateMesh may be out of
    // date after it.
    EXPECT_EQ(batch->Record(c).slot, 0);
    EXPECT_EQ(batch->Record(e).slot, 1);
}

TEST(QuadBatchTest, DetachingAChildKeepsItsSiblingsListedInOrder)
{
    QuadBatch* batch = NewBatch(4);
    const int parent = AddShown(batch);
    const int x = AddShown(batch), y = AddShown(batch), z = AddShown(batch);
    for (int child : {x, y, z})
        batch->AttachChildFully(parent, child);
    batch->DetachChild(parent, y);
    // Detaching a child that is no longer listed changes nothing. In particular it does not take a
    // sibling off the list.
    batch->DetachChild(parent, y);
    ASSERT_EQ(batch->Record(parent).childCount, 2);
    EXPECT_EQ(Vaxo::ArrayAt<int32_t>(batch->Record(parent).children, 0), x);
    EXPECT_EQ(Vaxo::ArrayAt<int32_t>(batch->Record(parent).children, 1), z);
    // A listed child is not listed twice; a detached one is listed again at the end.
    batch->AttachChildFully(parent, z);
    EXPECT_EQ(batch->Record(parent).childCount, 2);
    batch->AttachChildFully(parent, y);
    ASSERT_EQ(batch->Record(parent).childCount, 3);
    EXPECT_EQ(Vaxo::ArrayAt<int32_t>(batch->Record(parent).children, 2), y);
    // Removing the quad itself closes the gap as DetachChild does, which leaves z, y.
    batch->RemoveQuad(x);
    ASSERT_EQ(batch->Record(parent).childCount, 2);
    EXPECT_EQ(Vaxo::ArrayAt<int32_t>(batch->Record(parent).children, 0), z);
    batch->AttachChildFully(parent, z);
    EXPECT_EQ(batch->Record(parent).childCount, 2);
}

TEST(QuadBatchTest, AttachChildCopiesColourAndAlphaWhateverTheChildInherits)
{
    QuadBatch* batch = NewBatch(2);
    const int parent = AddShown(batch);
    batch->SetColor(parent, true, false, Color {0.1f, 0.2f, 0.3f, 0.6f});
    const int child = AddShown(batch);
    // The four flags turn inheritance off, yet the child still takes the parent's colour and alpha
    // once, at the moment it is attached.
    batch->AttachChild(parent, child, false, false, false, false);
    EXPECT_EQ(batch->Record(child).color.g, 0.2f);
    EXPECT_EQ(batch->Record(child).color.a, 0.6f);
    // Attaching the same child again does not list it twice.
    batch->AttachChild(parent, child, false, false, false, false);
    EXPECT_EQ(batch->Record(parent).childCount, 1);
}

// Quads with equal draw orders keep their order by id here, although the ids were handed out from
// 3 down to 0. With orders 1, 0, 1, 0, ids 1 and 3 come first in slots 0 and 1, then ids 0 and 2
// in slots 2 and 3.
TEST(QuadBatchTest, TheReSortIsStable)
{
    struct Case
    {
        std::vector<int> orders;   // draw order of ids 0, 1, 2, 3
        std::vector<int> slots;    // the slot each id gets
    };
    const Case cases[] = {
        {{0, 0, 0, 0}, {0, 1, 2, 3}},
        {{2, 0, 3, 1}, {2, 0, 3, 1}},
        {{3, 2, 1, 0}, {3, 2, 1, 0}},
        {{1, 0, 1, 0}, {2, 0, 3, 1}},
    };
    for (const Case& c : cases)
    {
        QuadBatch* batch = NewBatch(4);
        for (int i = 0; i < 4; ++i)
            AddShown(batch);
        for (int id = 0; id < 4; ++id)
            batch->SetDrawOrder(id, c.orders[id], false);
        // Four changes of order cost a single index upload, because the sort waits for UpdateMesh.
        EXPECT_EQ(UpdateAndCount(batch).indices, 1);
        for (int id = 0; id < 4; ++id)
            EXPECT_EQ(batch->Record(id).slot, c.slots[id]) << id;
    }
}

// A static batch stays in the order of adding. The call leaves the record as it was and does not
// ask for a sort.
TEST(QuadBatchTest, DrawOrderOnAStaticBatchDoesNothing)
{
    QuadBatch* batch = NewBatch(2, true);
    const int id = AddShown(batch);
    batch->SetDrawOrder(id, 5, false);
    EXPECT_EQ(batch->Record(id).drawOrder, 0.0f);
    EXPECT_FALSE(batch->orderDirty);
}

TEST(QuadBatchTest, PositionDeltaColourAndRemovingTweens)
{
    QuadBatch* batch = NewBatch(3);
    const int moved = AddShown(batch);
    // The delta is added once per UpdateMesh and is not scaled by time: x grows by 1 each frame
    // although a frame lasts 0.5 s.
    batch->AddTweenTo(moved, static_cast<int>(QuadTweenProperty::PositionDelta), 0, Vector3 {1, 0, 0}, Vector3 {1, 0, 0}, 10.0f, 0.0f);
    const int tinted = AddShown(batch);
    batch->SetAlpha(tinted, 0.5f);
    batch->AddTweenTo(tinted, static_cast<int>(QuadTweenProperty::ColorRgb), 0, Vector3 {1, 0, 0}, Vector3 {0, 1, 0}, 10.0f, 0.0f);
    const int doomed = AddShown(batch);
    batch->tweenPool->useFixedStep = true;
    // A fixed step makes the result independent of the game clock. The three updates draw the
    // tweens at 0, 0.5 and 1.0 s.
    batch->tweenPool->fixedStep = 0.5f;
    // Unlike AddTweenTo, this call can have the quad removed when its tween ends, as the true
    // asks. The tween lasts 1 s, so the third update ends it.
    batch->AddTween(doomed, static_cast<int>(QuadTweenProperty::Scale), 0, true, Vector3 {1, 0, 0}, Vector3 {3, 0, 0}, 1.0f, 0.0f);
    for (int frame = 1; frame <= 3; ++frame)
    {
        batch->UpdateMesh();
        EXPECT_EQ(batch->Record(moved).position.x, static_cast<float>(frame));
    }
    EXPECT_EQ(batch->Record(tinted).color.a, 0.5f);
    // One second of ten is a tenth of the way from 1 to 0, hence 0.9. The tween sets red, green
    // and blue only, so the alpha of 0.5 stays.
    EXPECT_FLOAT_EQ(batch->Record(tinted).color.r, 0.9f);
    EXPECT_FALSE(batch->Record(doomed).active);
    // The end value is written before the quad is removed, and the record still holds it.
    EXPECT_EQ(batch->Record(doomed).scale, 3.0f);
    EXPECT_EQ(batch->activeCount, 2);
}

TEST(QuadBatchTest, OnlyChangedArraysAreUploaded)
{
    QuadBatch* batch = NewBatch(3, true);
    for (int i = 0; i < 3; ++i)
        AddShown(batch);
    EXPECT_EQ(UpdateAndCount(batch), (Uploads {1, 1, 1, 1}));
    // Three quads with four vertices and six indices each.
    EXPECT_EQ(Vaxo::ArrayLength(batch->mesh->get_vertices()), 12);
    EXPECT_EQ(Vaxo::ArrayLength(batch->mesh->get_triangles()), 18);
    // A change of colour alone must not upload positions, texture coordinates or indices again.
    batch->SetColor(0, true, false, Color {1, 1, 1, 1});
    EXPECT_EQ(UpdateAndCount(batch), (Uploads {0, 1, 0, 0}));
    EXPECT_EQ(UpdateAndCount(batch), (Uploads {0, 0, 0, 0}));

    QuadBatch* dynamic = NewBatch(5);
    AddShown(dynamic);
    dynamic->UpdateMesh();
    // The arrays of a batch that is not static are sized for its capacity, not for the quads in
    // use: one quad of five still gives 5 * 4 = 20 vertices.
    EXPECT_EQ(Vaxo::ArrayLength(dynamic->mesh->get_vertices()), 20);
    EXPECT_EQ(UpdateAndCount(dynamic), (Uploads {0, 0, 0, 0}));
}

TEST(QuadBatchTest, ClearFreesEveryIdInIndexOrderAndStopsTheTweens)
{
    QuadBatch* batch = NewBatch(3);
    for (int i = 0; i < 3; ++i)
    {
        const int id = AddShown(batch);
        batch->AddTweenTo(id, static_cast<int>(QuadTweenProperty::Alpha), 0, Vector3 {}, Vector3 {1, 0, 0}, 1.0f, 0.0f);
    }
    // Frees one id out of turn first. If Clear merely pushed the ids still in use on top of it,
    // the next two adds would not give 2 and then 1.
    batch->RemoveQuad(1);
    batch->Clear();
    EXPECT_EQ(batch->tweenPool->activeCount, 0);
    EXPECT_EQ(batch->activeCount, 0);
    EXPECT_EQ(AddShown(batch), 2);
    EXPECT_EQ(AddShown(batch), 1);
}

// Negative ids, such as the -1 a full batch returns, can be passed on without a check. An id equal
// to the capacity is an error and raises.
TEST(QuadBatchTest, NegativeIdsDoNothingAndIdsPastTheEndRaise)
{
    QuadBatch* batch = NewBatch(2);
    batch->SetScale(-1, 2.0f);
    batch->RemoveQuad(-1);
    batch->SetColor(-1, true, true, Color {});
    EXPECT_EQ(batch->AddTweenTo(-1, 0, 0, Vector3 {}, Vector3 {}, 1.0f, 0.0f), -1);
    // Tests for a prefix, because the description may go on after the type name.
    EXPECT_EQ(RaisedName([&] { batch->SetScale(2, 1.0f); }).rfind("System.IndexOutOfRangeException", 0), 0u);
}
}

namespace
{
TEST(QuadBatchAllocationTest, AFrameAfterTheFirstAllocatesNothingOnTheCollectedHeap)
{
    QuadBatch* batch = NewBatch(50);
    for (int i = 0; i < 50; ++i)
    {
        const int id = AddShown(batch);
        batch->AddTweenTo(id, static_cast<int>(QuadTweenProperty::Rotation), static_cast<int>(Game::EaseKind::OutBack), Vector3 {}, Vector3 {0, 0, 90},
                          2.0f, 0.0f);
    }
    // Makes the first UpdateMesh sort as well, so buffers that a sort needs can be made before the
    // count starts.
    batch->SetDrawOrder(3, 7, false);
    batch->UpdateMesh();
    const uint64_t before = Vaxo::GetAllocatedBytesTotal();
    // Each frame moves, tints and reorders quads while the rotation tweens run, so the update has
    // real work in its vertices, colours and order and still may not allocate.
    for (int frame = 0; frame < 10; ++frame)
    {
        batch->SetPosition(frame, 0, 1.0f, 2.0f, 0.0f);
        batch->SetColor(frame + 10, true, false, Color {1, 0, 0, 1});
        batch->SetDrawOrder(frame, frame, false);
        batch->UpdateMesh();
    }
    EXPECT_EQ(Vaxo::GetAllocatedBytesTotal() - before, 0u);
}
}

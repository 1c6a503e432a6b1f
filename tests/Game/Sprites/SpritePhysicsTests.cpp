/*
 * Runs the physics of a sprite layer on small scenes whose results can be worked out by hand:
 * collisions of circles, gravity, the offsets of circles on turned sprites, and spring links. Step
 * moves the bodies, sorts the active list along x, then resolves overlaps and reports contacts to
 * the behaviours, while links are solved in the layer's Update. Contacts go to a log shared
 * between tests, so it is cleared just before the step being checked. Gravity is shared too and
 * has to be put back by a test that changes it.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "Game/Sprites/SpriteLayer.h"
#include "Game/Sprites/SpritePhysics.h"
#include "SpriteTestBehaviour.h"

namespace
{
using Game::SpriteBodyType;
using Game::SpriteLayer;
using Game::SpritePhysics;
using QuorlEngine::Vector3;
using spritetests::Contacts;
using spritetests::NewLayer;
using spritetests::RecordingSprite;

constexpr float kTolerance = 1e-5f;
// Leaves the body's collision mask whole.
constexpr int kNoBit = -1;

// A body on the x axis with one circle of radius 1, without gravity.
struct Body
{
    float x;
    float vx;
    SpriteBodyType type;
    int group;
    int clearedMaskBit;
};

// Places a body straight through its record. Gravity is off, so a change of speed can only come
// from a collision.
int AddBody(SpriteLayer* layer, const Body& body)
{
    const int id = layer->CreateSprite(0, true, Vector3 {body.x, 0, 0});
    layer->Record(id).velocity = Vector3 {body.vx, 0, 0};
    layer->Record(id).useGravity = false;
    layer->AddCircle(id, Vector3 {0, 0, 0}, 1.0f);
    layer->SetBodyType(id, static_cast<int32_t>(body.type));
    layer->SetCollisionGroup(id, body.group);
    if (body.clearedMaskBit != kNoBit)
        layer->ClearCollisionMaskBit(id, body.clearedMaskBit);
    // Contacts are logged by this behaviour, so a body without one would collide but leave no
    // trace in the log.
    layer->SetBehaviour(id, RecordingSprite::New());
    return id;
}

// Receiver and other are places in the row's pair of bodies, 0 or 1, not sprite ids. The layer
// hands out its highest id first, so the two differ.
struct ExpectedContact
{
    int receiver;
    int other;
    // 1 for the first body of the pair and 2 for the second.
    int role;
    // For a pushed dynamic body this equals its change of speed: 1 when it goes from 1 to 0, and
    // 1.5 when it goes from 1 to -0.5.
    float impulse;
    // In a collision that pushes, the normal points from the other body towards the receiver, so
    // it is -1 for the left one and 1 for the right one. A trigger contact gives both the same -1.
    float normalX;
};

// The bodies are the start of a row; x, vx and contacts are what must hold after one step.
struct PairCase
{
    const char* name;
    Body bodies[2];
    float x[2];
    float vx[2];
    std::vector<ExpectedContact> contacts;
};

// The tiny part of an impulse that a kinematic body is told. It is not zero, and EXPECT_FLOAT_EQ
// compares by the spacing of floats near the value, so a plain 0 would fail the row that uses it.
const float kKinematicShare = std::ldexp(1.0f, -128);

// Two circles of radius 1, their centres 1.5 apart: an overlap of 0.5.
const PairCase kPairCases[] = {
    {"equal bodies share the push and lose their approach",
     {{0, 1, SpriteBodyType::Dynamic, 0, kNoBit}, {1.5f, -1, SpriteBodyType::Dynamic, 0, kNoBit}},
     {-0.25f, 1.75f},
     {0, 0},
     {{0, 1, 1, 1.0f, -1.0f}, {1, 0, 2, 1.0f, 1.0f}}},
    {"a kinematic body is never moved",
     {{0, 1, SpriteBodyType::Dynamic, 0, kNoBit}, {1.5f, -0.5f, SpriteBodyType::Kinematic, 0, kNoBit}},
     {-0.5f, 1.5f},
     {-0.5f, -0.5f},
     {{0, 1, 1, 1.5f, -1.0f}, {1, 0, 2, 1.5f * kKinematicShare, 1.0f}}},
    {"a trigger reports to both and moves nothing",
     {{0, 1, SpriteBodyType::Trigger, 0, kNoBit}, {1.5f, -1, SpriteBodyType::Dynamic, 0, kNoBit}},
     {0, 1.5f},
     {1, -1},
     {{0, 1, 1, 0.0f, -1.0f}, {1, 0, 2, 0.0f, -1.0f}}},
    {"the first body's mask without the other's group keeps them apart",
     {{0, 1, SpriteBodyType::Dynamic, 0, 1}, {1.5f, -1, SpriteBodyType::Dynamic, 1, kNoBit}},
     {0, 1.5f},
     {1, -1},
     {}},
    {"only the first body's mask is asked",
     {{0, 1, SpriteBodyType::Dynamic, 0, kNoBit}, {1.5f, -1, SpriteBodyType::Dynamic, 1, 0}},
     {-0.25f, 1.75f},
     {0, 0},
     {{0, 1, 1, 1.0f, -1.0f}, {1, 0, 2, 1.0f, 1.0f}}},
    {"an excluded body never collides",
     {{0, 1, SpriteBodyType::Dynamic, 0, kNoBit}, {1.5f, -1, SpriteBodyType::Excluded, 0, kNoBit}},
     {0, 1.5f},
     {1, -1},
     {}},
    {"a separating pair is only pushed apart",
     {{0, -1, SpriteBodyType::Dynamic, 0, kNoBit}, {1.5f, 1, SpriteBodyType::Dynamic, 0, kNoBit}},
     {-0.25f, 1.75f},
     {-1, 1},
     {}},
};

// The overlap is 0.5. Two equal dynamic bodies move 0.25 each, from 0 and 1.5 to -0.25 and 1.75.
// Against a kinematic body the dynamic one takes the whole 0.5 and ends with the other's speed of
// -0.5.
TEST(GamePhysicsStep, ResolvesOverlappingPairsAsTheirTypesAndMasksSay)
{
    for (const PairCase& row : kPairCases)
    {
        SCOPED_TRACE(row.name);
        SpriteLayer* layer = NewLayer(2);
        // The order of creation decides which body is first, and the first one's mask alone
        // decides whether the pair collides.
        const int ids[2] = {AddBody(layer, row.bodies[0]), AddBody(layer, row.bodies[1])};
        Contacts().clear();
        // A step of length 0 leaves the fixture where it is before the collision.
        SpritePhysics::Step(layer, 0, 0.0f);
        for (int k = 0; k < 2; ++k)
        {
            EXPECT_NEAR(layer->Record(ids[k]).position.x, row.x[k], kTolerance) << "body " << k;
            EXPECT_NEAR(layer->Record(ids[k]).velocity.x, row.vx[k], kTolerance) << "body " << k;
        }
        // Stops here on a wrong count, because the loop below reads the log at the same places as
        // the row.
        ASSERT_EQ(Contacts().size(), row.contacts.size());
        // The first body hears of the contact before the second. Both get the point as it was
        // before the push: x = 0 + 1 = 1, even where the first body ends at -0.25 or -0.5.
        for (size_t c = 0; c < row.contacts.size(); ++c)
        {
            const ExpectedContact& expected = row.contacts[c];
            const spritetests::ContactCall& got = Contacts()[c];
            EXPECT_EQ(got.spriteId, ids[expected.receiver]);
            EXPECT_EQ(got.contact.otherSprite, ids[expected.other]);
            EXPECT_EQ(got.role, expected.role);
            EXPECT_FLOAT_EQ(got.contact.impulse, expected.impulse);
            EXPECT_NEAR(got.contact.normal.x, expected.normalX, kTolerance);
            // The point of the first circle facing the second.
            EXPECT_NEAR(got.contact.point.x, 1.0f, kTolerance);
        }
        layer->Destroy();
    }
}

TEST(GamePhysicsStep, GravityIsAddedOncePerStepWhateverTheStepLength)
{
    // Gravity belongs to the physics as a whole and not to the layer, so it is kept here and
    // restored at the end for the tests that follow.
    const Vector3 saved = SpritePhysics::gravity;
    SpritePhysics::SetGravity(0, -0.005f, 0);
    SpriteLayer* layer = NewLayer(2);
    const int resting = layer->CreateSprite(0, true, Vector3 {0, 0, 0});
    const int excluded = layer->CreateSprite(0, true, Vector3 {0.5f, 0, 0});
    // Overlapping circles, one of them excluded from collisions: both simply fall.
    layer->AddCircle(resting, Vector3 {0, 0, 0}, 1.0f);
    layer->AddCircle(excluded, Vector3 {0, 0, 0}, 1.0f);
    layer->SetBodyType(excluded, static_cast<int32_t>(SpriteBodyType::Excluded));
    layer->SetBehaviour(resting, RecordingSprite::New());
    Contacts().clear();
    // The speed changes before the position does. Two whole steps give speeds of -0.005 and -0.01,
    // and so heights of -0.005 and -0.015.
    SpritePhysics::Step(layer, 0, 1.0f);
    EXPECT_FLOAT_EQ(layer->Record(resting).velocity.y, -0.005f);
    SpritePhysics::Step(layer, 0, 1.0f);
    EXPECT_FLOAT_EQ(layer->Record(resting).velocity.y, -0.01f);
    EXPECT_FLOAT_EQ(layer->Record(resting).position.y, -0.015f);
    EXPECT_FLOAT_EQ(layer->Record(excluded).position.y, -0.015f);
    // Half a step moves half as far but gains the same speed.
    SpritePhysics::Step(layer, 0, 0.5f);
    EXPECT_FLOAT_EQ(layer->Record(resting).velocity.y, -0.015f);
    // The speed is now -0.015 and half of it is added: -0.015 - 0.0075 = -0.0225. Splitting a step
    // into two halves therefore does not give the same fall, because gravity would be added twice.
    EXPECT_FLOAT_EQ(layer->Record(resting).position.y, -0.0225f);
    EXPECT_TRUE(Contacts().empty());
    SpritePhysics::gravity = saved;
    layer->Destroy();
}

// A freed record may still hold the circles of its last sprite. The new sprite with that id has
// added none, so it must pass through others.
TEST(GamePhysicsStep, ARecordReusedWithoutShapesDoesNotCollide)
{
    SpriteLayer* layer = NewLayer(2);
    const int still = AddBody(layer, {0, 0, SpriteBodyType::Dynamic, 0, kNoBit});
    const int other = AddBody(layer, {0.5f, 0, SpriteBodyType::Dynamic, 0, kNoBit});
    Contacts().clear();
    SpritePhysics::Step(layer, 0, 0.0f);
    // Shows that the two do collide while both have circles. They rest relative to each other,
    // which still counts as a contact; only a pair moving apart reports none.
    ASSERT_EQ(Contacts().size(), 2u);

    layer->FreeSprite(other);
    ASSERT_EQ(layer->CreateSprite(0, true, Vector3 {0.5f, 0, 0}), other);
    layer->Record(other).useGravity = false;
    // The first step pushed this body by half of the overlap of 1.5. It goes back so that the
    // second step starts from the same overlap.
    layer->Record(still).position = Vector3 {0, 0, 0};
    Contacts().clear();
    SpritePhysics::Step(layer, 0, 0.0f);
    EXPECT_TRUE(Contacts().empty());
    EXPECT_EQ(layer->Record(still).position.x, 0.0f);
    EXPECT_EQ(layer->Record(other).position.x, 0.5f);
    layer->Destroy();
}

TEST(GamePhysicsStep, TheStepLeavesTheSweepOrderUntilTheNextDepthChange)
{
    SpriteLayer* layer = NewLayer(3);
    const float xs[] = {5, 1, 3};
    std::vector<int> ids;
    for (int k = 0; k < 3; ++k)
    {
        ids.push_back(AddBody(layer, {xs[k], 0, SpriteBodyType::Dynamic, 0, kNoBit}));
        layer->SetDepth(ids.back(), float(k));
    }
    // Sorts by depth first, giving ids[0], ids[1], ids[2], so that the order found after the step
    // is the work of the sweep.
    layer->Update();
    SpritePhysics::Step(layer, 0, 0.0f);
    const auto active = [layer] { return std::vector<int> {VArrayElements<int32_t>(layer->activeList), VArrayElements<int32_t>(layer->activeList) + 3}; };
    // The step sorts the layer's own active list by the left edge of the bodies: x = 1, 3, 5. Code
    // that runs between a step and the next depth sort must not expect depth order.
    EXPECT_EQ(active(), (std::vector<int> {ids[1], ids[2], ids[0]}));
    // The left edge of the body at x = 1 with radius 1.
    EXPECT_FLOAT_EQ(layer->Record(ids[1]).sweepMin, 0.0f);
    // The depth was 0 already. The call alone is enough to make the next Update sort again.
    layer->SetDepth(ids[0], 0.0f);
    layer->Update();
    EXPECT_EQ(active(), (std::vector<int> {ids[0], ids[1], ids[2]}));
    layer->Destroy();
}

TEST(GamePhysicsShapes, CircleOffsetsFollowTheSpritesAnglesAndBaseScale)
{
    // The offset must come out the same whether the circle or the turn came first, and also when
    // the circle is not the sprite's first one.
    enum class Order
    {
        CircleLast,
        CircleFirst,
        CircleFirstAfterACentredOne,
    };
    const Order orders[] = {Order::CircleLast, Order::CircleFirst, Order::CircleFirstAfterACentredOne};
    for (Order order : orders)
    {
        SCOPED_TRACE(order == Order::CircleLast ? "circle added to a turned, scaled sprite"
                     : order == Order::CircleFirst ? "sprite turned and scaled after its circle"
                                                   : "sprite turned and scaled after a centred circle and its circle");
        SpriteLayer* layer = NewLayer(1);
        const int id = layer->CreateSprite(0, true, Vector3 {3, 4, 0});
        int32_t index = 0;
        if (order != Order::CircleLast)
        {
            layer->InitRender(id);
            if (order == Order::CircleFirstAfterACentredOne)
            {
                layer->AddCircle(id, Vector3 {0, 0, 0}, 0.5f);
                // The centred circle takes place 0, so the circle being checked is the second.
                index = 1;
            }
            layer->AddCircle(id, Vector3 {1, 0, 0}, 0.5f);
        }
        layer->SetRotation(id, Vector3 {0, 0, 90});
        layer->SetBaseScale(id, 2.0f);
        if (order == Order::CircleLast)
            layer->AddCircle(id, Vector3 {1, 0, 0}, 0.5f);
        const Game::CollisionCircle& circle = Vaxo::ArrayAt<Game::CollisionCircle>(layer->Record(id).circles, index);
        EXPECT_NEAR(circle.rotatedOffset.x, 0.0f, kTolerance);
        // The offset (1, 0, 0) turned by 90 degrees about z points along y, and the base scale
        // doubles it: (0, 2, 0).
        EXPECT_NEAR(circle.rotatedOffset.y, 2.0f, kTolerance);
        EXPECT_NEAR(circle.rotatedOffset.z, 0.0f, kTolerance);
        // The bound reaches the far side of the circle: offset 1 * 2 plus radius 0.5 * 2 makes 3.
        EXPECT_FLOAT_EQ(layer->Record(id).boundRadius, 3.0f);
        layer->Destroy();
    }
}

// A centred circle stays exactly centred on a sprite turned and moved any way.
TEST(GamePhysicsShapes, ACentredCircleKeepsAZeroOffsetWhateverTheTurn)
{
    Game::SpriteLayer* layer = NewLayer(4);
    // The sprite stands away from the origin, where an offset found by subtracting world positions
    // could keep a rounding remainder.
    const int id = layer->CreateSprite(0, true, Vector3 {2.5f, 0.3f, -7.25f});
    layer->InitRender(id);
    layer->AddCircle(id, Vector3 {0, 0, 0}, 0.5f);
    for (const Vector3 turn : {Vector3 {0, 33, 0}, Vector3 {10, 200, -45}, Vector3 {0, 0, 90}})
    {
        layer->SetRotation(id, turn);
        const Game::CollisionCircle& circle = Vaxo::ArrayAt<Game::CollisionCircle>(layer->Record(id).circles, 0);
        // Compared with exactly zero, without a tolerance, so the smallest remainder fails.
        EXPECT_TRUE(circle.rotatedOffset.x == 0.0f && circle.rotatedOffset.y == 0.0f && circle.rotatedOffset.z == 0.0f) << turn.y;
    }
    layer->Destroy();
}

// A turn places the scratch frame once for all the circles; each circle must still land exactly
// where turning it alone puts it, or contacts would drift from what a replay recorded.
TEST(GamePhysicsShapes, ATurnGivesEveryCircleTheOffsetOfTurningItAlone)
{
    Game::SpriteLayer* layer = NewLayer(1);
    const int id = layer->CreateSprite(0, true, Vector3 {2.5f, 0.3f, -7.25f});
    layer->InitRender(id);
    // Includes a centred circle between others, so a special case for it must not disturb the
    // offsets of its neighbours.
    const Vector3 offsets[] = {{1, 0, 0}, {0, 0, 0}, {0.3f, 0.2f, -0.7f}, {-1.5f, 0, 2}};
    for (const Vector3 offset : offsets)
        layer->AddCircle(id, offset, 0.5f);
    layer->SetBaseScale(id, 1.3f);
    for (const Vector3 turn : {Vector3 {0, 33, 0}, Vector3 {10, 200, -45}, Vector3 {0, 0, 90}, Vector3 {0, -0.001f, 0}})
    {
        layer->SetRotation(id, turn);
        for (int k = 0; k < 4; ++k)
        {
            const Game::CollisionCircle& circle = Vaxo::ArrayAt<Game::CollisionCircle>(layer->Record(id).circles, k);
            // A copy, because the record is overwritten by the call below, and the reference would
            // then compare the new value with itself.
            const Vector3 turned = circle.rotatedOffset;
            // Works out this one circle again by itself. The result must match to the last bit
            // what SetRotation gave it along with the others.
            layer->UpdateCircleOffset(id, k);
            EXPECT_TRUE(turned.x == circle.rotatedOffset.x && turned.y == circle.rotatedOffset.y && turned.z == circle.rotatedOffset.z)
                << "circle " << k << " turn " << turn.x << " " << turn.y << " " << turn.z;
        }
    }
    layer->Destroy();
}

TEST(GamePhysicsShapes, CirclesGrowByFiveAndTheMaskStartsWithGroupsZeroToThirty)
{
    SpriteLayer* layer = NewLayer(1);
    const int id = layer->CreateSprite(0, true, Vector3 {0, 0, 0});
    layer->AddCircle(id, Vector3 {0, 0, 0}, 1.0f);
    // The first circle makes an array of exactly one. From then on a full array grows by five, so
    // the second circle leads to a length of 6 with 2 in use.
    EXPECT_EQ(Vaxo::ArrayLengthOrZero(layer->Record(id).circles), 1);
    layer->AddCircle(id, Vector3 {0, 3, 4}, 1.0f);
    EXPECT_EQ(Vaxo::ArrayLengthOrZero(layer->Record(id).circles), 6);
    EXPECT_EQ(layer->Record(id).circleCount, 2);
    // The offset (0, 3, 4) is 5 long, and with the radius of 1 the bound is 6.
    EXPECT_FLOAT_EQ(layer->Record(id).boundRadius, 6.0f);
    // Bits 0 to 30 are set, so a new body's mask does not include group 31.
    EXPECT_EQ(layer->Record(id).collisionMask, 0x7FFFFFFF);
    layer->ClearCollisionMaskBit(id, 3);
    EXPECT_EQ(layer->Record(id).collisionMask, 0x7FFFFFF7);
    // Bit numbers wrap at 32: 35 acts as bit 3, whose value is 8.
    EXPECT_EQ(SpriteLayer::SetBit(0, 35), 8);
    // Bit 31 is the sign bit, so the masked value is negative. A test for greater than zero would
    // miss it.
    EXPECT_TRUE(SpriteLayer::HasBit(static_cast<int32_t>(0x80000000u), 31));
    EXPECT_FALSE(SpriteLayer::HasBit(0x7FFFFFF7, 3));
    layer->Destroy();
}

struct LinkCase
{
    const char* name;
    float bX;
    // How far each end moves, counted from where it stood before the update and not from the
    // origin.
    float movedA;
    float movedB;
};

// A (mass 1) at the origin and B (mass 3) linked 2 apart on x, then B moved.
const LinkCase kLinkCases[] = {
    {"a stretched link pulls, the lighter end more", 4.0f, 0.75f, -0.25f},
    {"a compressed link pushes, the lighter end more", 1.0f, -0.375f, 0.125f},
    {"a link at its rest length does nothing", 2.0f, 0.0f, 0.0f},
};

// Half of the stretch is taken back per update, shared against the masses. At a distance of 4 the
// stretch is 2, so 1 is shared: the end with mass 1 gets 3/4 of it, 0.75, and the end with mass 3
// gets 1/4, 0.25.
TEST(GamePhysicsLinks, LinksSpringTowardsTheirRestLengthAtTheEndOfTheUpdate)
{
    for (const LinkCase& row : kLinkCases)
    {
        SCOPED_TRACE(row.name);
        SpriteLayer* layer = NewLayer(2);
        const int a = layer->CreateSprite(0, true, Vector3 {0, 0, 0});
        const int b = layer->CreateSprite(0, true, Vector3 {2, 0, 0});
        layer->SetMass(b, 3.0f);
        layer->EnableLinks(1);
        ASSERT_EQ(layer->AddUnitLink(a, b, Vector3 {0, 0, 0}, Vector3 {0, 0, 0}), 0);
        // Linking the pair again returns -1 here, so a caller has to check the index before using
        // it.
        EXPECT_EQ(layer->AddUnitLink(a, b, Vector3 {0, 0, 0}, Vector3 {0, 0, 0}), -1);
        EXPECT_FLOAT_EQ(Vaxo::ArrayAt<Game::SpriteLink>(layer->links, 0).restLength, 2.0f);
        // Moved after linking, so the rest length stays at the 2 measured when the link was made.
        layer->SetPosition(b, Vector3 {row.bX, 0, 0});
        layer->Update();
        EXPECT_NEAR(layer->Record(a).position.x, row.movedA, kTolerance);
        // The correction goes into the speed as well as the position, by the same amount, so the
        // ends carry on moving after the update.
        EXPECT_NEAR(layer->Record(a).velocity.x, row.movedA, kTolerance);
        EXPECT_NEAR(layer->Record(b).position.x, row.bX + row.movedB, kTolerance);
        EXPECT_NEAR(layer->Record(b).velocity.x, row.movedB, kTolerance);
        layer->Destroy();
    }
}

TEST(GamePhysicsLinks, AnchorsTurnWithTheirSprite)
{
    SpriteLayer* layer = NewLayer(2);
    const int a = layer->CreateSprite(0, true, Vector3 {0, 0, 0});
    const int b = layer->CreateSprite(0, true, Vector3 {0, 3, 0});
    // Turned before the link is made, so the link has to take the angle into account from the
    // start.
    layer->SetRotation(a, Vector3 {0, 0, 90});
    layer->EnableLinks(2);
    const int link = layer->AddLink(a, b, Vector3 {1, 0, 0}, Vector3 {0, 0, 0}, 0.5f);
    const Game::SpriteLink& made = Vaxo::ArrayAt<Game::SpriteLink>(layer->links, link);
    EXPECT_NEAR(made.rotatedAnchorA.y, 1.0f, kTolerance);
    // The anchor (1, 0, 0) turns to (0, 1, 0), which is 2 away from B at (0, 3, 0). With the
    // anchor left unturned the length would be about 3.16.
    EXPECT_NEAR(made.restLength, 2.0f, kTolerance);
    EXPECT_EQ(made.stiffness, 0.5f);
    layer->Destroy();
}

TEST(GamePhysicsShapes, AMeshColliderGoesOnTheModelOnly)
{
    SpriteLayer* layer = NewLayer(2);
    const int bare = layer->CreateSprite(0, true, Vector3 {0, 0, 0});
    layer->AddMeshCollider(bare);
    // A sprite without a model has nothing to carry the collider, so the call leaves it without
    // shapes and raises nothing.
    EXPECT_FALSE(layer->Record(bare).hasShapes);

    const int modelled = layer->CreateSprite(0, true, Vector3 {0, 0, 0});
    QuorlEngine::GameObject* model = layer->AttachModel(modelled, nullptr, 1.0f);
    layer->AddMeshCollider(modelled);
    EXPECT_TRUE(layer->Record(modelled).hasShapes);
    // A sprite can have shapes and still no circles, so hasShapes does not promise that there is a
    // circle to read.
    EXPECT_EQ(layer->Record(modelled).circleCount, 0);
    ASSERT_NE(layer->Record(modelled).meshCollider, nullptr);
    EXPECT_EQ(model->GetComponent<QuorlEngine::MeshCollider>(), layer->Record(modelled).meshCollider);
    layer->Destroy();
}
}

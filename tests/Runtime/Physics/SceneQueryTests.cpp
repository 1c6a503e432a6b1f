/*
 * Checks scene queries against small worlds whose answers can be worked out by hand or by separate
 * geometry code. The fixture builds real box and capsule colliders, and AnalyticShape repeats
 * their dimensions so that a brute-force loop can predict what the raycasts must return. Further
 * tests cover trigger filtering, sphere overlaps, particle collision and trigger queries, calls
 * from several threads, and bodies with collision detection switched off. One test needs no scene
 * and covers the growth and read limits of MemoryStream.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <random>
#include <thread>

#include "PhysicsWorldFixture.h"
#include "Platform/PhysicsKit/Meshes.h"
#include "Platform/PhysicsKit/Physics.h"
#include "Platform/PhysicsKit/RigidActor.h"
#include "Platform/PhysicsKit/Scene.h"
#include "Platform/PhysicsKit/Shape.h"
#include "Runtime/Core/Math/Quaternionf.h"
#include "Runtime/Objects/ModuleInterfaces.h"
#include "Runtime/Physics/MemoryStream.h"
#include "Runtime/Physics/PhysicsConversions.h"
#include "Runtime/Physics/PhysicsWorld.h"

namespace
{
class SceneQueryTest : public PhysicsWorldTest
{
protected:
    // MakeBox takes no rotation, so the rotation is written to the transform once the box exists.
    // Recording is off because these tests look at query results and not at messages.
    GameObject& MakeQueryBox(const Vector3f& position, const Quaternionf& rotation, const Vector3f& size, bool trigger = false)
    {
        BodyOptions options;
        options.recorder = false;
        options.trigger = trigger;
        GameObject& box = MakeBox("box", position, size, options);
        static_cast<Transform*>(box.FindTransformComponent())->SetWorldRotation(rotation);
        return box;
    }

    GameObject& MakeQueryCapsule(const Vector3f& position, const Quaternionf& rotation, float radius, float height)
    {
        GameObject& gameObject = MakeNode("capsule");
        Transform& transform = *static_cast<Transform*>(gameObject.FindTransformComponent());
        transform.SetWorldPositionAndRotation(position, rotation);
        CapsuleCollider& capsule = Attach<CapsuleCollider>(gameObject);
        capsule.SetRadius(radius);
        capsule.SetHeight(height);
        // Activation comes last, after the pose, radius and height are set, so the capsule goes
        // live with its final shape.
        gameObject.Activate();
        return gameObject;
    }
};

// Geometry of one collider, kept apart from the physics scene. The box flag decides which fields
// count: half for boxes, radius and halfSegment for capsules, with the others left at zero.
struct AnalyticShape
{
    Collider* collider;
    Vector3f position;
    Quaternionf rotation;
    bool box;
    Vector3f half;  // box
    float radius;   // capsule, along local Y
    float halfSegment;
};

// The conjugate undoes the rotation only for a unit quaternion, which RandomRotation guarantees by
// normalizing. In local space a box is axis-aligned and a capsule lies along Y.
Vector3f ToLocal(const AnalyticShape& shape, const Vector3f& p)
{
    return RotateVector(Conjugate(shape.rotation), p - shape.position);
}

// Entry distance of a ray starting outside the shape, or +inf.
float AnalyticEntry(const AnalyticShape& shape, const Vector3f& origin, const Vector3f& direction)
{
    const Vector3f o = ToLocal(shape, origin);
    // A direction is rotated but not translated. Its length stays 1, so a distance t found in
    // local space is also the world distance that can be compared with hit.distance.
    const Vector3f d = RotateVector(Conjugate(shape.rotation), direction);
    const float none = std::numeric_limits<float>::infinity();
    if (shape.box)
    {
        // Slab test: each axis gives an interval of t between two faces, and the ray is inside the
        // box where the three intervals overlap. With half 1, o.x = -3 and d.x = 1, the x axis
        // gives 2 to 4, so enter is at least 2 and leave at most 4.
        float enter = -none, leave = none;
        for (int axis = 0; axis < 3; ++axis)
        {
            // A ray parallel to this pair of faces never crosses them, and dividing by its
            // component would give huge or undefined values. It either misses outright or leaves
            // the interval to the other axes.
            if (std::fabs(d[axis]) < 1e-12f)
            {
                if (std::fabs(o[axis]) > shape.half[axis])
                    return none;
                continue;
            }
            float a = (-shape.half[axis] - o[axis]) / d[axis], b = (shape.half[axis] - o[axis]) / d[axis];
            enter = std::max(enter, std::min(a, b));
            leave = std::min(leave, std::max(a, b));
        }
        // An enter greater than leave means the intervals do not overlap. A negative enter means
        // the box lies behind the origin or around it, and neither counts as an entry.
        return enter <= leave && enter >= 0.0f ? enter : none;
    }
    // Capsule: the smallest t with distance(point(t), segment) = radius, by fine stepping then
    // bisection, over the stretch of the ray inside the capsule's bounding sphere.
    const float bound = shape.halfSegment + shape.radius;
    // Since d has unit length, this is the t at which the ray passes closest to the capsule's
    // centre.
    const float along = -Dot(o, d);
    const float missSquared = SqrMagnitude(o + d * along) - bound * bound;
    if (missSquared > 0.0f)
        return none;
    // Half the length of the chord through the bounding sphere. With bound 2, a ray through the
    // centre and along = 5, the chord runs from t = 3 to t = 7, and the search widens that by one
    // step at both ends.
    const float half = std::sqrt(-missSquared);
    // A point is in the capsule when it lies within radius of the nearest point on the segment,
    // which is found by clamping y to the segment's ends.
    auto inside = [&](float t) {
        const Vector3f p = o + d * t;
        const float y = std::clamp(p.y, -shape.halfSegment, shape.halfSegment);
        return SqrMagnitude(p - Vector3f(0.0f, y, 0.0f)) <= shape.radius * shape.radius;
    };
    const float step = 0.01f;
    // Clamping the start to 0 keeps the part of the line behind the origin out of the search. If
    // the whole sphere is behind, the end is negative and the loop does not run.
    for (float t = std::max(0.0f, along - half - step); t < along + half + step; t += step)
    {
        if (!inside(t + step))
            continue;
        // The first step whose far end is inside brackets the surface: low is outside, because the
        // origin is outside and earlier steps failed, and high is inside.
        float low = t, high = t + step;
        // The midpoint replaces high when it is inside and low otherwise, so the bracket keeps its
        // meaning. Forty halvings of 0.01 go below float resolution, and high ends on the inner
        // side of the surface.
        for (int i = 0; i < 40; ++i)
            (inside(0.5f * (low + high)) ? high : low) = 0.5f * (low + high);
        return high;
    }
    return none;
}

// Uses the same local-space shapes as AnalyticEntry, whose capsule search relies on an outside
// start. Points exactly on the surface count as inside.
bool StartsInside(const AnalyticShape& shape, const Vector3f& origin)
{
    const Vector3f o = ToLocal(shape, origin);
    if (shape.box)
        return std::fabs(o.x) <= shape.half.x && std::fabs(o.y) <= shape.half.y && std::fabs(o.z) <= shape.half.z;
    const float y = std::clamp(o.y, -shape.halfSegment, shape.halfSegment);
    return SqrMagnitude(o - Vector3f(0.0f, y, 0.0f)) <= shape.radius * shape.radius;
}

// Four independent normal values, scaled to unit length, give rotations spread evenly over all
// orientations, which random Euler angles would not.
Quaternionf RandomRotation(std::mt19937& random)
{
    std::normal_distribution<float> normal;
    Quaternionf q(normal(random), normal(random), normal(random), normal(random));
    const float length = std::sqrt(q.x * q.x + q.y * q.y + q.z * q.z + q.w * q.w);
    return Quaternionf(q.x / length, q.y / length, q.z / length, q.w / length);
}
}

TEST_F(SceneQueryTest, ClosestAndAllRaycastsAgreeWithAnAnalyticLoopOverRotatedBoxesAndCapsules)
{
    // The fixed seed rebuilds the same scene and rays on each run, so the ray number in a failure
    // message can be used to find the case again.
    std::mt19937 random(71);
    std::uniform_real_distribution<float> place(-20.0f, 20.0f), size(0.3f, 2.0f);
    std::vector<AnalyticShape> shapes;
    for (int i = 0; i < 200; ++i)
    {
        const Vector3f position(place(random), place(random), place(random));
        const Quaternionf rotation = RandomRotation(random);
        if (i % 2 == 0)
        {
            const Vector3f extent(size(random), size(random), size(random));
            GameObject& box = MakeQueryBox(position, rotation, extent);
            shapes.push_back({&Get<BoxCollider>(box), position, rotation, true, extent * 0.5f, 0.0f, 0.0f});
        }
        else
        {
            // Adding a positive length to the diameter keeps the height above 2 * radius, so
            // halfSegment is positive. Radius 0.5 and an added 1.0 give height 2.0 and halfSegment
            // 0.5.
            const float radius = 0.5f * size(random), height = 2.0f * radius + size(random);
            GameObject& capsule = MakeQueryCapsule(position, rotation, radius, height);
            shapes.push_back({&Get<CapsuleCollider>(capsule), position, rotation, false, Vector3f(), radius, 0.5f * height - radius});
        }
    }
    int hits = 0;
    for (int r = 0; r < 2000; ++r)
    {
        const Vector3f origin(place(random), place(random), place(random));
        Vector3f direction(place(random), place(random), place(random));
        direction = direction / Magnitude(direction);
        float best = std::numeric_limits<float>::infinity();
        Collider* expected = nullptr;
        std::vector<Collider*> expectedAll;
        bool ambiguous = false;
        for (const AnalyticShape& shape : shapes)
        {
            // Queries are expected to ignore a shape that contains the ray's origin, so it is left
            // out of both the closest and the full expectation.
            if (StartsInside(shape, origin))
                continue;
            const float t = AnalyticEntry(shape, origin, direction);
            if (!std::isfinite(t))
                continue;
            expectedAll.push_back(shape.collider);
            // Two entries closer than 0.01 could swap order through rounding, so the collider is
            // not compared for that ray. The check runs before best is updated, which catches a
            // near tie whichever shape comes first. The first hit compares against infinity and is
            // never a tie.
            if (std::fabs(t - best) < 1e-2f)
                ambiguous = true;
            if (t < best)
            {
                best = t;
                expected = shape.collider;
            }
        }
        RaycastHit hit;
        const bool found = GetPhysicsManager().RaycastClosest({origin, direction}, hit, 0xFFFFFFFFu, 0, std::numeric_limits<float>::infinity());
        // Fatal, because the later checks read hit and expected, which have meaning only when both
        // sides agree on whether something was hit.
        ASSERT_EQ(found, expected != nullptr) << "ray " << r << " best " << best << " box " << (expected && expected->GetClassID() == BoxCollider::kClassID);
        const dynamic_array<RaycastHit>& all = GetPhysicsManager().RaycastAll({origin, direction}, 0xFFFFFFFFu, 0, std::numeric_limits<float>::infinity());
        std::vector<Collider*> foundAll;
        for (const RaycastHit& each : all)
            foundAll.push_back(each.collider);
        // Sorting by address removes the order of the results from the comparison. Comparing whole
        // vectors still catches a missing, extra or repeated collider.
        std::sort(foundAll.begin(), foundAll.end());
        std::sort(expectedAll.begin(), expectedAll.end());
        EXPECT_EQ(foundAll, expectedAll) << "ray " << r;
        if (!found)
            continue;
        ++hits;
        // The distance is checked for ambiguous rays too, since near ties change which collider
        // wins but not the smallest distance.
        EXPECT_NEAR(hit.distance, best, 1e-3f) << "ray " << r;
        if (!ambiguous)
        {
            EXPECT_EQ(hit.collider, expected) << "ray " << r;
        }
    }
    // Keeps the test from passing on a scene in which hardly any ray meets a shape.
    EXPECT_GT(hits, 100);
}

// Along +X the ray starts inside the outer box (-1 to 1), then meets the trigger at 2.5 and the
// solid box at 4.5. The collider returned therefore shows which of them the query skipped.
TEST_F(SceneQueryTest, ARayStartingInsideABoxSkipsItAndLayersAndTriggersFilter)
{
    GameObject& outer = MakeQueryBox(Vector3f(), Quaternionf(0, 0, 0, 1), Vector3f(2.0f, 2.0f, 2.0f));
    GameObject& next = MakeQueryBox(Vector3f(5.0f, 0.0f, 0.0f), Quaternionf(0, 0, 0, 1), Vector3f(1.0f, 1.0f, 1.0f));
    GameObject& trigger = MakeQueryBox(Vector3f(3.0f, 0.0f, 0.0f), Quaternionf(0, 0, 0, 1), Vector3f(1.0f, 1.0f, 1.0f), true);
    const Ray ray{Vector3f(), Vector3f(1.0f, 0.0f, 0.0f)};
    struct Case
    {
        int interaction;
        bool managerHitsTriggers;
        GameObject* expected;
    };
    // Interaction 0 follows the manager's setting, 1 skips triggers even when the manager hits
    // them, and 2 hits them even when it does not. The value 7 with the setting off also passes
    // over the trigger.
    const Case cases[] = {{0, true, &trigger}, {0, false, &next}, {1, true, &next}, {2, false, &trigger}, {7, false, &next}};
    for (const Case& c : cases)
    {
        GetPhysicsManager().SetQueriesHitTriggers(c.managerHitsTriggers);
        RaycastHit hit;
        ASSERT_TRUE(GetPhysicsManager().RaycastClosest(ray, hit, 0xFFFFFFFFu, c.interaction, 100.0f));
        EXPECT_EQ(&hit.collider->GetGameObject(), c.expected) << "interaction " << c.interaction;
    }
    (void)outer;
    RaycastHit hit;
    // The mask has just bit 0 cleared, which removes layer 0 from the query.
    EXPECT_FALSE(GetPhysicsManager().RaycastClosest(ray, hit, 0xFFFFFFFEu, 0, 100.0f)) << "every box is on layer 0";
    ASSERT_NE(GetPhysicsRaycastInterface(), nullptr);
    // The interface takes the same kind of arguments and an infinite distance. Interaction 1 skips
    // the trigger, so the solid box behind it is expected.
    EXPECT_TRUE(GetPhysicsRaycastInterface()->Raycast(ray, hit, 0xFFFFFFFFu, 1, std::numeric_limits<float>::infinity()));
    EXPECT_EQ(GetPhysicsRaycastInterface()->GetHitGameObject(hit), &next);
}

TEST_F(SceneQueryTest, OverlapSphereReportsEveryColliderPastTheBatchSizeAndNothingOutside)
{
    for (int i = 0; i < 300; ++i)
        MakeQueryBox(Vector3f(0.01f * i, 0.0f, 0.0f), Quaternionf(0, 0, 0, 1), Vector3f(1.0f, 1.0f, 1.0f));
    // The box centres run from x = 0 to 2.99, all within 1.5 of the sphere's centre, so its radius
    // of 2 reaches each box. The second sphere spans y from 4.5 to 5.5, well above the box tops at
    // 0.5.
    EXPECT_EQ(GetPhysicsManager().OverlapSphere(Vector3f(1.5f, 0.0f, 0.0f), 2.0f, 0xFFFFFFFFu, 0).size(), 300u);
    EXPECT_TRUE(GetPhysicsManager().OverlapSphere(Vector3f(1.5f, 5.0f, 0.0f), 0.5f, 0xFFFFFFFFu, 0).empty());
}

TEST_F(SceneQueryTest, ParticleRaysOfZeroLengthFindNothingAndInteriorStartsNeedInteriorCollisions)
{
    MakeQueryBox(Vector3f(), Quaternionf(0, 0, 0, 1), Vector3f(2.0f, 2.0f, 2.0f));
    const IRaycast& raycast = *GetPhysicsRaycastInterface();
    dynamic_array<ParticleCollisionRay> rays;
    ParticleCollisionRay still;
    still.start = still.end = Vector3f(0.0f, 3.0f, 0.0f);
    still.radius = 0.1f;
    rays.push_back(still);
    dynamic_array<ParticleCollisionHit> hits;
    EXPECT_EQ(raycast.QueryParticleCollisions(rays, hits, 0xFFFFFFFFu, true, 4, 0, true), 0);

    ParticleCollisionRay inside;
    // The sphere's top is at 0.95, under the top face at y = 1, and the path stays within the box.
    // No surface is crossed, so only the last argument decides whether there is a hit.
    inside.start = Vector3f(0.0f, 0.9f, 0.0f);
    inside.end = Vector3f(0.0f, 0.9f, 0.5f);
    inside.radius = 0.05f;
    rays.clear();
    rays.push_back(inside);
    EXPECT_EQ(raycast.QueryParticleCollisions(rays, hits, 0xFFFFFFFFu, true, 4, 0, false), 0);
    ASSERT_EQ(raycast.QueryParticleCollisions(rays, hits, 0xFFFFFFFFu, true, 4, 0, true), 1);
    EXPECT_GT(hits[0].normal.y, 0.9f) << "from the contact towards the start";

    ParticleCollisionRay falling;
    falling.start = Vector3f(0.0f, 3.0f, 0.0f);
    falling.end = Vector3f(0.0f, 0.0f, 0.0f);
    falling.radius = 0.1f;
    rays.clear();
    // Emptying the hits left by the interior query makes sure that hits[0] below comes from the
    // falling ray.
    hits.clear();
    rays.push_back(falling);
    ASSERT_EQ(raycast.QueryParticleCollisions(rays, hits, 0xFFFFFFFFu, true, 4, 0, false), 1);
    // The point lies on the box's face at y = 1. The centre of the particle would be at 1.1 on
    // contact, which this tolerance rules out.
    EXPECT_NEAR(hits[0].point.y, 1.0f, 1e-2f);
    EXPECT_NEAR(hits[0].normal.y, 1.0f, 1e-3f);
}

TEST(PhysicsMemoryStream, OwnedStreamsGrowByTheirRuleAndReadOnlyWhatWasWritten)
{
    MemoryStream stream(nullptr, 0);
    std::vector<uint8_t> bytes(5000, 7);
    EXPECT_EQ(stream.write(bytes.data(), 100), 100u);
    // A small first write already brings the capacity to 4096.
    EXPECT_EQ(stream.GetCapacity(), 4096u);
    EXPECT_EQ(stream.write(bytes.data(), 5000), 5000u);
    // The 5100 bytes needed exceed 4096, and the capacity grows by 10000, twice the size of this
    // write, to 14096.
    EXPECT_EQ(stream.GetCapacity(), 4096u + 10000u);
    std::vector<uint8_t> back(20000);
    // Reading starts at the first byte without a rewind, so the read position is separate from the
    // write position. The result is 100 + 5000, not the requested size or the capacity.
    EXPECT_EQ(stream.read(back.data(), 20000), 5100u) << "never the bytes past the written ones";

    uint8_t data[10] = {};
    // A stream over an existing buffer treats its full size as readable data, so a request for 64
    // bytes returns 10.
    MemoryStream wrapped(data, sizeof(data));
    EXPECT_EQ(wrapped.GetCapacity(), 10u);
    EXPECT_EQ(wrapped.read(back.data(), 64), 10u);
}

namespace
{
// Lays the rays out in rows of 20, each falling from y = 4 to y = -4. With spacing 0.5, ray 21 is
// in column 1 of row 1 and starts at (-4.5, 4, -4.5).
dynamic_array<ParticleCollisionRay> FallingRays(int count, float spacing)
{
    dynamic_array<ParticleCollisionRay> rays;
    for (int i = 0; i < count; ++i)
    {
        ParticleCollisionRay ray;
        ray.start = Vector3f(spacing * static_cast<float>(i % 20) - 5.0f, 4.0f, spacing * static_cast<float>(i / 20) - 5.0f);
        ray.end = ray.start - Vector3f(0.0f, 8.0f, 0.0f);
        ray.radius = 0.05f;
        rays.push_back(ray);
    }
    return rays;
}
}

// The query may consider two shapes, and the bounds around both rays take in two boxes as well as
// the terrain. The terrain hit must still be found, although the boxes alone would use up the
// limit.
TEST_F(SceneQueryTest, TheHeightFieldStaysAmongTheShapesConsideredWhenOthersFillTheLimit)
{
    MakeQueryBox(Vector3f(-10.0f, 0.0f, 0.0f), Quaternionf::Identity(), Vector3f(1, 1, 1));
    MakeQueryBox(Vector3f(-10.0f, 0.0f, 3.0f), Quaternionf::Identity(), Vector3f(1, 1, 1));
    // A collider of the scene stands for the height field's owner in the hit.
    GameObject& owner = MakeGameObject("terrain owner");
    BoxCollider& terrainCollider = Attach<BoxCollider>(owner);
    PhysicsKit::HeightFieldSample samples[4];
    PhysicsKit::HeightFieldDesc desc;
    desc.nbRows = desc.nbColumns = 2;
    desc.samples = {4, sizeof(PhysicsKit::HeightFieldSample), samples};
    PhysicsKit::HeightField* field = GetPhysicsSDK()->createHeightField(desc);
    ASSERT_NE(field, nullptr);
    // Two by two samples form one cell of 10 by 10, so this pose spreads it from -5 to 5 in x and
    // z at height -1, under the second ray.
    PhysicsKit::RigidStatic* ground = GetPhysicsSDK()->createRigidStatic(PhysicsKit::Transform{{}, {-5.0f, -1.0f, -5.0f}});
    PhysicsKit::Shape* shape = ground->createShape(PhysicsKit::Geometry::Heights(*field, 1.0f, 10.0f, 10.0f), *GetPhysicsSDK()->getMaterial(0));
    // The query reports the collider stored here, which is how a hit on the height field gets an
    // instance ID.
    shape->userData = &terrainCollider;
    GetPhysicsScene()->addActor(*ground);

    dynamic_array<ParticleCollisionRay> rays;
    ParticleCollisionRay wide, onTerrain;
    // This ray hits nothing. It stretches the bounds of the batch over the boxes at x = -10, whose
    // near faces are at -10.5.
    wide.start = Vector3f(-12.0f, 3.0f, -1.0f);
    wide.end = Vector3f(-12.0f, 3.0f, 4.0f);
    onTerrain.start = Vector3f(2.0f, 2.0f, 2.0f);
    onTerrain.end = Vector3f(2.0f, -3.0f, 2.0f);
    wide.radius = onTerrain.radius = 0.1f;
    rays.push_back(wide);
    rays.push_back(onTerrain);
    dynamic_array<ParticleCollisionHit> hits;
    ASSERT_EQ(GetPhysicsRaycastInterface()->QueryParticleCollisions(rays, hits, 0xFFFFFFFFu, true, 2, 0, false), 1);
    EXPECT_EQ(hits[0].rayIndex, 1);
    EXPECT_EQ(hits[0].colliderInstanceID, terrainCollider.GetInstanceID());
    EXPECT_NEAR(hits[0].point.y, -1.0f, 0.05f);
    // The actor goes first because its shape still uses the height field.
    ground->release();
    field->release();
}

TEST_F(SceneQueryTest, ParticleQueriesOnFourThreadsGiveTheSerialResults)
{
    std::mt19937 random(4);
    std::uniform_real_distribution<float> place(-5.0f, 5.0f);
    // Scaling y by 0.3 keeps the centres within 1.5 of zero, so even a rotated unit box stays
    // below the rays' start at y = 4.
    for (int i = 0; i < 40; ++i)
        MakeQueryBox(Vector3f(place(random), place(random) * 0.3f, place(random)), RandomRotation(random), Vector3f(1, 1, 1));
    const dynamic_array<ParticleCollisionRay> rays = FallingRays(400, 0.5f);
    const IRaycast& raycast = *GetPhysicsRaycastInterface();
    dynamic_array<ParticleCollisionHit> serial;
    const int expected = raycast.QueryParticleCollisions(rays, serial, 0xFFFFFFFFu, true, 64, 0, true);
    // This fatal check must come before the threads start, since returning from the test with a
    // joinable std::thread ends the process.
    ASSERT_GT(expected, 50);
    dynamic_array<ParticleCollisionHit> parallel[4];
    int counts[4] = {};
    std::vector<std::thread> threads;
    // The threads share the rays and the interface but write to their own hit array and count. The
    // index t is captured by value because the loop goes on changing it.
    for (int t = 0; t < 4; ++t)
        threads.emplace_back([&, t] { counts[t] = raycast.QueryParticleCollisions(rays, parallel[t], 0xFFFFFFFFu, true, 64, 0, true); });
    for (std::thread& thread : threads)
        thread.join();
    for (int t = 0; t < 4; ++t)
    {
        ASSERT_EQ(counts[t], expected);
        for (int i = 0; i < expected; ++i)
        {
            EXPECT_EQ(parallel[t][i].rayIndex, serial[i].rayIndex);
            // Points are compared exactly and in order, because the same input must give the same
            // arithmetic on each thread.
            EXPECT_EQ(parallel[t][i].point, serial[i].point);
            EXPECT_EQ(parallel[t][i].colliderInstanceID, serial[i].colliderInstanceID);
        }
    }
}

TEST_F(SceneQueryTest, TriggerTestsMarkSegmentsThroughTheGivenCollidersAndLeaveTheOthers)
{
    GameObject& zone = MakeQueryBox(Vector3f(), Quaternionf::Identity(), Vector3f(2, 2, 2), true);
    Collider* colliders[] = {&Get<BoxCollider>(zone)};
    dynamic_array<ParticleTriggerTest> tests;
    ParticleTriggerTest through, far, still;
    through.start = Vector3f(-3, 0, 0);
    through.end = Vector3f(3, 0, 0);
    far.start = Vector3f(-3, 5, 0);
    far.end = Vector3f(3, 5, 0);
    // Starting values other than zero show whether the query leaves an entry alone or resets it.
    far.inside = 1;
    still.start = still.end = Vector3f();
    still.inside = 7;
    through.radius = far.radius = still.radius = 0.1f;
    tests.push_back(through);
    tests.push_back(far);
    tests.push_back(still);
    GetPhysicsRaycastInterface()->QueryParticleTriggers(tests, colliders, 1);
    EXPECT_EQ(tests[0].inside, 1);
    EXPECT_EQ(tests[1].inside, 1) << "outside every collider's bounds: kept";
    EXPECT_EQ(tests[2].inside, 7) << "no length: kept";
}

TEST_F(SceneQueryTest, BodiesThatDetectNoCollisionsAreInvisibleToQueries)
{
    BodyOptions options;
    options.rigidbody = true;
    options.kinematic = true;
    options.recorder = false;
    GameObject& body = MakeBox("body", Vector3f(3, 0, 0), Vector3f(1, 1, 1), options);
    const Ray ray{Vector3f(), Vector3f(1, 0, 0)};
    RaycastHit hit;
    ASSERT_TRUE(GetPhysicsManager().RaycastClosest(ray, hit, 0xFFFFFFFFu, 0, 10.0f));
    // No simulation step follows, so the change has to reach the raycast and the overlap at once.
    // The raycast before it proves that the box was reachable.
    Get<Rigidbody>(body).SetDetectCollisions(false);
    EXPECT_FALSE(GetPhysicsManager().RaycastClosest(ray, hit, 0xFFFFFFFFu, 0, 10.0f));
    EXPECT_TRUE(GetPhysicsManager().OverlapSphere(Vector3f(3, 0, 0), 1.0f, 0xFFFFFFFFu, 0).empty());
}

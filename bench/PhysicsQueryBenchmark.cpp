// 1000 rotated static boxes: the engine's closest-hit raycast (IRaycast::Raycast, through the
// physics manager, its filter and the kit) against Bullet's own rayTest on a collision world of
// the same boxes, both over the same rays. Both sides check they hit the same box with each ray, at
// distances within a tolerance of each other. The engine tests a box exactly; Bullet's ray against
// a convex shape is an approximate convex cast against the box rounded by its collision margin,
// which hits up to a few hundredths nearer, or grazes past a corner the exact box has, or catches
// an edge the exact box misses. So the rays are those whose answer the margin cannot change: a ray
// is drawn again when it starts within the margin of a box, when the box it hits first (or its
// missing every box) is not the same for the boxes grown and shrunk by the margin, or when the
// distance to that box moves by more than the tolerance between the two.
#include <algorithm>
#include <cmath>
#include <limits>
#include <memory>
#include <random>
#include <vector>

#include <benchmark/benchmark.h>
#include <btBulletDynamicsCommon.h>

#include "BaselineRatio.h"
#include "EnginePhysicsScene.h"
#include "Runtime/Objects/IRaycast.h"
#include "Runtime/Objects/ManagerTable.h"
#include "Runtime/Objects/ModuleInterfaces.h"
#include "Runtime/Physics/PhysicsManager.h"

namespace
{
using namespace EnginePhysicsScene;
constexpr int kBoxCount = 1000;
constexpr int kRayCount = 1000;
constexpr float kRegion = 40.0f;
constexpr float kRayLength = 100.0f;

struct Placement
{
    Vector3f position;
    Quaternionf rotation;
    Vector3f size;
};

struct Scenario
{
    std::vector<Placement> boxes;
    std::vector<Ray> rays;
};

// What the sides must agree on: the box each ray hits first, at distances this close.
constexpr float kDistanceTolerance = 0.2f;
constexpr double kBulletMargin = CONVEX_DISTANCE_MARGIN;
constexpr int kMissed = -1;

// A point or direction in a box's own frame, in double precision.
struct Local
{
    double v[3];
};

Local ToBoxFrame(const Placement& box, const Vector3f& value, bool isPoint)
{
    const double p[3] = { value.x - (isPoint ? box.position.x : 0.0f), value.y - (isPoint ? box.position.y : 0.0f),
                          value.z - (isPoint ? box.position.z : 0.0f) };
    // The inverse rotation: v + 2w(u x v) + 2u x (u x v) with u = -q.xyz.
    const double u[3] = { -box.rotation.x, -box.rotation.y, -box.rotation.z }, w = box.rotation.w;
    const double t[3] = { 2 * (u[1] * p[2] - u[2] * p[1]), 2 * (u[2] * p[0] - u[0] * p[2]), 2 * (u[0] * p[1] - u[1] * p[0]) };
    return { { p[0] + w * t[0] + (u[1] * t[2] - u[2] * t[1]), p[1] + w * t[1] + (u[2] * t[0] - u[0] * t[2]),
               p[2] + w * t[2] + (u[0] * t[1] - u[1] * t[0]) } };
}

// Where a ray enters a box grown by `grow` on every side (shrunk when negative): the slab test in
// the box's frame. Negative when the ray starts inside; infinite when it misses.
double EntryDistance(const Placement& box, const Ray& ray, double grow)
{
    const Local origin = ToBoxFrame(box, ray.origin, true), direction = ToBoxFrame(box, ray.direction, false);
    const double half[3] = { box.size.x * 0.5 + grow, box.size.y * 0.5 + grow, box.size.z * 0.5 + grow };
    double enter = -std::numeric_limits<double>::infinity(), leave = std::numeric_limits<double>::infinity();
    for (int axis = 0; axis < 3; ++axis)
    {
        const double o = origin.v[axis], d = direction.v[axis];
        if (d == 0.0)
        {
            if (std::fabs(o) > half[axis])
                return std::numeric_limits<double>::infinity();
            continue;
        }
        const double near = (-half[axis] - o) / d, far = (half[axis] - o) / d;
        enter = std::max(enter, std::min(near, far));
        leave = std::min(leave, std::max(near, far));
    }
    return leave < std::max(enter, 0.0) || enter > kRayLength ? std::numeric_limits<double>::infinity() : enter;
}

// The first box a ray hits when every box grows by `grow`, and where; kMissed when none.
struct FirstHit
{
    int box = kMissed;
    double distance = std::numeric_limits<double>::infinity();
    bool startsInside = false;
};

FirstHit FirstHitOf(const std::vector<Placement>& boxes, const Ray& ray, double grow)
{
    FirstHit first;
    for (size_t i = 0; i < boxes.size(); ++i)
    {
        const double distance = EntryDistance(boxes[i], ray, grow);
        if (distance < 0.0)
            first.startsInside = true;
        else if (distance < first.distance)
            first = { int(i), distance, first.startsInside };
    }
    return first;
}

bool MarginCannotChange(const std::vector<Placement>& boxes, const Ray& ray)
{
    const FirstHit grown = FirstHitOf(boxes, ray, kBulletMargin), shrunk = FirstHitOf(boxes, ray, -kBulletMargin);
    return !grown.startsInside && grown.box == shrunk.box && (grown.box == kMissed || shrunk.distance - grown.distance <= kDistanceTolerance);
}

const Scenario& GetScenario()
{
    static const Scenario scenario = [] {
        Scenario s;
        std::mt19937 random(1000);
        std::uniform_real_distribution<float> place(-kRegion, kRegion), size(0.5f, 3.0f);
        std::normal_distribution<float> normal;
        for (int i = 0; i < kBoxCount; ++i)
        {
            Quaternionf q(normal(random), normal(random), normal(random), normal(random));
            s.boxes.push_back({Vector3f(place(random), place(random), place(random)), Normalize(q), Vector3f(size(random), size(random), size(random))});
        }
        while (s.rays.size() < size_t(kRayCount))
        {
            Vector3f direction(normal(random), normal(random), normal(random));
            const Ray ray { Vector3f(place(random), place(random), place(random)), direction / Magnitude(direction) };
            if (MarginCannotChange(s.boxes, ray))
                s.rays.push_back(ray);
        }
        return s;
    }();
    return scenario;
}

// Per ray, the index of the box hit first (kMissed for none) and the distance to it (0 for none).
void AddHit(std::vector<float>& hits, int box, float distance)
{
    hits.push_back(float(box));
    hits.push_back(box == kMissed ? 0.0f : distance);
}

// The engine's scene: the physics manager in its slot and one game object per box; the boxes'
// colliders in the order of the scenario's boxes.
const std::vector<const Collider*>& BuildEngineScene()
{
    static const std::vector<const Collider*> colliders = [] {
        SetUpEngineOnce();
        GetManagerTable().Set(PhysicsManager::kManagerTableSlot, Make<PhysicsManager>());
        std::vector<const Collider*> made;
        for (const Placement& box : GetScenario().boxes)
            made.push_back(static_cast<const Collider*>(MakeBox(box.position, box.size, false, box.rotation).FindComponentDerivedFrom(BoxCollider::kClassID)));
        return made;
    }();
    return colliders;
}

struct BulletWorld
{
    btDefaultCollisionConfiguration configuration;
    btCollisionDispatcher dispatcher{&configuration};
    btDbvtBroadphase broadphase;
    btCollisionWorld world{&dispatcher, &broadphase, &configuration};
    std::vector<std::unique_ptr<btBoxShape>> shapes;
    std::vector<std::unique_ptr<btCollisionObject>> objects;

    BulletWorld()
    {
        for (const Placement& box : GetScenario().boxes)
        {
            shapes.push_back(std::make_unique<btBoxShape>(btVector3(box.size.x, box.size.y, box.size.z) * 0.5f));
            objects.push_back(std::make_unique<btCollisionObject>());
            objects.back()->setCollisionShape(shapes.back().get());
            objects.back()->setUserIndex(int(objects.size() - 1));
            objects.back()->setWorldTransform(btTransform(btQuaternion(box.rotation.x, box.rotation.y, box.rotation.z, box.rotation.w),
                                                          btVector3(box.position.x, box.position.y, box.position.z)));
            world.addCollisionObject(objects.back().get());
        }
        world.updateAabbs();
    }
};

void BM_EngineRaycastClosest(benchmark::State& state)
{
    const std::vector<const Collider*>& colliders = BuildEngineScene();
    const IRaycast& raycast = *GetPhysicsRaycastInterface();
    int hits = 0;
    for (auto _ : state)
    {
        for (const Ray& ray : GetScenario().rays)
        {
            RaycastHit hit;
            hits += raycast.Raycast(ray, hit, 0xFFFFFFFFu, 0, kRayLength) ? 1 : 0;
        }
    }
    benchmark::DoNotOptimize(hits);
    state.SetItemsProcessed(state.iterations() * kRayCount);
    std::vector<float> found;
    for (const Ray& ray : GetScenario().rays)
    {
        RaycastHit hit;
        const bool hitOne = raycast.Raycast(ray, hit, 0xFFFFFFFFu, 0, kRayLength);
        const auto box = std::find(colliders.begin(), colliders.end(), hit.collider);
        AddHit(found, hitOne && box != colliders.end() ? int(box - colliders.begin()) : kMissed, hit.distance);
    }
    QUORL_CHECK_CLOSE_RESULT(state, found, kDistanceTolerance);
}

// Bullet's closest hit of the callback's ray, left in the callback.
bool BulletRayTest(const BulletWorld& bullet, btCollisionWorld::ClosestRayResultCallback& callback)
{
    bullet.world.rayTest(callback.m_rayFromWorld, callback.m_rayToWorld, callback);
    return callback.hasHit();
}

btCollisionWorld::ClosestRayResultCallback CallbackFor(const Ray& ray)
{
    const btVector3 from(ray.origin.x, ray.origin.y, ray.origin.z);
    const btVector3 to = from + btVector3(ray.direction.x, ray.direction.y, ray.direction.z) * kRayLength;
    return btCollisionWorld::ClosestRayResultCallback(from, to);
}

void BM_BulletRayTestBaseline(benchmark::State& state)
{
    static BulletWorld bullet;
    int hits = 0;
    for (auto _ : state)
    {
        for (const Ray& ray : GetScenario().rays)
        {
            btCollisionWorld::ClosestRayResultCallback callback = CallbackFor(ray);
            hits += BulletRayTest(bullet, callback) ? 1 : 0;
        }
    }
    benchmark::DoNotOptimize(hits);
    state.SetItemsProcessed(state.iterations() * kRayCount);
    std::vector<float> found;
    for (const Ray& ray : GetScenario().rays)
    {
        btCollisionWorld::ClosestRayResultCallback callback = CallbackFor(ray);
        const bool hitOne = BulletRayTest(bullet, callback);
        AddHit(found, hitOne ? callback.m_collisionObject->getUserIndex() : kMissed, callback.m_closestHitFraction * kRayLength);
    }
    QUORL_CHECK_CLOSE_RESULT(state, found, kDistanceTolerance);
}
}

BENCHMARK(BM_EngineRaycastClosest)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_BulletRayTestBaseline)->Unit(benchmark::kMillisecond);
// Goal: the engine within 1.5x of Bullet (a ratio of at least 0.67).
QUORL_BASELINE_RATIO_GOAL(BM_EngineRaycastClosest, BM_BulletRayTestBaseline, 0.67);

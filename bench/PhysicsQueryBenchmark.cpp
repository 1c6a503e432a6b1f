// 1000 rotated static boxes: the engine's closest-hit raycast (IRaycast::Raycast, through the
// physics manager, its filter and the kit) against Bullet's own rayTest on a collision world of
// the same boxes, both over the same rays.
#include <cmath>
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
        for (int i = 0; i < kRayCount; ++i)
        {
            Vector3f direction(normal(random), normal(random), normal(random));
            s.rays.push_back({Vector3f(place(random), place(random), place(random)), direction / Magnitude(direction)});
        }
        return s;
    }();
    return scenario;
}

// The engine's scene: the physics manager in its slot and one game object per box.
void BuildEngineScene()
{
    static const bool built = [] {
        SetUpEngineOnce();
        GetManagerTable().Set(PhysicsManager::kManagerTableSlot, Make<PhysicsManager>());
        for (const Placement& box : GetScenario().boxes)
            MakeBox(box.position, box.size, false, box.rotation);
        return true;
    }();
    (void)built;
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
            objects.back()->setWorldTransform(btTransform(btQuaternion(box.rotation.x, box.rotation.y, box.rotation.z, box.rotation.w),
                                                          btVector3(box.position.x, box.position.y, box.position.z)));
            world.addCollisionObject(objects.back().get());
        }
        world.updateAabbs();
    }
};

void BM_EngineRaycastClosest(benchmark::State& state)
{
    BuildEngineScene();
    const IRaycast& raycast = *GetPhysicsRaycastInterface();
    int hits = 0;
    for (auto _ : state)
    {
        for (const Ray& ray : GetScenario().rays)
        {
            RaycastHit hit;
            hits += raycast.Raycast(ray, hit, 0xFFFFFFFFu, 0, 100.0f) ? 1 : 0;
        }
    }
    benchmark::DoNotOptimize(hits);
    state.SetItemsProcessed(state.iterations() * kRayCount);
}

void BM_BulletRayTestBaseline(benchmark::State& state)
{
    static BulletWorld bullet;
    int hits = 0;
    for (auto _ : state)
    {
        for (const Ray& ray : GetScenario().rays)
        {
            const btVector3 from(ray.origin.x, ray.origin.y, ray.origin.z);
            const btVector3 to = from + btVector3(ray.direction.x, ray.direction.y, ray.direction.z) * 100.0f;
            btCollisionWorld::ClosestRayResultCallback callback(from, to);
            bullet.world.rayTest(from, to, callback);
            hits += callback.hasHit() ? 1 : 0;
        }
    }
    benchmark::DoNotOptimize(hits);
    state.SetItemsProcessed(state.iterations() * kRayCount);
}
}

BENCHMARK(BM_EngineRaycastClosest)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_BulletRayTestBaseline)->Unit(benchmark::kMillisecond);
// Goal: the engine within 1.5x of Bullet (a ratio of at least 0.67).
QUORL_BASELINE_RATIO(BM_EngineRaycastClosest, BM_BulletRayTestBaseline);

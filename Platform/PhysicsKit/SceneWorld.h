#pragma once
// Kit internals: the Bullet world behind a scene, the links from Bullet objects back to kit
// objects, and the scene's pair tables. Only the kit's own sources include this, and the
// benchmarks whose baseline sets a Bullet world up as the kit does.
#include <atomic>
#include <cstdint>
#include <mutex>
#include <unordered_map>
#include <vector>

#include <btBulletDynamicsCommon.h>

#include "Platform/PhysicsKit/Geometry.h"
#include "Platform/PhysicsKit/PairDecision.h"
#include "Platform/PhysicsKit/PhysicsKitTypes.h"
#include "Platform/PhysicsKit/SimulationEvents.h"

namespace PhysicsKit
{
class RigidActor;
class RigidDynamic;
class Scene;
class Shape;

inline btVector3 ToBullet(const Vec3& v) { return btVector3(v.x, v.y, v.z); }
inline btQuaternion ToBullet(const Quat& q) { return btQuaternion(q.x, q.y, q.z, q.w); }
inline btTransform ToBullet(const Transform& t) { return btTransform(ToBullet(t.q), ToBullet(t.p)); }
inline Vec3 FromBullet(const btVector3& v) { return {v.x(), v.y(), v.z()}; }
inline Quat FromBullet(const btQuaternion& q) { return {q.x(), q.y(), q.z(), q.w()}; }
inline Transform FromBullet(const btTransform& t) { return {FromBullet(t.getRotation()), FromBullet(t.getOrigin())}; }
inline Transform Multiply(const Transform& a, const Transform& b) { return FromBullet(ToBullet(a) * ToBullet(b)); }

// The user pointer of every collision object a kit actor puts into a world: the actor's body
// (shape null when the body holds a compound of several shapes) or one trigger or query shape.
struct CollisionObjectLink
{
    RigidActor* actor = nullptr;
    Shape* shape = nullptr;
};

struct ShapePairKey
{
    const Shape* first;
    const Shape* second;

    bool operator==(const ShapePairKey& o) const { return first == o.first && second == o.second; }
};

struct ShapePairKeyHash
{
    // Shape addresses are 16-byte aligned: both are multiplied out and the high bits folded down,
    // so the low bits a power-of-two table uses vary.
    size_t operator()(const ShapePairKey& key) const
    {
        uint64_t h = reinterpret_cast<uintptr_t>(key.first) * 0x9E3779B97F4A7C15ull ^ reinterpret_cast<uintptr_t>(key.second) * 0xC2B2AE3D27D4EB4Full;
        return static_cast<size_t>(h ^ (h >> 29) ^ (h >> 47));
    }
};

struct TouchingPair
{
    PairFlags flags = 0;
    bool trigger = false;
    std::vector<ContactPoint> points;
};

using TouchingPairs = std::unordered_map<ShapePairKey, TouchingPair, ShapePairKeyHash>;

// Broadphase groups of a scene's objects. Each object's mask names the groups it may pair with,
// so Bullet's own group test keeps out, without touching the objects, every pair that can never
// interact: two static objects, two bodies none of which is simulated, and query-only objects.
enum ObjectGroup : int
{
    kGroupStaticBody = 1,
    kGroupKinematicBody = 2,
    kGroupDynamicBody = 4,
    kGroupStaticTrigger = 8,  // trigger objects of static actors
    kGroupRigidTrigger = 16,  // trigger objects of rigid bodies, kinematic or not
    kGroupQueryOnly = 32,
};

struct BroadphaseFilter
{
    int group;
    int mask;
};

BroadphaseFilter BodyFilterOf(const RigidActor& actor);
BroadphaseFilter OwnObjectFilterOf(const Shape& shape);

struct SceneWorld
{
    explicit SceneWorld(Scene& owner);
    ~SceneWorld();

    // Whether two shapes interact and how; asks the filter shader the first time and remembers
    // the answer until either shape's filter changes, even while the two do not overlap.
    PairDecision Decide(const Shape& a, const Shape& b);
    PairDecision AskFilterShader(const ShapePairKey& key);
    void ForgetDecisionsOf(const Shape& shape);
    // After a step: compares the touching pairs with the last step's and records the events.
    void RecordTouches();
    void RecordTouchesOfManifold(const btPersistentManifold& manifold, TouchingPairs& now);
    void ReportRemovedShape(const Shape& shape);
    // Actors whose new pose the body takes at the next step or query, in the order they moved.
    void PlaceLater(RigidActor& actor);
    void ForgetPlacement(RigidActor& actor);
    // Actors added to the scene that enter the world at the next step or query, in the order
    // they were added.
    void EnterLater(RigidActor& actor);
    void ForgetEntry(RigidActor& actor);
    // Kinematic bodies whose target the body takes at the next step.
    void AimLater(RigidDynamic& body);
    void ForgetTarget(RigidDynamic& body);
    // The most position iterations any rigid body asks for (at least one).
    uint32_t SolverIterations();
    // Queries may run on several threads at once: the first places the actors and lets the new
    // ones in (placed first, so they enter where they will be), the others wait.
    void PlacePendingActors();

    Scene& scene;
    btDefaultCollisionConfiguration configuration;
    btCollisionDispatcher dispatcher;
    btDbvtBroadphase broadphase;
    btSequentialImpulseConstraintSolver solver;
    btDiscreteDynamicsWorld world;
    std::vector<RigidActor*> actors;
    // The rigid bodies among the actors, in the same order: what every step walks.
    std::vector<RigidDynamic*> dynamicActors;
    std::vector<RigidActor*> actorsToPlace;
    std::vector<RigidActor*> actorsToEnter;
    std::vector<RigidDynamic*> bodiesToAim;
    // How many steps the scene has begun: a moving body's pose read before the latest is stale.
    uint64_t stepCount = 0;
    // The rigid bodies' iteration counts changed, or the bodies did, since they were last combined.
    bool solverIterationsStale = true;
    uint32_t solverIterations = 1;
    // Rigid bodies with trigger or query objects of their own, which follow them after a step.
    uint32_t bodiesWithOwnObjects = 0;
    std::atomic<bool> placementsPending{false};
    std::mutex placementMutex;
    // How many of the decisions (held on the shapes) let a pair report its touches.
    uint32_t reportingDecisions = 0;
    TouchingPairs touching;
    TouchingPairs spareTouching;
    btManifoldArray manifoldScratch;
    std::vector<ContactPair> pendingContacts;
    std::vector<TriggerPair> pendingTriggers;
    uint32_t filteredPairs = 0;
};

ShapePairKey OrderedPair(const Shape* a, const Shape* b);
// The collision configuration's pools a scene's world starts with.
btDefaultCollisionConstructionInfo StartingCollisionPools();
// The Bullet form of a geometry; the caller frees it with DestroyBulletShape.
btCollisionShape* CreateBulletShape(const Geometry& geometry);
void DestroyBulletShape(btCollisionShape* shape);
}

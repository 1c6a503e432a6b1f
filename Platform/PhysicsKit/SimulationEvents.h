#pragma once
#include <cstdint>
#include <vector>

#include "Platform/PhysicsKit/PhysicsKitTypes.h"

// What a step reports, delivered inside Scene::fetchResults on the thread that calls it.
namespace PhysicsKit
{
class RigidActor;
class Shape;

// Set on a pair whose shape was removed while touching; the shape must not be used any more.
enum RemovedShapeFlag : uint32_t
{
    kPairRemovedShape0 = 1,
    kPairRemovedShape1 = 2,
};

struct ContactPoint
{
    Vec3 position;
    Vec3 normal; // points from side 1 towards side 0
    float separation = 0.0f;
    Vec3 impulse;
};

struct ContactPair
{
    Shape* shapes[2] = {nullptr, nullptr};
    RigidActor* actors[2] = {nullptr, nullptr};
    uint32_t events = 0; // kPairNotifyTouchFound, ...Persists or ...Lost
    uint32_t flags = 0;  // RemovedShapeFlag bits
    std::vector<ContactPoint> points; // when the pair asked for contact points
};

struct TriggerPair
{
    Shape* triggerShape = nullptr;
    RigidActor* triggerActor = nullptr;
    Shape* otherShape = nullptr;
    RigidActor* otherActor = nullptr;
    uint32_t status = 0; // kPairNotifyTouchFound or kPairNotifyTouchLost
    uint32_t flags = 0;  // kPairRemovedShape0: the trigger shape was removed, 1: the other
};

class SimulationEventCallback
{
public:
    virtual ~SimulationEventCallback() = default;
    virtual void onConstraintBreak() {}
    virtual void onWake(RigidActor** /*actors*/, uint32_t /*count*/) {}
    virtual void onSleep(RigidActor** /*actors*/, uint32_t /*count*/) {}
    virtual void onContact(const ContactPair* pairs, uint32_t count) = 0;
    virtual void onTrigger(const TriggerPair* pairs, uint32_t count) = 0;
};
}

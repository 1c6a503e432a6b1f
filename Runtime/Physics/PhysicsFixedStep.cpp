#include "Runtime/Physics/PhysicsFixedStep.h"

#include <algorithm>
#include <cmath>

#include "Platform/PhysicsKit/RigidActor.h"
#include "Platform/PhysicsKit/Scene.h"
#include "Runtime/Core/Logging/LogAssert.h"
#include "Runtime/Objects/BuiltinComponentMessages.h"
#include "Runtime/Objects/ClassRegistry.h"
#include "Runtime/Objects/MessageDispatchTable.h"
#include "Runtime/Objects/PPtr.h"
#include "Runtime/Objects/Time/TimeManager.h"
#include "Runtime/Objects/Transform/Transform.h"
#include "Runtime/Meshes/Mesh.h"
#include "Runtime/Physics/CollisionMeshData.h"
#include "Runtime/Physics/MeshCollider.h"
#include "Runtime/Physics/PhysicsConversions.h"
#include "Runtime/Physics/PhysicsManager.h"
#include "Runtime/Physics/PhysicsSimulationHooks.h"
#include "Runtime/Physics/PhysicsWorld.h"
#include "Runtime/Physics/Rigidbody.h"
#include "Runtime/Objects/Services/SceneQueries.h"

namespace
{
constexpr float kMinimumRotationSpeed = 1e-5f;

// While poses are written, the bodies and colliders do not react to the Transform changes the
// writes cause.
void SetPhysicsTransformEchoes(PhysicsManager& manager, bool enabled, bool includeRigidbody)
{
    manager.SetCollidersReceiveTransformChanged(enabled);
    if (!includeRigidbody)
        return;
    if (MessageDispatchTable* table = GetMessageDispatchTable())
        table->SetHandlesMessage(Rigidbody::kClassID, kOnTransformChanged, enabled);
}

// A Rigidbody ignores the write of its own awake dynamic body's pose; it hears of other writes
// only through its parents. So the bodies' handler is off for the writes until one could reach a
// body that listens (a kinematic body is written, or a body with children), and on from there:
// no announcement changes, and most write-backs dispatch to no body at all.
class RigidbodyEchoesUntilNeeded
{
public:
    RigidbodyEchoesUntilNeeded()
        : m_Table(GetMessageDispatchTable())
        , m_Off(m_Table != nullptr && m_Table->HandlesMessage(Rigidbody::kClassID, kOnTransformChanged))
    {
        if (m_Off)
            m_Table->SetHandlesMessage(Rigidbody::kClassID, kOnTransformChanged, false);
    }
    ~RigidbodyEchoesUntilNeeded() { Restore(); }
    RigidbodyEchoesUntilNeeded(const RigidbodyEchoesUntilNeeded&) = delete;
    RigidbodyEchoesUntilNeeded& operator=(const RigidbodyEchoesUntilNeeded&) = delete;

    void BeforeWriting(const Rigidbody& body, const Transform& transform)
    {
        if (m_Off && (body.GetIsKinematic() || transform.GetChildCount() != 0))
            Restore();
    }

private:
    void Restore()
    {
        if (m_Off)
            m_Table->SetHandlesMessage(Rigidbody::kClassID, kOnTransformChanged, true);
        m_Off = false;
    }

    MessageDispatchTable* m_Table;
    bool m_Off;
};

void WriteBackPoses(PhysicsManager& manager)
{
    RigidbodyEchoesUntilNeeded echoes;
    for (int depth = 0; depth < PhysicsManager::kDepthListCount; ++depth)
    {
        manager.GetDepthList(depth).ForEach([&echoes](Rigidbody& body) {
            PhysicsKit::RigidDynamic* actor = body.GetActor();
            if (actor == nullptr || actor->isSleeping())
                return true;
            if (body.GetConstraints() != 0)
                body.ApplyConstraints();
            if ((body.GetStateBits() & Rigidbody::kKinematicPoseFromTransform) == 0)
            {
                const PhysicsKit::Transform pose = actor->getGlobalPose();
                Transform& transform = body.GetTransform();
                echoes.BeforeWriting(body, transform);
                transform.SetWorldPositionAndRotation(FromKit(pose.p), FromKit(pose.q));
            }
            return true;
        });
    }
}

Quaternionf ExtrapolatedRotation(const Quaternionf& rotation, const Vector3f& angularVelocity, float dt)
{
    const float speed = Magnitude(angularVelocity);
    if (speed <= kMinimumRotationSpeed)
        return rotation;
    const float half = speed * dt * 0.5f;
    const Vector3f axis = angularVelocity / speed * std::sin(half);
    Quaternionf delta(axis.x, axis.y, axis.z, std::cos(half));
    const float length = Magnitude(delta);
    if (length < kMinimumRotationSpeed)
        return rotation;
    return delta * (1.0f / length) * rotation;
}
}

void FlushDeferredPhysicsWarnings()
{
    if (!PhysicsManagerExists())
        return;
    IntrusiveList<DeferredPhysicsWarning>& warnings = GetPhysicsManager().GetDeferredWarnings();
    warnings.ForEach([](DeferredPhysicsWarning& warning) {
        const Object* object = PPtr<Object>(warning.object).Get();
        const EngineString description = object != nullptr ? FormatHierarchyPathForMessage(*object) : EngineString();
        EngineString text = EngineString(warning.message) + " " + description;
        // A mesh collider's problems also name its mesh.
        if (object != nullptr && object->IsDerivedFromClass(MeshCollider::kClassID))
        {
            if (const Mesh* mesh = static_cast<const MeshCollider*>(object)->GetSharedMesh())
                text += (" " + DescribeMeshForMessage(*mesh)).c_str();
        }
        PostLogMessageOnce(text.c_str(), warning.isWarning ? kLogModeWarning : kLogModeScriptingError, warning.object);
        return true;
    });
    while (IntrusiveListNode<DeferredPhysicsWarning>* node = warnings.First())
        node->RemoveFromList();
}

void RestorePhysicsPoses()
{
    if (!PhysicsManagerExists())
        return;
    GetPhysicsManager().GetInterpolationList().ForEach([](RigidbodyInterpolation& record) {
        PhysicsKit::RigidDynamic* actor = record.owner->GetActor();
        if (actor != nullptr && !actor->isSleeping())
        {
            const PhysicsKit::Transform pose = actor->getGlobalPose();
            record.owner->GetTransform().SetWorldPositionAndRotationSilently(FromKit(pose.p), FromKit(pose.q));
        }
        return true;
    });
}

void SimulateFixedStep()
{
    FlushDeferredPhysicsWarnings();
    PhysicsKit::Scene* scene = GetPhysicsScene();
    const TimeManager* time = TimeManager::Get();
    if (GetPhysicsSDK() == nullptr || scene == nullptr || !PhysicsManagerExists() || time == nullptr)
        return;
    PhysicsManager& manager = GetPhysicsManager();
    manager.GetInterpolationList().ForEach([](RigidbodyInterpolation& record) {
        record.reset = 0;
        if (record.owner->GetInterpolation() == kInterpolate)
        {
            record.previousPosition = record.owner->GetPosition();
            record.previousRotation = record.owner->GetRotation();
        }
        return true;
    });
    // Kinematic bodies count: a moved kinematic trigger (the characters) must still meet triggers.
    if (scene->getNbActors(PhysicsKit::kActorSelectRigidDynamic) == 0)
        return;
    StepPhysicsScene(time->GetFixedTimestep());

    SetPhysicsTransformEchoes(manager, false, false);
    WriteBackPoses(manager);
    SetPhysicsTransformEchoes(manager, true, false);
    manager.GetReports().Process();
    manager.GetReports().EraseRemovedTriggerPairs();
}

void InterpolateRigidbodies()
{
    if (!PhysicsManagerExists() || ClassRegistry::FindClassRecord(Rigidbody::kClassID) == nullptr)
        return;
    const TimeManager* time = TimeManager::Get();
    if (time == nullptr)
        return;
    PhysicsManager& manager = GetPhysicsManager();
    SetPhysicsTransformEchoes(manager, false, true);
    const float dt = static_cast<float>(time->GetCurTime()) - static_cast<float>(time->GetFixedTime());
    const float t = std::clamp(dt / time->GetFixedTimestep(), 0.0f, 1.0f);
    manager.GetInterpolationList().ForEach([dt, t](RigidbodyInterpolation& record) {
        Rigidbody& body = *record.owner;
        if (record.reset != 0 || body.IsSleeping())
            return true;
        Vector3f position;
        Quaternionf rotation;
        if (body.GetInterpolation() == kExtrapolate)
        {
            position = body.GetPosition() + body.GetVelocity() * dt;
            rotation = ExtrapolatedRotation(body.GetRotation(), body.GetAngularVelocity(), dt);
        }
        else
        {
            position = body.GetPosition() * t + record.previousPosition * (1.0f - t);
            rotation = Slerp(record.previousRotation, body.GetRotation(), t);
        }
        body.GetTransform().SetWorldPositionAndRotation(position, rotation);
        return true;
    });
    SetPhysicsTransformEchoes(manager, true, true);
}

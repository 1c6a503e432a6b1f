/*
 * Runs the fixed physics step and keeps transforms in line with the bodies around it.
 * SimulateFixedStep logs pending warnings, saves the poses to interpolate from, steps the scene,
 * writes the new poses to the transforms and then processes the contact reports. Between steps
 * InterpolateRigidbodies writes blended or predicted poses to the transforms, and
 * RestorePhysicsPoses replaces those with the actors' real ones. The interpolation records and the
 * manager's switch for collider transform messages are the state these functions share.
 */
#include "Runtime/Physics/PhysicsFixedStep.h"

#include <algorithm>
#include <cmath>

#include "Platform/PhysicsKit/RigidActor.h"
#include "Platform/PhysicsKit/Scene.h"
#include "Runtime/Core/Logging/LogAssert.h"
#include "Runtime/Objects/ClassRegistry.h"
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

// The written transforms announce that the step wrote them: the colliders and the awake moving
// bodies do not follow such a change (the physics world already is there), kinematic children of
// moving bodies do.
void WriteBackPoses(PhysicsManager& manager)
{
    // Goes through the lists in ascending depth, because moving a parent after its child would
    // carry the child away from the pose just written.
    for (int depth = 0; depth < PhysicsManager::kDepthListCount; ++depth)
    {
        manager.GetDepthList(depth).ForEach([](Rigidbody& body) {
            PhysicsKit::RigidDynamic* actor = body.GetActor();
            if (actor == nullptr || actor->isSleeping())
                return true;
            // Comes before the pose is read, so that the transform receives what the constraints
            // leave.
            if (body.GetConstraints() != 0)
                body.ApplyConstraints();
            // Bodies with this bit take their pose from the transform, so writing it back would
            // reverse the direction of control.
            if ((body.GetStateBits() & Rigidbody::kKinematicPoseFromTransform) == 0)
            {
                const PhysicsKit::Transform pose = actor->getGlobalPose();
                body.GetTransform().SetWorldPositionAndRotation(FromKit(pose.p), FromKit(pose.q), kTransformWrittenByPhysicsStep);
            }
            return true;
        });
    }
}

// Turns the rotation on by the angular velocity, in radians per second, over dt. Too slow a spin
// returns the input, which also avoids dividing by zero.
Quaternionf ExtrapolatedRotation(const Quaternionf& rotation, const Vector3f& angularVelocity, float dt)
{
    const float speed = Magnitude(angularVelocity);
    if (speed <= kMinimumRotationSpeed)
        return rotation;
    // A quaternion holds half the angle. A speed of 3.1416 about y over 0.5 s gives half = 0.785
    // and delta (0, 0.707, 0, 0.707), a quarter turn.
    const float half = speed * dt * 0.5f;
    const Vector3f axis = angularVelocity / speed * std::sin(half);
    Quaternionf delta(axis.x, axis.y, axis.z, std::cos(half));
    const float length = Magnitude(delta);
    if (length < kMinimumRotationSpeed)
        return rotation;
    // The delta is normalised and multiplied on the left, so it turns about the world axes in
    // which the velocity is given.
    return delta * (1.0f / length) * rotation;
}
}

void FlushDeferredPhysicsWarnings()
{
    if (!PhysicsManagerExists())
        return;
    IntrusiveList<DeferredPhysicsWarning>& warnings = GetPhysicsManager().GetDeferredWarnings();
    warnings.ForEach([](DeferredPhysicsWarning& warning) {
        // The object is looked up by its stored reference and may be gone by now; the message is
        // then logged without a path.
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
    // The list is emptied in a second pass, so no node is unlinked while ForEach is walking it.
    while (IntrusiveListNode<DeferredPhysicsWarning>* node = warnings.First())
        node->RemoveFromList();
}

void RestorePhysicsPoses()
{
    if (!PhysicsManagerExists())
        return;
    // Only bodies with an interpolation record are visited, and sleeping ones keep their transform
    // as it is.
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
    // Runs before the checks below, so that queued warnings are logged even when no step can take
    // place.
    FlushDeferredPhysicsWarnings();
    PhysicsKit::Scene* scene = GetPhysicsScene();
    const TimeManager* time = TimeManager::Get();
    if (GetPhysicsSDK() == nullptr || scene == nullptr || !PhysicsManagerExists() || time == nullptr)
        return;
    PhysicsManager& manager = GetPhysicsManager();
    manager.GetInterpolationList().ForEach([](RigidbodyInterpolation& record) {
        // Clearing reset lets InterpolateRigidbodies use the record again. The previous pose has
        // to be saved before the step, or both ends of the blend would be the same.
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

    // Colliders are kept from reacting while the step's own results are written, and must be
    // switched on again before the reports are processed.
    manager.SetCollidersReceiveTransformChanged(false);
    WriteBackPoses(manager);
    manager.SetCollidersReceiveTransformChanged(true);
    manager.GetReports().Process();
    // Removed pairs are erased only after Process has run over the reports.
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
    const float dt = static_cast<float>(time->GetCurTime()) - static_cast<float>(time->GetFixedTime());
    // With a fixed time of 1.00, a current time of 1.01 and a step of 0.02, t is 0.5. The clamp
    // keeps interpolation between the two saved poses, while extrapolation below uses the
    // unclamped dt.
    const float t = std::clamp(dt / time->GetFixedTimestep(), 0.0f, 1.0f);
    manager.SetCollidersReceiveTransformChanged(false);
    manager.GetInterpolationList().ForEach([dt, t](RigidbodyInterpolation& record) {
        Rigidbody& body = *record.owner;
        // A record whose reset is still set has no previous pose to blend from until the next step
        // saves one.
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
            // Blends from the pose before the last step to the current one: x going from 2 to 4 at
            // t = 0.5 shows 3. The body itself is only read here.
            position = body.GetPosition() * t + record.previousPosition * (1.0f - t);
            rotation = Slerp(record.previousRotation, body.GetRotation(), t);
        }
        body.GetTransform().SetWorldPositionAndRotation(position, rotation, kTransformInterpolatedByPhysics);
        return true;
    });
    manager.SetCollidersReceiveTransformChanged(true);
}

#pragma once
#include <cstdint>

#include "Runtime/Core/Containers/IntrusiveList.h"
#include "Runtime/Core/Math/Quaternionf.h"
#include "Runtime/Core/Math/Vector3f.h"
#include "Runtime/Objects/AnimatorMoveRecord.h"
#include "Runtime/Objects/Component.h"
#include "Runtime/Objects/Transform/TransformWatcher.h"

namespace PhysicsKit { class RigidDynamic; struct Transform; enum class KinematicMove; }
class Collider;
class Rigidbody;
class Transform;

// A body's place in the physics manager's interpolation list: the pose at the start of the last
// step, and whether the body was placed since (then it is not interpolated).
struct RigidbodyInterpolation
{
    explicit RigidbodyInterpolation(Rigidbody& body) : node(this), owner(&body) {}

    IntrusiveListNode<RigidbodyInterpolation> node;
    Vector3f previousPosition;
    Quaternionf previousRotation;
    Rigidbody* owner;
    int32_t reset = 1;
};

enum RigidbodyConstraint : int32_t
{
    kFreezePositionX = 2,
    kFreezePositionY = 4,
    kFreezePositionZ = 8,
    kFreezeRotationX = 16,
    kFreezeRotationY = 32,
    kFreezeRotationZ = 64,
    kFreezePosition = 14,
    kFreezeRotation = 112,
};

enum RigidbodyInterpolationMode : uint8_t
{
    kInterpolateNone = 0,
    kInterpolate = 1,
    kExtrapolate = 2,
};

enum ForceMode : int32_t
{
    kForceModeForce = 0,
    kForceModeImpulse = 1,
    kForceModeVelocityChange = 2,
    kForceModeAcceleration = 5,
};

// Hands a body the changes of its Transform that one kind of write made.
class RigidbodyTransformFollower : public TransformWatcher
{
public:
    explicit RigidbodyTransformFollower(Rigidbody& body);

private:
    void ApplyTransformChange(uint32_t bits) override;

    Rigidbody& m_Body;
};

// Makes its game object, with the colliders on it and below it that have no body of their own, one
// simulated body: the owner of one dynamic actor whose mass, damping, gravity, kinematic state,
// continuous detection, constraints and pose follow the settings and the Transform.
class Rigidbody : public Component
{
    QUORL_DECLARE_OBJECT_CLASS(Rigidbody, Component, 54)
    QUORL_DECLARE_TRANSFER()

public:
    static constexpr int16_t kTransferVersion = 2;
    // Set while the kinematic pose follows the Transform: the step does not write it back.
    static constexpr uint32_t kKinematicPoseFromTransform = 1;

    explicit Rigidbody(MemoryLabel label);
    ~Rigidbody() override;

    static void InitializeClass();

    void CleanupBeforeDelete() override;
    void OnPostLoad(int mode) override;
    void CheckConsistency() override;
    void ResetToDefaults() override;
    void OnEventMaskChanged(uint32_t combinedMask) override;
    void Deactivate(int mode) override;
    void ApplyEventInterestMask(uint32_t combinedMask);

    void CreateActor(bool inScene);
    void ReleaseActor(bool recreateColliders);
    void UpdateMassAndInertia();
    void ApplyConstraints();
    // Places what a change of the Transform moved. A kinematic body's changes wait on the physics
    // transform queue, which the sync pass (SyncPhysicsTransforms) applies before the step and
    // before any query; a moving body's are placed as soon as the change has been announced.
    void FollowTransformChange(uint32_t bits);
    // Places the waiting changes now.
    void SyncTransform();
    bool HasPendingTransform() const { return m_TransformFollower.IsQueued() || m_AnimationFollower.IsQueued(); }
    void ApplyBuiltinRootMotion(AnimatorMoveRecord& record);

    void SetMass(float mass);
    float GetMass() const { return m_Mass; }
    void SetDrag(float drag);
    void SetAngularDrag(float drag);
    void SetUseGravity(bool useGravity);
    bool GetUseGravity() const { return m_UseGravity; }
    void SetIsKinematic(bool kinematic);
    bool GetIsKinematic() const { return m_IsKinematic; }
    void SetConstraints(int32_t constraints);
    int32_t GetConstraints() const { return m_Constraints; }
    void SetCollisionDetectionMode(int32_t mode);
    int32_t GetCollisionDetectionMode() const { return m_CollisionDetection; }
    void SetDetectCollisions(bool detect);
    bool GetDetectCollisions() const { return m_DetectCollisions; }
    void SetInterpolation(uint8_t mode);
    uint8_t GetInterpolation() const { return m_Interpolate; }

    void MovePosition(const Vector3f& position);
    void MoveRotation(const Quaternionf& rotation);
    void SetPosition(const Vector3f& position);
    void SetRotation(const Quaternionf& rotation);
    void SetVelocity(const Vector3f& velocity);
    void SetAngularVelocity(const Vector3f& velocity);
    Vector3f GetPosition() const;
    Quaternionf GetRotation() const;
    Vector3f GetVelocity() const;
    Vector3f GetAngularVelocity() const;
    bool IsSleeping() const;
    void WakeUp();
    void AddForce(const Vector3f& force, int32_t mode);

    PhysicsKit::RigidDynamic* GetActor() const { return m_Actor; }
    bool IsInScene() const { return m_InScene; }
    uint32_t GetStateBits() const { return m_StateBits; }
    RigidbodyInterpolation* GetInterpolationRecord() const { return m_Interpolation; }
    IntrusiveListNode<Rigidbody>& GetDepthLink() { return m_DepthLink; }
    Transform& GetTransform() const;

private:
    void CopyStateFrom(PhysicsKit::RigidDynamic& old);
    void ApplyStoredSettings();
    void UpdateInterpolationRegistration();
    void RegisterDepth();
    void TeleportToTransform();
    // Replaces the given parts of the kinematic target (in the scene only).
    void UpdateKinematicTarget(const Vector3f* position, const Quaternionf* rotation);
    void PlaceActor(const Vector3f* position, const Quaternionf* rotation, bool teleport);
    void SetGlobalPoseWaking(const Vector3f& position, const Quaternionf& rotation);
    void SetGlobalPoseWaking(const PhysicsKit::Transform& pose);
    void PlaceFromTransform(const Transform& transform, uint32_t bits, bool kinematic);
    // Whether the change was a turn that the kit placed as one more turn of a pending pose.
    bool TurnedWhilePending(uint32_t bits);
    // FollowTransformChange of any other change.
    void FollowOtherChange(uint32_t bits);
    // The kit's placement of a kinematic body in its scene by the part of the Transform that moved.
    void PlaceKinematicPart(const Transform& transform, PhysicsKit::KinematicMove move);
    // Placing (placePose) outside a scene, or aiming only in one.
    void PlaceKinematicPose(const PhysicsKit::Transform& pose, PhysicsKit::KinematicMove move, bool placePose);
    PhysicsKit::RigidDynamic* SyncedActor() const;
    void WatchTransform();
    void UpdateTransformFilters();
    void DropPendingTransform();
    void RecreateAttachedColliders();
    bool HasConcaveMeshCollider() const;

    // What the step's write-back reads of every body, beside the link it walks them by.
    IntrusiveListNode<Rigidbody> m_DepthLink;
    PhysicsKit::RigidDynamic* m_Actor = nullptr;
    int32_t m_Constraints;
    uint32_t m_StateBits = 0;
    // The physics animation's writes place no pose, so they are never merged with the others.
    RigidbodyTransformFollower m_TransformFollower;
    RigidbodyTransformFollower m_AnimationFollower;
    float m_Mass;
    float m_Drag;
    float m_AngularDrag;
    bool m_InScene = false;
    bool m_AutomaticInertia = true;
    bool m_AutomaticCentreOfMass = true;
    bool m_UseGravity;
    bool m_IsKinematic;
    int32_t m_CollisionDetection = 0;
    int32_t m_AppliedCollisionDetection = 0;
    bool m_DetectCollisions = true;
    bool m_AppliedDetectCollisions = true;
    uint8_t m_Interpolate;
    RigidbodyInterpolation* m_Interpolation = nullptr;
};

// Whether a quaternion is close enough to unit length for a rotation set by a script.
bool IsUnitRotation(const Quaternionf& q);

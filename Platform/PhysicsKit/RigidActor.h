#pragma once
#include <cstdint>
#include <vector>

#include "Platform/PhysicsKit/Geometry.h"
#include "Platform/PhysicsKit/PhysicsKitTypes.h"

class btRigidBody;
class btCompoundShape;

namespace PhysicsKit
{
class Material;
class Scene;
class Shape;
struct CollisionObjectLink;

// An actor of a scene: a static one never moves by simulation; a dynamic one is a rigid body,
// simulated or (kinematic) moved to targets.
class RigidActor
{
public:
    virtual ~RigidActor();
    bool isDynamic() const { return m_Dynamic; }
    Scene* getScene() const { return m_Scene; }
    // The pose last given, or once a step may have moved the body, the body's pose.
    Transform getGlobalPose() const;
    // Refused (invalid parameter) when the pose is not finite or its rotation not unit. The
    // scene places the body at the pose before its next step or query, so moves in between cost
    // no more than the last.
    void setGlobalPose(const Transform& pose);
    Shape* createShape(const Geometry& geometry, Material& material, const Transform& localPose = {},
                       uint32_t flags = kShapeSimulation | kShapeSceneQuery | kShapeVisualization);
    uint32_t getNbShapes() const { return static_cast<uint32_t>(m_Shapes.size()); }
    Shape* getShape(uint32_t index) const { return m_Shapes[index]; }
    uint32_t getActorFlags() const { return m_ActorFlags; }
    void setActorFlag(ActorFlag flag, bool value);
    // Leaves the scene and frees the actor with its shapes.
    void release();

    void* userData = nullptr;

    // Kit internals.
    void AddedToScene(Scene& scene);
    void RemovedFromScene();
    void DetachShape(Shape& shape);
    void ShapesChanged();
    btRigidBody* GetBody() const { return m_Body; }
    bool IsKinematic() const { return HasPoseState(kPoseKinematic); }
    bool IsActive() const;
    Transform GetShapeWorldPose(const Shape& shape) const;
    // Moves trigger and query objects to the actor's pose.
    void PlaceOwnObjects() const
    {
        if (m_HasOwnObjects)
            PlaceOwnObjectsAt(getGlobalPose());
    }
    bool HasOwnObjects() const { return m_HasOwnObjects; }
    // Gives the body, its own objects and their broadphase boxes the pose set since the scene
    // last placed the actor.
    void PlacePendingPose();
    // The body has moved, or may have, by a step: the pose is read back from it when asked.
    void PoseMovedByBody() { SetPoseState(kPoseFromBody, true); }
    // A body that moves by forces may have moved in every step of its scene: its pose is read
    // back from it on the first ask after a step, without the step touching the actor.
    bool PoseMayHaveMovedInStep() const;
    // An actor of a scene joins the Bullet world at the scene's next step or query, once built:
    // a body made in several calls (shapes, mass, kind) enters the broadphase once, as a body made
    // directly in Bullet does, instead of leaving and entering it again with every call.
    bool IsInWorld() const { return m_InWorld; }
    void EnterWorld();

protected:
    // What decides where a pose given between steps goes, in one byte: a turn between steps reads
    // the whole of it with one compare (RigidDynamic::turnKinematicWhilePending).
    enum PoseState : uint8_t
    {
        // IsKinematic(), the kinematic flag of m_BodyFlags.
        kPoseKinematic = 1,
        // A step may have moved the body: the pose is read back from it when asked.
        kPoseFromBody = 2,
        // The pose waits in the scene's list to be given to the body.
        kPosePlacementPending = 4,
        // A dynamic body's kinematic target is set.
        kPoseHasTarget = 8,
    };
    bool HasPoseState(uint8_t bit) const { return (m_PoseState & bit) != 0; }
    // Const for the reads that take the body's pose back (CurrentPose).
    void SetPoseState(uint8_t bit, bool value) const { m_PoseState = value ? (m_PoseState | bit) : (m_PoseState & ~bit); }

    RigidActor(bool dynamic, const Transform& pose);
    // setGlobalPose for a pose already found valid.
    void PlaceAtValidPose(const Transform& pose);
    // Hands the pose, once given, to the body (see PlaceAtValidPose).
    void PlaceGivenPose();
    // getGlobalPose without the copy.
    const Transform& CurrentPose() const;
    // CurrentPose().p, without reading the rest of the pose back from the body when it can.
    Vec3 CurrentPosition() const;
    void RebuildBody();
    void UpdateBodyFlags();
    virtual void ApplyMassProperties() {}
    void SetMassFrame(const Transform& frame);
    // The body and its own objects at the actor's pose.
    void WriteBodyPose();
    void PlaceOwnObjectsAt(const Transform& pose) const;
    void LeaveWorld();
    // Takes the pose the body may have moved to as the actor's own, before a change after which a
    // step would no longer count as having moved it (its kind, its scene).
    void SettlePose();
    // The actor's pose is current as of the scene's latest step.
    void MarkPoseCurrent() const;
    // Keeps the scene's count of bodies with own objects.
    void SetHasOwnObjects(bool hasOwnObjects);

    // What reading the pose after a step touches comes first, together.
    btRigidBody* m_Body = nullptr;
    Scene* m_Scene = nullptr;
    // The scene's step count when the pose was last given or read back.
    mutable uint64_t m_PoseStep = 0;
    // The actor's pose; read back from the body on the first ask after a step moved it.
    mutable Transform m_Pose;
    uint32_t m_BodyFlags = 0;
    mutable uint8_t m_PoseState = 0;
    bool m_Dynamic;
    // The body's frame is the actor's (the centre of mass at its origin): poses need no product.
    bool m_MassFrameIsIdentity = true;
    // Whether any shape is a trigger or query object of its own, which must follow the actor.
    bool m_HasOwnObjects = false;
    bool m_InWorld = false;
    uint32_t m_ActorFlags = kActorVisualization;
    std::vector<Shape*> m_Shapes;
    btCompoundShape* m_Compound = nullptr;
    CollisionObjectLink* m_BodyLink = nullptr;
    // The body's frame in the actor's frame: the centre of mass, and its inverse.
    Transform m_MassFrame;
    Transform m_MassFrameInverse;
};

class RigidStatic : public RigidActor
{
public:
    explicit RigidStatic(const Transform& pose) : RigidActor(false, pose) {}
};

// Which part of a kinematic body's pose a placement moves.
enum class KinematicMove
{
    kWhole,
    kPosition,
    kRotation,
};

class RigidDynamic : public RigidActor
{
public:
    explicit RigidDynamic(const Transform& pose);

    float getMass() const { return m_Mass; }
    void setMass(float mass);
    Vec3 getMassSpaceInertiaTensor() const { return m_Inertia; }
    void setMassSpaceInertiaTensor(const Vec3& inertia);
    Transform getCMassLocalPose() const { return m_MassFrame; }
    void setCMassLocalPose(const Transform& pose);
    Vec3 getLinearVelocity() const;
    void setLinearVelocity(const Vec3& velocity);
    Vec3 getAngularVelocity() const;
    void setAngularVelocity(const Vec3& velocity);
    // A force acts over the coming step; an impulse changes the momentum at once. Wakes the body.
    void addForce(const Vec3& force, ForceMode mode = kForceModeForce);
    void setLinearDamping(float damping);
    void setAngularDamping(float damping);
    uint32_t getRigidBodyFlags() const { return m_BodyFlags; }
    void setRigidBodyFlag(RigidBodyFlag flag, bool value);
    // A kinematic body reaches the target at the end of the next step.
    void setKinematicTarget(const Transform& target);
    // setGlobalPose and setKinematicTarget with the same pose, which is checked once.
    void setGlobalPoseAndKinematicTarget(const Transform& pose);
    bool getKinematicTarget(Transform& target) const;
    // Aims the body at the pose; a move of only one part keeps the other part of a target already
    // set. placeKinematic also places the body at the pose at once.
    void aimKinematic(const Transform& pose, KinematicMove move);
    void placeKinematic(const Transform& pose, KinematicMove move);
    // placeKinematic of the body's own pose with its rotation, or its position, replaced.
    void turnKinematic(const Quat& rotation);
    void moveKinematic(const Vec3& position);
    // turnKinematic of a body whose last pose still waits for its scene to take it: what a body
    // turned again before the scene's next step needs, without a call. False, with nothing done,
    // when the body or the rotation needs more, which turnKinematic then does.
    bool turnKinematicWhilePending(const Quat& rotation)
    {
        constexpr uint8_t kAimedAndPending = kPoseKinematic | kPosePlacementPending | kPoseHasTarget;
        return m_PoseState == kAimedAndPending && rotation.IsUnit() && ReplaceKeptPart(&Transform::q, &Transform::p, rotation);
    }
    float getSleepThreshold() const { return m_SleepThreshold; }
    void setSleepThreshold(float threshold);
    void setSolverIterationCounts(uint32_t positionIterations, uint32_t velocityIterations = 1);
    uint32_t getSolverPositionIterations() const { return m_PositionIterations; }
    void wakeUp();
    void putToSleep();
    bool isSleeping() const;

    // Kit internals: the kinematic target becomes the body's pose for the coming step.
    void ApplyKinematicTarget();
    bool HasKinematicTarget() const { return HasPoseState(kPoseHasTarget); }

private:
    void ApplyMassProperties() override;
    void AimAt(const Transform& target);
    Transform TargetMovedBy(const Transform& pose, KinematicMove move) const;
    void PlaceAndAimAt(const Transform& pose);
    void PlaceKinematicAt(const Transform& pose, KinematicMove move);
    // A kinematic body with a target whose own pose is the one last given (not one a step left).
    bool IsAimedAtItsPose() const { return (m_PoseState & (kPoseKinematic | kPoseHasTarget | kPoseFromBody)) == (kPoseKinematic | kPoseHasTarget); }
    // Between steps, a body aimed where it stands is turned, or moved, by writing the moved part
    // into its pose and its target, when the target holds the pose's other part bit for bit. False,
    // with nothing written, when it is not.
    template<typename Moved, typename Kept>
    bool ReplacePartKeptByTarget(Moved Transform::*moved, Kept Transform::*kept, const Moved& value)
    {
        return IsAimedAtItsPose() && ReplaceKeptPart(moved, kept, value);
    }
    // ReplacePartKeptByTarget of a body known to be aimed where it stands.
    template<typename Moved, typename Kept>
    bool ReplaceKeptPart(Moved Transform::*moved, Kept Transform::*kept, const Moved& value)
    {
        if (!SameBits(m_Target.*kept, m_Pose.*kept))
            return false;
        m_Pose.*moved = value;
        m_Target.*moved = value;
        return true;
    }
    // turnKinematic and moveKinematic of a body not aimed where it stands.
    void TurnFromWhereItLies(const Quat& rotation);
    void MoveFromWhereItLies(const Vec3& position);
    bool TargetKeepsOwnPart(const Transform& pose, KinematicMove move) const;
    void DropKinematicTarget();

    float m_Mass = 1.0f;
    Vec3 m_Inertia{1.0f, 1.0f, 1.0f};
    float m_SleepThreshold = 0.005f;
    uint32_t m_PositionIterations = 4;
    uint32_t m_VelocityIterations = 1;
    Transform m_Target;
};

// Mass helpers over an actor's simulation shapes.
namespace RigidBodyExt
{
// Sets the mass and derives the centre of mass and the inertia from the shapes' volumes.
bool SetMassAndUpdateInertia(RigidDynamic& body, float mass);
}
}

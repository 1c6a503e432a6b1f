/*
 * Turns the motion record of an evaluated frame into movement of the character. The compute step
 * converts velocities into this frame's deltas and advances the avatar root m_AvatarX by them. The
 * apply step then offers the move to scripts and state behaviours, and if none takes it, carries
 * the advanced root to the transform. It finishes by reading the transform back into m_AvatarX, so
 * the next frame starts where the object really stands. Computing must therefore come before
 * applying.
 */
#include "Runtime/Animator/Animator.h"

#include <algorithm>
#include <cmath>

#include "Runtime/Animation/AnimationClip.h"
#include "Runtime/Animation/AnimationEventFiring.h"
#include "Runtime/Animator/AnimationSetBindings.h"
#include "Runtime/Animator/AnimatorControllerPlayable.h"
#include "Runtime/Animator/AnimatorLayerRootMotion.h"
#include "Runtime/Animator/Director/AnimationLayerMixerPlayable.h"
#include "Runtime/Animator/Director/DirectorManager.h"
#include "Runtime/Animator/Avatar.h"
#include "Runtime/Animator/AvatarRootSearch.h"
#include "Runtime/Kinemo/AvatarSteps.h"
#include "Runtime/Kinemo/KinemoMath.h"
#include "Runtime/Core/Hash/NameHash.h"
#include "Runtime/Kinemo/ValueArrayPose.h"
#include "Runtime/Animator/RuntimeAnimatorController.h"
#include "Runtime/Animator/StateMachineBehaviourMessages.h"
#include "Runtime/Core/Callbacks/GlobalCallbacks.h"
#include "Runtime/Core/Jobs/JobSystem.h"
#include "Runtime/Core/Logging/LogAssert.h"
#include "Runtime/Core/Utilities/StringUtilities.h"
#include "Runtime/Meshes/Renderer.h"
#include "Runtime/Objects/AnimatorMoveRecord.h"
#include "Runtime/Objects/ClassIDs.h"
#include "Runtime/Objects/BuiltinComponentMessages.h"
#include "Runtime/Objects/GameObject.h"
#include "Runtime/Objects/MessageDispatchTable.h"
#include "Runtime/Objects/MessageData.h"
#include "Runtime/Objects/ObjectClassDefinition.h"
#include "Runtime/Objects/ObjectLookup.h"
#include "Runtime/Objects/PlayMode.h"
#include "Runtime/Objects/Time/TimeManager.h"
#include "Runtime/Objects/Transform/Transform.h"
#include "Runtime/Objects/Transform/TransformTree.h"
#include "Runtime/Serialize/Transfer/TransferSlots.h"

namespace
{
// Treats a quaternion no longer than about 1e-15 as having no direction and gives the identity,
// which avoids dividing by a length of zero.
kinemo::math::float4 NormalizedOrIdentity(const kinemo::math::float4& q)
{
    const float lengthSquared = q.x * q.x + q.y * q.y + q.z * q.z + q.w * q.w;
    return lengthSquared <= 1e-30f ? kinemo::math::float4(0.0f, 0.0f, 0.0f, 1.0f) : kinemo::math::Normalize(q);
}

Vector3f ToVector3f(const kinemo::math::float3& v)
{
    return Vector3f(v.x, v.y, v.z);
}

Quaternionf ToQuaternionf(const kinemo::math::float4& q)
{
    return Quaternionf(q.x, q.y, q.z, q.w);
}
}

void Animator::ApplyHumanoidMotion()
{
    const kinemo::AvatarConstant& avatar = *m_BoundState.avatar;
    kinemo::MotionRecord* motion = m_AvatarOutput->m_Motion;
    if (motion == nullptr || m_AvatarOutput->m_HumanPoseB == nullptr)
        return;
    // The foot carrying the weight stays put; the match target is in the avatar's own scale.
    kinemo::AvatarFeetPivot(avatar, m_AvatarInput, *m_AvatarMemory, *m_AvatarWorkspace, *motion, *m_AvatarOutput->m_HumanPoseB);
    motion->targetX.t = kinemo::math::Scale(motion->targetX.t, avatar.m_Human->m_Scale);
}

void Animator::ComputeRootMotion()
{
    using namespace kinemo::math;
    const kinemo::MotionRecord& motion = *m_AvatarOutput->m_Motion;
    const xform& avatarX = m_AvatarMemory->m_AvatarX;
    const float4 q = NormalizedOrIdentity(avatarX.q);
    const float3 v(motion.velocity.x, motion.velocity.y, motion.velocity.z);
    const float3 w(motion.angularVelocity.x, motion.angularVelocity.y, motion.angularVelocity.z);
    const float dt = motion.deltaTime;
    // A humanoid's motion is measured on the normalised human; its m_Scale makes it the avatar's.
    const float humanScale = m_BoundState.constant.humanoid ? m_BoundState.avatar->m_Human->m_Scale : 1.0f;
    // Scaled before it is rotated, so the scale acts along the avatar's own axes. A velocity of
    // (0, 0, 2) with avatar scale 1, human scale 0.5 and a dt of 0.1 moves the root 0.1 along its
    // own z axis.
    const float3 scaledVelocity = Scale(Scale(v, avatarX.s), humanScale);
    const float3 turn = Scale(w, dt);
    const float angle = std::sqrt(turn.x * turn.x + turn.y * turn.y + turn.z * turn.z);
    float4 deltaRotation(0.0f, 0.0f, 0.0f, 1.0f);
    // Without a turn there is no axis and the division below would be by zero, so the identity set
    // above stays.
    if (angle != 0.0f)
    {
        // Dividing by the angle makes the axis a unit vector, and the sine of the half angle
        // scales it for the quaternion. An angular velocity of (0, pi, 0) over 0.5 seconds gives
        // an angle of pi/2 and y = w = 0.707, a quarter turn about y.
        const float k = std::sin(0.5f * angle) / angle;
        deltaRotation = NormalizedOrIdentity(float4(turn.x * k, turn.y * k, turn.z * k, std::cos(0.5f * angle)));
    }
    // Rotated by q as it stood before this frame's turn. deltaRotation stays relative to the
    // avatar's own axes, while the reported angular velocity is rotated by q like the linear one.
    m_RootMotion.deltaPosition = ToVector3f(Rotate(q, Scale(scaledVelocity, dt)));
    m_RootMotion.deltaRotation = ToQuaternionf(deltaRotation);
    m_RootMotion.velocity = ToVector3f(Rotate(q, scaledVelocity));
    m_RootMotion.angularVelocity = ToVector3f(Rotate(q, w));
    // The avatar root moves with the frame's motion; the root motion step carries it to the transform.
    m_AvatarMemory->m_AvatarX.t = Add(avatarX.t, Rotate(q, Scale(scaledVelocity, dt)));
    // The turn goes on the right, so it is made about the avatar's own axes. Normalising each
    // frame keeps rounding errors from building up in the stored rotation.
    m_AvatarMemory->m_AvatarX.q = NormalizedOrIdentity(Multiply(q, deltaRotation));
}

void Animator::ApplyRootMotionStep()
{
    if (!m_BoundState.bound || GetGameObjectPtr() == nullptr)
        return;
    GameObject& gameObject = GetGameObject();
    bool handled = false;
    // A handler on the game object replaces the built-in motion. The state behaviours below are
    // still asked afterwards, and either of the two is enough to skip the built-in move and the
    // root write.
    if (gameObject.WillHandleMessage(kOnAnimatorMove))
    {
        gameObject.SendMessage(kOnAnimatorMove, nullptr);
        handled = true;
    }
    bool moved = false;
    // Message handlers run code outside this class that could unbind the animator, so the bound
    // state is tested again here and before each later use.
    if (m_BoundState.bound && m_ControllerPlayable != nullptr)
    {
        // The scope covers only the delivery, during which the controller playable is still inside
        // its own method.
        const ImmediateDestroyForbiddenScope forbidden;
        moved = m_ControllerPlayable->DeliverStateMessages(kinemo::kMessageStateMove);
    }
    if (!handled && !moved)
    {
        if (m_ApplyRootMotion)
            ApplyBuiltinRootMotion();
        // With root motion on, the narrower scope keeps the animated values from replacing the
        // position and rotation that the motion has just set.
        if (m_BoundState.bound)
            m_BoundState.transforms.WriteValues(*m_AvatarOutput->m_Values, *m_AvatarOutput->m_ValuesMask,
                                                m_ApplyRootMotion ? AnimatorTransformBindings::WriteScope::kRootScale
                                                                  : AnimatorTransformBindings::WriteScope::kRoot);
    }
    // Done whoever moved the object, so a script's own move becomes the starting point of the next
    // frame.
    if (m_BoundState.bound)
        ReadAvatarXFromTransform();
}

void Animator::ApplyBuiltinRootMotion()
{
    // Lives on the stack, so a receiver may use it only during the message. A receiver that moves
    // the object itself sets handled, and the transform is then left to it.
    AnimatorMoveRecord record;
    record.deltaPosition = m_RootMotion.deltaPosition;
    record.targetRotation = m_AvatarMemory != nullptr ? ToQuaternionf(NormalizedOrIdentity(m_AvatarMemory->m_AvatarX.q)) : Quaternionf();
    record.gravityWeight = m_AvatarOutput != nullptr && m_AvatarOutput->m_Motion != nullptr ? m_AvatarOutput->m_Motion->gravityWeight : 0.0f;
    MessageData data;
    data.type = kMessageParameterAnimatorMove;
    data.scriptObject = &record;
    SendMessage(kOnAnimatorMoveBuiltin, &data);
    const Vector3f& v = m_RootMotion.velocity;
    const Vector3f& w = m_RootMotion.angularVelocity;
    // An exact test for zero. A still animator does not write the transform, though the message
    // above has already been sent.
    const bool still = v.x == 0.0f && v.y == 0.0f && v.z == 0.0f && w.x == 0.0f && w.y == 0.0f && w.z == 0.0f;
    if (record.handled || still || m_AvatarMemory == nullptr)
        return;
    Transform* transform = static_cast<Transform*>(GetGameObject().FindTransformComponent());
    // Sets the absolute root that the compute step advanced rather than adding deltaPosition to
    // the current transform.
    if (transform != nullptr)
        transform->SetWorldPositionAndRotation(ToVector3f(m_AvatarMemory->m_AvatarX.t), record.targetRotation);
}

void Animator::ReadAvatarXFromTransform()
{
    OnTransformChanged(kTransformPositionChanged | kTransformRotationChanged | kTransformScaleChanged);
}

void Animator::OnTransformChanged(int32_t mask)
{
    Transform* transform = GetGameObjectPtr() != nullptr ? static_cast<Transform*>(GetGameObject().FindTransformComponent()) : nullptr;
    if (m_AvatarMemory == nullptr || transform == nullptr)
        return;
    kinemo::math::xform& avatarX = m_AvatarMemory->m_AvatarX;
    // Parts that the mask does not name keep their stored value, so a change of position alone
    // leaves rotation and scale as they were.
    if (mask & kTransformPositionChanged)
    {
        const Vector3f p = transform->GetWorldPosition();
        avatarX.t = kinemo::math::float3(p.x, p.y, p.z);
    }
    if (mask & kTransformRotationChanged)
    {
        const Quaternionf q = transform->GetWorldRotation();
        avatarX.q = kinemo::math::float4(q.x, q.y, q.z, q.w);
    }
    if (mask & kTransformScaleChanged)
    {
        // This is the scale that root motion is multiplied by, so an object with a world scale of
        // 2 covers twice the distance for the same clip velocity.
        const Vector3f s = transform->GetWorldScaleLossy();
        avatarX.s = kinemo::math::float3(s.x, s.y, s.z);
    }
}

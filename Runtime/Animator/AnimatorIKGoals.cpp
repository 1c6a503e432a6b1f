/*
 * Stores the IK goals and the look-at of a humanoid animator in the working human pose that its IK
 * pass reads. The setters share one gate, which hands out that pose during the IK pass and
 * otherwise logs a warning and gives null, so a refused call leaves the pose as it was. Nothing is
 * solved here: a setter overwrites fields in place, and a later call for the same goal replaces
 * the earlier value.
 */
#include <algorithm>
#include <cmath>
#include <initializer_list>

#include "Runtime/Animator/Animator.h"
#include "Runtime/Core/Logging/LogAssert.h"
#include "Runtime/Core/Utilities/StringUtilities.h"
#include "Runtime/Kinemo/HumanDescription.h"
#include "Runtime/Kinemo/JointAxes.h"
#include "Runtime/Kinemo/KinemoMath.h"

namespace
{
// Limits a weight to the range 0 to 1: 1.5 gives 1 and -0.2 gives 0.
float ClampedWeight(float weight)
{
    // NaN fails both comparisons and becomes 0: a goal nobody can place.
    return weight > 0.0f ? std::min(weight, 1.0f) : 0.0f;
}

// A goal at infinity or NaN would spread through the whole solved pose.
bool AllFinite(std::initializer_list<float> values)
{
    return std::all_of(values.begin(), values.end(), [](float v) { return std::isfinite(v); });
}

kinemo::math::float3 ToFloat3(const Vector3f& v)
{
    return kinemo::math::float3(v.x, v.y, v.z);
}
}

kinemo::human::HumanPose* Animator::PoseTakingIKGoals(const char* call)
{
    // The order of the tests matters: the constant is looked at only once the state is bound, and
    // m_AvatarOutput is known to exist before its pose is read.
    if (m_InIKCallback && m_BoundState.bound && m_BoundState.constant.humanoid && m_AvatarOutput != nullptr &&
        m_AvatarOutput->m_HumanPoseB != nullptr)
        return m_AvatarOutput->m_HumanPoseB;
    WarningStringObject(FormatString("%s: IK goals and the look-at are taken only by a humanoid Animator's IK pass, from OnAnimatorIK "
                                     "or OnStateIK.",
                                     call),
                        GetInstanceID());
    return nullptr;
}

// Returns true when the caller must stop, the opposite of the flag passed in, so a setter can join
// the check and its early return in one statement.
bool Animator::RefuseNonFiniteIK(bool finite, const char* call) const
{
    if (!finite)
        WarningStringObject(FormatString("%s: the position or rotation is not a finite value.", call), GetInstanceID());
    return !finite;
}

kinemo::human::HumanGoal* Animator::GoalTakingIK(int32_t goal, const char* call)
{
    // The index is checked before the pass, so a bad goal gets its own warning even when the call
    // also comes at the wrong time. It must be in range before it indexes m_GoalArray below.
    if (goal < 0 || goal >= int32_t(kinemo::human::kGoalCount))
    {
        WarningStringObject(FormatString("%s: %d is no IK goal (0 left foot, 1 right foot, 2 left hand, 3 right hand).", call, goal),
                            GetInstanceID());
        return nullptr;
    }
    kinemo::human::HumanPose* pose = PoseTakingIKGoals(call);
    return pose != nullptr ? &pose->m_GoalArray[goal] : nullptr;
}

void Animator::SetIKPosition(int32_t goal, const Vector3f& position)
{
    if (RefuseNonFiniteIK(AllFinite({position.x, position.y, position.z}), "SetIKPosition"))
        return;
    if (kinemo::human::HumanGoal* target = GoalTakingIK(goal, "SetIKPosition"))
        target->m_X.t = ToFloat3(position);
}

void Animator::SetIKRotation(int32_t goal, const Quaternionf& rotation)
{
    // A quaternion of all zeros is finite but cannot be normalised, so its length of 0 is refused
    // along with the non-finite values.
    const float length = std::sqrt(rotation.x * rotation.x + rotation.y * rotation.y + rotation.z * rotation.z + rotation.w * rotation.w);
    if (RefuseNonFiniteIK(AllFinite({rotation.x, rotation.y, rotation.z, rotation.w}) && length > 0.0f, "SetIKRotation"))
        return;
    kinemo::human::HumanGoal* target = GoalTakingIK(goal, "SetIKRotation");
    if (target == nullptr)
        return;
    // The solver reads a goal's rotation in the goal bone's joint frame.
    const kinemo::human::Human& human = *m_BoundState.avatar->m_Human;
    const int32_t node = human.m_HumanBoneIndex[kinemo::human::GetGoalChain(uint32_t(goal)).end];
    const kinemo::math::float4 q = kinemo::math::Normalize(kinemo::math::float4(rotation.x, rotation.y, rotation.z, rotation.w));
    // The joint's post-rotation goes on the right, inside the frame that q gives. With an identity
    // q the stored rotation is just the normalised post-rotation.
    target->m_X.q = kinemo::math::Normalize(kinemo::math::Multiply(q, kinemo::skeleton::NodePostQ(*human.m_Skeleton, node)));
}

void Animator::SetIKPositionWeight(int32_t goal, float weight)
{
    if (kinemo::human::HumanGoal* target = GoalTakingIK(goal, "SetIKPositionWeight"))
        target->m_WeightT = ClampedWeight(weight);
}

void Animator::SetIKRotationWeight(int32_t goal, float weight)
{
    if (kinemo::human::HumanGoal* target = GoalTakingIK(goal, "SetIKRotationWeight"))
        target->m_WeightR = ClampedWeight(weight);
}

void Animator::SetLookAtPosition(const Vector3f& position)
{
    if (RefuseNonFiniteIK(AllFinite({position.x, position.y, position.z}), "SetLookAtPosition"))
        return;
    if (kinemo::human::HumanPose* pose = PoseTakingIKGoals("SetLookAtPosition"))
        pose->m_LookAtPosition = ToFloat3(position);
}

void Animator::SetLookAtWeight(float weight, float bodyWeight, float headWeight, float eyesWeight, float clampWeight)
{
    kinemo::human::HumanPose* pose = PoseTakingIKGoals("SetLookAtWeight");
    if (pose == nullptr)
        return;
    const float w = ClampedWeight(weight);
    // The clamp weight sits in x and is not scaled by the overall weight, while the other three
    // are. Weight 0.5, body 0.4, head 1, eyes 2 and clamp 0.5 store (0.5, 0.2, 0.5, 0.5), since
    // eyes is first limited to 1.
    pose->m_LookAtWeight = kinemo::math::float4(ClampedWeight(clampWeight), w * ClampedWeight(bodyWeight), w * ClampedWeight(headWeight),
                                                w * ClampedWeight(eyesWeight));
}

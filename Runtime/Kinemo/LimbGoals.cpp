/*
 * Bends, stretches and swings limbs so that their end nodes approach weighted position, hint and
 * rotation goals. HumanSolveGoals first takes the limbs one by one: a position goal stretches the
 * bones, bends the middle joint and aims the root, and a hint then swings the limb about the line
 * from root to end. Rotation goals follow in a second loop. The steps share a local and a global
 * pose. Results go into the local one, and since a turn refreshes the global transform of the
 * turned node alone, the chain is recomputed before positions further down are read.
 */
#include "Runtime/Kinemo/LimbGoals.h"

#include <algorithm>
#include <cmath>

#include "Runtime/Kinemo/HumanDescription.h"
#include "Runtime/Kinemo/JointAxes.h"
#include "Runtime/Kinemo/KinemoFastMath.h"
#include "Runtime/Kinemo/KinemoMath.h"
#include "Runtime/Kinemo/LimbTwist.h"

namespace kinemo::human
{
namespace
{
using math::float3;
using math::float4;

struct LimbNodes
{
    int32_t goal, root, middle, end;
};

LimbNodes NodesOfGoal(const Human& human, uint32_t goal)
{
    const GoalChain& chain = GetGoalChain(goal);
    const int32_t* nodes = human.m_HumanBoneIndex;
    return LimbNodes{nodes[chain.goal], nodes[chain.root], nodes[chain.middle], nodes[chain.end]};
}

// The angle of a triangle at the joint between sides a and b facing side c, by the fast arcsine.
float InteriorAngle(float a, float b, float c)
{
    // Law of cosines; a and b must be positive. The clamp covers sides that form no triangle: a =
    // b = 1 and c = 3 give -3.5, which becomes -1, a straight limb, where the arcsine would
    // otherwise take the root of a negative number.
    const float cosine = std::clamp((a * a + b * b - c * c) / (2.0f * a * b), -1.0f, 1.0f);
    return 0.5f * math::kPi - math::FastAsin(cosine);
}

// q moved toward `to` (taken in q's hemisphere) by w, normalised.
float4 BlendRotation(const float4& q, const float4& to, float w)
{
    const __m128 from = math::Load(q), toward = math::AlignHemisphere(from, math::Load(to));
    return math::ToFloat4(math::Normalize(_mm_add_ps(from, _mm_mul_ps(_mm_sub_ps(toward, from), _mm_set1_ps(w)))));
}

// Applies r in global space, hence on the left of the node's rotation, then derives the node's
// local transform from the result. Globals of its descendants are left stale.
void TurnGlobal(const skeleton::Skeleton& skeleton, const float4& r, int32_t node, skeleton::SkeletonPose& local,
                skeleton::SkeletonPose& global)
{
    global.m_X[node].q = math::Normalize(math::Multiply(r, global.m_X[node].q));
    skeleton::SkeletonPoseComputeLocalChain(skeleton, global, local, node, node);
}

// The axis the middle joint bends about: across both bones, or for a straight limb the z axis of
// the joint's frame, the axis its stretch muscle turns.
float3 BendAxis(const skeleton::Skeleton& skeleton, const skeleton::SkeletonPose& global, int32_t middle, const float3& upper,
                const float3& lower)
{
    const float3 across = math::Cross(upper, lower);
    const float length = math::Length(across);
    // Length over the product is the sine of the bend, so the threshold does not depend on limb
    // size.
    if (length > 1e-6f * math::Length(upper) * math::Length(lower))
        return math::Scale(across, 1.0f / length);
    const float4 frame = math::Normalize(math::Multiply(global.m_X[middle].q, skeleton::NodePostQ(skeleton, middle)));
    return math::Rotate(frame, float3(0.0f, 0.0f, 1.0f));
}

float LimbStretchFactor(const Human& human, uint32_t goal)
{
    return goal < 2 ? human.m_LegStretch : human.m_ArmStretch;
}

void SolvePositionGoal(const Human& human, const HumanGoal& goal, const LimbNodes& limb, uint32_t index, skeleton::SkeletonPose& local,
                       skeleton::SkeletonPose& global)
{
    const skeleton::Skeleton& nodes = *human.m_Skeleton;
    const int32_t hips = human.m_HumanBoneIndex[kHips];
    const float w = std::min(goal.m_WeightT, 1.0f);
    skeleton::SkeletonPoseComputeGlobalChain(nodes, local, global, limb.end, hips);
    const float3 endAt = global.m_X[limb.end].t;
    // This partial target serves the stretch alone; the two-bone solve receives the full goal and
    // does its own weighting.
    const float3 target = math::Add(endAt, math::Scale(math::Subtract(goal.m_X.t, endAt), w));
    LimbStretch(limb.root, limb.middle, limb.end, target, w * LimbStretchFactor(human, index), local, global);
    // LimbStretch changes local translations only, and the two-bone solve measures from the
    // globals.
    skeleton::SkeletonPoseComputeGlobalChain(nodes, local, global, limb.end, limb.root);
    LimbSolveTwoBone(w, nodes, limb.root, limb.middle, limb.end, goal.m_X, local, global);
}

void SolveRotationGoal(const Human& human, const HumanGoal& goal, const LimbNodes& limb, uint32_t index, skeleton::SkeletonPose& local,
                       skeleton::SkeletonPose& global, skeleton::SkeletonPose& scratch)
{
    const skeleton::Skeleton& nodes = *human.m_Skeleton;
    const float w = std::min(goal.m_WeightR, 1.0f);
    skeleton::SkeletonPoseComputeGlobalChain(nodes, local, global, limb.end, human.m_HumanBoneIndex[kHips]);
    const float4 postQ = skeleton::NodePostQ(nodes, limb.goal);
    const float4 current = math::Normalize(math::Multiply(global.m_X[limb.goal].q, postQ));
    // The goal rotation is expressed with postQ applied, so the blend happens in that frame and
    // postQ is taken off again to get the node's own rotation.
    const float4 desired = math::Normalize(math::Multiply(BlendRotation(current, goal.m_X.q, w), math::Conjugate(postQ)));
    SetGoalEndRotation(human, desired, index, local, global, scratch);
}
}

void HumanSolveGoals(const Human& human, const HumanPose& pose, skeleton::SkeletonPose& local, skeleton::SkeletonPose& global,
                     skeleton::SkeletonPose& scratch)
{
    const skeleton::Skeleton& nodes = *human.m_Skeleton;
    for (uint32_t i = 0; i < kGoalCount; ++i)
    {
        const HumanGoal& goal = pose.m_GoalArray[i];
        const LimbNodes limb = NodesOfGoal(human, i);
        if (goal.m_WeightT > 0.0f)
            SolvePositionGoal(human, goal, limb, i, local, global);
        if (goal.m_HintWeightT > 0.0f)
        {
            // The two-bone solve ends by changing the root's local rotation, which leaves the
            // limb's globals out of date.
            skeleton::SkeletonPoseComputeGlobalChain(nodes, local, global, limb.end, limb.root);
            LimbSolveHint(std::min(goal.m_HintWeightT, 1.0f), kLimbHintDeadZone, nodes, limb.root, limb.middle, limb.end, goal.m_HintT, local,
                          global);
        }
    }
    // Rotations come last because turning a root or middle joint also turns the end node, which
    // would undo a rotation set earlier.
    for (uint32_t i = 0; i < kGoalCount; ++i)
        if (pose.m_GoalArray[i].m_WeightR > 0.0f)
            SolveRotationGoal(human, pose.m_GoalArray[i], NodesOfGoal(human, i), i, local, global, scratch);
}

// Lengthens both bones by a common factor as the target nears or passes full reach. Reads lengths
// from global, which must be current, and writes local.
void LimbStretch(int32_t root, int32_t middle, int32_t end, const float3& target, float stretch,
                 skeleton::SkeletonPose& local, const skeleton::SkeletonPose& global)
{
    const float3 rootAt = global.m_X[root].t, middleAt = global.m_X[middle].t, endAt = global.m_X[end].t;
    const float length = math::Length(math::Subtract(middleAt, rootAt)) + math::Length(math::Subtract(endAt, middleAt));
    if (!(length > 0.0f) || !(stretch > 0.0f))
        return;
    const float ratio = math::Length(math::Subtract(target, rootAt)) / length;
    if (!(ratio > 1.0f - stretch))
        return;
    // The factor eases in from 1 - stretch and reaches its full 1 + stretch when the ratio does.
    // With stretch 0.1, a ratio of 1.0 gives k = 0.5 and f = 1.025, so the limb keeps some bend; a
    // ratio of 1.1 or more gives f = 1.1.
    const float k = std::clamp((ratio - (1.0f - stretch)) / (2.0f * stretch), 0.0f, 1.0f);
    const float f = 1.0f + stretch * k * k;
    local.m_X[middle].t = math::Scale(local.m_X[middle].t, f);
    local.m_X[end].t = math::Scale(local.m_X[end].t, f);
}

// Expects current globals for the limb on entry. On return local holds the result, while global
// still has the unblended root turn and old transforms below it.
void LimbSolveTwoBone(float weight, const skeleton::Skeleton& skeleton, int32_t root, int32_t middle, int32_t end, const math::xform& goal,
                      skeleton::SkeletonPose& local, skeleton::SkeletonPose& global)
{
    const float4 rootBefore = local.m_X[root].q, middleBefore = local.m_X[middle].q;
    // The middle joint keeps only its bend, slightly relaxed.
    const float3 values = skeleton::RotationToAxes(skeleton, local, middle);
    skeleton::AxesToRotation(skeleton, local, float3(values.x, 0.0f, values.z * 0.9f), middle);
    skeleton::SkeletonPoseComputeGlobalChain(skeleton, local, global, end, middle);

    const float3 rootAt = global.m_X[root].t;
    const float3 upper = math::Subtract(global.m_X[middle].t, rootAt), lower = math::Subtract(global.m_X[end].t, global.m_X[middle].t);
    const float a = math::Length(upper), b = math::Length(lower);
    if (a > 0.0f && b > 0.0f)
    {
        // c is measured after the relaxation above, so the correction starts from the relaxed
        // pose.
        const float c = math::Length(math::Subtract(global.m_X[end].t, rootAt)), d = math::Length(math::Subtract(goal.t, rootAt));
        // Half the turn, as a quaternion needs. A positive turn about upper × lower closes the
        // joint: with a = b = 1, c = 1.414 and d = 1 the interior angle goes from 90 to 60
        // degrees, so half is 15.
        const float half = 0.5f * (InteriorAngle(a, b, c) - InteriorAngle(a, b, d));
        const float3 axis = math::Scale(BendAxis(skeleton, global, middle, upper, lower), math::FastSin(half));
        TurnGlobal(skeleton, float4(axis.x, axis.y, axis.z, math::FastCos(half)), middle, local, global);
    }
    local.m_X[middle].q = BlendRotation(middleBefore, local.m_X[middle].q, weight);
    skeleton::SkeletonPoseComputeGlobalChain(skeleton, local, global, end, middle);

    // Aims with the already blended bend. If the end or the goal sits on the root, the arc is zero
    // and normalises to the identity, so the root does not turn.
    const float4 aim = math::Normalize(math::ShortestArc(math::Subtract(global.m_X[end].t, rootAt), math::Subtract(goal.t, rootAt)));
    TurnGlobal(skeleton, aim, root, local, global);
    // The root gives way to the goal much faster than the middle joint: at weight 0.5 only 0.0625
    // of the blend goes back to the earlier rotation.
    const float keep = (1.0f - weight) * (1.0f - weight) * (1.0f - weight) * (1.0f - weight);
    local.m_X[root].q = BlendRotation(local.m_X[root].q, rootBefore, keep);
}

// Swings the root so the middle joint leans toward the hint. Both compared vectors are
// perpendicular to the root-to-end line, so the turn is about that line and the end stays in
// place.
void LimbSolveHint(float weight, float deadZone, const skeleton::Skeleton& skeleton, int32_t root, int32_t middle, int32_t end,
                   const float3& hint, skeleton::SkeletonPose& local, skeleton::SkeletonPose& global)
{
    const float3 rootAt = global.m_X[root].t, middleAt = global.m_X[middle].t, endAt = global.m_X[end].t;
    const float3 reach = math::Subtract(endAt, rootAt);
    const float reachLength = math::Length(reach);
    if (!(reachLength > 0.0f))
        return;
    const float3 n = math::Scale(reach, 1.0f / reachLength);
    const auto offAxis = [&](const float3& v) { return math::Subtract(v, math::Scale(n, math::Dot(v, n))); };
    const float3 bend = offAxis(math::Subtract(middleAt, rootAt)), toward = offAxis(math::Subtract(hint, rootAt));
    const float bendLength = math::Length(bend), towardLength = math::Length(toward);
    const float zone = deadZone * (math::Length(math::Subtract(middleAt, rootAt)) + math::Length(math::Subtract(endAt, middleAt)));
    // A nearly straight limb has no dependable bend direction, so nothing turns inside the dead
    // zone.
    if (!(bendLength > 0.0f) || !(towardLength > 0.0f) || !(bendLength > zone))
        return;
    // Fades in between one and two zones, so the swing does not pop: a bend of 1.5 zones gives
    // 0.5. A zero dead zone takes the first branch and avoids dividing by zero.
    float f = bendLength > 2.0f * zone ? 1.0f : 1.0f - (2.0f * zone - bendLength) / (2.0f * zone - zone);
    f *= weight;
    const float3 axis = math::Scale(math::Cross(bend, toward), f);
    // Scaling just the vector part weights the turn without being linear in angle: for a 90 degree
    // swing, f = 0.5 gives about 53 degrees. Exactly opposite directions give a zero quaternion,
    // which normalises to no turn.
    const float4 swing(axis.x, axis.y, axis.z, math::Dot(bend, toward) + bendLength * towardLength);
    TurnGlobal(skeleton, math::Normalize(swing), root, local, global);
}
}

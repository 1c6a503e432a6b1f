/*
 * Runs the avatar's part of a frame, from the motion record to the posed skeleton. AvatarFeetPivot
 * puts the moved root in the workspace while the memory keeps the old one; AvatarFootPass reads
 * the avatar's speed from the gap between them, which ApplyRootMotion would close if it ran in
 * between. The first human pass sets the foot goals, the second solves them and stores the feet
 * for the next frame, and AvatarHumanPoseOutput then writes the result into the avatar skeleton.
 * The humanoid passes do nothing for an avatar without a usable human.
 */
#include "Runtime/Kinemo/AvatarSteps.h"

#include <algorithm>
#include <cmath>

#include "Runtime/Kinemo/HumanIK.h"
#include "Runtime/Kinemo/HumanRetarget.h"
#include "Runtime/Kinemo/LimbTwist.h"

namespace kinemo
{
namespace
{
using human::HumanGoal;
using human::HumanPose;
using math::float3;
using math::kPi;
using math::Lerp;
using math::float4;
using math::xform;
using math::Dot;
using math::Length;

// Below these speeds the avatar counts as standing and a foot is pinned where it stood.
constexpr float kStandingSpeed = 0.1f, kRunningSpeed = 1.0f;
// Radians per second, equal to 10 and 100 degrees, to match the radians that HalfTangentAngles
// returns.
constexpr float kStandingTurnSpeed = 0.17453292f, kRunningTurnSpeed = 1.7453293f;

// The frame's motion with a humanoid's translation scaled by its m_Scale.
xform ScaledDelta(const AvatarConstant& avatar, xform delta)
{
    if (IsHumanAvatar(avatar))
        delta.t = math::Scale(delta.t, avatar.m_Human->m_Scale);
    return delta;
}

// The three angles 2·atan(x/w), 2·atan(y/w), 2·atan(z/w) of a rotation.
float3 HalfTangentAngles(const float4& q)
{
    // Dividing by w cancels the sign, so q and -q, which are the same rotation, give the same
    // angles.
    return float3(2.0f * std::atan(q.x / q.w), 2.0f * std::atan(q.y / q.w), 2.0f * std::atan(q.z / q.w));
}

float WrapAngle(float angle)
{
    // remainder rounds the quotient to the nearest integer, so the result lies between -pi and pi:
    // 1.5 pi becomes -0.5 pi.
    return std::remainder(angle, 2.0f * kPi);
}

// The speed allowance of a foot: none while the avatar stands, doubled while it runs.
float Allowance(float speed, float standing, float running)
{
    // With the limits 0.1 and 1, a speed of 0.05 allows 0, 0.5 allows 0.5 and 1.5 allows 3. A
    // speed of exactly 1 is not yet doubled.
    if (speed <= standing)
        return 0.0f;
    return speed > running ? 2.0f * speed : speed;
}

// How far a foot that moved by `distance` over dt may follow it: all of it when the allowance
// covers the foot's own speed.
float FollowFraction(float allowance, float distance, float dt)
{
    // Neither distance nor dt may be zero here, as both end up as divisors. A foot that moved 0.02
    // in 0.02 s has speed 1, so an allowance of 0.25 lets it go a quarter of the way and an
    // allowance of 1 or more the whole way.
    const float footSpeed = distance / dt;
    return std::min(allowance, footSpeed) / footSpeed;
}

// The goal held near the stored foot F: it follows its own motion only as far as the avatar's
// speed (plus the foot's extra speed) allows.
xform StabilizeFoot(const xform& stored, const xform& goal, const xform& avatarX, const xform& movedAvatarX, float dt, float extraSpeedT,
                    float extraSpeedQ)
{
    xform foot = stored;
    // The step is expressed in the stored foot's own axes and turned back by foot.q when it is
    // added at the end.
    float3 d = math::Rotate(math::Conjugate(stored.q), math::Subtract(goal.t, stored.t));
    const float distance = Length(d);
    if (distance > 0.0f)
    {
        const float speed = Length(math::Rotate(math::Conjugate(avatarX.q), math::Subtract(movedAvatarX.t, avatarX.t))) / dt + extraSpeedT;
        d = math::Scale(d, FollowFraction(Allowance(speed, kStandingSpeed, kRunningSpeed), distance, dt));
    }
    float4 turn = math::Multiply(math::Conjugate(stored.q), goal.q);
    float3 angles = HalfTangentAngles(turn);
    const float span = Length(angles);
    if (span > 0.0f)
    {
        const float turnSpeed = Length(HalfTangentAngles(math::Multiply(math::Conjugate(avatarX.q), movedAvatarX.q))) / dt + extraSpeedQ;
        angles = math::Scale(angles, FollowFraction(Allowance(turnSpeed, kStandingTurnSpeed, kRunningTurnSpeed), span, dt));
        // Reverses HalfTangentAngles: the tangents of the half angles with w = 1 have the right
        // proportions, and normalizing makes them a unit quaternion.
        turn = math::Normalize(float4(std::tan(WrapAngle(angles.x) * 0.5f), std::tan(WrapAngle(angles.y) * 0.5f),
                                      std::tan(WrapAngle(angles.z) * 0.5f), 1.0f));
    }
    // Must come before the turn is applied, since d was measured against the stored rotation that
    // foot.q still holds.
    foot.t = math::Add(foot.t, math::Rotate(foot.q, math::Scale(d, foot.s)));
    foot.q = math::Multiply(foot.q, turn);
    return foot;
}

bool HasActiveGoals(const HumanPose& pose)
{
    const float4& lookAt = pose.m_LookAtWeight;
    if (lookAt.x > 0.0f || lookAt.y > 0.0f || lookAt.z > 0.0f || lookAt.w > 0.0f)
        return true;
    return std::any_of(std::begin(pose.m_GoalArray), std::end(pose.m_GoalArray),
                       [](const HumanGoal& goal) { return goal.m_WeightT > 0.0f || goal.m_WeightR > 0.0f || goal.m_HintWeightT > 0.0f; });
}

// Only the weights go; the goal transforms stay, and AvatarFootPass still starts from them after
// the first pass has called this.
void ClearGoalWeights(HumanPose& pose)
{
    for (HumanGoal& goal : pose.m_GoalArray)
        goal.m_WeightT = goal.m_WeightR = goal.m_HintWeightT = 0.0f;
    pose.m_LookAtWeight = float4();
}

float3 Column(const math::float4x4& m, int k)
{
    return float3(m.m_Col[k].x, m.m_Col[k].y, m.m_Col[k].z);
}

// The pose is both source and result, so the conversion is done in place. The overloads let
// HangHumanUnderAvatar treat transforms and matrices alike.
void ComputeGlobalChain(const skeleton::Skeleton& skeleton, skeleton::SkeletonPose& pose, int32_t node)
{
    skeleton::SkeletonPoseComputeGlobalChain(skeleton, pose, pose, node, 0);
}
void ComputeGlobalChain(const skeleton::Skeleton& skeleton, skeleton::AffinePose& pose, int32_t node)
{
    skeleton::AffinePoseComputeGlobalChain(skeleton, pose, pose, node, 0);
}
void ComputeLocalChain(const skeleton::Skeleton& skeleton, skeleton::SkeletonPose& pose, int32_t node)
{
    skeleton::SkeletonPoseComputeLocalChain(skeleton, pose, pose, node, 0);
}
void ComputeLocalChain(const skeleton::Skeleton& skeleton, skeleton::AffinePose& pose, int32_t node)
{
    skeleton::AffinePoseComputeLocalChain(skeleton, pose, pose, node, 0);
}

// Places human node 0 at avatar node n (the avatar node of the human root) and keeps human node 1
// (the hips) where it was in the avatar's space, going through the avatar chain in global space.
// The avatar pose holds transforms or matrices; toXform reads one of its elements as a transform.
template<class Pose, class ToXform>
void HangHumanUnderAvatar(const AvatarConstant& avatar, skeleton::SkeletonPose& human, Pose& avatarPose, ToXform toXform)
{
    const skeleton::Skeleton& avatarSkeleton = *avatar.m_AvatarSkeleton;
    const int32_t n = avatar.m_HumanSkeletonIndexArray[0];
    if (n < 0 || uint32_t(n) >= avatarPose.m_Count || human.m_Count == 0)
        return;
    // Lifts the hips out of the old root's space before that root is overwritten. Without rotation
    // or scale, a root at height 1 with hips 2 above it gives 3; if node n sits at global height
    // 0.5, the hips end up 2.5 above it.
    if (human.m_Count > 1)
        human.m_X[1] = math::Compose(human.m_X[0], human.m_X[1]);
    ComputeGlobalChain(avatarSkeleton, avatarPose, n);
    human.m_X[0] = toXform(avatarPose.m_X[n]);
    // Returns the chain to local space, so that the avatar pose is all local again and the last
    // line reads node n relative to its parent.
    ComputeLocalChain(avatarSkeleton, avatarPose, n);
    if (human.m_Count > 1)
        human.m_X[1] = math::Relative(human.m_X[0], human.m_X[1]);
    // The global value served only to re-express the hips. The human pose is copied into a local
    // avatar pose next, so its root needs the local one.
    human.m_X[0] = toXform(avatarPose.m_X[n]);
}
}

// Splits a matrix into translation, rotation and scale by orthogonalizing its columns; shear is
// dropped. Columns (2,0,0), (1,3,0), (0,0,-4) give the skew (0,3,0), axes x, y, z and scale
// (2,3,-4): z comes from a cross product, so a mirrored matrix shows up as a negative z scale and
// the basis stays a proper rotation. If either of the first two columns has almost no length, the
// rotation falls back to identity.
math::xform AffineToXform(const math::float4x4& m)
{
    const float3 c0 = Column(m, 0), c1 = Column(m, 1), c2 = Column(m, 2);
    const float length0 = Length(c0);
    float3 x(1, 0, 0), y(0, 1, 0);
    const float3 skew = math::Subtract(c1, math::Scale(c0, length0 > 1e-30f ? Dot(c0, c1) / (length0 * length0) : 0.0f));
    const float length1 = Length(skew);
    if (length0 > 1e-30f && length1 > 1e-30f)
    {
        x = math::Scale(c0, 1.0f / length0);
        y = math::Scale(skew, 1.0f / length1);
    }
    const float3 z = math::Cross(x, y);
    xform result;
    result.q = math::QuaternionFromBasis(x, y, z);
    result.s = float3(length0, Dot(c1, y), Dot(c2, z));
    result.t = Column(m, 3);
    return result;
}

// The delta is composed on the right, so it acts in the avatar's own space. Any correction
// AvatarFeetPivot has written back into the motion is included.
void ApplyRootMotion(const AvatarConstant& avatar, const MotionRecord& motion, AvatarMemory& avatarMemory)
{
    avatarMemory.m_AvatarX = math::Compose(avatarMemory.m_AvatarX, ScaledDelta(avatar, DeltaFromVelocities(motion)));
}

void AvatarFeetPivot(const AvatarConstant& avatar, const AvatarInput& input, AvatarMemory& avatarMemory, AvatarWorkspace& workspace,
                     MotionRecord& motion, const HumanPose& poseB)
{
    if (!IsHumanAvatar(avatar))
        return;
    xform delta = DeltaFromVelocities(motion);
    const float3 left = poseB.m_GoalArray[0].m_X.t, right = poseB.m_GoalArray[1].m_X.t;
    const float dt = motion.deltaTime;
    float leftSpeed = 0.0f, rightSpeed = 0.0f;
    if (dt != 0.0f)
    {
        // Carries the foot's goal along with this frame's motion and measures it from the previous
        // foot, so a planted foot has a speed near zero however fast the avatar moves.
        const auto footSpeed = [&](const xform& foot, const float3& goal) {
            const float3 moved = math::Add(delta.t, math::Rotate(delta.q, math::Scale(delta.s, goal)));
            return Length(math::InverseTransformPoint(foot, moved)) / dt;
        };
        leftSpeed = footSpeed(motion.previousLeftFootX, left);
        rightSpeed = footSpeed(motion.previousRightFootX, right);
    }
    if (!avatarMemory.m_FirstEval)
    {
        // How far the stored pivot lies from the same blend of the previous feet. The first
        // evaluation has no stored pivot to compare.
        const float3 drift = math::Subtract(avatarMemory.m_Pivot,
                                            Lerp(motion.previousLeftFootX.t, motion.previousRightFootX.t, avatarMemory.m_PivotWeight));
        const float k = input.m_PivotFactor * motion.planarWeight;
        // Only x and z are corrected, leaving the height to the motion. With a pivot factor of 1,
        // a planar weight of 0.5 and a drift of 0.04 in x, the delta gains 0.02 along its own x.
        delta.t = math::Add(delta.t, math::Rotate(delta.q, math::Scale(delta.s, float3(k * drift.x, 0.0f, k * drift.z))));
        VelocitiesFromDelta(motion, delta);
    }
    const float sum = leftSpeed + rightSpeed;
    const float w = std::max(leftSpeed / sum, 0.0f);
    // Moves the pivot toward the slower foot: speeds 3 left and 1 right give w = 0.75, and with a
    // planar weight of 1 the pivot lies three quarters of the way to the right foot. When both
    // feet are still, w is 0/0, and the test on sum keeps that NaN out and leaves the weight at
    // 0.5.
    avatarMemory.m_PivotWeight = 0.5f + (sum > 0.0f ? (w > 1.0f ? 0.5f : w - 0.5f) : 0.0f) * motion.planarWeight;
    avatarMemory.m_Pivot = Lerp(left, right, avatarMemory.m_PivotWeight);
    workspace.m_AvatarX = math::Compose(avatarMemory.m_AvatarX, ScaledDelta(avatar, delta));
}

void AvatarFirstHumanPass(const AvatarConstant& avatar, const AvatarInput& input, AvatarMemory& avatarMemory, const AvatarWorkspace& workspace,
                          AvatarOutput& output, bool startFromPoseB)
{
    if (!IsHumanAvatar(avatar) || output.m_HumanPoseA == nullptr || output.m_HumanPoseB == nullptr)
        return;
    HumanPose& poseB = *output.m_HumanPoseB;
    // Without the flag, pose B as it came from the graph is the reference the joints follow.
    HumanPose reference;
    if (startFromPoseB)
        human::HumanPoseCopy(*output.m_HumanPoseA, poseB, false);
    else
        human::HumanPoseCopy(reference, poseB, false);
    if (workspace.m_HumanPoseA != nullptr && workspace.m_HumanPoseB != nullptr)
        human::HumanPoseToSkeletonPose(*avatar.m_Human, *output.m_HumanPoseA, startFromPoseB ? nullptr : &reference, avatarMemory.m_AvatarX,
                                       poseB, *workspace.m_HumanPoseA, *workspace.m_HumanPoseB);
    // Drops the weights that came from the graph, so the second pass sees only goals that are
    // weighted after this point, such as the feet below.
    ClearGoalWeights(poseB);
    if (!input.m_FeetPass)
        return;
    for (int goal = 0; goal < 2; ++goal)
        AvatarFootPass(avatar, input, avatarMemory, workspace, output.m_Motion, poseB, goal);
}

void AvatarFootPass(const AvatarConstant& avatar, const AvatarInput& input, const AvatarMemory& avatarMemory, const AvatarWorkspace& workspace,
                    const MotionRecord* motion, HumanPose& poseB, int goal)
{
    HumanGoal& target = poseB.m_GoalArray[goal];
    // Full weight makes HasActiveGoals true, so the second pass runs the solver for the feet.
    target.m_WeightT = target.m_WeightR = 1.0f;
    const float dt = input.m_DeltaTime;
    const bool left = goal == 0;
    const xform& stored = left ? avatarMemory.m_LeftFootX : avatarMemory.m_RightFootX;
    if (input.m_StabilizeFeet && !avatarMemory.m_FirstEval)
    {
        // A frame that took no time (paused, time scale 0) has no speeds: the foot stays put.
        if (dt == 0.0f)
            target.m_X = stored;
        else
        {
            const float extraT = motion == nullptr ? 0.0f : left ? motion->leftFootSpeedT : motion->rightFootSpeedT;
            const float extraQ = motion == nullptr ? 0.0f : left ? motion->leftFootSpeedQ : motion->rightFootSpeedQ;
            target.m_X = StabilizeFoot(stored, target.m_X, avatarMemory.m_AvatarX, workspace.m_AvatarX, dt, extraT, extraQ);
        }
    }
    const human::Human& human = *avatar.m_Human;
    // Pushes the feet apart along their own z axis, left negative and right positive: scale 1 and
    // spacing 0.1 give -0.1 and 0.1. The y part of the turned offset is dropped below, so a tilted
    // foot is not raised or lowered.
    const float side = (left ? -1.0f : 1.0f) * human.m_Scale * human.m_FeetSpacing;
    const float3 spacing = math::Rotate(target.m_X.q, float3(0.0f, 0.0f, side));
    target.m_X.t = math::Add(target.m_X.t, math::Scale(float3(spacing.x, 0.0f, spacing.z), avatarMemory.m_AvatarX.s));
}

void AvatarSecondHumanPass(const AvatarConstant& avatar, AvatarMemory& avatarMemory, AvatarWorkspace& workspace, HumanPose& poseB)
{
    if (!IsHumanAvatar(avatar) || !workspace.m_HumanPassPending)
        return;
    if (workspace.m_HumanPoseA != nullptr && workspace.m_HumanPoseA->m_Count > 0)
    {
        // Has to precede the global pose, which is built from this root.
        workspace.m_HumanPoseA->m_X[0] = poseB.m_RootX;
        const human::Human& human = *avatar.m_Human;
        const bool active = HasActiveGoals(poseB);
        if (active || workspace.m_ComputeHints)
            skeleton::SkeletonPoseComputeGlobal(*human.m_Skeleton, *workspace.m_HumanPoseA, *workspace.m_HumanPoseB);
        // Hints are filled in before the solver receives pose B. They change positions and no
        // weights, so the active flag taken earlier still holds.
        if (workspace.m_ComputeHints && human::IsHumanComplete(human))
            for (uint32_t goal = 0; goal < human::kGoalCount; ++goal)
                poseB.m_GoalArray[goal].m_HintT = human::HumanGoalHintPosition(human, *workspace.m_HumanPoseB, goal);
        if (active && workspace.m_HumanPoseC != nullptr)
            human::HumanSolveIK(human, poseB, *workspace.m_HumanPoseA, *workspace.m_HumanPoseB, *workspace.m_HumanPoseC);
    }
    // Stored even when there was no pose to solve, because the next frame's AvatarFootPass
    // stabilizes against these.
    avatarMemory.m_LeftFootX = poseB.m_GoalArray[0].m_X;
    avatarMemory.m_RightFootX = poseB.m_GoalArray[1].m_X;
    ClearGoalWeights(poseB);
}

void AvatarHumanPoseOutput(const AvatarConstant& avatar, const AvatarMemory& avatarMemory, AvatarWorkspace& workspace, AvatarOutput& output)
{
    // The index count matters because HangHumanUnderAvatar reads entry 0 of the map without a
    // check of its own.
    if (!IsHumanAvatar(avatar) || workspace.m_HumanPoseA == nullptr || avatar.m_AvatarSkeletonPose.IsNull() ||
        avatar.m_HumanSkeletonIndexCount == 0)
        return;
    // Testing pose A is enough for pose B, as CreateAvatarWorkspace makes all three or returns
    // null. Working on this copy keeps the solved pose A free of the twist and root changes below.
    skeleton::SkeletonPose& human = *workspace.m_HumanPoseB;
    skeleton::SkeletonPoseCopy(*workspace.m_HumanPoseA, human);
    if (workspace.m_HumanPoseC != nullptr && human::IsHumanComplete(*avatar.m_Human))
        human::DistributeLimbTwist(*avatar.m_Human, human, *workspace.m_HumanPoseC);
    const uint32_t humanNodes = human.m_Count;
    const int32_t* indices = avatar.m_HumanSkeletonIndexArray.Get();
    if (output.m_SkeletonPose != nullptr && output.m_SkeletonPose->m_Count > 0)
    {
        skeleton::SkeletonPose& pose = *output.m_SkeletonPose;
        skeleton::SkeletonPoseCopy(*avatar.m_AvatarSkeletonPose, pose);
        // Set before the human is hung, because the global transform of its root node is computed
        // through node 0. Avatar nodes that no human node maps to keep the avatar's stored pose.
        pose.m_X[0] = avatarMemory.m_AvatarX;
        HangHumanUnderAvatar(avatar, human, pose, [](const xform& x) { return x; });
        skeleton::SkeletonPoseCopyToIndices(human, pose, humanNodes, indices);
    }
    else if (output.m_SkeletonMatrixPose != nullptr && output.m_SkeletonMatrixPose->m_Count > 0)
    {
        skeleton::AffinePose& pose = *output.m_SkeletonMatrixPose;
        skeleton::SkeletonPoseToAffine(*avatar.m_AvatarSkeletonPose, pose);
        pose.m_X[0] = skeleton::XformToAffine(avatarMemory.m_AvatarX);
        // Same steps as for transforms, except that node n has to be split back out of its matrix
        // for the human pose.
        HangHumanUnderAvatar(avatar, human, pose, &AffineToXform);
        skeleton::SkeletonPoseToAffineAtIndices(human, pose, humanNodes, indices);
    }
}

void AvatarSkeletonOutput(const AvatarConstant& avatar, const TransformValueIndex* indices, AvatarOutput& output, uint32_t first)
{
    if (avatar.m_AvatarSkeleton.IsNull() || avatar.m_AvatarSkeletonPose.IsNull() || output.m_SkeletonMatrixPose == nullptr ||
        output.m_Values == nullptr)
        return;
    // The reverse map marks the avatar nodes that belong to the human skeleton; an avatar that is
    // not humanoid has none to mark and passes null.
    const int32_t* humanBones = IsHumanAvatar(avatar) ? avatar.m_HumanSkeletonReverseIndexArray.Get() : nullptr;
    ValuesToLocalMatrices(*avatar.m_AvatarSkeleton, *avatar.m_AvatarSkeletonPose, *output.m_Values, indices, *output.m_SkeletonMatrixPose,
                          humanBones, first);
}
}

/*
 * Poses an avatar's skeleton from a human pose and measures the body of a posed skeleton. The main
 * path merges the muscles of missing bones, turns muscles into local rotations, computes global
 * transforms and reads the centre of mass and body orientation from them. The hips are then stored
 * relative to that body frame, and the placed root goes into node 0. Translation degrees come
 * after the rotations because their offsets are measured in the turned joints. The caller's work,
 * local and global buffers carry the state between steps.
 */
#include "Runtime/Kinemo/HumanRetarget.h"

#include <cmath>

#include "Runtime/Kinemo/HumanDescription.h"
#include "Runtime/Kinemo/JointAxes.h"
#include "Runtime/Kinemo/KinemoMath.h"

namespace kinemo::human
{
namespace
{
using math::float3;
using math::float4;
using math::xform;

bool HasBone(const Human& human, HumanBone bone)
{
    const int32_t node = human.m_HumanBoneIndex[bone];
    return node >= 0 && uint32_t(node) < human.m_Skeleton->m_NodeCount;
}

float3 BonePosition(const Human& human, const skeleton::SkeletonPose& global, HumanBone bone)
{
    return global.m_X[human.m_HumanBoneIndex[bone]].t;
}

float3 Midpoint(const float3& a, const float3& b)
{
    return math::Scale(math::Add(a, b), 0.5f);
}

// v scaled to unit length; false (v unchanged) when it has no length.
bool NormalizeDirection(float3& v)
{
    const float length = math::Length(v);
    // Written as a negated comparison so that a NaN length fails too; an infinite one is refused
    // because its reciprocal is 0.
    if (!(length > 0.0f) || !std::isfinite(length))
        return false;
    v = math::Scale(v, 1.0f / length);
    return true;
}

// Moves `share` of muscle `from` onto muscle `to`, then clears `from`.
void MoveMuscle(HumanPose& pose, int from, int to, float share)
{
    // Added to what `to` already holds; since `from` ends at 0, merging the same pose twice
    // changes nothing more.
    pose.m_DoFArray[to] += share * pose.m_DoFArray[from];
    pose.m_DoFArray[from] = 0.0f;
}

// The goal's transform placed by the avatar transform, its translation scaled by the human's scale.
xform PlaceByAvatar(const xform& avatar, xform goal, float scale)
{
    // Scaled before composing, so the avatar's own translation is not: with scale 0.5 a goal
    // height of 2 becomes 1 and is then placed.
    goal.t = math::Scale(goal.t, scale);
    return math::Compose(avatar, goal);
}

float FootLength(const Human& human, HumanBone foot)
{
    const skeleton::Axes* axes = skeleton::FindNodeAxes(*human.m_Skeleton, human.m_HumanBoneIndex[foot]);
    return axes == nullptr ? 0.0f : axes->m_Length;
}

void MusclesToSkeleton(const Human& human, HumanPose& pose, skeleton::SkeletonPose& local)
{
    // Merging has to come first, and it edits the caller's pose: the next call skips missing
    // bones, so their muscles would be lost.
    HumanMergeMissingBoneMuscles(human, pose);
    HumanPoseToSkeletonMuscles(human, pose, local);
}
}

void HumanPoseToSkeletonPose(const Human& human, const HumanPose& a, const HumanPose* b, const xform& x, HumanPose& work,
                             skeleton::SkeletonPose& local, skeleton::SkeletonPose& global)
{
    if (!IsHumanComplete(human) || human.m_SkeletonPose.IsNull())
        return;
    const skeleton::Skeleton& nodes = *human.m_Skeleton;
    HumanPoseCopy(work, a, false);
    work.m_RootX = PlaceByAvatar(x, work.m_RootX, human.m_Scale);
    for (uint32_t g = 0; g < kGoalCount; ++g)
    {
        xform& goal = work.m_GoalArray[g].m_X;
        goal = PlaceByAvatar(x, (b != nullptr ? *b : a).m_GoalArray[g].m_X, human.m_Scale);
        // A foot goal stands for the ankle: moved back along the foot by its length.
        if (g < 2)
            goal.t = math::Add(goal.t, math::Rotate(goal.q, math::Scale(goal.s, float3(-FootLength(human, GetGoalChain(g).goal), 0, 0))));
    }
    // Nodes that no muscle drives keep this pose; the muscles replace only the rotations of
    // theirs.
    skeleton::SkeletonPoseCopy(*human.m_SkeletonPose, local);
    MusclesToSkeleton(human, work, local);
    skeleton::SkeletonPoseComputeGlobal(nodes, local, global);
    const xform body = HumanComputeRootX(human, global);
    const int32_t hips = human.m_HumanBoneIndex[kHips];
    // The hips as seen from the body frame. With the placed root in node 0 above them, the body
    // frame lands on that root, however the limbs shift the centre of mass.
    local.m_X[hips] = math::RelativeUnitScale(body, global.m_X[hips]);
    local.m_X[hips].s = global.m_X[hips].s;
    if (b != nullptr)
    {
        // The hips were placed with a's muscles; the other bones' rotations are now replaced by
        // b's. No muscle drives the hips, so they stay as placed.
        HumanPoseCopy(work, *b, true);
        MusclesToSkeleton(human, work, local);
    }
    if (human.m_HasTDoF)
        HumanApplyTDoF(human, work, local, global);
    local.m_X[0] = work.m_RootX;
}

void HumanMergeMissingBoneMuscles(const Human& human, HumanPose& pose)
{
    // Muscles 6-8 go onto 9-11 and, below, 3-5 onto 0-2, both in full, so the total bend is kept
    // in value. The groups do not overlap, so their order is free.
    if (!HasBone(human, kNeck))
        for (int k = 0; k < 3; ++k)
            MoveMuscle(pose, 6 + k, 9 + k, 1.0f);
    if (!HasBone(human, kChest))
        for (int k = 0; k < 3; ++k)
            MoveMuscle(pose, 3 + k, k, 1.0f);
    if (!HasBone(human, kLeftShoulder))
    {
        // Only a share carries over: muscle 34 at 1 adds 0.15 to muscle 36, and 35 at 1 adds
        // 0.28125 to 37.
        MoveMuscle(pose, 34, 36, 0.15f);
        MoveMuscle(pose, 35, 37, 0.28125f);
    }
    if (!HasBone(human, kRightShoulder))
    {
        MoveMuscle(pose, 43, 45, 0.15f);
        MoveMuscle(pose, 44, 46, 0.28125f);
    }
}

namespace
{
// The axis values of every joint the muscles drive, gathered so that they turn into rotations in
// one pass.
struct MuscleJoints
{
    // Room for each human bone and both hands once. Add does not check it, so a caller must not
    // list more joints.
    static constexpr uint32_t kCapacity = kHumanBoneCount + 2 * kHandBoneCount;
    int32_t nodes[kCapacity];
    float3 values[kCapacity];
    uint32_t count = 0;

    void Add(int32_t node, const float3& v)
    {
        nodes[count] = node;
        values[count++] = v;
    }
};

float3 BoneAxisValues(const HumanPose& pose, HumanBone bone)
{
    float values[3];
    for (uint32_t axis = 0; axis < 3; ++axis)
    {
        // A negative muscle means that the axis has none; it then stays at 0, the joint frame's
        // neutral angle.
        const int32_t muscle = MuscleFromBoneAxis(bone, axis);
        values[axis] = muscle < 0 ? 0.0f : pose.m_DoFArray[muscle];
    }
    return float3(values[0], values[1], values[2]);
}

// Finger f's muscles at 4f: "1 Stretched", "Spread", "2 Stretched", "3 Stretched".
void AddHandJoints(const Hand& hand, const HandPose& pose, MuscleJoints& joints)
{
    // Skips offset 1, the spread. For finger 2, phalange 1 the node is entry 7 and the stretch is
    // muscle 8 + 2 = 10.
    constexpr int kStretchMuscle[kPhalangeCount] = {0, 2, 3};
    for (uint32_t f = 0; f < kFingerCount; ++f)
        for (uint32_t p = 0; p < kPhalangeCount; ++p)
        {
            const int32_t node = hand.m_HandBoneIndex[kPhalangeCount * f + p];
            const float* muscles = pose.m_DoFArray + kFingerMuscleCount * f;
            if (node >= 0)
                joints.Add(node, float3(0.0f, p == 0 ? muscles[1] : 0.0f, muscles[kStretchMuscle[p]]));
        }
}
}

void HumanSetBoneMuscles(const Human& human, const HumanPose& pose, skeleton::SkeletonPose& local, HumanBone bone)
{
    if (HasBone(human, bone))
        skeleton::AxesToRotation(*human.m_Skeleton, local, BoneAxisValues(pose, bone), human.m_HumanBoneIndex[bone]);
}

void HumanPoseToSkeletonMuscles(const Human& human, const HumanPose& pose, skeleton::SkeletonPose& local)
{
    MuscleJoints joints;
    // Starts after the hips, whose transform comes from the body frame and not from muscles.
    for (uint32_t bone = kLeftUpperLeg; bone < kHumanBoneCount; ++bone)
        if (HasBone(human, HumanBone(bone)))
            joints.Add(human.m_HumanBoneIndex[bone], BoneAxisValues(pose, HumanBone(bone)));
    if (human.m_HasLeftHand && !human.m_LeftHand.IsNull())
        AddHandJoints(*human.m_LeftHand, pose.m_LeftHandPose, joints);
    if (human.m_HasRightHand && !human.m_RightHand.IsNull())
        AddHandJoints(*human.m_RightHand, pose.m_RightHandPose, joints);
    skeleton::AxesToRotations(*human.m_Skeleton, local, joints.values, joints.nodes, joints.count);
}

void HandPoseToSkeleton(const Hand& hand, const skeleton::Skeleton& skeleton, const HandPose& pose, skeleton::SkeletonPose& local)
{
    MuscleJoints joints;
    AddHandJoints(hand, pose, joints);
    skeleton::AxesToRotations(skeleton, local, joints.values, joints.nodes, joints.count);
}

// The point that carries a bone's mass, placed among the joints around it. Only chest, neck and
// shoulders are tested here; the other joints it reads must be present.
float3 HumanBoneMassPosition(const Human& human, const skeleton::SkeletonPose& global, HumanBone bone)
{
    const auto at = [&](HumanBone b) { return BonePosition(human, global, b); };
    const auto between = [&](HumanBone b, HumanBone c) { return Midpoint(at(b), at(c)); };
    switch (bone)
    {
    case kHips:
        return math::Scale(math::Add(math::Add(at(kLeftUpperLeg), at(kRightUpperLeg)), at(kSpine)), 0.33333334f);
    case kLeftUpperLeg:
    case kRightUpperLeg:
        return between(bone, HumanBone(bone + 2));
    case kLeftLowerLeg:
    case kRightLowerLeg:
        return between(bone, HumanBone(bone + 2));
    case kSpine:
        if (HasBone(human, kChest))
            return between(kSpine, kChest);
        // Without a chest the spine's mass moves up towards the arms. The weights 0.1 + 0.45 +
        // 0.45 sum to 1: a spine at height 1 and arms at 1.5 give 1.45.
        return math::Add(math::Scale(at(kSpine), 0.1f), math::Scale(math::Add(at(kLeftUpperArm), at(kRightUpperArm)), 0.45f));
    case kChest:
        // If one of the three is missing, none of them is used and the upper arms stand in.
        if (HasBone(human, kNeck) && HasBone(human, kLeftShoulder) && HasBone(human, kRightShoulder))
            return math::Scale(math::Add(math::Add(at(kChest), at(kNeck)), math::Add(at(kLeftShoulder), at(kRightShoulder))), 0.25f);
        return math::Scale(math::Add(math::Add(at(kChest), at(kLeftUpperArm)), at(kRightUpperArm)), 0.33333334f);
    case kNeck:
        return between(kNeck, kHead);
    case kLeftShoulder:
    case kRightShoulder:
    case kLeftUpperArm:
    case kRightUpperArm:
    case kLeftLowerArm:
    case kRightLowerArm:
        // Each of these bones' next bone along the arm is two human bones on.
        return between(bone, HumanBone(bone + 2));
    default:
        return at(bone);
    }
}

xform HumanComputeRootX(const Human& human, const skeleton::SkeletonPose& global)
{
    float3 weighted;
    float mass = 0.0f;
    for (uint32_t bone = 0; bone < kHumanBoneCount; ++bone)
    {
        // Missing bones add neither position nor mass, which is why the sum is divided by the mass
        // gathered here and not by a fixed total.
        if (!HasBone(human, HumanBone(bone)))
            continue;
        weighted = math::Add(weighted, math::Scale(HumanBoneMassPosition(human, global, HumanBone(bone)), human.m_HumanBoneMass[bone]));
        mass += human.m_HumanBoneMass[bone];
    }
    xform root;
    root.t = mass > 0.0f ? math::Scale(weighted, 1.0f / mass) : weighted;
    root.q = HumanComputeBodyOrientation(human, global);
    return root;
}

float4 HumanComputeBodyOrientation(const Human& human, const skeleton::SkeletonPose& global)
{
    const auto at = [&](HumanBone b) { return BonePosition(human, global, b); };
    float3 up = math::Subtract(Midpoint(at(kLeftUpperArm), at(kRightUpperArm)), Midpoint(at(kLeftUpperLeg), at(kRightUpperLeg)));
    float3 right = math::Add(math::Subtract(at(kRightUpperLeg), at(kLeftUpperLeg)), math::Subtract(at(kRightUpperArm), at(kLeftUpperArm)));
    float4 frame = math::IdentityQuaternion();
    if (NormalizeDirection(up) && NormalizeDirection(right))
    {
        float3 forward = math::Cross(right, up);
        // right and up need not be perpendicular, so x is rebuilt from up and forward while up is
        // kept. If they are parallel, the cross product has no length and the identity stays.
        if (NormalizeDirection(forward))
            frame = math::QuaternionFromBasis(math::Cross(up, forward), up, forward);
    }
    // Taking off the human's own root rotation makes a body that stands in exactly that
    // orientation come out as the identity.
    return math::Normalize(math::Multiply(frame, math::Conjugate(human.m_RootX.q)));
}

void HumanApplyTDoF(const Human& human, const HumanPose& pose, skeleton::SkeletonPose& local, skeleton::SkeletonPose& global)
{
    const skeleton::Skeleton& nodes = *human.m_Skeleton;
    for (uint32_t i = 0; i < kHumanTDoFCount; ++i)
    {
        const int32_t a = human.m_HumanBoneIndex[TDoFBoneIndex(i)], b = human.m_HumanBoneIndex[TDoFParentBoneIndex(i)];
        if (a < 0 || b < 0)
            continue;
        // Relative to b's parent, so the chain from b down to a needs nothing above it.
        const int32_t parent = nodes.m_Node[b].m_ParentId;
        // With an identity parent, b's local transform is also its global one. This overwrites
        // entries of global, which holds no complete global pose afterwards.
        if (parent >= 0)
            global.m_X[parent] = xform();
        global.m_X[b] = local.m_X[b];
        skeleton::SkeletonPoseComputeGlobalChain(nodes, local, global, a, b);
        const float4 frame = math::Normalize(math::Multiply(global.m_X[b].q, skeleton::NodePostQ(nodes, b)));
        const float3 offset = math::Scale(global.m_X[b].s, math::Scale(pose.m_TDoFArray[i], human.m_Scale));
        global.m_X[a].t = math::Add(global.m_X[a].t, math::Rotate(frame, offset));
        // Only a's local transform is rewritten; the bones below it follow. It is stored at once,
        // so later degrees start from the moved bone.
        skeleton::SkeletonPoseComputeLocalChain(nodes, global, local, a, a);
    }
}

float3 HumanGoalHintPosition(const Human& human, const skeleton::SkeletonPose& global, uint32_t goal)
{
    const GoalChain& chain = GetGoalChain(goal);
    const float3 middle = BonePosition(human, global, chain.middle);
    if (goal >= 2)
        return middle;
    const int32_t foot = human.m_HumanBoneIndex[chain.end];
    const float4 f = math::Normalize(math::Multiply(global.m_X[foot].q, skeleton::NodePostQ(*human.m_Skeleton, foot)));
    const float3 y(2.0f * (f.x * f.y - f.z * f.w), 2.0f * (f.y * f.y + f.w * f.w) - 1.0f, 2.0f * (f.y * f.z + f.x * f.w));
    // A quarter of the human's scale against the y axis of the foot's joint frame, 0.2 at scale
    // 0.8. Taken from the foot, the direction exists even when the leg is straight.
    return math::Subtract(middle, math::Scale(y, 0.25f * human.m_Scale));
}
}

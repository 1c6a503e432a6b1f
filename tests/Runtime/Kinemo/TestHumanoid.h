/*
 * Builds a skeleton, its poses and the human mapping from a list of world-space joint positions.
 * The constructor first lists the joints, parents before children, then derives each joint's world
 * rotation, mostly from the direction to its first child, and from these the parent-relative
 * default pose and the joint axes. The human mapping and its root transform come last, because
 * they need the finished skeleton and global pose. The local and global poses are working copies
 * that a test may change and ResetPoses restores. The skeleton and poses come from the struct's
 * own allocator and are freed by its destructor.
 */
#pragma once
// A 1.8 m humanoid in a T-pose, built in code: the 24 human bones and both hands' phalanges, each
// node's joint frame set so that zero axis values give its default local rotation (preQ that
// rotation, postQ the identity, limits of 90 degrees on each side, swing after twist). Each bone's
// x axis points along the bone; the head looks along -y of its frame and the eyes along +x of
// theirs, both forward. The figure faces +z with its right side toward +x.
#include <cmath>
#include <initializer_list>
#include <vector>

#include "KinemoTestSupport.h"
#include "Runtime/Kinemo/Human.h"
#include "Runtime/Kinemo/HumanRetarget.h"
#include "Runtime/Kinemo/KinemoMath.h"
#include "Runtime/Kinemo/Skeleton.h"

namespace kinemotest
{
// The human record points at the hands, skeleton and default pose held here, so this object must
// outlive any use of it. A copy would share those pointers and free them twice, hence the deleted
// copy operations.
struct TestHumanoid
{
    RecordingAllocator allocator;
    kinemo::skeleton::Skeleton* nodes = nullptr;
    kinemo::skeleton::SkeletonPose* defaultPose = nullptr;
    kinemo::skeleton::SkeletonPose* local = nullptr;
    kinemo::skeleton::SkeletonPose* global = nullptr;
    kinemo::skeleton::SkeletonPose* scratch = nullptr;
    kinemo::human::Hand leftHand, rightHand;
    kinemo::human::Human human;

    // Bones listed are left unmapped (their nodes stay in the skeleton).
    explicit TestHumanoid(std::initializer_list<kinemo::human::HumanBone> missing = {})
    {
        using namespace kinemo;
        using math::float3;
        struct Joint
        {
            int32_t parent;
            float3 position;
            int32_t aimAt; // the node the x axis points to; -1 keeps the parent's direction, -2 uses `fixed`
            math::float4 fixed = math::IdentityQuaternion();
        };
        std::vector<Joint> joints;
        // A bone that no joint claims keeps -1, the same mark that a missing bone gets.
        std::vector<int32_t> boneNode(human::kHumanBoneCount, -1);
        // Appends a joint and returns its index. The first child added to a joint becomes what
        // that joint aims at, so the order of the calls shapes the frames: the chest aims at the
        // neck because the neck is added before the shoulders. Setting aimAt to -2 switches this
        // off, provided it happens before the first child is added.
        const auto add = [&](int32_t parent, float3 position, int32_t bone = -1) {
            joints.push_back({parent, position, -1});
            const int32_t node = int32_t(joints.size()) - 1;
            if (bone >= 0)
                boneNode[bone] = node;
            if (parent >= 0 && joints[parent].aimAt == -1)
                joints[parent].aimAt = node;
            return node;
        };
        const int32_t root = add(-1, float3(0, 0, 0));
        joints[root].aimAt = -2; // the root keeps the identity
        const int32_t hips = add(root, float3(0, 1.0f, 0), human::kHips);
        const int32_t spine = add(hips, float3(0, 1.1f, 0), human::kSpine);
        const int32_t chest = add(spine, float3(0, 1.3f, 0), human::kChest);
        const int32_t neck = add(chest, float3(0, 1.5f, 0), human::kNeck);
        const int32_t head = add(neck, float3(0, 1.6f, 0), human::kHead);
        joints[head].aimAt = -2;
        // The three vectors form a right-handed frame, as (0, 1, 0) x (0, 0, -1) = (-1, 0, 0).
        // With y pointing backward, -y is forward.
        joints[head].fixed = math::QuaternionFromBasis(float3(0, 1, 0), float3(0, 0, -1), float3(-1, 0, 0));
        // An unmapped tip at the top of the head; as a leaf it takes over the head's direction.
        add(head, float3(0, 1.8f, 0));
        for (const float x : {-0.03f, 0.03f})
        {
            const int32_t eye = add(head, float3(x, 1.7f, 0.08f), x < 0.0f ? human::kLeftEye : human::kRightEye);
            joints[eye].aimAt = -2;
            joints[eye].fixed = AimX(float3(0, 0, 1));
        }
        add(head, float3(0.0f, 1.62f, 0.06f), human::kJaw);
        for (const int side : {0, 1})
        {
            const float x = side == 0 ? -1.0f : 1.0f;
            // Relies on each right bone directly following its left one in the enum, so that left
            // + 1 is the right bone.
            const auto bone = [side](human::HumanBone left) { return human::HumanBone(left + side); };
            const int32_t upperLeg = add(hips, float3(0.1f * x, 0.95f, 0), bone(human::kLeftUpperLeg));
            const int32_t lowerLeg = add(upperLeg, float3(0.1f * x, 0.5f, 0), bone(human::kLeftLowerLeg));
            const int32_t foot = add(lowerLeg, float3(0.1f * x, 0.08f, 0), bone(human::kLeftFoot));
            add(foot, float3(0.1f * x, 0.0f, 0.14f), bone(human::kLeftToes));
            const int32_t shoulder = add(chest, float3(0.05f * x, 1.45f, 0), bone(human::kLeftShoulder));
            const int32_t upperArm = add(shoulder, float3(0.18f * x, 1.45f, 0), bone(human::kLeftUpperArm));
            const int32_t lowerArm = add(upperArm, float3(0.48f * x, 1.45f, 0), bone(human::kLeftLowerArm));
            const int32_t hand = add(lowerArm, float3(0.73f * x, 1.45f, 0), bone(human::kLeftHand));
            human::Hand& fingers = side == 0 ? leftHand : rightHand;
            for (int f = 0; f < 5; ++f)
            {
                // Each phalanx becomes the parent of the next, and the hand stores three in a row
                // per finger: finger 2, phalanx 1 goes to entry 7 and, on the right side, sits at
                // x = 0.84, z = 0.
                int32_t parent = hand;
                for (int p = 0; p < 3; ++p)
                    parent = fingers.m_HandBoneIndex[3 * f + p] = add(parent, float3((0.81f + 0.03f * p) * x, 1.45f, 0.04f - 0.02f * f));
            }
        }
        const uint32_t count = uint32_t(joints.size());
        // Every node gets its own axes entry, at the node's own index, hence the same count twice.
        nodes = skeleton::CreateSkeleton(count, count, allocator);
        defaultPose = skeleton::CreateSkeletonPose(*nodes, allocator);
        local = skeleton::CreateSkeletonPose(*nodes, allocator);
        global = skeleton::CreateSkeletonPose(*nodes, allocator);
        scratch = skeleton::CreateSkeletonPose(*nodes, allocator);
        std::vector<math::float4> globalQ(count, math::IdentityQuaternion());
        // Parents have lower indices than their children, so a parent's rotation is final before a
        // child reads it. The root reads none: its parent is -1, but its aimAt of -2 selects the
        // fixed rotation.
        for (uint32_t i = 0; i < count; ++i)
        {
            const Joint& joint = joints[i];
            if (joint.aimAt >= 0)
                globalQ[i] = AimX(math::Subtract(joints[joint.aimAt].position, joint.position));
            else if (joint.aimAt == -1)
                globalQ[i] = globalQ[joint.parent];
            else
                globalQ[i] = joint.fixed;
            nodes->m_ID[i] = 1000 + i;
            nodes->m_Node[i] = {joint.parent, int32_t(i)};
            math::xform& x = defaultPose->m_X[i];
            // The world offset and rotation are turned into the parent's frame. For the spine, 0.1
            // above hips whose x axis points up, the offset (0, 0.1, 0) becomes (0.1, 0, 0). The
            // root has no parent and keeps the transform it was created with.
            if (joint.parent >= 0)
            {
                const math::float4 parentQ = globalQ[joint.parent];
                x.t = math::Rotate(math::Conjugate(parentQ), math::Subtract(joint.position, joints[joint.parent].position));
                x.q = math::Normalize(math::Multiply(math::Conjugate(parentQ), globalQ[i]));
            }
            skeleton::Axes& axes = nodes->m_AxesArray[i];
            axes.m_PreQ = x.q;
            axes.m_Type = 1;
            axes.m_Limit.m_Min = float3(-kHalfPi, -kHalfPi, -kHalfPi);
            axes.m_Limit.m_Max = float3(kHalfPi, kHalfPi, kHalfPi);
            // Joints that aim at no other node, such as the fingertips, the head and the eyes, get
            // a nominal length of 0.03.
            axes.m_Length = joint.aimAt >= 0 ? math::Length(math::Subtract(joints[joint.aimAt].position, joint.position)) : 0.03f;
        }
        human.m_Skeleton = nodes;
        human.m_SkeletonPose = defaultPose;
        human.m_LeftHand = &leftHand;
        human.m_RightHand = &rightHand;
        human.m_HasLeftHand = human.m_HasRightHand = true;
        for (uint32_t b = 0; b < human::kHumanBoneCount; ++b)
            human.m_HumanBoneIndex[b] = boneNode[b];
        // Runs before the root transform is computed, so that step already sees the bones as
        // missing.
        for (const human::HumanBone bone : missing)
            human.m_HumanBoneIndex[bone] = -1;
        // The root transform is computed from the global pose, so that pose has to be filled
        // first.
        skeleton::SkeletonPoseComputeGlobal(*nodes, *defaultPose, *global);
        human.m_RootX = human::HumanComputeRootX(human, *global);
        ResetPoses();
    }
    ~TestHumanoid()
    {
        using namespace kinemo::skeleton;
        // The poses go before the skeleton they were created from, in reverse order of creation.
        DestroySkeletonPose(scratch, allocator);
        DestroySkeletonPose(global, allocator);
        DestroySkeletonPose(local, allocator);
        DestroySkeletonPose(defaultPose, allocator);
        DestroySkeleton(nodes, allocator);
    }
    TestHumanoid(const TestHumanoid&) = delete;
    TestHumanoid& operator=(const TestHumanoid&) = delete;

    // local = the T-pose, global its global form.
    void ResetPoses()
    {
        // The scratch pose is not touched, so its content after a reset is whatever the last user
        // left.
        kinemo::skeleton::SkeletonPoseCopy(*defaultPose, *local);
        kinemo::skeleton::SkeletonPoseComputeGlobal(*nodes, *local, *global);
    }
    int32_t Node(kinemo::human::HumanBone bone) const { return human.m_HumanBoneIndex[bone]; }
    // Needs a mapped bone, since a missing one gives index -1. The result lags behind any change
    // to the local pose until the global pose is computed again.
    const kinemo::math::xform& Global(kinemo::human::HumanBone bone) const { return global->m_X[Node(bone)]; }

    static constexpr float kHalfPi = 1.5707964f;

    // The rotation turning +x onto direction d; half a turn about y for -x.
    static kinemo::math::float4 AimX(const kinemo::math::float3& d)
    {
        using namespace kinemo::math;
        // The length must not be zero, so a joint may not coincide with the one it aims at.
        const float3 unit = Scale(d, 1.0f / Length(d));
        // Opposite directions have no single shortest arc, so an axis is picked here. The left
        // shoulder points along (-1, 0, 0) and takes this branch; the left hand, heading for its
        // first finger with a unit x of about -0.89, does not.
        if (unit.x < -0.9999f)
            return float4(0.0f, 1.0f, 0.0f, 0.0f);
        return Normalize(ShortestArc(float3(1.0f, 0.0f, 0.0f), unit));
    }
};

// Every translation, rotation and scale of the pose is a finite number.
inline bool SkeletonPoseIsFinite(const kinemo::skeleton::SkeletonPose& pose)
{
    // An empty pose counts as finite.
    for (uint32_t i = 0; i < pose.m_Count; ++i)
    {
        const kinemo::math::xform& x = pose.m_X[i];
        for (const float v : {x.t.x, x.t.y, x.t.z, x.q.x, x.q.y, x.q.z, x.q.w, x.s.x, x.s.y, x.s.z})
            if (!std::isfinite(v))
                return false;
    }
    return true;
}
}

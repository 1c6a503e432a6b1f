/*
 * Turns human poses into skeleton poses on a small test figure and compares the joints with
 * default rotations, with other retargeted figures or with values worked out by hand. Most tests
 * go through Retarget, which writes the local pose and then rebuilds the global one from it, so
 * both can be read afterwards. The remaining tests call the helpers around retargeting directly:
 * merging the muscles of missing bones, mass points, the body root and goal hints. Flags and the
 * scale on figure.human have to be set before the call they are meant to affect.
 */
#include <cmath>

#include <gtest/gtest.h>

#include "KinemoTestSupport.h"
#include "Runtime/Kinemo/HumanDescription.h"
#include "Runtime/Kinemo/HumanRetarget.h"
#include "Runtime/Kinemo/JointAxes.h"
#include "Runtime/Kinemo/KinemoMath.h"
#include "TestHumanoid.h"

using namespace kinemo;
using kinemotest::TestHumanoid;

namespace
{
// 0 for equal rotations, whatever the quaternions' signs, and 1 for rotations half a turn apart.
// It grows with the square of the angle: the 1e-6 used below allows about 0.003 radians, and 1e-4
// is about 0.03 radians.
float RetargetRotationError(const math::float4& a, const math::float4& b)
{
    return 1.0f - std::fabs(a.x * b.x + a.y * b.y + a.z * b.z + a.w * b.w);
}

// Arms and legs bent, the spine turned, fingers curled.
human::HumanPose BentPose()
{
    human::HumanPose pose;
    pose.m_RootX.t = math::float3(0.3f, 0.9f, -0.2f);
    // A turn of about 45 degrees around y: 2 × atan(0.38 / 0.92).
    pose.m_RootX.q = math::Normalize(math::float4(0.0f, 0.38f, 0.0f, 0.92f));
    const std::pair<int, float> muscles[] = {{0, 0.3f}, {2, -0.2f}, {18, 0.5f}, {21, -0.6f}, {36, -0.4f}, {39, 0.7f}, {47, 0.3f}, {9, 0.2f}};
    for (const auto& [muscle, value] : muscles)
        pose.m_DoFArray[muscle] = value;
    // The two hands get values of different sign and size, so fingers driven from the wrong hand
    // would not match.
    for (float& finger : pose.m_LeftHandPose.m_DoFArray)
        finger = 0.5f;
    for (float& finger : pose.m_RightHandPose.m_DoFArray)
        finger = -0.3f;
    return pose;
}

// With b null every joint comes from a. The work pose is scratch space and is dropped on return;
// results are read from figure.local and figure.global. The global pose is recomputed at the end
// so that it agrees with the final local one.
void Retarget(TestHumanoid& figure, const human::HumanPose& a, const human::HumanPose* b = nullptr, const math::xform& avatar = math::xform())
{
    human::HumanPose work;
    human::HumanPoseToSkeletonPose(figure.human, a, b, avatar, work, *figure.local, *figure.global);
    skeleton::SkeletonPoseComputeGlobal(*figure.nodes, *figure.local, *figure.global);
}
}

TEST(HumanRetarget, ZeroMusclesKeepEveryDefaultRotationAndOnlyTheHipsAndRootMove)
{
    TestHumanoid figure;
    human::HumanPose pose;
    pose.m_RootX.t = math::float3(1.0f, 0.5f, 2.0f);
    Retarget(figure, pose);
    const int32_t hips = figure.Node(human::kHips);
    // Node 0 is left out because it receives the pose's root transform, which is checked after the
    // loop. The hips are skipped because they move to put the body root where the pose wants it.
    for (uint32_t node = 1; node < figure.nodes->m_NodeCount; ++node)
    {
        if (int32_t(node) == hips)
            continue;
        SCOPED_TRACE(node);
        EXPECT_LT(RetargetRotationError(figure.local->m_X[node].q, figure.defaultPose->m_X[node].q), 1e-6f);
        kinemotest::ExpectNear(figure.local->m_X[node].t, figure.defaultPose->m_X[node].t);
    }
    EXPECT_EQ(figure.local->m_X[0], pose.m_RootX);
}

TEST(HumanRetarget, TheRetargetedBodyRootIsThePoseRootPlacedByTheAvatar)
{
    for (const float scale : {1.0f, 1.5f})
    {
        SCOPED_TRACE(scale);
        TestHumanoid figure;
        figure.human.m_Scale = scale;
        math::xform avatar;
        avatar.t = math::float3(-2.0f, 0.0f, 4.0f);
        avatar.q = math::Normalize(math::float4(0.0f, 0.6f, 0.0f, 0.8f));
        const human::HumanPose pose = BentPose();
        Retarget(figure, pose, nullptr, avatar);
        math::xform expected = pose.m_RootX;
        // The human's scale applies to the translation only, and before the avatar's transform: at
        // 1.5 the root (0.3, 0.9, -0.2) becomes (0.45, 1.35, -0.3), and the avatar's own offset
        // stays unscaled. Swapping these two steps would scale that offset as well.
        expected.t = math::Scale(expected.t, scale);
        expected = math::Compose(avatar, expected);
        // The body root is measured again from the global bone positions instead of being read
        // from node 0, so the check covers the placement of the hips too.
        const math::xform body = human::HumanComputeRootX(figure.human, *figure.global);
        EXPECT_NEAR(math::Length(math::Subtract(body.t, expected.t)), 0.0f, 1e-5f);
        EXPECT_LT(RetargetRotationError(body.q, expected.q), 1e-6f);
    }
}

TEST(HumanRetarget, MissingBonesPassTheirMusclesOn)
{
    // Each row expects to + gain × from. The neck and chest pass their value on whole, 0.1 + 0.2 =
    // 0.3, while a shoulder passes on a fraction: for 43 to 45, 0.5 + 0.15 × 1.0 = 0.65.
    const struct
    {
        human::HumanBone missing;
        int from, to;
        float fromValue, toValue, expected;
    } cases[] = {
        {human::kNeck, 6, 9, 0.2f, 0.1f, 0.3f},
        {human::kChest, 4, 1, 0.5f, 0.25f, 0.75f},
        {human::kLeftShoulder, 34, 36, 1.0f, 0.0f, 0.15f},
        {human::kLeftShoulder, 35, 37, 1.0f, 0.0f, 0.28125f},
        {human::kRightShoulder, 43, 45, 1.0f, 0.5f, 0.65f},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(human::BoneName(c.missing));
        TestHumanoid figure({c.missing});
        human::HumanPose pose;
        pose.m_DoFArray[c.from] = c.fromValue;
        pose.m_DoFArray[c.to] = c.toValue;
        human::HumanMergeMissingBoneMuscles(figure.human, pose);
        EXPECT_FLOAT_EQ(pose.m_DoFArray[c.to], c.expected);
        // The source muscle is cleared once it has been passed on, so it cannot be counted again.
        EXPECT_EQ(pose.m_DoFArray[c.from], 0.0f);
    }
    // Retargeted, the head of a figure without a neck nods by both muscles.
    TestHumanoid figure({human::kNeck});
    human::HumanPose pose;
    pose.m_DoFArray[6] = 0.2f;
    pose.m_DoFArray[9] = 0.1f;
    Retarget(figure, pose);
    TestHumanoid reference;
    const int32_t head = reference.Node(human::kHead);
    // The expected head rotation is made directly from the summed value 0.2 + 0.1 on the z axis,
    // without going through retargeting.
    skeleton::AxesToRotation(*reference.nodes, *reference.local, math::float3(0.0f, 0.0f, 0.3f), head);
    EXPECT_LT(RetargetRotationError(figure.local->m_X[head].q, reference.local->m_X[head].q), 1e-6f);
    // The index is looked up on the complete figure and used on the one without a neck. This
    // relies on both having the same node order: the neck's node still exists, only the human does
    // not map it, so it keeps its default rotation.
    const int32_t neck = reference.Node(human::kNeck);
    EXPECT_LT(RetargetRotationError(figure.local->m_X[neck].q, figure.defaultPose->m_X[neck].q), 1e-6f);
}

TEST(HumanRetarget, MassPointsAndBodyRoot)
{
    TestHumanoid figure;
    for (const human::HumanBone arm : {human::kLeftLowerArm, human::kRightLowerArm})
    {
        // The mass point of a lower arm lies halfway between its own joint and the joint of bone
        // arm + 2, so this line depends on the order of HumanBone.
        const math::float3 expected = math::Scale(math::Add(figure.Global(arm).t, figure.Global(human::HumanBone(arm + 2)).t), 0.5f);
        kinemotest::ExpectNear(human::HumanBoneMassPosition(figure.human, *figure.global, arm), expected);
    }
    // The T-pose's body frame is the identity: the figure faces +z.
    EXPECT_LT(RetargetRotationError(human::HumanComputeBodyOrientation(figure.human, *figure.global), math::IdentityQuaternion()), 1e-6f);

    // Every bone at one point: the root is that point, with the identity frame.
    const math::float3 point(0.5f, 1.0f, -0.25f);
    // With all bones at one point, the directions that span the body frame have zero length.
    // Normalizing them without a fallback would give NaN.
    for (uint32_t node = 0; node < figure.global->m_Count; ++node)
        figure.global->m_X[node].t = point;
    const math::xform root = human::HumanComputeRootX(figure.human, *figure.global);
    kinemotest::ExpectNear(root.t, point);
    // The body frame is the identity here, so what remains of the root rotation is the conjugate
    // of the human's own root rotation.
    EXPECT_LT(RetargetRotationError(root.q, math::Conjugate(figure.human.m_RootX.q)), 1e-6f);
}

TEST(HumanRetarget, WithPoseBTheJointsComeFromBAndTheHipsFromA)
{
    // The two poses give muscles 36 and 21 values of opposite sign, so joints taken from the wrong
    // pose differ clearly.
    const human::HumanPose a = BentPose();
    human::HumanPose b;
    b.m_DoFArray[36] = 0.6f;
    b.m_DoFArray[21] = 0.4f;
    TestHumanoid withB, fromA, fromB;
    Retarget(withB, a, &b);
    Retarget(fromA, a);
    Retarget(fromB, b);
    const int32_t hips = withB.Node(human::kHips);
    for (uint32_t node = 1; node < withB.nodes->m_NodeCount; ++node)
    {
        SCOPED_TRACE(node);
        // A mixed result is checked against two plain ones: the hips against a alone, every other
        // node against b alone.
        const skeleton::SkeletonPose& expected = int32_t(node) == hips ? *fromA.local : *fromB.local;
        EXPECT_LT(RetargetRotationError(withB.local->m_X[node].q, expected.m_X[node].q), 1e-6f);
    }
    kinemotest::ExpectNear(withB.local->m_X[hips].t, fromA.local->m_X[hips].t);

    // B's root transform plays no part.
    human::HumanPose movedB = b;
    movedB.m_RootX.t = math::float3(5.0f, 5.0f, 5.0f);
    TestHumanoid withMovedB;
    Retarget(withMovedB, a, &movedB);
    for (uint32_t node = 0; node < withB.nodes->m_NodeCount; ++node)
        EXPECT_EQ(withMovedB.local->m_X[node], withB.local->m_X[node]) << node;
}

TEST(HumanRetarget, FingersOfAHandTheAvatarLacksKeepTheirDefaults)
{
    TestHumanoid figure;
    // Only the flag is cleared. The hand's bone indices stay in place, which lets the loop look up
    // the left finger nodes and see that they were not driven.
    figure.human.m_HasLeftHand = false;
    Retarget(figure, BentPose());
    for (int32_t k = 0; k < int32_t(human::kHandBoneCount); ++k)
    {
        const int32_t left = figure.leftHand.m_HandBoneIndex[k], right = figure.rightHand.m_HandBoneIndex[k];
        EXPECT_LT(RetargetRotationError(figure.local->m_X[left].q, figure.defaultPose->m_X[left].q), 1e-6f) << k;
        // The right hand has to move noticeably, or the left hand's check would also pass if no
        // finger were driven at all.
        EXPECT_GT(RetargetRotationError(figure.local->m_X[right].q, figure.defaultPose->m_X[right].q), 1e-4f) << k;
    }
}

TEST(HumanRetarget, GoalHintsFollowTheElbowAndTheKneeScaledByTheHuman)
{
    TestHumanoid figure;
    figure.human.m_Scale = 2.0f;
    // Hands: the elbow, whatever the scale.
    kinemotest::ExpectNear(human::HumanGoalHintPosition(figure.human, *figure.global, 2), figure.Global(human::kLeftLowerArm).t);
    kinemotest::ExpectNear(human::HumanGoalHintPosition(figure.human, *figure.global, 3), figure.Global(human::kRightLowerArm).t);
    // Feet: 0.25 × scale against the foot frame's y axis.
    for (const uint32_t goal : {0u, 1u})
    {
        const human::GoalChain& chain = human::GetGoalChain(goal);
        const math::float3 y = math::Rotate(figure.Global(chain.end).q, math::float3(0, 1, 0));
        // 0.25 × the scale of 2 gives the 0.5 here. The hint lies that far from the middle joint,
        // against the y axis of the chain's end bone.
        const math::float3 expected = math::Subtract(figure.Global(chain.middle).t, math::Scale(y, 0.5f));
        kinemotest::ExpectNear(human::HumanGoalHintPosition(figure.human, *figure.global, goal), expected);
    }
}

TEST(HumanRetarget, TranslationDegreesMoveTheirBonesInTheParentFrame)
{
    TestHumanoid figure;
    // Translation degrees are switched on here and left untouched in the plain figure. Both poses
    // have a root at the origin, so the scale of 2 cannot shift the figure through its root, and
    // the spine's displacement is the only difference measured.
    figure.human.m_HasTDoF = true;
    figure.human.m_Scale = 2.0f;
    human::HumanPose pose;
    pose.m_TDoFArray[0] = math::float3(0.01f, 0.02f, 0.0f); // the spine, in the hips' frame
    Retarget(figure, pose);
    TestHumanoid plain;
    Retarget(plain, human::HumanPose());
    const int32_t spine = figure.Node(human::kSpine);
    const math::float4 hipsFrame = figure.global->m_X[figure.Node(human::kHips)].q;
    const math::float3 moved = math::Subtract(figure.global->m_X[spine].t, plain.global->m_X[spine].t);
    // The degree is multiplied by the human's scale, (0.01, 0.02, 0) × 2 = (0.02, 0.04, 0), and
    // then turned from the hips' frame into the global one.
    kinemotest::ExpectNear(moved, math::Rotate(hipsFrame, math::float3(0.02f, 0.04f, 0.0f)));
}

TEST(HumanRetarget, AnIncompleteHumanLeavesThePoseUntouched)
{
    // Unlike the neck, chest and shoulders above, a lower arm is required: its muscles are not
    // passed on, and the whole conversion is skipped.
    TestHumanoid figure({human::kLeftLowerArm});
    math::xform marker;
    marker.t = math::float3(7.0f, 7.0f, 7.0f);
    // No retargeting result would equal this marker on every node, so a single write to the local
    // pose is caught.
    for (uint32_t node = 0; node < figure.local->m_Count; ++node)
        figure.local->m_X[node] = marker;
    human::HumanPose work;
    human::HumanPoseToSkeletonPose(figure.human, BentPose(), nullptr, math::xform(), work, *figure.local, *figure.global);
    for (uint32_t node = 0; node < figure.local->m_Count; ++node)
        EXPECT_EQ(figure.local->m_X[node], marker) << node;
}

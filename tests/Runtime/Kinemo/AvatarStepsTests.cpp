/*
 * Drives the per-frame avatar steps one at a time on small hand-placed poses and compares the
 * results with numbers worked out by hand. Root motion moves the avatar; the feet steps read the
 * avatar's movement, the stored feet and pose B's goals; the second pass stores the feet and
 * spends the goals; the output step places the human skeleton under the avatar's nodes. Records
 * come from an allocator that counts live blocks, while the avatars live in arenas. Each test
 * builds its own records, so no state passes between tests.
 */
#include <cmath>

#include <gtest/gtest.h>

#include "KinemoTestSupport.h"
#include "Runtime/Animator/AvatarFixture.h"
#include "Runtime/Kinemo/AvatarSteps.h"

using namespace kinemo;
using kinemotest::RecordingAllocator;

namespace
{
TEST(AvatarRecords, CreateAndDestroyGiveBackEveryBlock)
{
    for (bool humanoid : {false, true})
    {
        SCOPED_TRACE(humanoid ? "humanoid" : "generic");
        memory::ChainedAllocator arena;
        const AvatarConstant& avatar = *avatarfixture::MakeAvatar(arena, humanoid);
        const ValueArrayConstant* values = kinemotest::MakeConstant(arena, {{1, 0, kPositionValueType, 0}, {2, 0, kinemo::kFloatValueType, 0}});
        // Only the records under test use this allocator. The avatar and the value list come from
        // the arena, so they cannot disturb the live count checked below.
        RecordingAllocator allocator;
        AvatarInput* input = CreateAvatarInput(allocator);
        AvatarMemory* avatarMemory = CreateAvatarMemory(allocator);
        AvatarWorkspace* workspace = CreateAvatarWorkspace(avatar, allocator);
        AvatarOutput* output = CreateAvatarOutput(avatar, true, allocator);
        // Binding is handed the same allocator as creation, so whatever it takes must also be
        // given back by DestroyAvatarOutput for the count to reach 0.
        ASSERT_TRUE(BindAvatarOutput(*output, true, *values, allocator));
        AvatarOutput* matrixOutput = CreateAvatarOutput(avatar, false, allocator);
        AnimationNodeOutput* node = CreateAnimationNodeOutput(*values, false, humanoid, false, allocator);
        ASSERT_NE(node, nullptr);

        EXPECT_EQ(input->m_TargetIndex, -1);
        // A weight of 0.5 puts the pivot midway between the feet, which is also where it returns
        // when no time passes.
        EXPECT_EQ(avatarMemory->m_PivotWeight, 0.5f);
        EXPECT_TRUE(avatarMemory->m_FirstEval);
        // The human parts exist only for a humanoid; for a generic avatar these pointers are null
        // and must not be followed.
        EXPECT_EQ(workspace->m_HumanPoseA != nullptr, humanoid);
        EXPECT_EQ(output->m_SkeletonPose != nullptr, humanoid);
        EXPECT_EQ(output->m_HumanPoseB != nullptr, humanoid);
        EXPECT_NE(output->m_Motion, nullptr);
        EXPECT_NE(matrixOutput->m_SkeletonMatrixPose, nullptr);
        EXPECT_EQ(node->m_Motion != nullptr, humanoid);
        EXPECT_EQ(node->m_HumanPoseB != nullptr, humanoid);

        DestroyAnimationNodeOutput(node, allocator);
        DestroyAvatarOutput(matrixOutput, allocator);
        DestroyAvatarOutput(output, allocator);
        DestroyAvatarWorkspace(workspace, allocator);
        DestroyAvatarMemory(avatarMemory, allocator);
        DestroyAvatarInput(input, allocator);
        EXPECT_EQ(allocator.GetLiveCount(), 0u);

        // Running dry part-way gives back what was taken.
        for (size_t budget = 0; budget < 4; ++budget)
        {
            RecordingAllocator dry(budget);
            // A budget below four may or may not be enough here, depending on the avatar, so both
            // outcomes are accepted and a record that was made is destroyed.
            if (AvatarWorkspace* partial = CreateAvatarWorkspace(avatar, dry))
                DestroyAvatarWorkspace(partial, dry);
            if (AvatarOutput* partial = CreateAvatarOutput(avatar, true, dry))
                DestroyAvatarOutput(partial, dry);
            // A fresh allocator gives the node the whole budget, whatever the two attempts above
            // used. The humanoid node must fail at each budget from 0 to 3.
            RecordingAllocator dryNode(budget);
            EXPECT_EQ(CreateAnimationNodeOutput(*values, true, true, false, dryNode), nullptr);
        }
    }
}

// Builds a motion with just a time step and a velocity. The fourth lane is 0 because a velocity is
// a direction, not a point.
MotionRecord Moving(const math::float3& velocity, float deltaTime)
{
    MotionRecord motion;
    motion.deltaTime = deltaTime;
    motion.velocity = math::float4(velocity.x, velocity.y, velocity.z, 0.0f);
    return motion;
}

TEST(AvatarSteps, RootMotionComposesOntoTheAvatar)
{
    for (bool humanoid : {false, true})
    {
        memory::ChainedAllocator arena;
        const AvatarConstant& avatar = *avatarfixture::MakeAvatar(arena, humanoid);
        AvatarMemory avatarMemory;
        // Turned a quarter about y and scaled by 2.
        avatarMemory.m_AvatarX.q = math::float4(0, std::sqrt(0.5f), 0, std::sqrt(0.5f));
        avatarMemory.m_AvatarX.s = math::float3(2, 2, 2);
        avatarMemory.m_AvatarX.t = math::float3(1, 0, 0);
        // The time step travels inside the motion record: velocity 1 for 0.5 seconds is a step of
        // 0.5 before any scaling.
        ApplyRootMotion(avatar, Moving(math::float3(1, 0, 0), 0.5f), avatarMemory);
        // 0.5 forward along x, scaled by 2 (and the humanoid's 1.5), turns onto -z.
        const float distance = humanoid ? 1.5f : 1.0f;
        kinemotest::ExpectNear(avatarMemory.m_AvatarX.t, math::float3(1, 0, -distance));
        // The avatar's scale stretches the step but must not itself change, or it would compound
        // from frame to frame.
        EXPECT_EQ(avatarMemory.m_AvatarX.s, math::float3(2, 2, 2));
    }
}

// A humanoid mid-walk: pose B's feet 0.2 either side, the stored feet where they were.
struct FeetFixture
{
    memory::ChainedAllocator arena;
    AvatarConstant& avatar = *avatarfixture::MakeAvatar(arena, true);
    AvatarInput input;
    AvatarMemory avatarMemory;
    AvatarWorkspace workspace;
    MotionRecord motion;
    human::HumanPose poseB;

    // Stored feet and goals start out equal, so by default neither foot has moved. A time step of
    // 1 makes each distance equal to a speed, which lets the tests state both with one number.
    FeetFixture()
    {
        poseB.m_GoalArray[0].m_X.t = math::float3(-0.2f, 0, 0);
        poseB.m_GoalArray[1].m_X.t = math::float3(0.2f, 0, 0);
        avatarMemory.m_LeftFootX.t = math::float3(-0.2f, 0, 0);
        avatarMemory.m_RightFootX.t = math::float3(0.2f, 0, 0);
        avatarMemory.m_FirstEval = false;
        input.m_StabilizeFeet = true;
        input.m_DeltaTime = 1.0f;
    }
    // The left foot's goal after the feet pass, with the avatar moved by `moved` this frame.
    math::xform LeftGoalAfter(const math::float3& moved)
    {
        // Only the workspace's avatar transform is shifted; the one in the memory stays where it
        // was, and the gap between the two is this frame's movement. The final argument 0 selects
        // the left foot. The pass writes its answer back into the goal it read, so a second call
        // on the same fixture would start from the first call's result.
        workspace.m_AvatarX.t = moved;
        AvatarFootPass(avatar, input, avatarMemory, workspace, &motion, poseB, 0);
        return poseB.m_GoalArray[0].m_X;
    }
};

// A time step of 0 would make any division by it infinite. The pivot weight must fall back from
// 0.9 to 0.5, which places the pivot at (-0.2 + 0.2) / 2 = 0, and the velocity must stay finite.
TEST(AvatarSteps, FeetPivotWithoutTimeReturnsThePivotWeightToHalf)
{
    FeetFixture f;
    f.avatarMemory.m_PivotWeight = 0.9f;
    f.motion.planarWeight = 1.0f;
    f.motion.deltaTime = 0.0f;
    AvatarFeetPivot(f.avatar, f.input, f.avatarMemory, f.workspace, f.motion, f.poseB);
    EXPECT_EQ(f.avatarMemory.m_PivotWeight, 0.5f);
    kinemotest::ExpectNear(f.avatarMemory.m_Pivot, math::float3(0, 0, 0));
    EXPECT_TRUE(std::isfinite(f.motion.velocity.x));

    // A generic avatar has no feet to pivot on.
    memory::ChainedAllocator arena;
    f.avatarMemory.m_PivotWeight = 0.9f;
    AvatarFeetPivot(*avatarfixture::MakeAvatar(arena, false), f.input, f.avatarMemory, f.workspace, f.motion, f.poseB);
    // The weight is still 0.9, not 0.5: the step leaves a generic avatar's memory alone instead of
    // resetting it.
    EXPECT_EQ(f.avatarMemory.m_PivotWeight, 0.9f);
}

TEST(AvatarSteps, FeetPivotLeansOnTheFootThatMovesLess)
{
    FeetFixture f;
    f.motion.planarWeight = 1.0f;
    f.motion.deltaTime = 1.0f;
    // The left foot's transform sits where its goal lands; the right one a unit away.
    f.motion.previousLeftFootX.t = math::float3(-0.2f, 0, 0);
    // The right foot is 1 away along z from its goal at (0.2, 0, 0), while the left foot matches
    // its goal exactly.
    f.motion.previousRightFootX.t = math::float3(0.2f, 0, 1);
    f.avatarMemory.m_FirstEval = true;
    AvatarFeetPivot(f.avatar, f.input, f.avatarMemory, f.workspace, f.motion, f.poseB);
    // c (left) = 0 and b (right) = 1: the weight leans fully onto the left foot.
    EXPECT_NEAR(f.avatarMemory.m_PivotWeight, 0.0f, 1e-6f);
    // A weight of 0 means the pivot lies on the left foot itself, at -0.2, and not between the
    // feet.
    kinemotest::ExpectNear(f.avatarMemory.m_Pivot, math::float3(-0.2f, 0, 0));
}

TEST(AvatarSteps, FeetPassWithoutTimeKeepsTheStoredFoot)
{
    FeetFixture f;
    f.input.m_DeltaTime = 0.0f;
    f.poseB.m_GoalArray[0].m_X.t = math::float3(5, 0, 0);
    const math::xform goal = f.LeftGoalAfter(math::float3(3, 0, 0));
    EXPECT_EQ(goal.t, f.avatarMemory.m_LeftFootX.t);
    EXPECT_TRUE(std::isfinite(goal.q.w));
    EXPECT_EQ(f.poseB.m_GoalArray[0].m_WeightT, 1.0f);
    EXPECT_EQ(f.poseB.m_GoalArray[0].m_WeightR, 1.0f);
}

// Each case gives the avatar's speed, how far the goal lies from the stored foot, and how much of
// that the foot may cover. At speed 1.2 the allowance is 2 × 1.2 = 2.4 of the 3 asked for, so the
// foot ends at -0.2 + 2.4 = 2.2. At speed 2 the allowance of 4 exceeds the distance, and the foot
// stops at the goal, not beyond it.
TEST(AvatarSteps, FeetFollowTheirGoalAsFarAsTheAvatarSpeedAllows)
{
    struct Case
    {
        const char* name;
        float avatarSpeed;
        float goalDistance;
        float followed;
    } cases[] = {
        {"goal did not move", 2.0f, 0.0f, 0.0f},
        {"standing: pinned", 0.05f, 3.0f, 0.0f},
        {"walking: the avatar's own speed", 0.5f, 3.0f, 0.5f},
        {"running: the allowance doubles", 1.2f, 3.0f, 2.4f},
        {"running faster than the foot: all of it", 2.0f, 3.0f, 3.0f},
    };
    for (const Case& test : cases)
    {
        SCOPED_TRACE(test.name);
        // A new fixture for each case, because the feet pass overwrites the goal.
        FeetFixture f;
        f.poseB.m_GoalArray[0].m_X.t = math::float3(-0.2f + test.goalDistance, 0, 0);
        const math::xform goal = f.LeftGoalAfter(math::float3(test.avatarSpeed, 0, 0));
        kinemotest::ExpectNear(goal.t, math::float3(-0.2f + test.followed, 0, 0));
        kinemotest::ExpectNear(goal.q, math::float4(0, 0, 0, 1));
    }
}

TEST(AvatarSteps, FeetAreSpacedSidewaysByTheHumanScale)
{
    FeetFixture f;
    f.avatar.m_Human->m_FeetSpacing = 0.1f;
    // With stabilising off and no avatar movement, spacing is the only thing left that can shift
    // the goal.
    f.input.m_StabilizeFeet = false;
    // The foot's goal turned a quarter about y: its z axis lies along x.
    f.poseB.m_GoalArray[0].m_X.q = math::float4(0, std::sqrt(0.5f), 0, std::sqrt(0.5f));
    f.avatarMemory.m_AvatarX.s = math::float3(2, 2, 2);
    const math::xform goal = f.LeftGoalAfter(math::float3());
    // -scale (1.5) × spacing (0.1) along the turned z, times the avatar's scale 2.
    kinemotest::ExpectNear(goal.t, math::float3(-0.2f - 0.3f, 0, 0));
}

TEST(AvatarSteps, SecondPassRemembersTheFeetAndClearsTheWeights)
{
    FeetFixture f;
    RecordingAllocator allocator;
    // The second pass writes into the workspace's human skeleton poses, so it gets a workspace
    // made for this avatar instead of the fixture's default one.
    AvatarWorkspace* workspace = CreateAvatarWorkspace(f.avatar, allocator);
    workspace->m_HumanPassPending = true;
    f.poseB.m_GoalArray[1].m_WeightT = 1.0f;
    f.poseB.m_GoalArray[1].m_X.t = math::float3(0.4f, 0, 0);
    f.poseB.m_RootX.t = math::float3(0, 1, 0);
    f.poseB.m_LookAtWeight = math::float4(1, 1, 1, 1);
    AvatarSecondHumanPass(f.avatar, f.avatarMemory, *workspace, f.poseB);
    // Goal 1 is the right foot. Its position is copied into the memory, where the feet pass will
    // read it as the stored foot.
    EXPECT_EQ(f.avatarMemory.m_RightFootX.t, math::float3(0.4f, 0, 0));
    EXPECT_EQ(workspace->m_HumanPoseA->m_X[0].t, math::float3(0, 1, 0));
    // Active goals: the global pose of the human skeleton was computed.
    EXPECT_EQ(workspace->m_HumanPoseB->m_X[1].t, math::float3(0, 1, 0));
    // Goal and look-at weights are zeroed in the caller's pose, so effects that were applied once
    // are not applied again from the same pose.
    EXPECT_EQ(f.poseB.m_GoalArray[1].m_WeightT, 0.0f);
    EXPECT_EQ(f.poseB.m_LookAtWeight, math::float4());
    DestroyAvatarWorkspace(workspace, allocator);
}

TEST(AvatarSteps, HumanPoseOutputPlacesTheHumanSkeletonInTheAvatar)
{
    for (bool matrices : {false, true})
    {
        SCOPED_TRACE(matrices ? "matrices" : "transforms");
        memory::ChainedAllocator arena;
        const AvatarConstant& avatar = *avatarfixture::MakeAvatar(arena, true);
        RecordingAllocator allocator;
        AvatarWorkspace* workspace = CreateAvatarWorkspace(avatar, allocator);
        AvatarOutput* output = CreateAvatarOutput(avatar, !matrices, allocator);
        AvatarMemory avatarMemory;
        // The avatar stands at x = 10 and so does the human skeleton, so a placement left out or
        // applied twice would show up in the root's x.
        avatarMemory.m_AvatarX.t = math::float3(10, 0, 0);
        // The human skeleton in world space: its root where the avatar's node 1 stands, the spine
        // half a unit above it.
        workspace->m_HumanPoseA->m_X[0].t = math::float3(10, 1, 0);
        workspace->m_HumanPoseA->m_X[1].t = math::float3(0, 0.5f, 0);
        AvatarHumanPoseOutput(avatar, avatarMemory, *workspace, *output);
        // Only x is compared for the root, so the matrix branch fills the other lanes with zeros.
        const math::float3 root = matrices ? math::float3(output->m_SkeletonMatrixPose->m_X[0].m_Col[3].x, 0, 0)
                                           : output->m_SkeletonPose->m_X[0].t;
        const math::float3 spine = matrices ? AffineToXform(output->m_SkeletonMatrixPose->m_X[2]).t : output->m_SkeletonPose->m_X[2].t;
        // The human spine stands at (10, 1.5, 0) in the world and its parent node at (10, 1, 0),
        // which leaves (0, 0.5, 0) locally.
        EXPECT_EQ(root.x, 10.0f);
        // The spine keeps its place in the world, now local to the avatar node it hangs under.
        kinemotest::ExpectNear(spine, math::float3(0, 0.5f, 0));
        DestroyAvatarOutput(output, allocator);
        DestroyAvatarWorkspace(workspace, allocator);
    }
}

TEST(AvatarSteps, AffineToXformRecoversTransforms)
{
    math::xform x;
    x.t = math::float3(1, 2, 3);
    x.q = math::Normalize(math::float4(0.1f, 0.7f, -0.2f, 0.6f));
    // Three different scales, so that swapped axes cannot go unnoticed.
    x.s = math::float3(2, 0.5f, 3);
    const math::xform back = AffineToXform(skeleton::XformToAffine(x));
    kinemotest::ExpectNear(back.t, x.t);
    // A quaternion and its negative are the same rotation, so the test compares the absolute dot
    // product with 1 instead of the lanes one by one.
    EXPECT_NEAR(std::fabs(back.q.x * x.q.x + back.q.y * x.q.y + back.q.z * x.q.z + back.q.w * x.q.w), 1.0f, 1e-5f);
    for (float lane : {back.s.x - x.s.x, back.s.y - x.s.y, back.s.z - x.s.z})
        EXPECT_NEAR(lane, 0.0f, 1e-5f);
    // A degenerate matrix keeps unit axes.
    math::float4x4 zero;
    // Zero columns have no direction to normalise; dividing by their length would give NaN, where
    // the identity rotation is expected.
    zero.m_Col[0] = zero.m_Col[1] = zero.m_Col[2] = math::float4();
    EXPECT_EQ(AffineToXform(zero).q, math::float4(0, 0, 0, 1));
}
}

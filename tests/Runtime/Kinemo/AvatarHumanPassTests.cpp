/*
 * Runs the two human passes of an avatar over one test figure and checks each against an
 * independent measure. The first pass must give the same pose as a direct retarget on a second,
 * untouched figure. A left-hand goal is then written into pose B, and the second pass must bring
 * the hand to it. Both passes leave their result in the workspace's m_HumanPoseA, so the first
 * result has to be compared before the second pass runs.
 */
#include <gtest/gtest.h>

#include "KinemoTestSupport.h"
#include "Runtime/Kinemo/AvatarConstant.h"
#include "Runtime/Kinemo/AvatarEvaluation.h"
#include "Runtime/Kinemo/AvatarSteps.h"
#include "Runtime/Kinemo/HumanRetarget.h"
#include "TestHumanoid.h"

using namespace kinemo;

namespace
{
// The test figure as a humanoid avatar (its skeleton serves as the avatar's too) with the
// per-frame records an animator makes for it.
struct HumanoidAvatar
{
    kinemotest::TestHumanoid figure;
    // Initialisers run in declaration order, so figure has to stay the first member: every record
    // below is built from its allocator.
    AvatarConstant* avatar = CreateAvatarConstant(figure.nodes, figure.defaultPose, figure.defaultPose, &figure.human, nullptr, -1,
                                                  math::xform(), figure.allocator);
    AvatarInput* input = CreateAvatarInput(figure.allocator);
    AvatarMemory* memory = CreateAvatarMemory(figure.allocator);
    AvatarWorkspace* workspace = CreateAvatarWorkspace(*avatar, figure.allocator);
    AvatarOutput* output = CreateAvatarOutput(*avatar, true, figure.allocator);

    ~HumanoidAvatar()
    {
        DestroyAvatarOutput(output, figure.allocator);
        DestroyAvatarWorkspace(workspace, figure.allocator);
        DestroyAvatarMemory(memory, figure.allocator);
        DestroyAvatarInput(input, figure.allocator);
        DestroyAvatarConstant(avatar, figure.allocator);
    }
};
}

TEST(AvatarHumanPasses, TheFirstPassRetargetsAndTheSecondReachesTheGoals)
{
    HumanoidAvatar a;
    ASSERT_NE(a.workspace->m_HumanPoseA, nullptr);
    ASSERT_NE(a.workspace->m_HumanPoseC, nullptr);
    human::HumanPose& poseB = *a.output->m_HumanPoseB;
    poseB.m_DoFArray[36] = 0.4f;
    poseB.m_DoFArray[39] = 0.3f;
    poseB.m_RootX.t = math::float3(0.0f, 1.1f, 0.0f);
    a.memory->m_AvatarX.t = math::float3(2.0f, 0.0f, 0.0f);
    AvatarFirstHumanPass(*a.avatar, *a.input, *a.memory, *a.workspace, *a.output, true);

    // The workspace holds the retargeted pose, placed by the avatar.
    kinemotest::TestHumanoid reference;
    human::HumanPose work;
    human::HumanPoseToSkeletonPose(reference.human, *a.output->m_HumanPoseA, nullptr, a.memory->m_AvatarX, work, *reference.local,
                                   *reference.global);
    for (uint32_t node = 0; node < reference.local->m_Count; ++node)
        EXPECT_EQ(a.workspace->m_HumanPoseA->m_X[node], reference.local->m_X[node]) << node;

    const math::float3 goal(1.6f, 1.2f, 0.3f);
    poseB.m_GoalArray[2].m_X.t = goal;
    poseB.m_GoalArray[2].m_WeightT = 1.0f;
    // The test raises this flag itself before the second pass instead of relying on the first pass
    // to have set it.
    a.workspace->m_HumanPassPending = true;
    AvatarSecondHumanPass(*a.avatar, *a.memory, *a.workspace, poseB);
    skeleton::SkeletonPoseComputeGlobal(*a.figure.nodes, *a.workspace->m_HumanPoseA, *a.figure.global);
    EXPECT_LT(math::Length(math::Subtract(a.figure.Global(human::kLeftHand).t, goal)), 0.002f);
    // A goal serves one pass: its weight of 1 is back at 0 afterwards.
    EXPECT_EQ(poseB.m_GoalArray[2].m_WeightT, 0.0f);
}

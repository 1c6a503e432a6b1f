/*
 * Runs the human IK pass on a test figure and checks where hands, feet, head, spine and eyes end
 * up. A test fills a HumanPose with goals or a look-at target and their weights, solves, and reads
 * the result from the figure's local and global poses. Since solving changes the figure, tests
 * that compare runs use a fresh figure for each and copy any earlier state they need beforehand.
 * Other tests cover input that must leave the poses alone, a degenerate target, and the absence of
 * allocations.
 */
#include <algorithm>
#include <cmath>
#include <cstring>
#include <initializer_list>
#include <vector>

#include <gtest/gtest.h>

#include "KinemoTestSupport.h"
#include "Runtime/Kinemo/HumanIK.h"
#include "Runtime/Kinemo/JointAxes.h"
#include "Runtime/Kinemo/KinemoMath.h"
#include "Runtime/Kinemo/LimbGoals.h"
#include "Runtime/Kinemo/LookAtRotation.h"
#include "TestHumanoid.h"

using namespace kinemo;
using kinemotest::TestHumanoid;

namespace
{
// The turn between two rotations, precise for small turns too.
float IKAngleBetween(const math::float4& a, const math::float4& b)
{
    // The product is the rotation from a to b, whose vector part has length sin(angle / 2). Atan2
    // stays accurate near zero, where acos of w would lose digits, and the absolute value of w
    // makes q and -q count as the same rotation.
    const math::float4 d = math::Multiply(math::Conjugate(a), b);
    return 2.0f * std::atan2(std::sqrt(d.x * d.x + d.y * d.y + d.z * d.z), std::fabs(d.w));
}

float IKDirectionAngle(const math::float3& a, const math::float3& b)
{
    // Rounding can push the cosine slightly past 1, where acos returns NaN, hence the clamp. Both
    // vectors must have a length above zero.
    return std::acos(std::clamp(math::Dot(a, b) / (math::Length(a) * math::Length(b)), -1.0f, 1.0f));
}

// Runs the pass, then brings the global pose up to date for checking.
void SolveIK(TestHumanoid& figure, const human::HumanPose& pose)
{
    human::HumanSolveIK(figure.human, pose, *figure.local, *figure.global, *figure.scratch);
    skeleton::SkeletonPoseComputeGlobal(*figure.nodes, *figure.local, *figure.global);
}

void SetPositionGoal(human::HumanPose& pose, uint32_t goal, const math::float3& at)
{
    // Goals 0 to 3 are the left foot, right foot, left hand and right hand. Only the position
    // weight is set, so the goal's rotation weight stays as it was.
    pose.m_GoalArray[goal].m_X.t = at;
    pose.m_GoalArray[goal].m_WeightT = 1.0f;
}

constexpr float kReach = 0.002f; // 2 mm on the 1.8 m figure
}

TEST(HumanIK, HandAndFootGoalsAreReachedWithinTwoMillimetres)
{
    // The T-pose's limbs are straight: the first bend has no plane to bend in.
    const math::float3 leftHand(-0.45f, 1.2f, 0.25f), rightHand(0.5f, 1.6f, 0.2f);
    const math::float3 leftFoot(-0.15f, 0.3f, 0.2f), rightFoot(0.2f, 0.25f, -0.1f);
    {
        SCOPED_TRACE("left hand alone");
        TestHumanoid figure;
        human::HumanPose pose;
        SetPositionGoal(pose, 2, leftHand);
        SolveIK(figure, pose);
        EXPECT_LT(math::Length(math::Subtract(figure.Global(human::kLeftHand).t, leftHand)), kReach);
        EXPECT_TRUE(kinemotest::SkeletonPoseIsFinite(*figure.local));
    }
    {
        SCOPED_TRACE("all four goals");
        TestHumanoid figure;
        human::HumanPose pose;
        const math::float3 goals[] = {leftFoot, rightFoot, leftHand, rightHand};
        for (uint32_t g = 0; g < 4; ++g)
            SetPositionGoal(pose, g, goals[g]);
        SolveIK(figure, pose);
        // Listed in goal order, so ends[g] is the bone that goal g has to bring to goals[g].
        const human::HumanBone ends[] = {human::kLeftFoot, human::kRightFoot, human::kLeftHand, human::kRightHand};
        for (uint32_t g = 0; g < 4; ++g)
            EXPECT_LT(math::Length(math::Subtract(figure.Global(ends[g]).t, goals[g])), kReach) << g;
    }
}

TEST(HumanIK, ARotationGoalTurnsTheHandWithinAMilliradian)
{
    TestHumanoid figure;
    human::HumanPose pose;
    const math::float4 wanted = math::Normalize(math::float4(0.2f, 0.5f, -0.3f, 0.8f));
    pose.m_GoalArray[2].m_X.q = wanted;
    pose.m_GoalArray[2].m_WeightR = 1.0f;
    SolveIK(figure, pose);
    EXPECT_LT(IKAngleBetween(figure.Global(human::kLeftHand).q, wanted), 1e-3f);
    EXPECT_TRUE(kinemotest::SkeletonPoseIsFinite(*figure.local));
}

TEST(HumanIK, WeightsAboveOneActAsOne)
{
    // Two equal figures, because the first solve alters the pose the second would start from.
    TestHumanoid one, five;
    human::HumanPose pose;
    SetPositionGoal(pose, 2, math::float3(-0.45f, 1.2f, 0.25f));
    pose.m_GoalArray[3].m_WeightR = 1.0f;
    pose.m_GoalArray[3].m_X.q = math::Normalize(math::float4(0.1f, 0.2f, 0.3f, 0.9f));
    SolveIK(one, pose);
    // Raises one position weight and one rotation weight, so both kinds of clamping are covered.
    pose.m_GoalArray[2].m_WeightT = pose.m_GoalArray[3].m_WeightR = 5.0f;
    SolveIK(five, pose);
    // Compared without tolerance: once the weight is limited to 1, both runs do the same
    // arithmetic.
    for (uint32_t i = 0; i < one.local->m_Count; ++i)
        EXPECT_EQ(one.local->m_X[i], five.local->m_X[i]) << i;
}

TEST(HumanIK, ZeroWeightsLeaveBothPosesBitForBit)
{
    TestHumanoid figure;
    human::HumanPose pose;
    // The target, goal and hint all hold values that would move the figure, so the zero weights
    // alone must keep it still.
    pose.m_LookAtPosition = math::float3(1.0f, 2.0f, 3.0f);
    SetPositionGoal(pose, 2, math::float3(-0.4f, 1.0f, 0.3f));
    // SetPositionGoal has just set this weight to 1, so it has to be cleared afterwards.
    pose.m_GoalArray[2].m_WeightT = 0.0f;
    pose.m_GoalArray[2].m_HintT = math::float3(0.0f, 0.0f, 1.0f);
    const size_t bytes = figure.local->m_Count * sizeof(math::xform);
    std::vector<math::xform> localBefore(figure.local->m_X.Get(), figure.local->m_X.Get() + figure.local->m_Count);
    std::vector<math::xform> globalBefore(figure.global->m_X.Get(), figure.global->m_X.Get() + figure.global->m_Count);
    // Calls the solver directly, because SolveIK recomputes the global pose and would overwrite
    // what is compared below.
    human::HumanSolveIK(figure.human, pose, *figure.local, *figure.global, *figure.scratch);
    // Comparing bytes also catches a change from 0 to -0, which float equality would accept.
    EXPECT_EQ(std::memcmp(localBefore.data(), figure.local->m_X.Get(), bytes), 0);
    EXPECT_EQ(std::memcmp(globalBefore.data(), figure.global->m_X.Get(), bytes), 0);
}

TEST(HumanIK, AnIncompleteHumanIsLeftUntouched)
{
    // The list names the bones the figure goes without. A hand goal and full look-at weights are
    // both requested, so skipping the left arm alone would not be enough to pass.
    TestHumanoid figure({human::kLeftLowerArm});
    human::HumanPose pose;
    SetPositionGoal(pose, 2, math::float3(-0.4f, 1.0f, 0.3f));
    pose.m_LookAtWeight = math::float4(1, 1, 1, 1);
    const std::vector<math::xform> before(figure.local->m_X.Get(), figure.local->m_X.Get() + figure.local->m_Count);
    human::HumanSolveIK(figure.human, pose, *figure.local, *figure.global, *figure.scratch);
    for (uint32_t i = 0; i < figure.local->m_Count; ++i)
        EXPECT_EQ(figure.local->m_X[i], before[i]) << i;
}

TEST(HumanIK, TheHeadTurnsTowardTheTarget)
{
    const math::float3 target(-0.6f, 1.9f, 1.0f);
    for (const bool eyes : {true, false})
    {
        SCOPED_TRACE(eyes ? "pivot between the eyes" : "pivot at the head");
        // An empty list keeps both eyes. The types are spelled out because a bare braced list
        // can't be an operand of the conditional operator.
        TestHumanoid figure(eyes ? std::initializer_list<human::HumanBone>{} : std::initializer_list<human::HumanBone>{human::kLeftEye, human::kRightEye});
        human::HumanPose pose;
        pose.m_LookAtPosition = target;
        // The four weights are, in order, the clamp, the body, the head and the eyes; here only
        // the head turns.
        pose.m_LookAtWeight = math::float4(0.0f, 0.0f, 1.0f, 0.0f);
        SolveIK(figure, pose);
        const math::xform& head = figure.Global(human::kHead);
        // Taken from the solved pose, since the eyes have moved along with the head.
        const math::float3 pivot = eyes ? math::Scale(math::Add(figure.Global(human::kLeftEye).t, figure.Global(human::kRightEye).t), 0.5f) : head.t;
        // The head looks along -y of its frame.
        const math::float3 look = math::Rotate(head.q, math::float3(0.0f, -1.0f, 0.0f));
        // 0.02 rad is a little over one degree.
        EXPECT_LT(IKDirectionAngle(look, math::Subtract(target, pivot)), 0.02f);
    }
}

TEST(HumanIK, TheClampHoldsTheHeadBack)
{
    const math::float3 target(-0.6f, 1.9f, 1.0f);
    float turns[3];
    const float clamps[3] = {0.0f, 0.9f, 1.0f}; // the target lies about 35° off the look
    for (int i = 0; i < 3; ++i)
    {
        TestHumanoid figure;
        // Copied before solving, as the turn is measured from the pose the figure started in.
        const math::float4 before = figure.Global(human::kHead).q;
        human::HumanPose pose;
        pose.m_LookAtPosition = target;
        pose.m_LookAtWeight = math::float4(clamps[i], 0.0f, 1.0f, 0.0f);
        SolveIK(figure, pose);
        turns[i] = IKAngleBetween(figure.Global(human::kHead).q, before);
    }
    EXPECT_GT(turns[0], turns[1]);
    EXPECT_GT(turns[1], turns[2]);
    // Even a full clamp of 1 leaves some turn; it limits the head but does not lock it.
    EXPECT_GT(turns[2], 0.0f);
}

TEST(HumanIK, TheSpineTakesTheWholeBodyWeightWithoutAChest)
{
    const math::float3 target(0.8f, 1.4f, 1.0f);
    for (const bool chest : {true, false})
    {
        SCOPED_TRACE(chest);
        TestHumanoid figure(chest ? std::initializer_list<human::HumanBone>{} : std::initializer_list<human::HumanBone>{human::kChest});
        const int32_t spine = figure.Node(human::kSpine);
        // The head and the expected turn must be taken before SolveIK changes the pose they are
        // computed from.
        const math::xform head = figure.Global(human::kHead);
        const math::float4 frame = head.q;
        // With a chest the body weight of 1 is shared and the spine takes 0.5; without one the
        // spine takes it whole.
        const float weight = chest ? 0.5f : 1.0f;
        const math::float4 turn = human::LookAtRotation(figure.global->m_X[spine], head.t, frame, math::float3(0, 1, 0), target,
                                                        math::float4(weight, weight, weight, weight));
        // The turn is in global space, so it multiplies the spine's rotation from the left.
        const math::float4 expected = math::Normalize(math::Multiply(turn, figure.global->m_X[spine].q));
        human::HumanPose pose;
        pose.m_LookAtPosition = target;
        pose.m_LookAtWeight = math::float4(0.0f, 1.0f, 0.0f, 0.0f);
        SolveIK(figure, pose);
        EXPECT_LT(IKAngleBetween(figure.global->m_X[spine].q, expected), 1e-5f);
    }
}

TEST(HumanIK, ATargetAtTheHeadLeavesEveryBoneFinite)
{
    TestHumanoid figure;
    human::HumanPose pose;
    // The direction from the head to a target at the same point has no length, and normalizing it
    // carelessly would spread NaN through the bones. The body, head and eyes are all weighted so
    // that each of their steps meets this target.
    pose.m_LookAtPosition = figure.Global(human::kHead).t;
    pose.m_LookAtWeight = math::float4(0.5f, 1.0f, 1.0f, 1.0f);
    SolveIK(figure, pose);
    EXPECT_TRUE(kinemotest::SkeletonPoseIsFinite(*figure.local));
    EXPECT_TRUE(kinemotest::SkeletonPoseIsFinite(*figure.global));
}

TEST(HumanIK, TheEyesTurnOntoTheTarget)
{
    TestHumanoid figure;
    const math::float3 target(0.4f, 1.5f, 1.0f);
    human::HumanPose pose;
    pose.m_LookAtPosition = target;
    pose.m_LookAtWeight = math::float4(0.0f, 0.0f, 0.0f, 1.0f);
    SolveIK(figure, pose);
    for (const human::HumanBone eye : {human::kLeftEye, human::kRightEye})
    {
        const math::xform& x = figure.Global(eye);
        // The eyes look along +x of their own frame, unlike the head with its -y. Each is measured
        // from its own position, so the two turn by different angles.
        EXPECT_LT(IKDirectionAngle(math::Rotate(x.q, math::float3(1, 0, 0)), math::Subtract(target, x.t)), 1e-4f) << eye;
    }
}

TEST(HumanIK, RetargetingAndTheIKPassAllocateNothing)
{
    TestHumanoid figure;
    // Read after the figure is built, since building it allocates.
    const size_t before = figure.allocator.GetAllocationCount();
    human::HumanPose pose, work;
    pose.m_DoFArray[36] = 0.3f;
    SetPositionGoal(pose, 2, math::float3(-0.45f, 1.2f, 0.25f));
    pose.m_GoalArray[3].m_WeightR = 1.0f;
    pose.m_LookAtWeight = math::float4(0.5f, 0.5f, 0.5f, 0.5f);
    pose.m_LookAtPosition = math::float3(0.0f, 1.6f, 2.0f);
    human::HumanPoseToSkeletonPose(figure.human, pose, nullptr, math::xform(), work, *figure.local, *figure.global);
    // Brings the global pose in line with the retargeted local pose before the solver receives
    // both.
    skeleton::SkeletonPoseComputeGlobal(*figure.nodes, *figure.local, *figure.global);
    human::HumanSolveIK(figure.human, pose, *figure.local, *figure.global, *figure.scratch);
    EXPECT_EQ(figure.allocator.GetAllocationCount(), before);
    EXPECT_TRUE(kinemotest::SkeletonPoseIsFinite(*figure.local));
}

/*
 * Checks limb stretching, the two-bone solve, the hint swing and the end twist, on the left arm of
 * a test figure and, for hints, on a bare four-node chain. LeftArm changes local rotations and
 * then recomputes the global pose, because its position and angle helpers read global
 * translations. Each case builds a figure or chain of its own, so no result carries over. Expected
 * values come from closed formulas where one exists, otherwise from bounds on angles and
 * distances.
 */
#include <algorithm>
#include <cmath>

#include <gtest/gtest.h>

#include "KinemoTestSupport.h"
#include "Runtime/Kinemo/JointAxes.h"
#include "Runtime/Kinemo/KinemoMath.h"
#include "Runtime/Kinemo/LimbGoals.h"
#include "Runtime/Kinemo/LimbTwist.h"
#include "TestHumanoid.h"

using namespace kinemo;
using kinemotest::TestHumanoid;

namespace
{
// The left arm of the test figure (0.30 m upper and 0.25 m lower arm): upper arm, lower arm, hand.
struct LeftArm
{
    // Has to stay the first member: the three node indices below are initialised by calls on it,
    // in order of declaration.
    TestHumanoid figure;
    int32_t root = figure.Node(human::kLeftUpperArm), middle = figure.Node(human::kLeftLowerArm), end = figure.Node(human::kLeftHand);
    // The sum of both segments, 0.30 + 0.25, so the stretch cases can give their targets as
    // multiples of a straight arm.
    static constexpr float kLength = 0.55f;

    // The elbow bent by its stretch muscle.
    void Bend(float value)
    {
        // The bend goes in the z component; the x component is the twist, which the end twist test
        // uses. Only the local pose changes here, so the global pose has to follow before At or
        // ElbowTurn is read.
        skeleton::AxesToRotation(*figure.nodes, *figure.local, math::float3(0.0f, 0.0f, value), middle);
        skeleton::SkeletonPoseComputeGlobal(*figure.nodes, *figure.local, *figure.global);
    }
    math::float3 At(int32_t node) const { return figure.global->m_X[node].t; }
    // The angle between the upper and the lower arm: 0 straight, π folded back.
    float ElbowTurn() const
    {
        // Both vectors run down the limb, so a straight arm has them parallel and gives 0, not π.
        const math::float3 upper = math::Subtract(At(middle), At(root)), lower = math::Subtract(At(end), At(middle));
        // Rounding can push the quotient just past 1 for a straight arm, where acos would return
        // NaN without the clamp.
        return std::acos(std::clamp(math::Dot(upper, lower) / (math::Length(upper) * math::Length(lower)), -1.0f, 1.0f));
    }
    void Solve(const math::float3& goal, float weight = 1.0f)
    {
        math::xform x;
        x.t = goal;
        human::LimbSolveTwoBone(weight, *figure.nodes, root, middle, end, x, *figure.local, *figure.global);
        // Brings the global pose in line with the solved local rotations, which At and ElbowTurn
        // depend on.
        skeleton::SkeletonPoseComputeGlobal(*figure.nodes, *figure.local, *figure.global);
    }
};

// The turn between two rotations, precise for small turns too.
float LimbTurnAngle(const math::float4& a, const math::float4& b)
{
    // The rotation that leads from a to b. Taking |w| makes q and -q count as the same rotation,
    // and atan2 keeps small angles that acos would lose, being so steep near w = 1.
    const math::float4 d = math::Multiply(math::Conjugate(a), b);
    return 2.0f * std::atan2(std::sqrt(d.x * d.x + d.y * d.y + d.z * d.z), std::fabs(d.w));
}
}

TEST(LimbGoals, StretchLengthensOnlyNearTheLimbsReach)
{
    const struct
    {
        // The stretch allowance s, the target's distance in arm lengths, and the factor expected
        // on both segments. For s = 0.1 and a reach of 0.95 the 0.25 fits (0.95 - 0.9) / 0.2, the
        // place between 1 - s and 1 + s.
        float stretch, reach, expected;
    } cases[] = {
        {0.0f, 1.5f, 1.0f},      // no allowance: never
        {0.1f, 0.85f, 1.0f},     // below 1 - s
        {0.1f, 0.95f, 1.00625f}, // 1 + 0.1 × 0.25²
        {0.1f, 2.0f, 1.1f},      // beyond reach: the full allowance
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.reach);
        LeftArm arm;
        const math::float3 middleBefore = arm.figure.local->m_X[arm.middle].t, endBefore = arm.figure.local->m_X[arm.end].t;
        // Straight below the shoulder in every case, so only the distance varies.
        const math::float3 target = math::Add(arm.At(arm.root), math::float3(0.0f, -c.reach * LeftArm::kLength, 0.0f));
        human::LimbStretch(arm.root, arm.middle, arm.end, target, c.stretch, *arm.figure.local, *arm.figure.global);
        // A child's local translation is the segment that leads to it. Both must grow by the same
        // factor, which keeps the arm's proportions.
        kinemotest::ExpectNear(arm.figure.local->m_X[arm.middle].t, math::Scale(middleBefore, c.expected));
        kinemotest::ExpectNear(arm.figure.local->m_X[arm.end].t, math::Scale(endBefore, c.expected));
    }
}

TEST(LimbGoals, TwoBoneSolveStraightensOutOfReachFoldsTooCloseAndReachesBetween)
{
    {
        SCOPED_TRACE("beyond reach");
        LeftArm arm;
        // Starts bent, so a solve that did nothing would fail the check for a straight elbow.
        arm.Bend(0.5f);
        arm.Solve(math::float3(-1.5f, 1.0f, 0.5f));
        EXPECT_LT(arm.ElbowTurn(), 2e-3f);
    }
    {
        SCOPED_TRACE("at the shoulder");
        LeftArm arm;
        arm.Bend(0.5f);
        // The hand can come no closer to the shoulder than 0.30 - 0.25 = 0.05 m, so a goal on the
        // shoulder itself folds the elbow fully back.
        arm.Solve(arm.At(arm.root));
        EXPECT_GT(arm.ElbowTurn(), math::kPi - 2e-3f);
    }
    // The segments of a straight arm are parallel and span no plane to bend in, so reaching the
    // goal from there is tested apart from a start that is already bent.
    for (const float bend : {0.0f, 0.5f})
    {
        SCOPED_TRACE(bend == 0.0f ? "from straight" : "from bent");
        LeftArm arm;
        arm.Bend(bend);
        const math::float3 goal(-0.3f, 1.2f, 0.3f);
        arm.Solve(goal);
        EXPECT_LT(math::Length(math::Subtract(arm.At(arm.end), goal)), 0.002f);
    }
}

TEST(LimbGoals, HalfWeightTakesHalfTheMiddleJointsSolvedTurn)
{
    LeftArm full, half;
    const math::float3 goal(-0.3f, 1.2f, 0.3f);
    const math::float4 middleBefore = full.figure.local->m_X[full.middle].q;
    full.Solve(goal, 1.0f);
    half.Solve(goal, 0.5f);
    const math::float4 solved = full.figure.local->m_X[full.middle].q;
    // The mean of the start and the fully solved rotation, made unit length again. The components
    // are added without a sign check, so this needs both quaternions in the same hemisphere.
    const math::float4 expected = math::Normalize(math::float4((middleBefore.x + solved.x) * 0.5f, (middleBefore.y + solved.y) * 0.5f,
                                                               (middleBefore.z + solved.z) * 0.5f, (middleBefore.w + solved.w) * 0.5f));
    EXPECT_LT(LimbTurnAngle(half.figure.local->m_X[half.middle].q, expected), 1e-4f);
    // Half bent, the hand stays short of the goal.
    EXPECT_GT(math::Length(math::Subtract(half.At(half.end), goal)), 0.01f);
}

TEST(LimbGoals, HintsActBeyondTenPercentFadeToFiveAndIgnoreTheAxis)
{
    // A bare chain: root at the origin, end 1 m along x, the middle joint h off the axis.
    const struct
    {
        const char* name;
        float h;
        math::float3 hint;
    } cases[] = {
        {"well bent", 0.2f, math::float3(0.5f, 0.0f, 1.0f)},
        {"in the fade", 0.08f, math::float3(0.5f, 0.0f, 1.0f)},
        {"straighter than the dead zone", 0.04f, math::float3(0.5f, 0.0f, 1.0f)},
        {"hint on the axis", 0.2f, math::float3(2.0f, 0.0f, 0.0f)},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        kinemotest::RecordingAllocator allocator;
        skeleton::Skeleton* nodes = skeleton::CreateSkeleton(4, 0, allocator);
        skeleton::SkeletonPose* local = skeleton::CreateSkeletonPose(*nodes, allocator);
        skeleton::SkeletonPose* global = skeleton::CreateSkeletonPose(*nodes, allocator);
        // Node 0 stays the root, and the limb 1-2-3 hangs below it.
        for (int32_t i = 1; i < 4; ++i)
            nodes->m_Node[i].m_ParentId = i - 1;
        global->m_X[2].t = math::float3(0.5f, c.h, 0.0f);
        global->m_X[3].t = math::float3(1.0f, 0.0f, 0.0f);
        // The check below reads node 1 of the global pose, so the swing must show there without a
        // recompute.
        human::LimbSolveHint(1.0f, human::kLimbHintDeadZone, *nodes, 1, 2, 3, c.hint, *local, *global);

        // The limb's length is the sum of its two equal segments, not the 1 m between its ends;
        // the dead zone is 5% of that sum.
        const float length = 2.0f * std::sqrt(0.25f + c.h * c.h), zone = 0.05f * length;
        float expected = 0.0f;
        // No swing is expected for the hint at (2, 0, 0), which has no part off the axis, nor for
        // h = 0.04, which is below its zone of about 0.0502.
        if (c.hint.x < 1.0f && c.h > zone)
        {
            // Full weight above twice the zone, then a linear fall to 0 at the zone. For h = 0.08
            // the zone is about 0.0506, so f = 1 - (0.1013 - 0.08) / 0.0506 ≈ 0.58 and the turn is
            // about 60°.
            const float f = c.h > 2.0f * zone ? 1.0f : 1.0f - (2.0f * zone - c.h) / zone;
            expected = 2.0f * std::atan(f); // the swing from +y toward +z, 90° at full weight
        }
        EXPECT_NEAR(LimbTurnAngle(global->m_X[1].q, math::IdentityQuaternion()), expected, 1e-5f);
        skeleton::DestroySkeletonPose(global, allocator);
        skeleton::DestroySkeletonPose(local, allocator);
        skeleton::DestroySkeleton(nodes, allocator);
    }
}

TEST(LimbGoals, EndTwistMovesAHandsTwistOntoTheForearm)
{
    for (const int iterations : {1, 3})
    {
        SCOPED_TRACE(iterations);
        TestHumanoid figure;
        const int32_t forearm = figure.Node(human::kLeftLowerArm), hand = figure.Node(human::kLeftHand);
        // Puts a pure twist of 0.5 on the hand, the amount that should move to the forearm.
        skeleton::AxesToRotation(*figure.nodes, *figure.local, math::float3(0.5f, 0.0f, 0.0f), hand);
        skeleton::SkeletonPoseComputeGlobal(*figure.nodes, *figure.local, *figure.global);
        const math::float4 handBefore = figure.global->m_X[hand].q;
        // The solve works in the scratch pose, so the figure's global pose has to be recomputed
        // before the hand is compared.
        human::SolveEndTwist(figure.human, *figure.local, *figure.scratch, human::kLeftLowerArm, human::kLeftHand, iterations, 0.05f);
        skeleton::SkeletonPoseComputeGlobal(*figure.nodes, *figure.local, *figure.global);
        EXPECT_LT(LimbTurnAngle(figure.global->m_X[hand].q, handBefore), 1e-5f);
        // The hand's axis runs off the forearm's (toward the thumb), so each step moves most, not all, of it.
        EXPECT_LT(std::fabs(skeleton::RotationToAxes(*figure.nodes, *figure.local, hand).x), iterations == 1 ? 0.1f : 0.02f);
        // Most of the 0.5 has to arrive here; a solve that merely dropped the hand's twist would
        // fail.
        EXPECT_GT(skeleton::RotationToAxes(*figure.nodes, *figure.local, forearm).x, 0.4f);
    }
}

/*
 * Runs the whole humanoid path once: two muscle clips are sampled, blended into one pose,
 * retargeted to a figure and corrected by IK until the left hand reaches a goal. EndToEndClip
 * builds each clip and evaluates it into a motion record and a human pose. The pose then drives
 * the figure's local transforms, and the global ones are recomputed after retargeting and again
 * after IK, since each stage reads positions left by the one before. Finite-value checks between
 * the stages show where a NaN first appears.
 */
#include <cmath>
#include <vector>

#include <gtest/gtest.h>

#include "MuscleClipFixtures.h"
#include "Runtime/Kinemo/ClipRootMotion.h"
#include "Runtime/Kinemo/HumanClipEvaluation.h"
#include "Runtime/Kinemo/HumanIK.h"
#include "Runtime/Kinemo/HumanPoseBlend.h"
#include "Runtime/Kinemo/HumanRetarget.h"
#include "Runtime/Kinemo/MuscleCurveSlots.h"
#include "TestHumanoid.h"

using namespace kinemo;

namespace
{
// The body root and a few muscles of each clip, ramping over its one second.
struct EndToEndClip
{
    // Declared first, so it is constructed before and destroyed after the pointers below. The
    // clip, cache and buffer are allocated from it and must not be used once this object is gone.
    memory::ChainedAllocator arena;
    ClipMuscleConstant* clip;
    ClipSampleCache* cache;
    ClipSampleBuffer* values;

    // Each entry is a muscle index with its values in the first and the last frame.
    explicit EndToEndClip(const std::vector<std::pair<int32_t, std::pair<float, float>>>& muscles)
    {
        std::vector<int32_t> slots;
        // The first seven values are the root's translation and quaternion, (x, y, z) then (x, y,
        // z, w), and have to line up with the kSlotsPerTransform slots added next. The root moves
        // from z = 0 to z = 1 at height 1.
        std::vector<float> first = {0, 1, 0, 0, 0, 0, 1}, last = {0, 1, 1, 0, 0, 0, 1};
        for (int32_t k = 0; k < kSlotsPerTransform; ++k)
            slots.push_back(kRootSlot + k);
        for (const auto& [muscle, range] : muscles)
        {
            // Slots and frame values are appended together, because a value finds its curve by
            // position alone.
            slots.push_back(kFirstMuscleSlot + muscle);
            first.push_back(range.first);
            last.push_back(range.second);
        }
        clip = kinemotest::MakeDenseMuscleClip(arena, slots, {first, last});
        clip->m_StartX.t = math::float3(0, 1, 0);
        // The first frame minus the last: (0, 1, 0) - (0, 1, 1) = (0, 0, -1). It has to be changed
        // together with the root values above.
        clip->m_DeltaPose.m_RootX.t = math::float3(0, 0, -1);
        cache = CreateClipSampleCache(*clip->m_Clip, uint32_t(slots.size()), arena);
        values = CreateClipSampleBuffer(*clip->m_Clip, arena);
    }

    void Evaluate(const ClipPlayInput& input, MotionRecord& motion, human::HumanPose& pose)
    {
        // All three steps share the cache, and the order matters: the motion record is passed on
        // from this call to the last one, and the value buffer must hold the curves at the current
        // time before the clip is evaluated.
        SamplePreviousHumanTransforms(*clip, input, motion, *cache);
        SampleClipCurves(*clip->m_Clip, ComputeEvaluationTimes(*clip, input).current, *cache, *values);
        EvaluateHumanClip(*clip, input, values->values, values->count, motion, pose, *cache);
    }
};

bool AllFinite(std::initializer_list<float> values)
{
    for (const float v : values)
        if (!std::isfinite(v))
            return false;
    return true;
}

bool HumanPoseIsFinite(const human::HumanPose& pose)
{
    bool finite = AllFinite({pose.m_RootX.t.x, pose.m_RootX.t.y, pose.m_RootX.t.z, pose.m_RootX.q.x, pose.m_RootX.q.w});
    for (const human::HumanGoal& goal : pose.m_GoalArray)
        finite = finite && AllFinite({goal.m_X.t.x, goal.m_X.t.y, goal.m_X.t.z, goal.m_X.q.x, goal.m_X.q.y, goal.m_X.q.z, goal.m_X.q.w});
    for (const float muscle : pose.m_DoFArray)
        finite = finite && std::isfinite(muscle);
    return finite;
}

}

TEST(HumanoidEndToEnd, TwoClipsBlendedRetargetedAndSolvedReachTheHandGoal)
{
    EndToEndClip walk({{36, {-0.4f, 0.2f}}, {39, {0.1f, 0.6f}}, {18, {0.3f, -0.3f}}, {26, {-0.3f, 0.3f}}});
    // Muscle 36 is in both clips, so the blend really has two values to average. Halfway through
    // straight ramps they are -0.1 and 0.7, which blend to 0.3.
    EndToEndClip wave({{36, {0.6f, 0.8f}}, {38, {0.2f, -0.2f}}, {45, {0.5f, 0.5f}}, {0, {0.1f, 0.2f}}});
    ClipPlayInput input;
    input.previousNormalizedTime = 0.25f;
    input.normalizedTime = 0.5f;
    MotionRecord walkMotion, waveMotion;
    human::HumanPose walkPose, wavePose, blended, work;
    walk.Evaluate(input, walkMotion, walkPose);
    wave.Evaluate(input, waveMotion, wavePose);
    EXPECT_TRUE(HumanPoseIsFinite(walkPose));
    EXPECT_TRUE(HumanPoseIsFinite(wavePose));
    // Accumulation needs all three stages: begin clears the sum, each pose is added with its
    // weight, and finish receives the total weight, 0.5 + 0.5 = 1.
    human::HumanPoseAccumulateBegin(blended);
    human::HumanPoseAddWeighted(blended, walkPose, 0.5f);
    human::HumanPoseAddWeighted(blended, wavePose, 0.5f);
    human::HumanPoseAccumulateFinish(blended, 1.0f);
    EXPECT_TRUE(HumanPoseIsFinite(blended));
    EXPECT_NEAR(blended.m_DoFArray[36], 0.5f * (walkPose.m_DoFArray[36] + wavePose.m_DoFArray[36]), 1e-6f);

    kinemotest::TestHumanoid figure;
    human::HumanPoseToSkeletonPose(figure.human, blended, nullptr, math::xform(), work, *figure.local, *figure.global);
    skeleton::SkeletonPoseComputeGlobal(*figure.nodes, *figure.local, *figure.global);
    EXPECT_TRUE(kinemotest::SkeletonPoseIsFinite(*figure.local));
    // The goal is set from the retargeted shoulder, so it can only be computed after the global
    // pose. Its offset is about 0.38 long and must stay within the arm's reach for the final check
    // to hold.
    const math::float3 goal = math::Add(figure.Global(human::kLeftUpperArm).t, math::float3(-0.2f, -0.25f, 0.2f));
    blended.m_GoalArray[2].m_X.t = goal;
    blended.m_GoalArray[2].m_WeightT = 1.0f;
    // The solver gets its working memory from figure.scratch, and the unchanged count proves that
    // it allocates nothing from the figure's allocator.
    const size_t allocations = figure.allocator.GetAllocationCount();
    human::HumanSolveIK(figure.human, blended, *figure.local, *figure.global, *figure.scratch);
    EXPECT_EQ(figure.allocator.GetAllocationCount(), allocations);
    // The hand's position is read from global transforms, so they are rebuilt from the solved
    // local rotations first.
    skeleton::SkeletonPoseComputeGlobal(*figure.nodes, *figure.local, *figure.global);
    EXPECT_TRUE(kinemotest::SkeletonPoseIsFinite(*figure.local));
    EXPECT_TRUE(kinemotest::SkeletonPoseIsFinite(*figure.global));
    EXPECT_LT(math::Length(math::Subtract(figure.Global(human::kLeftHand).t, goal)), 0.002f);
}

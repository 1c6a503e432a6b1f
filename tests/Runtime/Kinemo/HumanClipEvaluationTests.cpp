/*
 * Builds small muscle clips from lists of curve slots and rows of keys, evaluates them between two
 * normalized times and checks the motion record and human pose that come out. HumanClip owns the
 * clip with its cache and buffers, and its Evaluate makes the sampling calls in the order they
 * depend on each other. The tests vary the clip's settings and the play input to cover mirroring,
 * targets, root offsets and baking, height from the feet, and foot speeds.
 */
#include <cmath>
#include <vector>

#include <gtest/gtest.h>

#include "MuscleClipFixtures.h"
#include "Runtime/Kinemo/ClipRootMotion.h"
#include "Runtime/Kinemo/HumanClipEvaluation.h"
#include "Runtime/Kinemo/MuscleCurveSlots.h"

using namespace kinemo;

namespace
{
// The muscle that arrives at index 36 of the pose's m_DoFArray; index 45 is its counterpart on the
// other side.
constexpr int32_t kLeftArmDownUpSlot = kFirstMuscleSlot + 36;

// Gives count consecutive slots. The default covers one transform, which takes seven values in a
// row: translation x, y, z and then quaternion x, y, z, w.
std::vector<int32_t> SlotsOf(int32_t first, int32_t count = kSlotsPerTransform)
{
    std::vector<int32_t> slots;
    for (int32_t k = 0; k < count; ++k)
        slots.push_back(first + k);
    return slots;
}

// A muscle clip of dense rows (one a second) on a human avatar, evaluated as a clip playable does.
struct HumanClip
{
    // Members are initialized in the order they are declared: the arena must come first because
    // the clip, cache and buffer are allocated from it, and the clip must precede the two made
    // from it.
    memory::ChainedAllocator arena;
    ClipMuscleConstant* clip;
    ClipSampleCache* cache;
    ClipSampleBuffer* values;
    // Kept between calls, so a test can preset a field before evaluating. Evaluate returns a
    // reference to this member, and a second call overwrites what the first one reported.
    MotionRecord motion;
    human::HumanPose pose;

    HumanClip(const std::vector<int32_t>& slots, const std::vector<std::vector<float>>& rows)
        : clip(kinemotest::MakeDenseMuscleClip(arena, slots, rows))
        , cache(CreateClipSampleCache(*clip->m_Clip, uint32_t(slots.size()), arena))
        , values(CreateClipSampleBuffer(*clip->m_Clip, arena))
    {
    }

    MotionRecord& Evaluate(const ClipPlayInput& input)
    {
        SamplePreviousHumanTransforms(*clip, input, motion, *cache);
        const float time = ComputeEvaluationTimes(*clip, input).current;
        // Fills the buffer with the curves at the current time; EvaluateHumanClip reads them from
        // there, so this has to come before it.
        SampleClipCurves(*clip->m_Clip, time, *cache, *values);
        EvaluateHumanClip(*clip, input, values->values, values->count, motion, pose, *cache);
        return motion;
    }
};

// Times are normalized: on a clip of two rows, one second long, going from 0.25 to 0.5 spans a
// quarter of a second.
ClipPlayInput PlayInput(float previous, float current, int32_t targetIndex = 0, float target = 0.0f)
{
    ClipPlayInput input;
    input.previousNormalizedTime = previous;
    input.normalizedTime = current;
    input.targetIndex = targetIndex;
    input.targetNormalizedTime = target;
    return input;
}

std::vector<int32_t> WalkingSlots()
{
    // The order must match the rows: seven root values first, then the arm muscle as the eighth.
    std::vector<int32_t> slots = SlotsOf(kRootSlot);
    slots.push_back(kLeftArmDownUpSlot);
    return slots;
}

// A clip whose body walks 2 m along z over its one second at 1 m height, its left arm raised.
struct WalkingClip : HumanClip
{
    WalkingClip() : HumanClip(WalkingSlots(), {{0, 1, 0, 0, 0, 0, 1, 0.5f}, {0, 1, 2, 0, 0, 0, 1, 0.5f}})
    {
        clip->m_StartX.t = math::float3(0, 1, 0);
        // The delta gives the start as seen from the stop, hence the minus sign.
        clip->m_DeltaPose.m_RootX.t = math::float3(0, 0, -2); // the stop is 2 m ahead of the start
    }
};
}

TEST(HumanClipEvaluation, MirrorRequestsCancelInPairs)
{
    const struct
    {
        // The result is the exclusive or of the two requests: mirroring twice gives the original
        // side back.
        bool clipMirror, requested, mirrored;
    } cases[] = {{false, false, false}, {true, false, true}, {false, true, true}, {true, true, false}};
    for (const auto& c : cases)
    {
        SCOPED_TRACE(testing::Message() << c.clipMirror << " " << c.requested);
        WalkingClip walk;
        walk.clip->m_Mirror = c.clipMirror;
        ClipPlayInput input = PlayInput(0.25f, 0.5f);
        input.mirror = c.requested;
        walk.Evaluate(input);
        // Both sides are checked, so a muscle copied across without clearing its own side would
        // fail. The curve is 0.5 in both rows, so the sampled time has no influence.
        EXPECT_FLOAT_EQ(walk.pose.m_DoFArray[c.mirrored ? 45 : 36], 0.5f);
        EXPECT_FLOAT_EQ(walk.pose.m_DoFArray[c.mirrored ? 36 : 45], 0.0f);
    }
}

TEST(HumanClipEvaluation, MirroredGoalTargetsSampleTheOtherSide)
{
    std::vector<int32_t> slots;
    std::vector<float> row;
    for (int32_t g = 0; g < 4; ++g)
    {
        // Only the x slot of each goal gets a curve, with 0.1, 0.2, 0.3 and 0.4 for goals 0 to 3,
        // so the sampled x tells which goal was read.
        slots.push_back(kFirstGoalSlot + kSlotsPerTransform * g);
        row.push_back(0.1f * float(g + 1));
    }
    const struct
    {
        int32_t targetIndex;
        // Target index 2 means goal 0. Index 3 is therefore goal 1, whose mirror partner is goal 0
        // with x 0.1, and mirroring flips the sign to -0.1. Index 4 is goal 2, read from goal 3 as
        // -0.4.
        float x; // the mirrored x of the goal sampled
    } cases[] = {{3, -0.1f}, {4, -0.4f}, {2, -0.2f}};
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.targetIndex);
        HumanClip goals(slots, {row, row});
        ClipPlayInput input = PlayInput(0.25f, 0.5f, c.targetIndex, 0.5f);
        input.mirror = true;
        goals.Evaluate(input);
        EXPECT_NEAR(goals.motion.targetX.t.x, c.x, 1e-6f);
    }
}

TEST(HumanClipEvaluation, TargetTimes)
{
    {
        SCOPED_TRACE("exactly 1 takes the stop body the clip's deltas give, not the sampled curves");
        WalkingClip walk;
        // The curves still end at z = 2, so the two sources of the stop now disagree and the
        // result shows which was used.
        walk.clip->m_DeltaPose.m_RootX = math::xform(); // the deltas say the body stops where it started
        walk.Evaluate(PlayInput(0.5f, 0.5f, 1, 1.0f));
        // The target is relative to the current body, which is at z = 1 halfway through: a stop at
        // z = 0 gives -1. Just below 1 the curves are sampled instead, and about 2 - 1 gives 1.
        kinemotest::ExpectNear(walk.motion.targetX.t, math::float3(0, 1, -1));
        walk.Evaluate(PlayInput(0.5f, 0.5f, 1, 0.99999f));
        EXPECT_NEAR(walk.motion.targetX.t.z, 1.0f, 1e-4f);
    }
    {
        SCOPED_TRACE("a looping target two cycles ahead");
        WalkingClip walk;
        walk.clip->m_LoopTime = walk.clip->m_LoopBlend = true;
        // Only the float is kept, because the next call writes to the same record.
        const float near = walk.Evaluate(PlayInput(0.25f, 0.5f, 0, 0.5f)).targetX.t.z;
        const float far = walk.Evaluate(PlayInput(0.25f, 0.5f, 0, 2.5f)).targetX.t.z;
        // Each cycle advances 2 m, and 2.5 lies two whole cycles after 0.5, hence 4 m.
        EXPECT_NEAR(far - near, 4.0f, 1e-5f);
    }
}

TEST(HumanClipEvaluation, OffsetsAndBakingOfRootCurves)
{
    {
        SCOPED_TRACE("keeping the original height puts the start at the level");
        WalkingClip walk;
        walk.clip->m_Level = 0.25f;
        walk.Evaluate(PlayInput(0.0f, 0.0f));
        // At time 0 the body has not left its start, so the height is the level alone.
        EXPECT_EQ(walk.motion.motionX.t.y, 0.25f);
    }
    {
        SCOPED_TRACE("baked planar motion");
        std::vector<int32_t> slots = SlotsOf(kRootSlot);
        // The root moves 1 m along x and 2 m along z, so the zero velocities can only come from
        // the baking.
        HumanClip walk(slots, {{0, 1, 0, 0, 0, 0, 1}, {1, 1, 2, 0, 0, 0, 1}});
        walk.clip->m_LoopBlendPositionXZ = true;
        walk.Evaluate(PlayInput(0.25f, 0.5f));
        EXPECT_EQ(walk.motion.planarWeight, 0.0f);
        EXPECT_EQ(walk.motion.velocity.x, 0.0f);
        EXPECT_EQ(walk.motion.velocity.z, 0.0f);
    }
    {
        SCOPED_TRACE("with motion curves the planar weight is left");
        HumanClip moving(SlotsOf(kMotionSlot), {{0, 0, 0, 0, 0, 0, 1}, {1, 0, 2, 0, 0, 0, 1}});
        moving.clip->m_LoopBlendPositionXZ = true;
        // A value that evaluation would not produce by itself, so finding it again shows that the
        // field was not written.
        moving.motion.planarWeight = 0.7f;
        moving.Evaluate(PlayInput(0.25f, 0.5f));
        EXPECT_EQ(moving.motion.planarWeight, 0.7f);
        EXPECT_NEAR(moving.motion.velocity.z, 2.0f, 1e-4f);
    }
}

TEST(HumanClipEvaluation, HeightFromFeetFollowsTheLowerFootWhileTheBodyBobs)
{
    // The body rises 10 cm over the clip while the feet stay 10 cm above the ground.
    std::vector<int32_t> slots = SlotsOf(kRootSlot, 3 * kSlotsPerTransform);
    // Each row holds the body, the left foot and the right foot, seven values each. Foot heights
    // are relative to the body: 1.0 - 0.9 and 1.1 - 1.0 both leave 0.1 m above the ground.
    const std::vector<float> first = {0, 1.0f, 0, 0, 0, 0, 1, -0.1f, -0.9f, 0, 0, 0, 0, 1, 0.1f, -0.9f, 0, 0, 0, 0, 1};
    const std::vector<float> last = {0, 1.1f, 0, 0, 0, 0, 1, -0.1f, -1.0f, 0, 0, 0, 0, 1, 0.1f, -1.0f, 0, 0, 0, 0, 1};
    for (const bool fromFeet : {false, true})
    {
        SCOPED_TRACE(fromFeet);
        HumanClip bob(slots, {first, last});
        bob.clip->m_HeightFromFeet = fromFeet;
        bob.clip->m_StartX.t = math::float3(0, 1, 0);
        bob.clip->m_LeftFootStartX.t = math::float3(-0.1f, -0.9f, 0);
        bob.clip->m_RightFootStartX.t = math::float3(0.1f, -0.9f, 0);
        bob.Evaluate(PlayInput(0.25f, 0.5f));
        // Halfway the body is at 1.05 m, 0.05 m above its start. Measured from the feet, which
        // keep their height, the change is 0.
        EXPECT_NEAR(bob.motion.motionX.t.y, fromFeet ? 0.0f : 0.05f, 1e-6f);
    }
}

TEST(HumanClipEvaluation, FootSpeeds)
{
    // The body stands; the left foot stays put, the right one moves 0.4 m forward over the clip.
    std::vector<int32_t> slots = SlotsOf(kFirstGoalSlot, 2 * kSlotsPerTransform);
    HumanClip feet(slots, {{-0.1f, 0, 0, 0, 0, 0, 1, 0.1f, 0, 0, 0, 0, 0, 1}, {-0.1f, 0, 0, 0, 0, 0, 1, 0.1f, 0, 0.4f, 0, 0, 0, 1}});
    {
        SCOPED_TRACE("equal times");
        // No time passes here, so dividing a distance by the elapsed time would be 0 / 0; exact
        // zeros are expected instead.
        const MotionRecord& motion = feet.Evaluate(PlayInput(0.5f, 0.5f));
        EXPECT_EQ(motion.velocity, math::float4());
        EXPECT_EQ(motion.angularVelocity, math::float4());
        for (const float speed : {motion.leftFootSpeedT, motion.leftFootSpeedQ, motion.rightFootSpeedT, motion.rightFootSpeedQ})
            EXPECT_EQ(speed, 0.0f);
    }
    {
        SCOPED_TRACE("a quarter second");
        const MotionRecord& motion = feet.Evaluate(PlayInput(0.25f, 0.5f));
        EXPECT_NEAR(motion.leftFootSpeedT, 0.0f, 1e-5f);
        EXPECT_NEAR(motion.leftFootSpeedQ, 0.0f, 1e-5f);
        // The right foot covers 0.1 m in 0.25 s, which is 0.4 m/s.
        EXPECT_NEAR(motion.rightFootSpeedT, 0.4f, 1e-4f);
        EXPECT_NEAR(motion.rightFootSpeedQ, 0.0f, 1e-5f);
    }
}

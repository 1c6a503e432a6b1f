#include <cmath>

#include <gtest/gtest.h>

#include "MuscleClipFixtures.h"
#include "Runtime/Kinemo/ClipRootMotion.h"
#include "Runtime/Kinemo/MuscleCurveSlots.h"

using namespace kinemo;
using kinemotest::Xform;
using kinemotest::XformRow;

namespace
{
const int32_t kRootSlots[7] = {7, 8, 9, 10, 11, 12, 13};

TEST(ClipRootMotion, ClipTimes)
{
    struct Case
    {
        bool loop;
        float n;
        float speed;
        float u;
        int32_t cycles;
    } cases[] = {
        {true, 2.25f, 1.0f, 0.25f, 2}, {true, -0.25f, 1.0f, 0.75f, 0}, {false, 1.5f, 1.0f, 1.0f, 1},
        {false, 1.5f, -1.0f, 0.0f, 1}, {true, 0.25f, -0.0f, 0.75f, 0},
    };
    for (const Case& test : cases)
    {
        SCOPED_TRACE(testing::Message() << test.n << " speed " << test.speed);
        float u = -1.0f;
        int32_t cycles = -1;
        const ClipTime time = ClipTimeFromNormalized(test.loop, u, cycles, test.n < 0.0f, test.n, 1.0f, 3.0f, 0.0f, test.speed);
        EXPECT_FLOAT_EQ(u, test.u);
        EXPECT_EQ(cycles, test.cycles);
        EXPECT_FLOAT_EQ(time.time, 1.0f + 2.0f * test.u);
        EXPECT_EQ(time.length, 2.0f);
    }
}

// A clip whose motion moves x from 0 to 1 over one second, looping.
struct MovingClip
{
    memory::ChainedAllocator arena;
    ClipMuscleConstant& clip = *kinemotest::MakeDenseMuscleClip(arena, {0, 6}, {{0.0f, 1.0f}, {1.0f, 1.0f}});
    ClipSampleCache* cache = CreateClipSampleCache(*clip.m_Clip, 2, arena);
    MotionRecord motion;

    MovingClip() { clip.m_LoopTime = true; }
    MotionRecord& Evaluate(float from, float to, float speed = 1.0f)
    {
        ClipPlayInput input;
        input.previousNormalizedTime = from;
        input.normalizedTime = to;
        input.speed = speed;
        EvaluateClipRootMotion(clip, input, motion, *cache);
        return motion;
    }
};

TEST(ClipRootMotion, LoopingCarriesTheMotionOverTheBoundary)
{
    MovingClip moving;
    const MotionRecord& once = moving.Evaluate(0.9f, 1.1f);
    // 0.1 to the end of the cycle, then 0.1 from its start, over 0.2 s.
    EXPECT_NEAR(once.deltaTime, 0.2f, 1e-6f);
    EXPECT_NEAR(once.velocity.x, 1.0f, 1e-4f);
    const MotionRecord& twice = moving.Evaluate(0.9f, 2.1f);
    EXPECT_NEAR(twice.velocity.x * twice.deltaTime, 1.2f, 1e-4f);

    // The delta is Prev⁻¹ ⊗ Stop ⊗ Start⁻¹ ⊗ Cur.
    const math::xform start = Xform(math::float3(0, 0, 0)), stop = Xform(math::float3(1, 0, 0), math::float4(0, 0.3f, 0, 1));
    const math::xform previous = Xform(math::float3(0.9f, 0, 0), math::float4(0, 0.25f, 0, 1)), current = Xform(math::float3(0.1f, 0, 0));
    const math::xform expected =
        math::ComposeUnitScale(math::RelativeUnitScale(previous, stop), math::RelativeUnitScale(start, current));
    const math::xform delta = LoopedMotionDelta(current, previous, start, stop, 1);
    kinemotest::ExpectNear(delta.t, expected.t);
    kinemotest::ExpectNear(delta.q, expected.q);
    EXPECT_EQ(XformPower(stop, 0), math::xform());
}

TEST(ClipRootMotion, EqualTimesOnAClipThatDoesNotLoopGiveNoMotion)
{
    MovingClip moving;
    moving.clip.m_LoopTime = false;
    const MotionRecord& still = moving.Evaluate(0.5f, 0.5f);
    EXPECT_EQ(still.velocity, math::float4());
    EXPECT_EQ(still.angularVelocity, math::float4());
    // Negative zero speed plays in reverse but takes no time.
    EXPECT_EQ(moving.Evaluate(0.2f, 0.4f, -0.0f).deltaTime, 0.0f);
}

// A root-curves-only clip turning from `from` to `to` over one second.
struct TurningClip
{
    memory::ChainedAllocator arena;
    ClipMuscleConstant* clip;
    ClipSampleCache* cache;

    TurningClip(const math::float4& from, const math::float4& to)
    {
        clip = kinemotest::MakeDenseMuscleClip(arena, std::vector<int32_t>(kRootSlots, kRootSlots + 7),
                                               {XformRow(Xform(math::float3(), from)), XformRow(Xform(math::float3(), to))});
        cache = CreateClipSampleCache(*clip->m_Clip, 7, arena);
    }
    MotionRecord Evaluate()
    {
        ClipPlayInput input;
        input.previousNormalizedTime = 0.0f;
        input.normalizedTime = 1.0f;
        MotionRecord motion;
        EvaluateClipRootMotion(*clip, input, motion, *cache);
        return motion;
    }
};

TEST(ClipRootMotion, RootCurvesKeepOnlyTheVerticalTurn)
{
    // A quarter turn about an axis tilted between y and x.
    const float s = std::sin(0.25f * 3.14159265f), c = std::cos(0.25f * 3.14159265f);
    TurningClip turning(math::float4(0, 0, 0, 1), math::float4(s * 0.6f, s * 0.8f, 0, c));
    const MotionRecord motion = turning.Evaluate();
    EXPECT_NEAR(motion.angularVelocity.x, 0.0f, 1e-5f);
    EXPECT_NEAR(motion.angularVelocity.z, 0.0f, 1e-5f);
    EXPECT_GT(motion.angularVelocity.y, 0.5f);
    EXPECT_LT(motion.angularVelocity.y, 3.14159265f * 0.5f);

    turning.clip->m_LoopBlendOrientation = true;
    EXPECT_EQ(turning.Evaluate().angularVelocity, math::float4());
}

TEST(ClipRootMotion, OrientationOffsetWrapsWholeTurns)
{
    TurningClip still(math::float4(0, 0, 0, 1), math::float4(0, 0, 0, 1));
    still.clip->m_OrientationOffsetY = 90.0f;
    const math::float4 quarter = still.Evaluate().startX.q;
    EXPECT_NEAR(quarter.y, std::sqrt(0.5f), 1e-3f);
    EXPECT_NEAR(quarter.w, std::sqrt(0.5f), 1e-3f);
    still.clip->m_OrientationOffsetY = 450.0f;
    kinemotest::ExpectNear(still.Evaluate().startX.q, quarter);
}

TEST(ClipRootMotion, ARootFacingStraightDownStaysFinite)
{
    // Half a turn about z: the root's up axis points down.
    TurningClip upsideDown(math::float4(0, 0, 1, 0), math::float4(0, 0, 1, 0));
    const MotionRecord motion = upsideDown.Evaluate();
    for (float lane : {motion.motionX.q.x, motion.motionX.q.y, motion.motionX.q.z, motion.motionX.q.w, motion.angularVelocity.y})
        EXPECT_TRUE(std::isfinite(lane));
    EXPECT_NEAR(motion.motionX.q.x * motion.motionX.q.x + motion.motionX.q.y * motion.motionX.q.y + motion.motionX.q.w * motion.motionX.q.w,
                1.0f, 1e-5f);
}
}

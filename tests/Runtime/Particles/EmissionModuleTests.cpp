/*
 * Checks how many particles a step emits, from a rate over time or distance and from timed bursts.
 * ComputeEmission takes the step's start and end within the cycle and adds the rate's share to an
 * accumulator that the caller keeps from step to step. Fractions of a particle survive there until
 * they make a whole one, so steps that belong together must share one accumulator.
 */
#include <gtest/gtest.h>

#include "Runtime/Particles/Modules/EmissionModule.h"

TEST(EmissionModule, RateOverTimeCarriesTheRemainder)
{
    EmissionModule module;
    EmissionAccumulator accumulator;
    // The default rate is 10 per second: 10 * 0.1 s is one whole particle and nothing remains. The
    // interval is the spacing of particles in steps, 1 / (10 * 0.1) = 1.
    const EmissionModule::Emission one = module.ComputeEmission(accumulator, Vector3f(), 0.2f, 0.3f, 0.1f, 5.0f);
    EXPECT_EQ(one.total, 1u);
    EXPECT_NEAR(accumulator.remainder, 0.0f, 1e-5f);
    EXPECT_NEAR(accumulator.interval, 1.0f, 1e-5f);

    module.GetRate().SetScalar(1.0f);
    EmissionAccumulator quarters;
    uint32_t counts[4];
    for (int i = 0; i < 4; ++i)
        counts[i] = module.ComputeEmission(quarters, Vector3f(), 0.25f * i, 0.25f * (i + 1), 0.25f, 5.0f).total;
    EXPECT_EQ(counts[0], 0u);
    EXPECT_EQ(counts[1], 0u);
    EXPECT_EQ(counts[2], 0u);
    EXPECT_EQ(counts[3], 1u);
    EXPECT_NEAR(quarters.interval, 4.0f, 1e-4f);
}

TEST(EmissionModule, BurstsFireInTheirStepAndAtTheWrappedEnd)
{
    EmissionModule module;
    module.GetRate().SetScalar(0.0f);
    module.SetBurst(0, 0.0f, 3, 3);
    module.SetBurst(1, 5.0f, 4, 4);
    module.SetBurstCount(2);
    EmissionAccumulator accumulator;
    EXPECT_EQ(module.ComputeEmission(accumulator, Vector3f(), 0.0f, 0.1f, 0.1f, 5.0f).total, 3u);
    EXPECT_EQ(module.ComputeEmission(accumulator, Vector3f(), 0.1f, 0.2f, 0.1f, 5.0f).total, 0u);
    // The cycle wrapped: the burst at 0 and the one at exactly the cycle's end both fire.
    const EmissionModule::Emission wrapped = module.ComputeEmission(accumulator, Vector3f(), 4.9f, 0.1f, 0.2f, 5.0f);
    // The step covers 4.9 to 5 and 0 to 0.1, so both bursts count: 3 + 4. With a rate of 0 there
    // is nothing to spread over the step.
    EXPECT_EQ(wrapped.total, 7u);
    EXPECT_EQ(wrapped.spread, 0u);
}

TEST(EmissionModule, BurstRangesNeverReachTheirMax)
{
    EmissionModule module;
    module.SetBurst(0, 0.0f, 10, 20);
    module.SetBurstCount(1);
    bool sawTen = false, sawNineteen = false;
    // Each end has a chance of about one in ten per draw, so 2000 draws practically cannot miss
    // either.
    for (int i = 0; i < 2000; ++i)
    {
        const uint32_t n = module.CountBursts(0.0f, 1.0f);
        EXPECT_GE(n, 10u);
        EXPECT_LE(n, 19u);
        sawTen |= n == 10;
        sawNineteen |= n == 19;
    }
    EXPECT_TRUE(sawTen && sawNineteen);
    // With the counts reversed the draw still starts at the first count and stops short of the
    // second, which gives 20 down to 11.
    module.SetBurst(0, 0.0f, 20, 10);
    for (int i = 0; i < 200; ++i)
    {
        const uint32_t n = module.CountBursts(0.0f, 1.0f);
        EXPECT_GE(n, 11u);
        EXPECT_LE(n, 20u);
    }
}

TEST(EmissionModule, DistanceRateAtRestStillDrawsOnce)
{
    EmissionModule module;
    module.SetType(EmissionModule::kRateOverDistance);
    EmissionModule reference;
    EmissionAccumulator accumulator;
    EXPECT_EQ(module.ComputeEmission(accumulator, Vector3f(), 0.0f, 0.1f, 0.1f, 5.0f).total, 0u);
    reference.ComputeEmission(accumulator, Vector3f(), 0.0f, 0.1f, 0.1f, 5.0f);
    // Both generators advanced by one step: the next burst draws agree.
    module.SetBurst(0, 0.0f, 0, 1000);
    // The wide range makes equal draws by mere chance unlikely, so agreement means the two
    // generators are in the same state.
    reference.SetBurst(0, 0.0f, 0, 1000);
    module.SetBurstCount(1);
    reference.SetBurstCount(1);
    EXPECT_EQ(module.CountBursts(0.0f, 1.0f), reference.CountBursts(0.0f, 1.0f));
}

TEST(EmissionModule, ValidationClampsRateTimesAndMaxCounts)
{
    EmissionModule module;
    module.GetRate().SetScalar(-3.0f);
    module.SetBurst(0, -1.0f, 8, 2);
    // The setter itself holds the count to 4, before any validation runs.
    module.SetBurstCount(9);
    EXPECT_EQ(module.GetBurstCount(), 4);
    module.Validate();
    EXPECT_EQ(module.GetRate().GetScalar(), 0.0f);
    EXPECT_EQ(module.GetBurstTime(0), 0.0f);
    // The maximum of 2 lies below the minimum of 8 and is raised to it.
    EXPECT_EQ(module.GetBurstMaxCount(0), 8);
}

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "Runtime/Audio/mixer/AudioMixerValues.h"
#include "Runtime/Audio/mixer/DuckVolume.h"

TEST(AudioMixerValues, DecibelsBecomeGainsWithinTheFastPowersPrecision)
{
    EXPECT_EQ(AudioMixerValues::DecibelsToGain(-80.0f), 0.0f);
    EXPECT_EQ(AudioMixerValues::DecibelsToGain(-200.0f), 0.0f);
    EXPECT_FLOAT_EQ(AudioMixerValues::DecibelsToGain(0.0f), 1.0f);
    // The power of two's quadratic fit is exact at whole octaves and within 0.6 % between them.
    for (float decibels : {-6.0206f, -20.0f, -79.0f, 6.0f, 12.5f})
        EXPECT_NEAR(AudioMixerValues::DecibelsToGain(decibels) / std::pow(10.0f, decibels / 20.0f), 1.0f, 6e-3f) << decibels;
    EXPECT_NEAR(AudioMixerValues::DecibelsToGain(-6.0206f), 0.5f, 0.5f * 1e-3f);
    EXPECT_NEAR(AudioMixerValues::DecibelsToGain(-12.0412f), 0.25f, 0.25f * 1e-3f);
}

TEST(AudioMixerValues, TransitionsFollowTheirCurves)
{
    struct Case
    {
        int32_t type;
        float progress;
        float expected;
    };
    // From 2 to 6.
    const Case cases[] = {
        {AudioMixerValues::kTransitionLinear, 0.25f, 3.0f},
        {AudioMixerValues::kTransitionSmoothstep, 0.25f, 2.0f + 4.0f * (3.0f * 0.0625f - 2.0f * 0.015625f)},
        {AudioMixerValues::kTransitionSquared, 0.25f, 2.25f},
        {AudioMixerValues::kTransitionSquareRoot, 0.25f, 4.0f},
        {AudioMixerValues::kTransitionSwitchAtStart, 0.25f, 6.0f},
        {AudioMixerValues::kTransitionSwitchAtStart, 0.0f, 2.0f},
        {AudioMixerValues::kTransitionSwitchAtEnd, 0.25f, 2.0f},
        {AudioMixerValues::kTransitionSwitchAtEnd, 1.0f, 6.0f},
        {AudioMixerValues::kTransitionSmoothstep, 1.5f, 6.0f},   // the smoothstep clamps its progress
        {6, 0.25f, 0.0f},
        {-1, 0.25f, 0.0f},
    };
    for (const Case& c : cases)
        EXPECT_FLOAT_EQ(AudioMixerValues::Transition(c.type, 2.0f, 6.0f, c.progress), c.expected) << c.type << " at " << c.progress;
}

// Constant sound 0.5 and side-chain 1 (or 0.1), detector times 0 so the envelope is the level at
// once: below the knee the gain is the make-up, inside it the soft curve, above it the ratio.
TEST(AudioMixerDuckVolume, TheGainOnConstantSignalsIsTheHandComputedOne)
{
    struct Case
    {
        float threshold;
        float makeUp;
        float sideChain;
        float gain;
    };
    const Case cases[] = {
        {0.0f, 0.0f, 0.1f, 1.0f},                              // level 0.01 under the knee's 0.1
        {0.0f, 6.0f, 0.1f, std::pow(10.0f, 0.3f)},             // the make-up alone
        {-5.0f, 0.0f, 1.0f, std::pow(10.0f, -0.140625f)},      // w = 15 dB into the knee
        {-20.0f, 0.0f, 1.0f, std::pow(100.0f, -0.25f)},        // level 100, ratio 2
    };
    for (const Case& c : cases)
    {
        DuckVolume duck;
        duck.values[DuckVolume::kThreshold] = c.threshold;
        duck.values[DuckVolume::kMakeUpGain] = c.makeUp;
        duck.values[DuckVolume::kAttackTime] = 0.0f;
        duck.values[DuckVolume::kReleaseTime] = 0.0f;
        const std::vector<float> in(8, 0.5f);
        const std::vector<float> sideChain(8, c.sideChain);
        std::vector<float> out(8, 0.0f);
        duck.Process(in.data(), sideChain.data(), out.data(), 4, 2, 48000);
        EXPECT_NEAR(duck.gain, c.gain, 1e-4f * c.gain) << c.threshold;
        EXPECT_NEAR(out.back(), 0.5f * c.gain, 1e-4f) << c.threshold;
        EXPECT_NEAR(duck.GetGainDecibels(), 20.0f * std::log10(c.gain), 1e-3f) << c.threshold;
    }
}

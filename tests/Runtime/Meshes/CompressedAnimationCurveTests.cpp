/*
 * Round-trips a small rotation curve through CompressedAnimationCurve and checks what decoding
 * does when its packed streams hold different numbers of items. RotationCurve builds the input,
 * and the decoded keys are compared with it under tolerances because packing loses precision.
 */
#include <cmath>

#include <gtest/gtest.h>

#include "Runtime/Meshes/CompressedAnimationCurve.h"

namespace
{
AnimationCurveTpl<Quaternionf> RotationCurve(bool splitSlopes)
{
    AnimationCurveTpl<Quaternionf> curve;
    const float times[3] = {-0.5f, 0.25f, 1.0f};
    for (int i = 0; i < 3; ++i)
    {
        // Sine and cosine of one angle make a unit quaternion about y, so the keys are valid
        // rotations.
        const float angle = 0.4f * float(i);
        const Quaternionf value(0.0f, std::sin(angle), 0.0f, std::cos(angle));
        const Quaternionf slope(0.0f, 0.25f * float(i), 0.0f, -0.5f);
        const Quaternionf out = splitSlopes ? Quaternionf(0.0f, -0.25f, 0.0f, 0.5f) : slope;
        curve.AddKey(KeyframeTpl<Quaternionf>(times[i], value, slope, out));
    }
    curve.SetPreInfinity(kCurveWrapClamp);
    curve.SetPostInfinity(kCurveWrapClamp);
    return curve;
}
}

TEST(CompressedAnimationCurve, QuaternionCurvesRoundTrip)
{
    for (bool splitSlopes : {false, true})
    {
        const AnimationCurveTpl<Quaternionf> curve = RotationCurve(splitSlopes);
        CompressedAnimationCurve compressed;
        compressed.CompressQuaternionCurve(curve, "Root/Arm");
        // Three keys of four components give 12 slopes. When in and out slopes differ, both sets
        // are stored, which gives 24.
        EXPECT_EQ(compressed.m_Slopes.GetNumItems(), splitSlopes ? 24u : 12u);
        AnimationCurveTpl<Quaternionf> back;
        EngineString path;
        compressed.DecompressQuaternionCurve(back, path);
        EXPECT_STREQ(path.c_str(), "Root/Arm");
        ASSERT_EQ(back.GetKeyCount(), 3);
        // Times come back shifted so that the earliest is at 0.
        EXPECT_FLOAT_EQ(back.GetKey(0).time, 0.0f);
        // The first key was at -0.5, so 0.25 comes back as 0.25 + 0.5 = 0.75.
        EXPECT_FLOAT_EQ(back.GetKey(1).time, 0.75f);
        EXPECT_FLOAT_EQ(back.GetKey(2).time, 1.5f);
        for (int i = 0; i < 3; ++i)
        {
            EXPECT_NEAR(back.GetKey(i).value.y, curve.GetKey(i).value.y, 1e-2f);
            EXPECT_NEAR(back.GetKey(i).value.w, curve.GetKey(i).value.w, 1e-2f);
            EXPECT_NEAR(back.GetKey(i).inSlope.y, curve.GetKey(i).inSlope.y, 0.05f);
            EXPECT_NEAR(back.GetKey(i).outSlope.w, curve.GetKey(i).outSlope.w, 0.05f);
        }
    }
}

TEST(CompressedAnimationCurve, DisagreeingStreamsFillOnlyTheKeysTheyCover)
{
    CompressedAnimationCurve compressed;
    compressed.CompressQuaternionCurve(RotationCurve(false), "x");
    // Times are packed as steps from the key before, in hundredths: 0 + 4 * 10 = 40 puts the last
    // key at 0.4. Five times now stand beside values for three keys, and the times decide the key
    // count.
    const uint32_t moreTimes[5] = {0, 10, 10, 10, 10};
    compressed.m_Times.PackInts(moreTimes, 5);
    AnimationCurveTpl<Quaternionf> back;
    EngineString path;
    compressed.DecompressQuaternionCurve(back, path);
    ASSERT_EQ(back.GetKeyCount(), 5);
    EXPECT_FLOAT_EQ(back.GetKey(4).time, 0.4f);
    EXPECT_EQ(back.GetKey(4).value, Quaternionf(0.0f, 0.0f, 0.0f, 0.0f));  // no value stored for it
    EXPECT_FALSE(compressed.HasConsistentCounts());
}

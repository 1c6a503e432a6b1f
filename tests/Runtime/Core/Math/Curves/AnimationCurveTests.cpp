/*
 * Checks curve evaluation along three paths, Evaluate, HermiteEvaluate and EvaluateClamp, along
 * with the wrap modes, stepped tangents, key editing and IsValid. Two helpers supply the curves: a
 * fixed two-key ramp whose values can be worked out by hand, and a seeded random curve for
 * comparing the paths with each other. HermiteEvaluate acts as the uncached reference for
 * Evaluate, which keeps a cache between calls. Vector and quaternion curves go through
 * EvaluateClamp.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <random>

#include "Runtime/Core/Math/Curves/AnimationCurve.h"

namespace
{
// Serves three roles below: a tangent that makes a segment stepped, a key time that is not finite,
// and the bounds of an empty range.
const float kInf = std::numeric_limits<float>::infinity();

AnimationCurve RampCurve(int pre, int post)
{
    AnimationCurve curve;
    curve.AddKey(Keyframe(0.0f, 0.0f, 0.0f, 0.0f));
    curve.AddKey(Keyframe(1.0f, 1.0f, 0.0f, 0.0f));
    curve.SetPreInfinity(pre);
    curve.SetPostInfinity(post);
    return curve;
}

AnimationCurve RandomCurve(std::mt19937& rng, int keyCount)
{
    std::uniform_real_distribution<float> value(-3.0f, 3.0f);
    AnimationCurve curve;
    float time = value(rng);
    for (int i = 0; i < keyCount; ++i)
    {
        // Each step is at least 0.1, so times strictly increase and AddKey never meets a time that
        // is already taken, which it would reject.
        time += 0.1f + std::fabs(value(rng));
        curve.AddKey(Keyframe(time, value(rng), value(rng), value(rng)));
    }
    return curve;
}
}

TEST(AnimationCurve, OneKeyIsConstantEvenForNaN)
{
    AnimationCurve curve;
    curve.AddKey(Keyframe(2.0f, 7.0f));
    // A NaN time would spread through any interpolation, so a lone key has to give its value
    // without the time taking part.
    for (float t : {-100.0f, 2.0f, 1e9f, std::numeric_limits<float>::quiet_NaN()})
    {
        EXPECT_EQ(curve.Evaluate(t), 7.0f);
        EXPECT_EQ(curve.EvaluateClamp(t), 7.0f);
    }
    // With no keys at all the result is 0.
    EXPECT_EQ(AnimationCurve().Evaluate(1.0f), 0.0f);
}

TEST(AnimationCurve, WrapModesTable)
{
    const float midValue = RampCurve(kCurveWrapClamp, kCurveWrapClamp).Evaluate(0.5f);
    EXPECT_FLOAT_EQ(midValue, 0.5f);
    struct Case
    {
        int pre, post;
        float time;
        float expected;
    };
    // Times outside 0 to 1 are first mapped back into it. Repeat takes 2.5 to 0.5 and -0.75 to
    // 0.25; ping-pong mirrors, so 1.75 becomes 0.25 and -0.25 becomes 0.25. Clamp uses the nearest
    // end key.
    const Case cases[] = {
        {kCurveWrapClamp, kCurveWrapClamp, 3.0f, 1.0f},       {kCurveWrapClamp, kCurveWrapRepeat, 2.5f, 0.5f},
        {kCurveWrapClamp, kCurveWrapPingPong, 1.5f, 0.5f},    {kCurveWrapClamp, kCurveWrapPingPong, 1.75f, 0.15625f},
        {kCurveWrapClamp, kCurveWrapClamp, -3.0f, 0.0f},      {kCurveWrapRepeat, kCurveWrapClamp, -0.75f, 0.15625f},
        {kCurveWrapPingPong, kCurveWrapClamp, -0.25f, 0.15625f},
    };
    for (const Case& c : cases)
    {
        // A fresh curve per case means the first Evaluate cannot profit from a segment cached by
        // an earlier case.
        const AnimationCurve curve = RampCurve(c.pre, c.post);
        EXPECT_NEAR(curve.Evaluate(c.time), c.expected, 1e-5f) << c.pre << " " << c.post << " t " << c.time;
        // A second evaluation goes through the cache and must agree.
        EXPECT_NEAR(curve.Evaluate(c.time), c.expected, 1e-5f) << "cached";
        EXPECT_NEAR(curve.HermiteEvaluate(c.time), c.expected, 1e-5f) << "uncached";
    }
    // Looping: the last key's time already belongs to the next loop.
    EXPECT_EQ(RampCurve(kCurveWrapRepeat, kCurveWrapRepeat).Evaluate(1.0f), 0.0f);
}

TEST(AnimationCurve, CachedAndUncachedEvaluationAgree)
{
    std::mt19937 rng(17);
    std::uniform_real_distribution<float> offset(-1.0f, 1.0f);
    for (int trial = 0; trial < 10; ++trial)
    {
        AnimationCurve curve = RandomCurve(rng, 2 + trial);
        // The two modes always differ within a trial, so mixing up the sides before and after the
        // keys would show.
        curve.SetPreInfinity(trial % 3);
        curve.SetPostInfinity((trial + 1) % 3);
        const std::pair<float, float> range = curve.GetRange();
        const float span = range.second - range.first;
        for (int i = 0; i < 200; ++i)
        {
            // The factor runs from -1 to 2, so times reach a full span before the first key and
            // after the last one, exercising wrapping as well as the segments.
            const float t = range.first + span * (0.5f + 1.5f * offset(rng));
            // The allowance grows with the value, because steep random tangents can carry the
            // curve far beyond the key values.
            const float tolerance = 1e-3f * (1.0f + std::fabs(curve.HermiteEvaluate(t)));
            EXPECT_NEAR(curve.Evaluate(t), curve.HermiteEvaluate(t), tolerance) << "t " << t;
            // EvaluateClamp ignores the wrap modes, so it can only be compared inside the key
            // range.
            if (t >= range.first && t <= range.second)
            {
                EXPECT_NEAR(curve.EvaluateClamp(t), curve.HermiteEvaluate(t), tolerance);
            }
        }
    }
}

TEST(AnimationCurve, SteppedKeyHoldsItsValue)
{
    AnimationCurve curve;
    // The infinite outgoing tangent on the left key holds 2 up to, but not including, the next
    // key's time. At exactly 1.0 the value jumps to 5.
    curve.AddKey(Keyframe(0.0f, 2.0f, 0.0f, kInf));
    curve.AddKey(Keyframe(1.0f, 5.0f, 0.0f, 0.0f));
    EXPECT_EQ(curve.Evaluate(0.0f), 2.0f);
    EXPECT_EQ(curve.Evaluate(0.99f), 2.0f);
    EXPECT_EQ(curve.HermiteEvaluate(0.5f), 2.0f);
    EXPECT_EQ(curve.Evaluate(1.0f), 5.0f);
}

TEST(AnimationCurve, ClampEvaluation)
{
    // Repeat is set on both sides to show that EvaluateClamp disregards it: at 5.0 wrapping would
    // give the first key's 0, not 1.
    AnimationCurve curve = RampCurve(kCurveWrapRepeat, kCurveWrapRepeat);
    EXPECT_EQ(curve.EvaluateClamp(-5.0f), 0.0f);
    EXPECT_EQ(curve.EvaluateClamp(5.0f), 1.0f);
    EXPECT_FLOAT_EQ(curve.EvaluateClamp(0.5f), 0.5f);
}

TEST(AnimationCurve, KeyEditing)
{
    AnimationCurve curve = RampCurve(kCurveWrapClamp, kCurveWrapClamp);
    // A key at an occupied time is refused with -1 and the count stays at 2; otherwise AddKey
    // returns the index where the key landed.
    EXPECT_EQ(curve.AddKey(Keyframe(1.0f, 9.0f)), -1);
    EXPECT_EQ(curve.GetKeyCount(), 2);
    EXPECT_EQ(curve.AddKey(Keyframe(0.5f, 3.0f)), 1);
    EXPECT_EQ(curve.Evaluate(0.5f), 3.0f); // the cache was invalidated by the insertion

    curve.AddKey(Keyframe(2.0f, std::numeric_limits<float>::quiet_NaN()));
    curve.AddKey(Keyframe(kInf, 1.0f));
    // Drops keys with a value or a time that is not finite, leaving those at 0, 0.5 and 1.
    curve.RemoveInvalidKeys();
    EXPECT_EQ(curve.GetKeyCount(), 3);

    // Key times become 0, 1 and 2, so the value 3 set at 0.5 is now found at 1.
    curve.ScaleTime(2.0f);
    EXPECT_EQ(curve.GetRange(), std::make_pair(0.0f, 2.0f));
    EXPECT_EQ(curve.Evaluate(1.0f), 3.0f);

    // The end index is exclusive, so keys 0 and 1 go and one remains. An end past the last key,
    // like 99 below, is limited to the key count.
    curve.RemoveKeys(0, 2);
    EXPECT_EQ(curve.GetKeyCount(), 1);
    curve.RemoveKeys(0, 99);
    EXPECT_EQ(curve.GetKeyCount(), 0);
    // An empty curve reports an inverted range, with its start above its end.
    EXPECT_EQ(curve.GetRange(), std::make_pair(kInf, -kInf));
}

TEST(AnimationCurve, VectorAndRotationCurvesClamp)
{
    AnimationCurveVec3 vectors;
    vectors.AddKey(KeyframeTpl<Vector3f>(0.0f, Vector3f(0, 0, 0)));
    vectors.AddKey(KeyframeTpl<Vector3f>(1.0f, Vector3f(2, 4, 6)));
    const Vector3f mid = vectors.EvaluateClamp(0.5f);
    EXPECT_FLOAT_EQ(mid.y, 2.0f);
    EXPECT_EQ(vectors.EvaluateClamp(3.0f), Vector3f(2, 4, 6));

    AnimationCurveQuat rotations;
    // Only x is infinite here, yet the whole rotation must hold the first key at 0.7;
    // interpolating the other components alone would give a mixed quaternion.
    Quaternionf stepped(kInf, 0, 0, 0);
    rotations.AddKey(KeyframeTpl<Quaternionf>(0.0f, Quaternionf(0, 0, 0, 1), Quaternionf(0, 0, 0, 0), stepped));
    rotations.AddKey(KeyframeTpl<Quaternionf>(1.0f, Quaternionf(0, 1, 0, 0)));
    // One stepped component makes all four constant.
    EXPECT_EQ(rotations.EvaluateClamp(0.7f), Quaternionf(0, 0, 0, 1));
}

TEST(AnimationCurve, ValidCurvesHaveKeysWithFiniteEndTimes)
{
    const float nan = std::numeric_limits<float>::quiet_NaN();
    AnimationCurve empty;
    EXPECT_FALSE(empty.IsValid());
    AnimationCurve single;
    single.AddKey(Keyframe(3.0f, 1.0f));
    EXPECT_TRUE(single.IsValid());
    for (float end : {kInf, -kInf, nan})
    {
        AnimationCurve curve;
        // Keys are pushed straight into the container because AddKey places keys by time, and the
        // bad time has to stay last.
        curve.GetKeys().push_back(Keyframe(0.0f, 0.0f));
        curve.GetKeys().push_back(Keyframe(end, 1.0f));
        EXPECT_FALSE(curve.IsValid()) << end;
    }
    AnimationCurveVec3 vectors;
    vectors.AddKey(KeyframeTpl<Vector3f>(0.0f, Vector3f(0, 0, 0)));
    EXPECT_TRUE(vectors.IsValid());
}

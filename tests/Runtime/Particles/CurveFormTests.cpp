/*
 * Checks the polynomial forms of animation curves against the curves themselves and against
 * numeric integrals, along with the value ranges and the cubic solver. A form is built from a
 * curve and a scale, and holds cubic coefficients for each segment. Integrate and DoubleIntegrate
 * rewrite those coefficients in place, after which the form has to be read through the matching
 * evaluate method; the tests therefore convert copies. MinMaxCurve sits on top, mixing a minimum
 * and a maximum curve by a random value and offering the fast form when its curves qualify.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <initializer_list>

#include "Runtime/Particles/Curves/CubicRoots.h"
#include "Runtime/Particles/Curves/MinMaxCurve.h"

namespace
{
AnimationCurve CurveOfKeys(std::initializer_list<Keyframe> keys)
{
    AnimationCurve curve;
    for (const Keyframe& key : keys)
        curve.AddKey(key);
    return curve;
}

// A bumpy three-key curve from 0 to 1 with non-zero slopes.
AnimationCurve BumpCurve()
{
    return CurveOfKeys({Keyframe(0.0f, 0.2f, 0.0f, 3.0f), Keyframe(0.3f, 1.0f, -1.0f, -1.0f), Keyframe(1.0f, -0.5f, 2.0f, 0.0f)});
}

// Midpoint sums of f over [0, t].
double NumericIntegral(const std::function<double(double)>& f, double t)
{
    // The midpoint error falls with the square of the step, so 20000 steps over at most [0, 1]
    // leave it far below the tolerance of 1e-4 used by the tests.
    constexpr int kSteps = 20000;
    double sum = 0.0;
    for (int i = 0; i < kSteps; ++i)
        sum += f((i + 0.5) * t / kSteps);
    return sum * t / kSteps;
}

// The integral over [0, t] of f's integral from 0, as the one integral of (t - s) f(s) over [0, t]
// (Cauchy's formula for repeated integration): the same reference as nested midpoint sums, without
// their 20000 x 20000 evaluations.
double NumericDoubleIntegral(const std::function<double(double)>& f, double t)
{
    // The value f(s) takes part in the inner integral for each upper bound from s to t, a stretch
    // of length t - s, which is its weight here.
    return NumericIntegral([&](double s) { return (t - s) * f(s); }, t);
}
}

TEST(MinMaxCurve, DefaultModesAndFastFormFlag)
{
    MinMaxCurve curve;
    EXPECT_FALSE(curve.HasFastForms());
    EXPECT_EQ(curve.Evaluate(0.4f, 0.7f), 1.0f);
    curve.SetMode(MinMaxCurve::kCurve);
    EXPECT_TRUE(curve.HasFastForms());
    EXPECT_FLOAT_EQ(curve.Evaluate(0.4f, 0.7f), 1.0f);
    curve.SetMode(MinMaxCurve::kRandomBetweenCurves);
    // The default minimum curve is 0 and the maximum is 1, so a random value of 0.7 gives 0 + 0.7
    // * (1 - 0).
    EXPECT_FLOAT_EQ(curve.Evaluate(0.4f, 0.7f), 0.7f);
    EXPECT_FLOAT_EQ(curve.EvaluateFast(0.4f, 0.7f), 0.7f);
    EXPECT_EQ(MinMaxCurve().ValueRange(), std::make_pair(1.0f, 1.0f));
}

TEST(MinMaxCurve, RandomBetweenConstantsUsesFirstKeysAndZeroWithoutKeys)
{
    MinMaxCurve curve;
    curve.GetMaxCurve().GetKeys()[0].value = 4.0f;
    curve.GetMinCurve().GetKeys()[0].value = 2.0f;
    // The keys were edited directly, behind the back of the curve, so anything it has cached from
    // the old values must be dropped.
    curve.GetMaxCurve().InvalidateCache();
    curve.GetMinCurve().InvalidateCache();
    curve.SetScalar(0.5f);
    curve.SetMode(MinMaxCurve::kRandomBetweenConstants);
    // The scalar 0.5 scales both first keys, 2 to 1 and 4 to 2. The random value picks between
    // these, and the time plays no part.
    EXPECT_FLOAT_EQ(curve.Evaluate(0.0f, 0.0f), 1.0f);
    EXPECT_FLOAT_EQ(curve.Evaluate(0.9f, 1.0f), 2.0f);
    // A curve without keys counts as 0, so the mix now runs from 0 to 2.
    curve.GetMinCurve().GetKeys().clear();
    EXPECT_FLOAT_EQ(curve.Evaluate(0.0f, 0.0f), 0.0f);
    EXPECT_FLOAT_EQ(curve.Evaluate(0.0f, 1.0f), 2.0f);
}

TEST(TwoSegmentCurve, WhichCurvesQualify)
{
    TwoSegmentCurve form;
    ASSERT_TRUE(form.BuildFrom(BumpCurve(), 1.0f));
    EXPECT_FLOAT_EQ(form.splitTime, 0.3f);
    // The first key need not sit exactly on 0: a time of 0.00005 is close enough.
    EXPECT_TRUE(form.BuildFrom(CurveOfKeys({Keyframe(0.00005f, 1.0f), Keyframe(1.0f, 1.0f)}), 1.0f));
    // A marker value, to show that a refused build leaves the form as it was.
    form.splitTime = 42.0f;
    EXPECT_FALSE(form.BuildFrom(CurveOfKeys({Keyframe(0.0f, 1.0f), Keyframe(0.9f, 1.0f)}), 1.0f));
    EXPECT_EQ(form.splitTime, 42.0f); // untouched
    // Four keys make three segments, one more than the form can hold.
    EXPECT_FALSE(form.BuildFrom(CurveOfKeys({Keyframe(0.0f, 1.0f), Keyframe(0.2f, 1.0f), Keyframe(0.5f, 1.0f), Keyframe(1.0f, 1.0f)}), 1.0f));
    // A single key gives a constant, here 3 times the scale 2. No keys at all also qualify and
    // give 0.
    ASSERT_TRUE(form.BuildFrom(CurveOfKeys({Keyframe(0.0f, 3.0f)}), 2.0f));
    EXPECT_EQ(form.Evaluate(0.7f), 6.0f);
    ASSERT_TRUE(form.BuildFrom(AnimationCurve(), 2.0f));
    EXPECT_EQ(form.Evaluate(0.7f), 0.0f);
}

TEST(TwoSegmentCurve, EvaluatesAsTheCurveAndTwoKeysUseSegmentZeroAtOne)
{
    const AnimationCurve bump = BumpCurve();
    TwoSegmentCurve form;
    ASSERT_TRUE(form.BuildFrom(bump, 2.0f));
    for (float t = 0.0f; t <= 1.0f; t += 0.05f)
        EXPECT_NEAR(form.Evaluate(t), 2.0f * bump.Evaluate(t), 1e-4f) << t;

    // Slopes of 1 at both inner ends make the cubic a straight line from 0 to 1.
    const AnimationCurve ramp = CurveOfKeys({Keyframe(0.0f, 0.0f, 0.0f, 1.0f), Keyframe(1.0f, 1.0f, 1.0f, 0.0f)});
    ASSERT_TRUE(form.BuildFrom(ramp, 1.0f));
    // A two-key curve has one real segment, and t = 1 still belongs to it. Were the second segment
    // chosen there, the 99 planted in it would spoil the result.
    form.segment1[3] = 99.0f; // segment 1 must not be read at t = 1
    EXPECT_NEAR(form.Evaluate(1.0f), 1.0f, 1e-5f);
}

TEST(EightSegmentCurve, ConstantEndsAroundInnerKeys)
{
    const AnimationCurve curve = CurveOfKeys({Keyframe(0.2f, 1.0f), Keyframe(0.6f, 3.0f)});
    ASSERT_TRUE(EightSegmentCurve::IsValidFor(curve));
    EightSegmentCurve form;
    form.BuildFrom(curve, 1.0f);
    // Two inner keys give three segments: a constant 1 up to 0.2, the cubic between the keys, and
    // a constant 3 after 0.6. The last end lies a little past 1, so that t = 1 falls inside a
    // segment.
    ASSERT_EQ(form.segmentCount, 3);
    EXPECT_FLOAT_EQ(form.segmentEnds[0], 0.2f);
    EXPECT_FLOAT_EQ(form.segmentEnds[1], 0.6f);
    EXPECT_FLOAT_EQ(form.segmentEnds[2], 1.01f);
    // Index 3 is the constant term of the cubic, which is the whole value on a flat segment.
    EXPECT_EQ(form.coefficients[0][3], 1.0f);
    EXPECT_EQ(form.coefficients[2][3], 3.0f);

    AnimationCurve many;
    // Ten keys from 0 to 1 span nine segments, one too many.
    for (int i = 0; i <= 9; ++i)
        many.AddKey(Keyframe(i / 9.0f, static_cast<float>(i)));
    EXPECT_FALSE(EightSegmentCurve::IsValidFor(many));
}

TEST(CurveIntegrals, AgainstNumericIntegration)
{
    const AnimationCurve bump = BumpCurve();
    // The factor 2 matches the scale given to BuildFrom, so the reference and the forms describe
    // the same function.
    auto value = [&bump](double t) { return 2.0 * bump.Evaluate(static_cast<float>(t)); };
    TwoSegmentCurve two;
    ASSERT_TRUE(two.BuildFrom(bump, 2.0f));
    EightSegmentCurve eight;
    eight.BuildFrom(bump, 2.0f);
    TwoSegmentCurve twoIntegral = two, twoDouble = two;
    EightSegmentCurve eightIntegral = eight, eightDouble = eight;
    twoIntegral.Integrate();
    twoDouble.DoubleIntegrate();
    eightIntegral.Integrate();
    eightDouble.DoubleIntegrate();
    for (double t : {0.1, 0.3, 0.55, 0.8, 1.0})
    {
        const double integral = NumericIntegral(value, t);
        const double doubleIntegral = NumericDoubleIntegral(value, t);
        EXPECT_NEAR(twoIntegral.EvaluateIntegral(static_cast<float>(t)), integral, 1e-4) << t;
        EXPECT_NEAR(eightIntegral.EvaluateIntegral(static_cast<float>(t)), integral, 1e-4) << t;
        EXPECT_NEAR(eightDouble.EvaluateDoubleIntegral(static_cast<float>(t)), doubleIntegral, 1e-4) << t;
        // The double integral of the two-segment form is compared within its first segment, which
        // ends at the split time 0.3.
        if (t <= 0.3)
        {
            EXPECT_NEAR(twoDouble.EvaluateDoubleIntegral(static_cast<float>(t)), doubleIntegral, 1e-4) << t;
        }
    }
}

TEST(CurveIntegrals, RangesHoldTheSampledExtremes)
{
    MinMaxCurve curve;
    curve.GetMaxCurve() = BumpCurve();
    curve.SetMode(MinMaxCurve::kCurve);
    ASSERT_TRUE(curve.HasFastForms());
    TwoSegmentCurve integral = curve.GetMaxFastForm();
    integral.Integrate();
    const std::pair<float, float> range = curve.IntegralRange();
    // Both start at 0 because an integral from 0 is 0 at t = 0, so its range always contains 0.
    // The plain values below have no such point and start from far outside the curve.
    float sampledMin = 0.0f, sampledMax = 0.0f;
    for (float t = 0.0f; t <= 1.0f; t += 0.001f)
    {
        sampledMin = std::min(sampledMin, integral.EvaluateIntegral(t));
        sampledMax = std::max(sampledMax, integral.EvaluateIntegral(t));
    }
    EXPECT_NEAR(range.first, sampledMin, 1e-3f);
    EXPECT_NEAR(range.second, sampledMax, 1e-3f);
    const std::pair<float, float> value = curve.ValueRange();
    float valueMin = 1e9f, valueMax = -1e9f;
    for (float t = 0.0f; t <= 1.0f; t += 0.001f)
    {
        valueMin = std::min(valueMin, curve.Evaluate(t, 0.0f));
        valueMax = std::max(valueMax, curve.Evaluate(t, 0.0f));
    }
    EXPECT_NEAR(value.first, valueMin, 1e-3f);
    EXPECT_NEAR(value.second, valueMax, 1e-3f);
    const std::pair<float, float> doubleRange = curve.DoubleIntegralRange();
    EXPECT_LE(doubleRange.first, 0.0f);
    EXPECT_GE(doubleRange.second, 0.0f);
}

TEST(SolveCubic, RootsSolveTheEquation)
{
    struct Case { float a, b, c, d; int count; };
    // The third cubic factors into (x - 1.5)(2x^2 - 1), with roots 1.5 and about +-0.707. With A
    // and B both 0 the equation is linear, 2x - 1 = 0 giving 0.5, and a bare constant has no root
    // at all.
    const Case cases[] = {
        {1.0f, -6.0f, 11.0f, -6.0f, 3}, // roots 1, 2, 3: negative discriminant
        {1.0f, 0.0f, 0.0f, -8.0f, 1},   // one real root: positive discriminant
        {2.0f, -3.0f, -1.0f, 1.5f, 3},
        {0.00001f, 1.0f, -3.0f, 2.0f, 2}, // |A| < 1e-4: the quadratic
        {0.0f, 0.0f, 2.0f, -1.0f, 1},
        {0.0f, 0.0f, 0.0f, 1.0f, 0},
    };
    for (const Case& c : cases)
    {
        float roots[3];
        const int count = SolveCubic(c.a, c.b, c.c, c.d, roots);
        EXPECT_EQ(count, c.count) << c.a << " " << c.b << " " << c.c << " " << c.d;
        // Below the threshold the solver drops the cubic term, so the residual must leave it out
        // too and test the equation that was solved.
        const bool cubic = std::fabs(c.a) >= 1e-4f;
        for (int i = 0; i < count; ++i)
        {
            const float x = roots[i];
            const float residual = (cubic ? c.a * x * x * x : 0.0f) + c.b * x * x + c.c * x + c.d;
            EXPECT_NEAR(residual, 0.0f, 1e-3f) << x;
        }
    }
}

TEST(MinMaxCurve, RangeScaleOffsetMapsTheRangeOntoZeroOne)
{
    // The scale is 1 / (6 - 2) = 0.25 and the offset -2 * 0.25 = -0.5, so 2 maps to 0 and 6 to 1.
    const std::pair<float, float> so = MakeRangeScaleOffset({2.0f, 6.0f});
    EXPECT_FLOAT_EQ(2.0f * so.first + so.second, 0.0f);
    EXPECT_FLOAT_EQ(6.0f * so.first + so.second, 1.0f);
}

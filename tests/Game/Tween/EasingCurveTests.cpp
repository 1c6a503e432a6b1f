/*
 * Checks the numbered easing curves against formulas written out separately in double precision,
 * then at their ends, at branch edges and through delegates. A curve takes a start value, an end
 * value and a time from 0 to 1. CurveOf gives the plain function for a number and
 * NewEasingFunction a delegate for it; both give null for a number past the last curve.
 */
#include <cmath>

#include "TweenTestWorld.h"

#include "Game/Tween/EasingCurves.h"
#include "Game/Tween/TweenDefaults.h"
#include "Platform/Vaxo/VaxoDelegate.h"

namespace tweentests
{
namespace
{
using Game::EasingCurves;

// The curves in double precision, from their formulas, for the interior points.
double ReferenceCurve(int32_t easing, double s, double e, double t)
{
    // d is the whole change; most formulas scale a curve from 0 to 1 by d and then add s.
    const double d = e - s, pi = 3.14159265358979323846;
    // Takes its own range because the bounce-in and in-out cases reuse it from 0 to d and add s
    // afterwards.
    auto bounceOut = [](double from, double to, double u) {
        const double span = to - from;
        if (u < 1 / 2.75)
            return span * 7.5625 * u * u + from;
        if (u < 2 / 2.75)
            return span * (7.5625 * (u - 1.5 / 2.75) * (u - 1.5 / 2.75) + 0.75) + from;
        if (u < 2.5 / 2.75)
            return span * (7.5625 * (u - 2.25 / 2.75) * (u - 2.25 / 2.75) + 0.9375) + from;
        return span * (7.5625 * (u - 2.625 / 2.75) * (u - 2.625 / 2.75) + 0.984375) + from;
    };
    // k sets how far the back curves overshoot; the in-out form uses the larger k2, about 2.595.
    const double k = 1.70158, k2 = 1.70158 * 1.525;
    switch (easing)
    {
        case 0: return d * t * t + s;
        case 1: return -d * t * (t - 2) + s;
        // The in-out cases run on 2 * t, and t = 0.5 belongs to the second half: -d / 2 * (0 * -2
        // - 1) = d / 2.
        case 2: return t * 2 < 1 ? d / 2 * 4 * t * t + s : -d / 2 * ((2 * t - 1) * (2 * t - 3) - 1) + s;
        case 3: return d * t * t * t + s;
        case 4: return d * (std::pow(t - 1, 3) + 1) + s;
        case 5: return t * 2 < 1 ? d / 2 * std::pow(2 * t, 3) + s : d / 2 * (std::pow(2 * t - 2, 3) + 2) + s;
        case 6: return d * std::pow(t, 4) + s;
        case 7: return -d * (std::pow(t - 1, 4) - 1) + s;
        case 8: return t * 2 < 1 ? d / 2 * std::pow(2 * t, 4) + s : -d / 2 * (std::pow(2 * t - 2, 4) - 2) + s;
        case 9: return d * std::pow(t, 5) + s;
        case 10: return d * (std::pow(t - 1, 5) + 1) + s;
        case 11: return t * 2 < 1 ? d / 2 * std::pow(2 * t, 5) + s : d / 2 * (std::pow(2 * t - 2, 5) + 2) + s;
        case 12: return -d * std::cos(t * pi / 2) + d + s;
        case 13: return d * std::sin(t * pi / 2) + s;
        case 14: return -d / 2 * (std::cos(pi * t) - 1) + s;
        case 15: return d * std::pow(2, 10 * (t - 1)) + s;
        case 16: return d * (1 - std::pow(2, -10 * t)) + s;
        case 17: return t * 2 < 1 ? d / 2 * std::pow(2, 10 * (2 * t - 1)) + s : d / 2 * (2 - std::pow(2, -10 * (2 * t - 1))) + s;
        case 18: return -d * (std::sqrt(1 - t * t) - 1) + s;
        case 19: return d * std::sqrt(1 - (t - 1) * (t - 1)) + s;
        case 20: return t * 2 < 1 ? -d / 2 * (std::sqrt(1 - 4 * t * t) - 1) + s : d / 2 * (std::sqrt(1 - (2 * t - 2) * (2 * t - 2)) + 1) + s;
        case 21: return s + d * t;
        case 22:
        {
            // The factor (1 - t) to the power 2.2 damps the swing to nothing at t = 1, leaving v =
            // 1 and a last factor of 1, so the curve lands on e.
            double v = std::sin(t * pi * (0.2 + 2.5 * t * t * t)) * std::pow(1 - t, 2.2) + t;
            return s + d * v * (1 + 1.2 * (1 - t));
        }
        case 23: return d - bounceOut(0, d, 1 - t) + s;
        case 24: return bounceOut(s, e, t);
        // Two half-size bounces. At t = 0.25 the first reads bounceOut at 0.5, which is 0.765625
        // d, and gives (d - 0.765625 d) * 0.5, about 0.117 d.
        case 25: return t < 0.5 ? (d - bounceOut(0, d, 1 - 2 * t)) * 0.5 + s : bounceOut(0, d, 2 * t - 1) * 0.5 + d * 0.5 + s;
        case 26: return d * t * t * ((k + 1) * t - k) + s;
        case 27: return d * ((t - 1) * (t - 1) * ((k + 1) * (t - 1) + k) + 1) + s;
        case 28:
        {
            const double u = 2 * t;
            return u < 1 ? d / 2 * (u * u * ((k2 + 1) * u - k2)) + s : d / 2 * ((u - 2) * (u - 2) * ((k2 + 1) * (u - 2) + k2) + 2) + s;
        }
        // The shift 0.075 is a quarter of the period 0.3, so at t = 1 the sine is sin(pi / 2) = 1
        // and the value is s + d.
        case 29: return s + d * std::pow(2, 10 * (t - 1)) * std::sin((t - 1 - 0.075) * (-2 * pi) / 0.3);
        case 30: return d * std::pow(2, -10 * t) * std::sin((t - 0.075) * 2 * pi / 0.3) + d + s;
        case 31:
        {
            const double u = 2 * t - 1;
            return 2 * t < 1 ? s + 0.5 * d * std::pow(2, 10 * u) * std::sin((u - 0.075) * (-2 * pi) / 0.3)
                             : d + 0.5 * d * std::pow(2, -10 * u) * std::sin((u - 0.075) * 2 * pi / 0.3) + s;
        }
    }
    return 0;
}

TEST(EasingCurves, EveryCurveStartsAndEndsOnItsValuesButTheExponentialOnes)
{
    for (int32_t easing = 0; easing < Game::kEasingCurveCount; ++easing)
    {
        const EasingCurves::Curve curve = EasingCurves::CurveOf(easing);
        ASSERT_NE(curve, nullptr) << easing;
        // Curves 15 to 17 miss an end by a small share of the change. ExpoIn from 2 to 6 starts at
        // 2 + 4 / 1024, about 2.0039, which is outside the tolerance below.
        if (easing >= 15 && easing <= 17)
            continue;
        EXPECT_NEAR(curve(2.0f, 6.0f, 0.0f), 2.0f, 1e-5f) << easing;
        EXPECT_NEAR(curve(2.0f, 6.0f, 1.0f), 6.0f, 1e-5f) << easing;
    }
    // The ranges make the miss a whole number: 1024 * 2^-10 = 1. The in-out curve covers half its
    // range on each side, so it needs 2048 for the same miss of 1.
    EXPECT_EQ(EasingCurves::ExpoIn(0.0f, 1024.0f, 0.0f), 1.0f);
    EXPECT_EQ(EasingCurves::ExpoOut(0.0f, 1024.0f, 1.0f), 1023.0f);
    EXPECT_EQ(EasingCurves::ExpoInOut(0.0f, 2048.0f, 0.0f), 1.0f);
    EXPECT_EQ(EasingCurves::ExpoInOut(0.0f, 2048.0f, 1.0f), 2047.0f);
    // These two ends must be exact, not merely within a tolerance.
    EXPECT_EQ(EasingCurves::ElasticIn(3.0f, 5.0f, 1.0f), 5.0f);
    EXPECT_EQ(EasingCurves::ElasticOut(3.0f, 5.0f, 0.0f), 3.0f);
    EXPECT_EQ(EasingCurves::CurveOf(32), nullptr);
    EXPECT_EQ(EasingCurves::NewEasingFunction(32), nullptr);
}

TEST(EasingCurves, InteriorPointsFollowTheirFormulasInDoublePrecision)
{
    for (int32_t easing = 0; easing < Game::kEasingCurveCount; ++easing)
        for (float t : {0.1f, 0.25f, 0.4f, 0.5f, 0.6f, 0.75f, 0.9f})
            EXPECT_NEAR(EasingCurves::CurveOf(easing)(-1.0f, 3.0f, t), ReferenceCurve(easing, -1.0, 3.0, t), 1e-5) << easing << " at " << t;
}

TEST(EasingCurves, BranchEdges)
{
    // The third bounce comparison is made in double precision.
    const float third = EasingCurves::BounceOut(0.0f, 1.0f, 0.90909f);
    // 0.90909 and 0.9091 lie on either side of 2.5 / 2.75 = 0.909090..., so each must take a
    // different parabola. The results, about 0.999999 and 0.999994, are so close that the
    // tolerance has to be 1e-6.
    const float fourth = EasingCurves::BounceOut(0.0f, 1.0f, 0.9091f);
    EXPECT_NEAR(third, 7.5625f * (0.90909f - 0.8181818f) * (0.90909f - 0.8181818f) + 0.9375f, 1e-6f);
    EXPECT_NEAR(fourth, 7.5625f * (0.9091f - 0.95454544f) * (0.9091f - 0.95454544f) + 0.984375f, 1e-6f);
    // ElasticInOut at one half takes the second branch: d + 0.5 d sin(-0.075 * 2 pi / 0.3) + s.
    EXPECT_NEAR(EasingCurves::ElasticInOut(0.0f, 1.0f, 0.5f), 1.0f - 0.5f, 1e-6f);
}

TEST(EasingCurves, DelegatesCallTheCurveOfTheirNumber)
{
    Game::EasingFunction* linear = EasingCurves::NewEasingFunction(static_cast<int32_t>(Game::EasingCurve::Linear));
    EXPECT_EQ(Vaxo::InvokeDelegate<float>(linear, 0.0f, 10.0f, 0.25f), 2.5f);
    Game::EasingFunction* fallback = EasingCurves::NewEasingFunction(Game::TweenDefaults::easing);
    // ExpoOut gives 1 - 1 / 1024 at t = 1, so a default curve that lands exactly on 1 would fail
    // here.
    EXPECT_EQ(Vaxo::InvokeDelegate<float>(fallback, 0.0f, 1.0f, 1.0f), EasingCurves::ExpoOut(0.0f, 1.0f, 1.0f));
}
}
}

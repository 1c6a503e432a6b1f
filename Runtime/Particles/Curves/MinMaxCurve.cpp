/*
 * Evaluates a setting from its keyed curves or from prebuilt polynomial forms, and finds the
 * ranges of its value and of its first and second integrals. The scalar is already multiplied into
 * the polynomial forms but not into the keyed curves, so Evaluate and ValueRange apply it
 * themselves while the form-based paths must not. UpdateFastForms refreshes the stored forms and
 * the flag that chooses between the two-segment forms and the slower route.
 */
#include "Runtime/Particles/Curves/MinMaxCurve.h"

#include <cmath>
#include <limits>

#include "Runtime/Particles/Curves/PolynomialRange.h"

namespace
{
void ReplaceKeys(AnimationCurve& curve, const Keyframe& first, const Keyframe& last)
{
    dynamic_array<Keyframe>& keys = curve.GetKeys();
    keys.clear();
    keys.push_back(first);
    keys.push_back(last);
    curve.RemoveInvalidKeys();
    curve.InvalidateCache();
}

// x counts from the segment's start, while start and end are curve times. A point at or past the
// end is dropped, since the caller includes the end value separately.
void IncludeStationaryPoint(const float* s, float start, float end, float x, std::pair<float, float>& range)
{
    if (x >= 0.0f && start + x < end)
        IncludeInRange(range, ((s[0] * x + s[1]) * x + s[2]) * x + s[3]);
}

// The range of one curve's values: its first key, every segment's stationary points and ends.
void IncludeCurveRange(const AnimationCurve& curve, std::pair<float, float>& range)
{
    const int keyCount = curve.GetKeyCount();
    if (keyCount == 0)
        return;
    IncludeInRange(range, curve.GetKey(0).value);
    for (int i = 0; i + 1 < keyCount; ++i)
    {
        float s[4];
        CopySegmentCubic(curve, i, i + 1, s);
        const float start = curve.GetKey(i).time;
        const float end = curve.GetKey(i + 1).time;
        // The segment's derivative is a·x² + b·x + s[2]; its roots are where the value can turn.
        const float a = 3.0f * s[0];
        const float b = 2.0f * s[1];
        // The derivative is practically linear here. For the value 4x - 4x² over a length of 1, b
        // is -8 and the root 0.5 adds the peak 1, though both ends are 0. If b vanishes too, the
        // ends suffice.
        if (std::fabs(a) < 1e-5f)
        {
            if (std::fabs(b) > 1e-5f)
                IncludeStationaryPoint(s, start, end, -s[2] / b, range);
        }
        else
        {
            const float e = b * b - 4.0f * a * s[2];
            if (e >= 0.0f)
            {
                IncludeStationaryPoint(s, start, end, (std::sqrt(e) - b) / (2.0f * a), range);
                IncludeStationaryPoint(s, start, end, (-std::sqrt(e) - b) / (2.0f * a), range);
            }
        }
        const float length = end - start;
        IncludeInRange(range, ((s[0] * length + s[1]) * length + s[2]) * length + s[3]);
    }
}

std::pair<float, float> Combine(std::pair<float, float> a, std::pair<float, float> b)
{
    return {std::min(a.first, b.first), std::max(a.second, b.second)};
}
}

// The forms are built here, but the valid flag stays false until UpdateFastForms runs; until then
// EvaluateFast goes through Evaluate.
MinMaxCurve::MinMaxCurve()
{
    SetFlatCurve(m_MaxCurve, m_MaxFast, 1.0f);
    SetFlatCurve(m_MinCurve, m_MinFast, 0.0f);
}

// Being static, this knows no scalar and builds the form with scale 1. A curve whose setting has
// another scalar needs UpdateFastForms afterwards.
void MinMaxCurve::SetFlatCurve(AnimationCurve& curve, TwoSegmentCurve& form, float value)
{
    ReplaceKeys(curve, Keyframe(0.0f, value, 0.0f, 0.0f), Keyframe(1.0f, value, 0.0f, 0.0f));
    form.BuildFrom(curve, 1.0f);
}

void MinMaxCurve::SetLinearRamp(AnimationCurve& curve, TwoSegmentCurve& form)
{
    ReplaceKeys(curve, Keyframe(0.0f, 0.0f, 0.0f, 1.0f), Keyframe(1.0f, 1.0f, 1.0f, 0.0f));
    form.BuildFrom(curve, 1.0f);
}

void MinMaxCurve::UpdateFastForms()
{
    // Both results are taken before they are combined, so a failed upper form does not leave the
    // lower one stale.
    const bool maxBuilt = m_MaxFast.BuildFrom(m_MaxCurve, m_Scalar);
    // Without a lower curve both forms come from the upper one, so the blend in EvaluateFast gives
    // the same value for every r.
    const bool minBuilt = m_MinFast.BuildFrom(UsesMinCurve() ? m_MinCurve : m_MaxCurve, m_Scalar);
    m_FastFormsValid = maxBuilt && minBuilt;
}

float MinMaxCurve::FirstKeyValue(const AnimationCurve& curve) const
{
    return curve.GetKeyCount() > 0 ? curve.GetKey(0).value : 0.0f;
}

float MinMaxCurve::Evaluate(float t, float r) const
{
    switch (m_MinMaxState)
    {
    case kConstant:
        return m_Scalar;
    case kCurve:
        return m_Scalar * m_MaxCurve.Evaluate(t);
    case kRandomBetweenCurves:
        // With scalar 2, curve values 1 and 3 and r = 0.25 this is 0.75 · 2 + 0.25 · 6 = 3.
        return (1.0f - r) * (m_Scalar * m_MinCurve.Evaluate(t)) + r * (m_Scalar * m_MaxCurve.Evaluate(t));
    case kRandomBetweenConstants:
        return (1.0f - r) * (m_Scalar * FirstKeyValue(m_MinCurve)) + r * (m_Scalar * FirstKeyValue(m_MaxCurve));
    default:
        return 0.0f;
    }
}

float MinMaxCurve::EvaluateFast(float t, float r) const
{
    if ((m_MinMaxState == kCurve || m_MinMaxState == kRandomBetweenCurves) && m_FastFormsValid)
        return (1.0f - r) * m_MinFast.Evaluate(t) + r * m_MaxFast.Evaluate(t);
    return Evaluate(t, r);
}

std::pair<float, float> MinMaxCurve::ValueRange() const
{
    // Starts inverted, so the first value included replaces both ends.
    std::pair<float, float> range(std::numeric_limits<float>::infinity(), -std::numeric_limits<float>::infinity());
    IncludeCurveRange(m_MaxCurve, range);
    if (UsesMinCurve())
        IncludeCurveRange(m_MinCurve, range);
    return {m_Scalar * range.first, m_Scalar * range.second};
}

bool MinMaxCurve::FitsEightSegments() const
{
    // The condition for BuildEightSegmentForms. The lower curve counts only in the modes that use
    // it, as its keys are otherwise never read there.
    return EightSegmentCurve::IsValidFor(m_MaxCurve) && (!UsesMinCurve() || EightSegmentCurve::IsValidFor(m_MinCurve));
}

void MinMaxCurve::BuildEightSegmentForms(EightSegmentCurve& maxForm, EightSegmentCurve& minForm) const
{
    maxForm.BuildFrom(m_MaxCurve, m_Scalar);
    minForm.BuildFrom(UsesMinCurve() ? m_MinCurve : m_MaxCurve, m_Scalar);
}

// The range over both bounds of an integrated form (made on copies: the stored fast forms stay in
// value form): the fast forms when they exist, else the eight-segment forms.
template<class IntegrateTwo, class IntegrateEight>
std::pair<float, float> MinMaxCurve::IntegratedRange(IntegrateTwo integrateTwo, IntegrateEight integrateEight) const
{
    if (m_FastFormsValid)
        return Combine(integrateTwo(m_MaxFast), integrateTwo(m_MinFast));
    EightSegmentCurve maxForm, minForm;
    // Reached when a curve did not fit the two-segment form; the curves must then pass
    // FitsEightSegments, which is not checked here.
    BuildEightSegmentForms(maxForm, minForm);
    return Combine(integrateEight(maxForm), integrateEight(minForm));
}

std::pair<float, float> MinMaxCurve::IntegralRange() const
{
    // The lambdas take the form by value, which is what keeps the stored one unintegrated; a
    // reference would break later EvaluateFast calls.
    return IntegratedRange([](TwoSegmentCurve form) { form.Integrate(); return form.IntegralRange(); },
                           [](EightSegmentCurve form) { form.Integrate(); return form.IntegralRange(); });
}

std::pair<float, float> MinMaxCurve::DoubleIntegralRange() const
{
    return IntegratedRange([](TwoSegmentCurve form) { form.DoubleIntegrate(); return form.DoubleIntegralRange(); },
                           [](EightSegmentCurve form) { form.DoubleIntegrate(); return form.DoubleIntegralRange(); });
}

std::pair<float, float> MakeRangeScaleOffset(std::pair<float, float> range)
{
    // The ends must differ, as the scale divides by their distance. A range of (2, 6) gives scale
    // 0.25 and offset -0.5, so 2 maps to 0 and 6 to 1.
    const float scale = 1.0f / (range.second - range.first);
    return {scale, -range.first * scale};
}

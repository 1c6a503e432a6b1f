/*
 * Simulates one wind over time and turns it into shader vectors. SetWind only records a target and
 * the start and end times of a transition. Advance then moves gust, direction and strength along,
 * adds strength and gust into one value, and uses that to sample the parameter curves and step the
 * oscillators. Transitions start at the time of the last Advance or SetLastTime, so that time must
 * be kept current even for a wind that isn't advanced. Gusts in all winds draw from one random
 * state, so the order in which winds advance decides which values each one gets.
 */
#include "Runtime/Meshes/TreeWind.h"

#include <algorithm>
#include <cmath>

namespace
{
// The start state must not be all zeros, because a xorshift generator would then yield nothing but
// zeros.
struct XorShift128
{
    uint32_t x = 0, y = 1, z = 1812433254u, w = 1900727103u;
};

XorShift128 s_Random;

Vector3f UnitOrZero(const Vector3f& v)
{
    const float length = Magnitude(v);
    return length > 0.0f ? v / length : Vector3f(0, 0, 0);
}

Vector3f Lerp(const Vector3f& a, const Vector3f& b, float t)
{
    return a + (b - a) * t;
}

// Progress of a transition: 0..1 (1 for a transition without length).
float TransitionProgress(double time, double start, double end)
{
    // Equal times would otherwise divide zero by zero.
    if (start == end)
        return 1.0f;
    return float(std::clamp((time - start) / (end - start), 0.0, 1.0));
}

// S-curve that nearly meets its ends: 0 gives about 0.0025, 0.5 gives 0.5 and 1 gives about
// 0.9975.
float Sigmoid(double g)
{
    return float(1.0 / (1.0 + std::exp(-(12.0 * g - 6.0))));
}

// Rest value of a component left unchanged by a disabled wind.
constexpr float kKeep = -1.0f;
}

float NextTreeWindRandom()
{
    XorShift128& r = s_Random;
    const uint32_t t = r.x ^ (r.x << 11);
    r.x = r.y;
    r.y = r.z;
    r.z = r.w;
    r.w = r.w ^ (r.w >> 19) ^ t ^ (t >> 8);
    // Keeps the low 23 bits and divides by 2^23, so the largest result is 8388607/8388608 and 1 is
    // never reached.
    return float(r.w & 0x7FFFFFu) * (1.0f / 8388608.0f);
}

void ResetTreeWindRandom()
{
    s_Random = XorShift128 {};
}

float TreeWind::SampleCurve(int first, float strength) const
{
    // Ten samples span strengths 0 to 1, so strength 0.5 gives 4.5 and blends samples 4 and 5
    // equally. Full strength takes sample 9 for both ends, which keeps the read inside the curve.
    const float s9 = 9.0f * std::clamp(strength, 0.0f, 1.0f);
    int i = 0, j = 0;
    float t = 0.0f;
    if (s9 >= 9.0f)
        i = j = 9;
    else if (s9 >= 0.0f)
    {
        i = int(std::floor(s9));
        j = i + 1;
        t = s9 - float(i);
    }
    return (1.0f - t) * parameters[first + i] + t * parameters[first + j];
}

void TreeWind::SetWind(const Vector3f& direction, float strength)
{
    // Compared with the target, not the current direction, so passing the same wind every frame
    // doesn't restart a running transition.
    if (direction != m_TargetDirection)
    {
        const float response = parameters[kDirectionResponse];
        // e is 0 for an unchanged direction and 1 for the opposite one. The turn takes half the
        // response time plus half of it times e: a right angle has dot product 0, so e is 0.5 and
        // the turn lasts 0.75 of the response time.
        const float e = 1.0f - (Dot(m_Direction, direction) + 1.0f) / 2.0f;
        m_TargetDirection = direction;
        m_DirectionStart = m_LastTime;
        m_DirectionEnd = m_LastTime + response * e + 0.5f * response * (1.0f - e);
        m_DirectionAtStart = m_Direction;
        // Turning by way of a middle direction keeps the blend away from zero length. Exactly
        // opposite directions have a zero middle, so the wind holds its old direction for the
        // first half and takes the new one in the second.
        m_MiddleDirection = UnitOrZero((m_Direction + direction) * 0.5f);
    }
    if (strength != m_TargetStrength)
    {
        const float response = parameters[kStrengthResponse];
        // The same timing by strength difference: a change of 0.4 lasts 0.7 of the response time.
        const float a = std::fabs(strength - m_Strength);
        m_StrengthStart = m_LastTime;
        m_StrengthEnd = m_LastTime + response * a + 0.5f * response * (1.0f - a);
        m_StrengthAtStart = m_Strength;
        m_TargetStrength = strength;
    }
}

void TreeWind::StartGust(double time)
{
    m_GustStartTime = time;
    m_GustStartValue = m_Gust;
    const float r2 = NextTreeWindRandom();
    // A random mix of the two strength parameters, capped so that wind and gust together start out
    // with a target of at most 1.
    m_GustTarget = std::min(parameters[kGustStrengthMax] * r2 + parameters[kGustStrengthMin] * (1.0f - r2), 1.0f - m_Strength);
    const float a = std::fabs(float(m_GustTarget) - m_Strength);
    const float response = parameters[kStrengthResponse];
    const float duration = response * a + 0.5f * response * (1.0f - a);
    const float r3 = NextTreeWindRandom();
    const float riseScale = m_GustTarget > m_Gust ? parameters[kGustRiseScale] : parameters[kGustFallScale];
    // The rise lasts one to two durations and the fall below two to three, each times its scale.
    // The phases are stored as absolute times, each built on the end of the one before.
    m_GustRiseEnd = time + riseScale * (duration * r3 + 2.0f * duration * (1.0f - r3));
    const float r4 = NextTreeWindRandom();
    m_GustHoldEnd = m_GustRiseEnd + parameters[kGustHoldMax] * r4 + parameters[kGustHoldMin] * (1.0f - r4);
    const float r5 = NextTreeWindRandom();
    m_GustFallEnd = m_GustHoldEnd + parameters[kGustFallScale] * (2.0f * duration * r5 + 3.0f * duration * (1.0f - r5));
}

void TreeWind::UpdateGust(double time, double elapsed)
{
    // A new gust may begin after the last one has fallen or while it holds, but not while it rises
    // or falls.
    if (time > m_GustFallEnd || (time > m_GustRiseEnd && time < m_GustHoldEnd))
    {
        const float r = NextTreeWindRandom();
        // A positive elapsed time cancels out: frequency 5 starts a gust when r is above 0.95,
        // about one call in twenty. With no time elapsed, none starts.
        if (elapsed * (1.0f - r) < parameters[kGustFrequency] * elapsed * 0.01)
            StartGust(time);
    }
    // Between rise end and hold end neither branch runs, so the gust keeps its value.
    if (time < m_GustRiseEnd)
    {
        const double g = (time - m_GustStartTime) / (m_GustRiseEnd - m_GustStartTime);
        m_Gust = m_GustStartValue + (float(m_GustTarget) - m_GustStartValue) * Sigmoid(g);
    }
    else if (time > m_GustHoldEnd && m_GustFallEnd > 0.0 && m_GustHoldEnd < m_GustFallEnd)
    {
        const double g = (time - m_GustHoldEnd) / (m_GustFallEnd - m_GustHoldEnd);
        const float s = float(0.5 * g) + 0.5f * Sigmoid(g);
        m_Gust = float(m_GustTarget) * (1.0f - s);
    }
    // After the fall has ended, g grows past 1 and the formula soon turns negative; this clamp is
    // what keeps the gust at 0.
    m_Gust = std::clamp(m_Gust, 0.0f, 1.0f);
}

void TreeWind::Advance(bool enabled, double time)
{
    // A last time of -1 marks a wind that has never run, whose first step has no length instead of
    // spanning the whole clock.
    const double elapsed = m_LastTime == -1.0 ? 0.0 : time - m_LastTime;
    m_LastTime = time;
    if (!enabled)
    {
        WriteRestOutputs();
        return;
    }
    if (gustingEnabled)
        UpdateGust(time, elapsed);
    const float directionT = TransitionProgress(time, m_DirectionStart, m_DirectionEnd);
    // Half linear, half smoothstep: progress 0.25 gives about 0.203, which is about 0.41 of the
    // way from the start to the middle direction.
    const float f = 0.5f * directionT + 0.5f * directionT * directionT * (3.0f - 2.0f * directionT);
    const Vector3f direction = f < 0.5f ? Lerp(m_DirectionAtStart, m_MiddleDirection, 2.0f * f)
                                        : Lerp(m_MiddleDirection, m_TargetDirection, 2.0f * (f - 0.5f));
    m_Direction = UnitOrZero(direction);
    const float strengthT = m_StrengthStart == m_StrengthEnd ? 0.0f : TransitionProgress(time, m_StrengthStart, m_StrengthEnd);
    m_Strength = m_StrengthAtStart + (m_TargetStrength - m_StrengthAtStart) * strengthT * strengthT * (3.0f - 2.0f * strengthT);
    // Clamped again because the strength may have risen since the gust's target was capped.
    const float u = std::clamp(m_Strength + m_Gust, 0.0f, 1.0f);
    m_Drift[0] += float(elapsed * parameters[kDriftRate] * m_Direction.x * u);
    m_Drift[1] += float(elapsed * parameters[kDriftRate] * m_Direction.y * u);
    for (int m = 0; m < kOscillatorCount; ++m)
    {
        // Curves give speeds, not phases. Adding up steps lets the wind strength change without
        // making a phase jump.
        m_OscillatorSteps[m] = float(elapsed * double(SampleCurve(kOscillatorCurves + 10 * m, u)));
        m_OscillatorPhases[m] += m_OscillatorSteps[m];
    }
    WriteOutputs(u);
}

void TreeWind::WriteOutputs(float u)
{
    const float* W = parameters;
    const auto C = [&](int first) { return SampleCurve(first, u); };
    const float* phase = m_OscillatorPhases;
    const auto twitchRate = [&](int throwIndex, int curve) {
        // A speed below 2^-23 yields 0, which avoids dividing by zero. The curves passed in, 54
        // and 84, are those of oscillators 5 and 8, whose phases go out beside the results.
        const float speed = C(curve);
        return speed < 1.0f / 8388608.0f ? 0.0f : 10.0f * W[throwIndex] / speed;
    };
    Vector4f* out = m_Outputs;
    out[kOutputVector] = Vector4f(m_Direction.x, m_Direction.y, m_Direction.z, u);
    out[kOutputGlobal] = Vector4f(phase[0], C(106), W[104] == 0.0f ? 1.0f : 1.0f / W[104], W[105]);
    out[kOutputBranch] = Vector4f(phase[1], C(126), phase[2], C(159));
    out[kOutputBranchTwitch] = Vector4f(W[157], W[158], W[190], W[191]);
    out[kOutputBranchWhip].x = C(146);
    out[kOutputBranchWhip].y = C(179);
    Vector3f lifted = m_Direction;
    lifted.y += W[kAnchorLift];
    const Vector3f anchor = Vector3f(W[333], W[334], W[335]) + UnitOrZero(lifted) * W[kAnchorDistance] * W[kAnchorScale];
    const float anchorLength = Magnitude(anchor);
    const Vector3f anchorUnit = anchorLength > 0.0f ? anchor / anchorLength : Vector3f(0, 0, 0);
    // The anchor is split into unit direction and length; a zero anchor gives four zeros.
    out[kOutputBranchAnchor] = Vector4f(anchorUnit.x, anchorUnit.y, anchorUnit.z, anchorLength);
    out[kOutputBranchAdherences].x = C(116);
    out[kOutputBranchAdherences].y = C(136) * (scaleAdherenceYByAnchorDistance ? W[kAnchorDistance] : 1.0f);
    out[kOutputBranchAdherences].z = C(169) * (scaleAdherenceZByAnchorDistance ? W[kAnchorDistance] : 1.0f);
    out[kOutputTurbulences].x = W[156];
    out[kOutputTurbulences].y = W[189];
    out[kOutputLeaf1Ripple].x = phase[3];
    out[kOutputLeaf1Ripple].y = C(192);
    out[kOutputLeaf1Ripple].z = W[247];
    out[kOutputLeaf1Tumble] = Vector4f(phase[4], C(202), C(212), C(222));
    out[kOutputLeaf1Twitch].x = C(232);
    out[kOutputLeaf1Twitch].y = twitchRate(242, 54);
    out[kOutputLeaf1Twitch].z = phase[5];
    out[kOutputLeaf2Ripple].x = phase[6];
    out[kOutputLeaf2Ripple].y = C(248);
    out[kOutputLeaf2Ripple].z = W[303];
    out[kOutputLeaf2Tumble] = Vector4f(phase[7], C(258), C(268), C(278));
    out[kOutputLeaf2Twitch].x = C(288);
    out[kOutputLeaf2Twitch].y = twitchRate(298, 84);
    out[kOutputLeaf2Twitch].z = phase[8];
    out[kOutputFrondRipple] = Vector4f(phase[9], C(304), W[314], W[315]);
}

// Changes only the outputs. Strength, direction and phases stay, so a wind enabled again carries
// on from them.
void TreeWind::WriteRestOutputs()
{
    // Components marked kKeep are not written.
    struct Rest
    {
        Output output;
        float values[4];
    };
    static constexpr Rest kRest[] = {
        {kOutputVector, {1, 0, 0, 0}},
        {kOutputGlobal, {0, 0, 1, 1}},
        {kOutputBranch, {0, 0, 0, 0}},
        {kOutputBranchTwitch, {0, 0, 0, 0}},
        {kOutputBranchWhip, {0, 0, kKeep, kKeep}},
        {kOutputBranchAnchor, {0, 0, 0, kKeep}},
        {kOutputBranchAdherences, {0, 0, 0, kKeep}},
        {kOutputTurbulences, {0, 0, kKeep, kKeep}},
        {kOutputLeaf1Ripple, {0, 0, 1, kKeep}},
        {kOutputLeaf1Tumble, {0, 0, 0, kKeep}},
        {kOutputLeaf1Twitch, {0, 0, 0, kKeep}},
        {kOutputLeaf2Ripple, {0, 0, 1, kKeep}},
        {kOutputLeaf2Tumble, {0, 0, 0, kKeep}},
        {kOutputLeaf2Twitch, {0, 0, 0, kKeep}},
        {kOutputFrondRipple, {0, 0, 0, 1}},
    };
    for (const Rest& rest : kRest)
        for (int c = 0; c < 4; ++c)
            if (rest.values[c] != kKeep)
                m_Outputs[rest.output][c] = rest.values[c];
}

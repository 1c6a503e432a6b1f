#pragma once
#include <cstdint>
#include <utility>

#include "Runtime/Core/Math/Curves/AnimationCurve.h"
#include "Runtime/Core/Transfer/TransferVisitorRoles.h"
#include "Runtime/Particles/Curves/EightSegmentCurve.h"
#include "Runtime/Particles/Curves/TwoSegmentCurve.h"

// A numeric particle setting: a constant, a curve over a normalized input, a random blend of two
// curves, or a random blend of two constants (the first keys of the curves), all times scalar.
class MinMaxCurve
{
public:
    enum Mode : int16_t
    {
        kConstant = 0,
        kCurve = 1,
        kRandomBetweenCurves = 2,
        kRandomBetweenConstants = 3,
    };

    MinMaxCurve();

    // Value at t with random blend r in [0, 1] (r = 0 the lower bound, r = 1 the upper).
    float Evaluate(float t, float r) const;
    // The evaluation of the modes 1 and 2 through the fast forms when they exist.
    float EvaluateFast(float t, float r) const;
    // Rebuilds the fast forms from the curves and the scalar; every writer of the scalar, the
    // mode or a curve calls it.
    void UpdateFastForms();
    bool HasFastForms() const { return m_FastFormsValid; }

    // (min, max) of the value over t in [0, 1].
    std::pair<float, float> ValueRange() const;
    std::pair<float, float> IntegralRange() const;
    std::pair<float, float> DoubleIntegralRange() const;
    bool FitsEightSegments() const;
    void BuildEightSegmentForms(EightSegmentCurve& maxForm, EightSegmentCurve& minForm) const;

    // Replaces the curve's keys by a flat line or the ramp (0, 0)-(1, 1) and builds form from it.
    static void SetFlatCurve(AnimationCurve& curve, TwoSegmentCurve& form, float value);
    static void SetLinearRamp(AnimationCurve& curve, TwoSegmentCurve& form);

    float GetScalar() const { return m_Scalar; }
    void SetScalar(float scalar) { m_Scalar = scalar; UpdateFastForms(); }
    Mode GetMode() const { return static_cast<Mode>(m_MinMaxState); }
    void SetMode(Mode mode) { m_MinMaxState = mode; UpdateFastForms(); }
    AnimationCurve& GetMaxCurve() { return m_MaxCurve; }
    AnimationCurve& GetMinCurve() { return m_MinCurve; }
    const AnimationCurve& GetMaxCurve() const { return m_MaxCurve; }
    const AnimationCurve& GetMinCurve() const { return m_MinCurve; }
    const TwoSegmentCurve& GetMaxFastForm() const { return m_MaxFast; }
    const TwoSegmentCurve& GetMinFastForm() const { return m_MinFast; }

    // Stored as "MinMaxCurve": scalar, maxCurve, minCurve, minMaxState (SInt16), aligned. Every
    // read rebuilds the fast forms.
    static const char* GetTypeString() { return "MinMaxCurve"; }
    template<class TransferVisitor>
    void TransferFields(TransferVisitor& transfer)
    {
        transfer.Transfer(m_Scalar, "scalar");
        transfer.Transfer(m_MaxCurve, "maxCurve");
        transfer.Transfer(m_MinCurve, "minCurve");
        transfer.Transfer(m_MinMaxState, "minMaxState");
        transfer.Align();
        if constexpr (kTransferReads<TransferVisitor>)
            UpdateFastForms();
    }

private:
    bool UsesMinCurve() const { return m_MinMaxState == kRandomBetweenCurves || m_MinMaxState == kRandomBetweenConstants; }
    // The constant of mode 3 from a curve's first key; 0 for a curve without keys.
    float FirstKeyValue(const AnimationCurve& curve) const;
    template<class IntegrateTwo, class IntegrateEight>
    std::pair<float, float> IntegratedRange(IntegrateTwo integrateTwo, IntegrateEight integrateEight) const;

    TwoSegmentCurve m_MaxFast;
    TwoSegmentCurve m_MinFast;
    float m_Scalar = 1.0f;
    int16_t m_MinMaxState = kConstant;
    bool m_FastFormsValid = false;
    AnimationCurve m_MaxCurve;
    AnimationCurve m_MinCurve;
};

// Scale and offset that map range.first to 0 and range.second to 1: input × scale + offset.
std::pair<float, float> MakeRangeScaleOffset(std::pair<float, float> range);

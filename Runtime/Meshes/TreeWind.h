#pragma once
#include <cstdint>

#include "Runtime/Core/Math/Vector3f.h"
#include "Runtime/Core/Math/Vector4f.h"

// One wind state of swaying trees: its parameters (response times, gust settings and curves
// sampled by wind strength), the direction and strength it moves towards, random gusts, ten
// oscillators, and the fifteen shader vectors ("_ST_Wind...") the trees' vertex shaders read.
class TreeWind
{
public:
    static constexpr int kParameterCount = 337;
    // Parameter indices used by name.
    static constexpr int kStrengthResponse = 0;
    static constexpr int kDirectionResponse = 1;
    static constexpr int kAnchorLift = 2;
    static constexpr int kAnchorScale = 3;
    static constexpr int kOscillatorCurves = 4;  // ten curves of ten samples
    static constexpr int kDriftRate = 320;
    static constexpr int kGustFrequency = 326;
    static constexpr int kGustStrengthMax = 327;
    static constexpr int kGustStrengthMin = 328;
    static constexpr int kGustHoldMax = 329;
    static constexpr int kGustHoldMin = 330;
    static constexpr int kGustRiseScale = 331;
    static constexpr int kGustFallScale = 332;
    static constexpr int kAnchorOffset = 333;
    static constexpr int kAnchorDistance = 336;

    static constexpr int kOscillatorCount = 10;
    enum Output
    {
        kOutputVector,
        kOutputGlobal,
        kOutputBranch,
        kOutputBranchTwitch,
        kOutputBranchWhip,
        kOutputBranchAnchor,
        kOutputBranchAdherences,
        kOutputTurbulences,
        kOutputLeaf1Ripple,
        kOutputLeaf1Tumble,
        kOutputLeaf1Twitch,
        kOutputLeaf2Ripple,
        kOutputLeaf2Tumble,
        kOutputLeaf2Twitch,
        kOutputFrondRipple,
        kOutputCount,
    };

    // Starts transitions towards the direction (unit) and the strength.
    void SetWind(const Vector3f& direction, float strength);
    // Moves the state to the time and writes the outputs; a disabled wind writes its rest values.
    void Advance(bool enabled, double time);
    void SetLastTime(double time) { m_LastTime = time; }

    // The curve starting at the parameter index, sampled at the strength (clamped to 0..1).
    float SampleCurve(int first, float strength) const;

    float parameters[kParameterCount] = {};
    bool scaleAdherenceYByAnchorDistance = false;
    bool scaleAdherenceZByAnchorDistance = false;
    bool gustingEnabled = false;

    float GetStrength() const { return m_Strength; }
    const Vector3f& GetDirection() const { return m_Direction; }
    const Vector3f& GetTargetDirection() const { return m_TargetDirection; }
    float GetTargetStrength() const { return m_TargetStrength; }
    float GetGust() const { return m_Gust; }
    double GetGustTarget() const { return m_GustTarget; }
    double GetLastTime() const { return m_LastTime; }
    float GetOscillatorPhase(int oscillator) const { return m_OscillatorPhases[oscillator]; }
    const Vector4f& GetOutput(Output output) const { return m_Outputs[output]; }

private:
    void UpdateGust(double time, double elapsed);
    void StartGust(double time);
    void WriteOutputs(float windStrength);
    void WriteRestOutputs();

    float m_Strength = 0.0f;
    Vector3f m_Direction = Vector3f(0, 0, 0);
    double m_LastTime = -1.0;
    float m_Gust = 0.0f;
    double m_GustTarget = 0.0;
    double m_GustRiseEnd = 0.0;
    double m_GustFallEnd = 0.0;
    double m_GustStartTime = 0.0;
    float m_GustStartValue = 0.0f;
    double m_GustHoldEnd = 0.0;
    float m_TargetStrength = 0.0f;
    double m_StrengthStart = 0.0;
    double m_StrengthEnd = 0.0;
    float m_StrengthAtStart = 0.0f;
    Vector3f m_TargetDirection = Vector3f(0, 0, 0);
    Vector3f m_MiddleDirection = Vector3f(0, 0, 0);
    double m_DirectionStart = 0.0;
    double m_DirectionEnd = 0.0;
    Vector3f m_DirectionAtStart = Vector3f(0, 0, 0);
    float m_Drift[2] = {0.0f, 0.0f};
    float m_OscillatorSteps[kOscillatorCount] = {};
    float m_OscillatorPhases[kOscillatorCount] = {};
    Vector4f m_Outputs[kOutputCount] = {};
};

// The process-wide xorshift-128 generator of wind gusts: values in [0, 1).
float NextTreeWindRandom();
// Back to the generator's first state.
void ResetTreeWindRandom();

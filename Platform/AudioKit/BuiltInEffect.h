#pragma once
// The kit's own effects, created by type: filters, echo, distortion and the reverb. Types the kit
// does not render pass their input through and keep their parameters.
#include "Platform/AudioKit/AudioKitMemory.h"

namespace AudioKit
{
class BuiltInEffect : public KitObject
{
public:
    virtual ~BuiltInEffect() = default;
    int ParameterCount() const { return static_cast<int>(m_Parameters.size()); }
    Result SetParameter(int index, float value);
    float GetParameter(int index) const { return m_Parameters[index]; }
    virtual void Reset() {}
    // in and out hold frames x channels floats (channels at most 8); rate is the output rate.
    virtual void Process(const float* in, float* out, unsigned int frames, int channels, int rate) = 0;

protected:
    struct Range
    {
        float min, max, defaultValue;
    };
    void DefineParameters(std::initializer_list<Range> ranges);

    KitVector<float> m_Parameters;
    KitVector<Range> m_Ranges;
};

// Null for DSP_TYPE_UNKNOWN and types out of range.
BuiltInEffect* MakeBuiltInEffect(DSPType type);

// The reverb of the SFX reverb unit; it plays whatever properties it is given.
class ReverbEffect : public BuiltInEffect
{
public:
    ReverbEffect();
    void SetProperties(const ReverbProperties& properties) { m_Properties = properties; }
    // Silent properties need no processing at all.
    static bool IsSilent(const ReverbProperties& properties) { return properties.room <= -10000; }
    void Reset() override;
    void Process(const float* in, float* out, unsigned int frames, int channels, int rate) override;

private:
    ReverbProperties m_Properties;
    KitVector<float> m_Lines[4];
    unsigned int m_Cursor[4] = {};
};
}

#pragma once
#include "Runtime/Audio/AudioFilter.h"
#include "Runtime/Objects/ObjectClassDefinition.h"

namespace audiotest
{
// A built-in filter component as the engine's low-pass one is: a kit low-pass DSP whose cutoff
// follows its distance curve.
class LowPassFilter : public AudioFilter
{
    QUORL_DECLARE_OBJECT_CLASS(LowPassFilter, AudioFilter, 169)
public:
    explicit LowPassFilter(MemoryLabel label) : AudioFilter(label) {}
    int GetDSPType() const override { return AudioKit::DSP_TYPE_LOWPASS; }
    const AnimationCurve* GetDistanceLowPassCurve() const override { return &distanceCurve; }
    AnimationCurve distanceCurve;
};
}

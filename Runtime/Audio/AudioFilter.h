#pragma once
#include "Platform/AudioKit/AudioKitTypes.h"
#include "Runtime/Audio/AudioBehaviour.h"
#include "Runtime/Core/Math/Curves/AnimationCurve.h"

// The base of the built-in filter components: each owns one kit DSP of its kind, created on first
// demand and bypassed while the component is disabled. A source on the same game object plays
// through the filters in its wet group.
class AudioFilter : public AudioBehaviour
{
public:
    // The kind of a filter without a DSP.
    static constexpr int kNoDSPType = 0x10000;
    // The low-pass filter component's class, whose cutoff follows the distance.
    static constexpr ClassID kLowPassFilterClassID = 169;

    explicit AudioFilter(MemoryLabel label) : AudioBehaviour(label) {}

    virtual int GetDSPType() const = 0;
    // The low-pass filter's level over distance / MaxDistance, which drives its cutoff from the
    // source's distance to the listener; null for other filters.
    virtual const AnimationCurve* GetDistanceLowPassCurve() const { return nullptr; }
    // Null when audio is off or the filter has no DSP kind.
    AudioKit::DSP* GetOrCreateDSP();
    AudioKit::DSP* GetDSP() const { return m_DSP; }
    void ReleaseDSP();

protected:
    void AddToManager() override;
    void RemoveFromManager() override;
    void CleanupBeforeDelete() override;

private:
    AudioKit::DSP* m_DSP = nullptr;
};

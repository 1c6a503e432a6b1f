#pragma once
#include <cstdint>

// A mixer group's attenuation and level meters ("VUFader", or "EmbeddedFader" among the group's
// effects). The main thread sets the target gain and reads the levels; the mixer thread ramps
// towards the target and meters, without a lock.
struct MixerFaderState
{
    static constexpr uint32_t kApplyGain = 1;
    static constexpr uint32_t kMeter = 2;
    static constexpr uint32_t kDetectSuspend = 4;
    static constexpr int kMaxChannels = 8;

    // The meters' coefficients for the output rate.
    void InitMetering(int sampleRate);
    void Process(const float* in, float* out, unsigned int frames, int channels);

    float targetGain = 1.0f;
    float currentGain = 1.0f;
    float rmsCoefficient = 0.0f;
    float peakDecay = 0.0f;
    float suspendLevel = 0.0f;
    uint32_t flags = 0;
    int32_t holdOff = 0; // samples before the mixer may suspend again; -1 while suspended
    float rms[kMaxChannels] = {};
    float peak[kMaxChannels] = {};
    float maxRms = 0.0f;
    float maxPeak = 0.0f;
};

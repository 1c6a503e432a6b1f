#pragma once
#include <cstdint>

// The mixer's side-chain compressor: the level detected from a mix of the sound and its
// side-chain lowers the sound above the threshold along a soft knee.
struct DuckVolume
{
    enum Parameter : int32_t
    {
        kThreshold = 0,   // dB, -80 to 0
        kRatio,           // 0.2 to 10
        kAttackTime,      // seconds
        kReleaseTime,     // seconds
        kMakeUpGain,      // dB
        kKnee,            // dB
        kSideChainMix,    // 0 (the sound) to 1 (the side-chain)
        kParameterCount,
    };
    static const float kDefaults[kParameterCount];

    DuckVolume();

    // An interleaved block of frames x channels; sideChain has the same layout.
    void Process(const float* in, const float* sideChain, float* out, unsigned int frames, int channels, int sampleRate);
    float GetEnvelopeDecibels() const;
    float GetGainDecibels() const;

    float values[kParameterCount];
    float envelope = 0.0f;
    float gain = 1.0f;
};

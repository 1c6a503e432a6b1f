/*
 * Follows the power of a sound mixed with its side-chain and lowers the sound by it, one
 * interleaved sample at a time. Process derives its coefficients from values at the start of a
 * block, so a changed parameter is heard from the next one. The envelope carries over between
 * blocks, so each stream needs its own object.
 */
#include "Runtime/Audio/mixer/DuckVolume.h"

#include <algorithm>
#include <cmath>

namespace
{
// The share of the way to a new level covered per sample, reaching 99 % over the time.
float DetectorCoefficient(float seconds, int channels, int sampleRate)
{
    // One envelope steps over the samples of all channels, so their count stretches the time: 0.1
    // s of stereo at 48000 Hz is 9600 steps, a coefficient of about 0.00048.
    const float samples = static_cast<float>(channels) * seconds * static_cast<float>(sampleRate);
    return samples <= 0.0f ? 1.0f : 1.0f - std::pow(0.00999999f, 1.0f / samples);
}
}

const float DuckVolume::kDefaults[kParameterCount] = {-10.0f, 2.0f, 0.1f, 0.3f, 0.0f, 10.0f, 1.0f};

DuckVolume::DuckVolume()
{
    std::copy(kDefaults, kDefaults + kParameterCount, values);
}

void DuckVolume::Process(const float* in, const float* sideChain, float* out, unsigned int frames, int channels, int sampleRate)
{
    const float attack = DetectorCoefficient(values[kAttackTime], channels, sampleRate);
    const float release = DetectorCoefficient(values[kReleaseTime], channels, sampleRate);
    const float makeUp = std::pow(10.0f, 0.05f * values[kMakeUpGain]);
    const float threshold = std::pow(10.0f, -0.1f * values[kThreshold]);
    const float knee = values[kKnee];
    const float kneeFactor = std::pow(10.0f, -0.1f * knee);
    // Halved because level is a power, 1 at the threshold: with ratio 2 this is -0.25, and 20 dB
    // above, level 100, gives a gain of 0.316, or -10 dB.
    const float exponent = (1.0f / values[kRatio] - 1.0f) * 0.5f;
    const float mix = values[kSideChainMix];
    const size_t samples = static_cast<size_t>(frames) * channels;
    for (size_t i = 0; i < samples; ++i)
    {
        const float s = in[i];
        const float x = s + (sideChain[i] - s) * mix;
        const float v = x * x + 1e-11f;
        envelope += (v - envelope) * (v > envelope ? attack : release) + 1e-16f;
        const float level = threshold * envelope;
        if (level < kneeFactor)
            gain = makeUp;
        else if (level < 1.0f / kneeFactor)
        {
            // w runs from 0 to twice the knee, where the curve meets the power law of the last
            // branch.
            const float w = 10.0f * std::log10(level) + knee;
            gain = makeUp * std::pow(10.0f, exponent * 0.025f / (knee <= 0.0f ? 1.0f : knee) * w * w);
        }
        else
            gain = makeUp * std::pow(level, exponent);
        out[i] = s * gain;
    }
}

float DuckVolume::GetEnvelopeDecibels() const
{
    return 10.0f * std::log10(envelope);
}

float DuckVolume::GetGainDecibels() const
{
    return 20.0f * std::log10(gain);
}

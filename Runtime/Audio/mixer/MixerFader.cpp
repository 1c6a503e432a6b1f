/*
 * Applies a group's gain to a block, then meters the result. Metering reads the output, so the
 * levels are those after the fader. Call InitMetering before the first block: with its
 * coefficients at 0 the averages hardly move and peaks drop at once.
 */
#include "Runtime/Audio/mixer/MixerFader.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "Runtime/Audio/SmoothingWeight.h"

void MixerFaderState::InitMetering(int sampleRate)
{
    // The meters step once per frame and channel, so the times, 0.3 s and 1.7 s, are scaled by the
    // sample rate alone.
    rmsCoefficient = SmoothingWeight(0.99f, 0.3f * static_cast<float>(sampleRate));
    peakDecay = 1.0f - SmoothingWeight(0.9f, 1.7f * static_cast<float>(sampleRate));
}

void MixerFaderState::Process(const float* in, float* out, unsigned int frames, int channels)
{
    const size_t samples = static_cast<size_t>(frames) * channels;
    if ((flags & kApplyGain) != 0 && std::fabs(targetGain - 1.0f) >= 0.001f)
    {
        const float step = frames > 0 ? (targetGain - currentGain) / static_cast<float>(frames) : 0.0f;
        for (unsigned int frame = 0; frame < frames; ++frame)
        {
            currentGain += step;
            for (int c = 0; c < channels; ++c)
                out[frame * channels + c] = in[frame * channels + c] * currentGain;
        }
        currentGain = targetGain;
    }
    else if (in != out)
        std::memmove(out, in, samples * sizeof(float));
    // The meter arrays hold kMaxChannels entries; further channels still count towards loudest.
    const int metered = std::min(channels, kMaxChannels);
    for (unsigned int frame = 0; frame < frames; ++frame)
    {
        float loudest = 0.0f;
        for (int c = 0; c < channels; ++c)
        {
            const float x = out[frame * channels + c];
            loudest = std::max(loudest, std::fabs(x));
            if ((flags & kMeter) == 0 || c >= metered)
                continue;
            rms[c] += (x * x - rms[c]) * rmsCoefficient + 1e-16f;
            // A peak rises at once and falls by a constant factor per frame. The tiny addend keeps
            // the decay away from subnormal numbers.
            peak[c] = std::fabs(x) >= peak[c] ? std::fabs(x) : peak[c] * peakDecay + 1e-16f;
            // Both maxima only rise here, so a reader who wants a fresh maximum has to reset them.
            maxRms = std::max(maxRms, rms[c]);
            maxPeak = std::max(maxPeak, peak[c]);
        }
        if ((flags & kDetectSuspend) != 0)
            suspendLevel += (loudest * loudest - suspendLevel) * rmsCoefficient + 1e-16f;
    }
    // Stops at 0 and leaves the -1 of a suspended mixer alone: 1500 goes to 476 and then 0 with
    // blocks of 1024.
    if ((flags & kDetectSuspend) != 0 && holdOff > 0)
        holdOff = std::max(0, holdOff - static_cast<int32_t>(frames));
}

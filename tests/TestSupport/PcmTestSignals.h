#pragma once
#include <cmath>
#include <cstdint>
#include <numbers>
#include <string>
#include <vector>

// Test sounds and their measure: a mono 16-bit PCM WAV file's bytes, the samples of a sine tone,
// and the power of one frequency in a run of samples (Goertzel).
namespace pcmsignals
{
inline std::string MonoWav16(int rate, const std::vector<int16_t>& samples)
{
    std::string wav;
    auto put = [&wav](uint32_t value, int bytes) {
        for (int i = 0; i < bytes; ++i)
            wav.push_back(static_cast<char>((value >> (8 * i)) & 0xFF));
    };
    const uint32_t dataBytes = static_cast<uint32_t>(samples.size() * 2);
    wav += "RIFF";
    put(36 + dataBytes, 4);
    wav += "WAVEfmt ";
    put(16, 4);
    put(1, 2);
    put(1, 2);
    put(static_cast<uint32_t>(rate), 4);
    put(static_cast<uint32_t>(rate) * 2, 4);
    put(2, 2);
    put(16, 2);
    wav += "data";
    put(dataBytes, 4);
    for (int16_t sample : samples)
        put(static_cast<uint16_t>(sample), 2);
    return wav;
}

// `count` samples of a sine of the frequency at the amplitude (1 = full scale).
inline std::vector<int16_t> SineSamples(int rate, double frequency, double amplitude, int count)
{
    std::vector<int16_t> samples(static_cast<size_t>(count));
    for (int i = 0; i < count; ++i)
        samples[static_cast<size_t>(i)] = static_cast<int16_t>(std::lround(32767.0 * amplitude * std::sin(2.0 * std::numbers::pi * frequency * i / rate)));
    return samples;
}

inline double PowerAt(const std::vector<float>& samples, double frequency, double rate)
{
    const double coefficient = 2.0 * std::cos(2.0 * std::numbers::pi * frequency / rate);
    double previous = 0.0, beforePrevious = 0.0;
    for (float sample : samples)
    {
        const double current = sample + coefficient * previous - beforePrevious;
        beforePrevious = previous;
        previous = current;
    }
    return previous * previous + beforePrevious * beforePrevious - coefficient * previous * beforePrevious;
}
}

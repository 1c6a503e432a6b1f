#pragma once
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "tests/TestSupport/PcmTestSignals.h"

// The mix a player run captured with --capture-audio: a RIFF WAVE file.

struct WavHeader
{
    uint16_t format = 0;
    uint16_t channels = 0;
    uint32_t rate = 0;
    uint16_t bitsPerSample = 0;
    uint32_t dataBytes = 0;
    size_t dataOffset = 0;
};

inline uint32_t LittleEndian(const std::string& bytes, size_t at, size_t count)
{
    uint32_t value = 0;
    for (size_t i = 0; i < count && at + i < bytes.size(); ++i)
        value |= uint32_t(uint8_t(bytes[at + i])) << (8 * i);
    return value;
}

// The fmt and data chunks of a RIFF WAVE file (other chunks skipped); zeros when there are none.
inline WavHeader ReadWavHeader(const std::string& bytes)
{
    WavHeader header;
    if (bytes.size() < 12 || bytes.compare(0, 4, "RIFF") != 0 || bytes.compare(8, 4, "WAVE") != 0)
        return header;
    for (size_t at = 12; at + 8 <= bytes.size();)
    {
        const std::string tag = bytes.substr(at, 4);
        const uint32_t size = LittleEndian(bytes, at + 4, 4);
        if (tag == "fmt ")
        {
            header.format = uint16_t(LittleEndian(bytes, at + 8, 2));
            header.channels = uint16_t(LittleEndian(bytes, at + 10, 2));
            header.rate = LittleEndian(bytes, at + 12, 4);
            header.bitsPerSample = uint16_t(LittleEndian(bytes, at + 22, 2));
        }
        else if (tag == "data")
        {
            header.dataBytes = size;
            header.dataOffset = at + 8;
            return header;
        }
        at += 8 + size + (size & 1);
    }
    return header;
}

inline std::string ReadCapturedMix(const std::string& path)
{
    std::ifstream file(path, std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
}

// One channel of a 32-bit float stereo mix, from the frame `first` on; empty for another format.
inline std::vector<float> MixChannel(const std::string& bytes, int channel, size_t first)
{
    const WavHeader header = ReadWavHeader(bytes);
    std::vector<float> samples;
    if (header.format != 3 || header.channels != 2 || header.bitsPerSample != 32 || header.dataOffset + header.dataBytes > bytes.size())
        return samples;
    for (size_t frame = first; (frame + 1) * 8 <= header.dataBytes; ++frame)
    {
        float sample;
        std::memcpy(&sample, bytes.data() + header.dataOffset + frame * 8 + channel * 4, sizeof(sample));
        samples.push_back(sample);
    }
    return samples;
}

// The amplitude of one frequency in the samples (Goertzel): a sine of amplitude A gives about A.
inline double ToneAmplitude(const std::vector<float>& samples, double frequency, double rate)
{
    if (samples.empty())
        return 0.0;
    const double power = pcmsignals::PowerAt(samples, frequency, rate);
    return 2.0 * std::sqrt(std::max(power, 0.0)) / static_cast<double>(samples.size());
}

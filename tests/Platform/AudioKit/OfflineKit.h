/*
 * Gives tests a mixer whose clock advances as Render is called, so the frame at which something
 * happens can be worked out by hand. A test makes a sound, plays it (often paused, to set the
 * channel up first), renders, and reads the interleaved result by frame through the free functions
 * at the end. The kit owns the system and releases it when destroyed, so its sounds and channels
 * must not be used after that. Failures inside the kit are recorded with EXPECT, because ASSERT
 * cannot return from a constructor or from a function with a result.
 */
#pragma once
// An offline audio kit for tests: 48 kHz stereo, blocks of 1024 frames (or another length), mixed
// only when a test renders, and sounds made from float samples in code.
#include <gtest/gtest.h>

#include <vector>

#include "Platform/AudioKit/AudioKit.h"

namespace audiokit_test
{
constexpr int kRate = 48000;
constexpr unsigned int kBlock = 1024;

class OfflineKit
{
public:
    explicit OfflineKit(int softwareChannels = 32, int maxChannels = 64, unsigned int blockFrames = kBlock)
    {
        EXPECT_EQ(AudioKit::OK, AudioKit::System_Create(&system));
        // The output, format, block length and channel limit are all chosen before init, which
        // starts the system with them.
        EXPECT_EQ(AudioKit::OK, system->setOutput(AudioKit::OUTPUTTYPE_OFFLINE));
        EXPECT_EQ(AudioKit::OK, system->setSoftwareFormat(kRate, AudioKit::SOUND_FORMAT_PCM16, 0, 8, 1));
        EXPECT_EQ(AudioKit::OK, system->setDSPBufferSize(blockFrames, 4));
        EXPECT_EQ(AudioKit::OK, system->setSoftwareChannels(softwareChannels));
        EXPECT_EQ(AudioKit::OK, system->init(maxChannels, 0, nullptr));
    }
    ~OfflineKit() { system->release(); }

    // A sound of float samples (interleaved when channels > 1), decoded whole.
    AudioKit::Sound* MakeSound(const std::vector<float>& samples, int channels = 1, int rate = kRate, AudioKit::Mode extra = AudioKit::MODE_LOOP_OFF)
    {
        AudioKit::CreateSoundExInfo info = {};
        info.cbSize = sizeof(info);
        // The length is in bytes and covers all channels: 4096 mono samples are 16384 bytes.
        info.length = static_cast<unsigned int>(samples.size() * sizeof(float));
        info.numChannels = channels;
        info.defaultFrequency = rate;
        info.format = AudioKit::SOUND_FORMAT_PCMFLOAT;
        AudioKit::Sound* sound = nullptr;
        EXPECT_EQ(AudioKit::OK, system->createSound(reinterpret_cast<const char*>(samples.data()), AudioKit::MODE_OPENMEMORY | AudioKit::MODE_OPENRAW | AudioKit::MODE_CREATESAMPLE | extra, &info, &sound));
        return sound;
    }

    AudioKit::Sound* MakeConstant(float value, size_t frames, AudioKit::Mode extra = AudioKit::MODE_LOOP_OFF)
    {
        // The vector is a temporary that dies when this returns, so the sound must not depend on
        // its memory afterwards.
        return MakeSound(std::vector<float>(frames, value), 1, kRate, extra);
    }

    // The index -1 leaves the choice of channel to the system. The result stays null if playing
    // fails, and the caller goes on with it.
    AudioKit::Channel* Play(AudioKit::Sound* sound, bool paused = false)
    {
        AudioKit::Channel* channel = nullptr;
        EXPECT_EQ(AudioKit::OK, system->playSound(-1, sound, paused, &channel));
        return channel;
    }

    // Renders frames and returns them interleaved (stereo).
    std::vector<float> Render(unsigned int frames)
    {
        std::vector<float> out(static_cast<size_t>(frames) * 2);
        EXPECT_EQ(AudioKit::OK, system->renderOffline(out.data(), frames));
        return out;
    }

    uint64_t Clock()
    {
        unsigned int high = 0;
        unsigned int low = 0;
        system->getDSPClock(&high, &low);
        return AudioKit::JoinClockWords(high, low);
    }

    AudioKit::System* system = nullptr;
};

inline float Left(const std::vector<float>& frames, size_t frame)
{
    return frames[frame * 2];
}

inline float Right(const std::vector<float>& frames, size_t frame)
{
    return frames[frame * 2 + 1];
}

// Gives the frame in which either side first sounds; halving the float index makes 3000 and 3001
// both frame 1500. With nothing but silence it gives the frame count, one past the last frame.
inline size_t FirstNonZeroFrame(const std::vector<float>& frames)
{
    for (size_t i = 0; i < frames.size(); ++i)
        if (frames[i] != 0.0f)
            return i / 2;
    return frames.size() / 2;
}
}

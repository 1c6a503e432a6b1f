/*
 * Times how fast a software mixer renders a fixed stretch of looping voices, and sets a bare
 * summing loop over the same number of blocks beside it. Mix owns the mixer for one benchmark: its
 * constructor configures the system, starts the voices and sizes the output block, so the timed
 * loop holds nothing but rendering. The voices loop, so they play on from one iteration into the
 * next. Each benchmark also reports how many seconds of audio it makes per second.
 */
#include <benchmark/benchmark.h>

#include <vector>

#include "Platform/AudioKit/AudioKit.h"
#include "BaselineRatio.h"

// Ten seconds of 32 mono voices mixed offline to stereo at 48 kHz, against a plain loop that sums
// 32 float buffers with a gain per side: a budget, the mix against its sums without the voices'
// management, pan law and output conversion, so the two outputs differ by design; and the same mix
// with 512 more voices that stay virtual.
namespace
{
constexpr int kRate = 48000;
constexpr unsigned int kBlock = 1024;
constexpr int kVoices = 32;
constexpr unsigned int kFrames = 10 * kRate;

struct Mix
{
    explicit Mix(int virtualVoices)
    {
        AudioKit::System_Create(&system);
        system->setOutput(AudioKit::OUTPUTTYPE_OFFLINE);
        system->setSoftwareFormat(kRate, AudioKit::SOUND_FORMAT_PCM16, 0, 8, 1);
        system->setDSPBufferSize(kBlock, 4);
        system->setSoftwareChannels(kVoices);
        system->init(kVoices + virtualVoices, 0, nullptr);
        std::vector<float> samples(kRate);
        // A sawtooth with a period of 200 samples, 240 Hz at this rate, from -0.5 to 0.495. The
        // buffer holds 240 whole periods, so looping it leaves the wave unbroken.
        for (size_t i = 0; i < samples.size(); ++i)
            samples[i] = static_cast<float>(i % 200) / 200.0f - 0.5f;
        AudioKit::CreateSoundExInfo info = {};
        info.cbSize = sizeof(info);
        // Raw data has no header to read, so this structure supplies the format. The length is in
        // bytes: 48000 * 4 = 192000.
        info.length = static_cast<unsigned int>(samples.size() * sizeof(float));
        info.numChannels = 1;
        info.defaultFrequency = kRate;
        info.format = AudioKit::SOUND_FORMAT_PCMFLOAT;
        system->createSound(reinterpret_cast<const char*>(samples.data()), AudioKit::MODE_OPENMEMORY | AudioKit::MODE_OPENRAW | AudioKit::MODE_LOOP_NORMAL, &info, &sound);
        for (int i = 0; i < kVoices + virtualVoices; ++i)
        {
            AudioKit::Channel* channel = nullptr;
            system->playSound(-1, sound, false, &channel);
            channel->setVolume(0.5f);
            channel->setPan(static_cast<float>(i % 5) * 0.25f - 0.5f);
            // The first 32 voices get 0 and the rest 256, matching the 32 software channels: with
            // 512 extra, voices 32 to 543 are the ones meant to stay virtual.
            channel->setPriority(i < kVoices ? 0 : 256);
        }
        out.resize(static_cast<size_t>(kBlock) * 2);
    }
    ~Mix() { system->release(); }

    void Render()
    {
        // 480000 is not a multiple of 1024, so this renders 469 whole blocks, 480256 frames.
        for (unsigned int done = 0; done < kFrames; done += kBlock)
            system->renderOffline(out.data(), kBlock);
    }

    AudioKit::System* system = nullptr;
    AudioKit::Sound* sound = nullptr;
    std::vector<float> out;
};

void ReportRealTime(benchmark::State& state)
{
    // The library divides the counter by the measured time: 20 iterations of ten seconds of audio
    // in 2 seconds give 100.
    state.counters["realtime_factor"] = benchmark::Counter(static_cast<double>(kFrames) / kRate * static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
}

void BM_AudioKitMix32Voices(benchmark::State& state)
{
    Mix mix(0);
    for (auto _ : state)
    {
        mix.Render();
        benchmark::DoNotOptimize(mix.out.data());
    }
    ReportRealTime(state);
}
BENCHMARK(BM_AudioKitMix32Voices)->Unit(benchmark::kMillisecond);

void BM_AudioKitMix32VoicesWith512Virtual(benchmark::State& state)
{
    Mix mix(512);
    for (auto _ : state)
    {
        mix.Render();
        benchmark::DoNotOptimize(mix.out.data());
    }
    ReportRealTime(state);
}
BENCHMARK(BM_AudioKitMix32VoicesWith512Virtual)->Unit(benchmark::kMillisecond);

void BM_BaselineSum32Buffers(benchmark::State& state)
{
    std::vector<std::vector<float>> sources(kVoices, std::vector<float>(kRate));
    for (int v = 0; v < kVoices; ++v)
        for (size_t i = 0; i < sources[v].size(); ++i)
            sources[v][i] = static_cast<float>((i + v) % 200) / 200.0f - 0.5f;
    std::vector<float> out(static_cast<size_t>(kBlock) * 2);
    for (auto _ : state)
    {
        size_t position = 0;
        for (unsigned int done = 0; done < kFrames; done += kBlock)
        {
            std::fill(out.begin(), out.end(), 0.0f);
            for (int v = 0; v < kVoices; ++v)
            {
                const float* source = sources[v].data() + position;
                float left = 0.5f * (v % 2 == 0 ? 1.0f : 0.75f);
                float right = 0.5f * (v % 3 == 0 ? 1.0f : 0.5f);
                for (unsigned int k = 0; k < kBlock; ++k)
                {
                    out[2 * k] += source[k] * left;
                    out[2 * k + 1] += source[k] * right;
                }
            }
            // Wrapping at 46976 keeps a whole block readable from the position: after 46080 the
            // next start is 47104 - 46976 = 128, and even 46975 + 1024 stays within the 48000
            // samples.
            position = (position + kBlock) % (kRate - kBlock);
            benchmark::DoNotOptimize(out.data());
        }
    }
    ReportRealTime(state);
}
BENCHMARK(BM_BaselineSum32Buffers)->Unit(benchmark::kMillisecond);
}

QUORL_BUDGET_RATIO(BM_AudioKitMix32Voices, BM_BaselineSum32Buffers);

/*
 * Measures streaming playback with sample-rate conversion against a hand-written decoding loop
 * over the same encoded tone. The tone is encoded once, on first use, and kept in memory for both
 * sides. Each iteration opens it anew, renders it in blocks of interleaved stereo and closes it,
 * so opening is part of the measured time. Every block passes through a counter that is reset per
 * iteration, and the last iteration's count is what the two sides compare after timing.
 */
#include <benchmark/benchmark.h>

#include <vorbis/vorbisfile.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <vector>

#include "BaselineRatio.h"
#include "Platform/AudioKit/AudioKit.h"
#include "Tools/ContentGenerator/SoundEncoding.h"

// Five seconds of a 44.1 kHz Ogg Vorbis tone streamed into a 48 kHz stereo mix, against decoding
// the same bytes with libvorbisfile and resampling them linearly to 48 kHz in a plain loop. The two
// mixes' levels differ by design (the kit's pan law and 16-bit mix against a plain copy to both
// sides), so both sides check they reach the same tone: the left channel's upward zero crossings
// over the five seconds, 440 a second, within 1 % (the kit's stream starts a little late).
namespace
{
constexpr int kStreamSourceRate = 44100;
constexpr int kStreamMixRate = 48000;
constexpr unsigned int kStreamBlock = 1024;
constexpr int kStreamSeconds = 5;
constexpr unsigned int kStreamMixFrames = kStreamSeconds * kStreamMixRate;

const std::vector<unsigned char>& StreamToneFile()
{
    static const std::vector<unsigned char> bytes = [] {
        std::vector<float> samples(static_cast<size_t>(kStreamSeconds) * kStreamSourceRate);
        for (size_t i = 0; i < samples.size(); ++i)
            samples[i] = 0.5f * std::sin(6.2831853f * 440.0f * static_cast<float>(i) / kStreamSourceRate);
        return EncodeOggVorbis(samples, kStreamSourceRate, 1);
    }();
    return bytes;
}

// One percent of the 2200 crossings expected, which is 22.
constexpr float kCrossingTolerance = 0.01f * 440.0f * kStreamSeconds;

// Counts a block's upward zero crossings in the left channel, from the sample before it.
struct CrossingCounter
{
    // Carried from block to block, so a crossing that falls between two blocks is counted too.
    // Starting at 0 rather than below it keeps the tone's onset from counting as one.
    float last = 0.0f;
    uint32_t crossings = 0;

    void Count(const std::vector<float>& stereo)
    {
        for (size_t i = 0; i < stereo.size(); i += 2)
        {
            // The sample before must be strictly below zero and this one at or above it, so -0.1,
            // 0, 0.1 counts once, at the 0.
            crossings += last < 0.0f && stereo[i] >= 0.0f ? 1 : 0;
            last = stereo[i];
        }
    }
};

void ReportStreamRealTime(benchmark::State& state)
{
    state.counters["realtime_factor"] =
        benchmark::Counter(static_cast<double>(kStreamSeconds) * static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
}

void BM_AudioKitStreamVorbisInto48kMix(benchmark::State& state)
{
    AudioKit::System* system = nullptr;
    AudioKit::System_Create(&system);
    system->setOutput(AudioKit::OUTPUTTYPE_OFFLINE);
    system->setSoftwareFormat(kStreamMixRate, AudioKit::SOUND_FORMAT_PCM16, 0, 8, 1);
    system->setDSPBufferSize(kStreamBlock, 4);
    system->init(8, 0, nullptr);
    const std::vector<unsigned char>& file = StreamToneFile();
    std::vector<float> out(static_cast<size_t>(kStreamBlock) * 2);
    CrossingCounter tone;
    for (auto _ : state)
    {
        tone = CrossingCounter();
        AudioKit::CreateSoundExInfo info = {};
        info.cbSize = sizeof(info);
        info.length = static_cast<unsigned int>(file.size());
        AudioKit::Sound* sound = nullptr;
        if (system->createSound(reinterpret_cast<const char*>(file.data()),
                                AudioKit::MODE_OPENMEMORY | AudioKit::MODE_CREATESTREAM | AudioKit::MODE_LOOP_OFF, &info,
                                &sound) != AudioKit::OK)
        {
            state.SkipWithError("the tone did not open as a stream");
            break;
        }
        AudioKit::Channel* channel = nullptr;
        system->playSound(-1, sound, false, &channel);
        for (unsigned int done = 0; done < kStreamMixFrames; done += kStreamBlock)
        {
            system->renderOffline(out.data(), kStreamBlock);
            benchmark::DoNotOptimize(out.data());
            tone.Count(out);
        }
        // Released each time round, so streams do not pile up in the system over the iterations.
        sound->release();
    }
    system->release();
    ReportStreamRealTime(state);
    QUORL_CHECK_CLOSE_RESULT(state, std::vector<float>{ float(tone.crossings) }, kCrossingTolerance);
}
BENCHMARK(BM_AudioKitStreamVorbisInto48kMix)->Unit(benchmark::kMillisecond);

struct VorbisMemoryFile
{
    const std::vector<unsigned char>* bytes;
    size_t position;
};

// Follows fread's contract, as libvorbisfile expects: it returns whole items, and 0 once position
// has reached the end, which the decoder takes as end of file.
size_t ReadVorbisMemory(void* destination, size_t size, size_t count, void* source)
{
    auto* file = static_cast<VorbisMemoryFile*>(source);
    const size_t wanted = size * count;
    const size_t got = std::min(wanted, file->bytes->size() - file->position);
    std::memcpy(destination, file->bytes->data() + file->position, got);
    file->position += got;
    return size == 0 ? 0 : got / size;
}

void BM_BaselineDecodeAndResampleVorbis(benchmark::State& state)
{
    const std::vector<unsigned char>& bytes = StreamToneFile();
    std::vector<float> out(static_cast<size_t>(kStreamBlock) * 2);
    // 44100 / 48000 = 0.91875 source frames per output frame.
    const double step = static_cast<double>(kStreamSourceRate) / kStreamMixRate;
    CrossingCounter tone;
    for (auto _ : state)
    {
        tone = CrossingCounter();
        VorbisMemoryFile source{&bytes, 0};
        OggVorbis_File file;
        // With no seek function libvorbisfile reads the source front to back as an unseekable
        // stream, and with no close function ov_clear leaves the source alone.
        ov_callbacks callbacks = {&ReadVorbisMemory, nullptr, nullptr, nullptr};
        if (ov_open_callbacks(&source, &file, nullptr, 0, callbacks) != 0)
        {
            state.SkipWithError("the tone did not open");
            break;
        }
        // The decoded frames since the last one used, and the position between the first two.
        std::vector<float> pending;
        double position = 0.0;
        bool ended = false;
        for (unsigned int done = 0; done < kStreamMixFrames; done += kStreamBlock)
        {
            for (unsigned int k = 0; k < kStreamBlock; ++k)
            {
                // Interpolation needs the frame at position and the one after it. With 1024 frames
                // pending, position 1022.5 is served as it is, while 1023.1 first decodes more. A
                // call may return fewer than 1024 frames, hence the loop.
                while (!ended && position + 1.0 >= static_cast<double>(pending.size()))
                {
                    // The decoder owns these buffers and reuses them on later calls, so the frames
                    // are copied out at once. The tone is mono, so plane 0 holds all of it.
                    float** planes = nullptr;
                    int section = 0;
                    const long got = ov_read_float(&file, &planes, 1024, &section);
                    if (got <= 0)
                        ended = true;
                    else
                        pending.insert(pending.end(), planes[0], planes[0] + got);
                }
                const size_t index = static_cast<size_t>(position);
                const float fraction = static_cast<float>(position - static_cast<double>(index));
                // Past the end of the tone missing frames read as silence, so the last blocks are
                // still filled.
                const float a = index < pending.size() ? pending[index] : 0.0f;
                const float b = index + 1 < pending.size() ? pending[index + 1] : 0.0f;
                out[2 * k] = out[2 * k + 1] = a + (b - a) * fraction;
                position += step;
            }
            // Frames already passed are dropped once a block and the fraction stays: after the
            // first block position is 1024 * 0.91875 = 940.8, so 940 frames go and 0.8 remains.
            // The minimum matters after the end, when position can run beyond what is pending.
            const size_t used = std::min(static_cast<size_t>(position), pending.size());
            pending.erase(pending.begin(), pending.begin() + static_cast<std::ptrdiff_t>(used));
            position -= static_cast<double>(used);
            benchmark::DoNotOptimize(out.data());
            tone.Count(out);
        }
        ov_clear(&file);
    }
    ReportStreamRealTime(state);
    QUORL_CHECK_CLOSE_RESULT(state, std::vector<float>{ float(tone.crossings) }, kCrossingTolerance);
}
BENCHMARK(BM_BaselineDecodeAndResampleVorbis)->Unit(benchmark::kMillisecond);
}

QUORL_BASELINE_RATIO(BM_AudioKitStreamVorbisInto48kMix, BM_BaselineDecodeAndResampleVorbis);

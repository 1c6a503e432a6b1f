/*
 * Tests clips whose samples are supplied while the program runs: clips filled by a script's reader
 * callback, either streamed or read whole, and clips fed through a queue. The reader and position
 * callbacks share one record, s_Calls, which a test resets before it creates its clip and inspects
 * afterwards. The playing tests borrow the level's clip speaker, step a frame, mix blocks on
 * another thread and measure how strongly the expected frequency shows in the last block. They
 * stop the source again because the speaker is shared. The remaining tests check refusals and how
 * each is reported, by exception or by log line.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <cmath>
#include <numbers>
#include <vector>

#include "AudioScriptWorld.h"
#include "Platform/AudioKit/System.h"
#include "Platform/Vaxo/VaxoDelegate.h"
#include "Platform/Vaxo/VaxoString.h"
#include "Runtime/Audio/AudioClip.h"
#include "Runtime/Audio/AudioManager.h"
#include "Runtime/Audio/AudioSource.h"
#include "Runtime/Core/Threads/CurrentThread.h"
#include "Runtime/Mono/ManagedWrapper.h"
#include "Runtime/Objects/Services/DestroyObjectImmediate.h"
#include "ScriptingAPI/AudioClip.h"
#include "TestSupport/PcmTestSignals.h"
#include "ScriptingAPI/RaisedException.h"

using namespace audioscripts;

namespace
{
// What the scripts' reader and position callbacks saw; written on whatever thread the kit reads on.
struct ReaderCalls
{
    // Atomic, as the reader may write the record on the mixing thread while the test reads it on
    // the main thread.
    std::atomic<int32_t> reads { 0 };
    // Counts floats, not frames: a stereo read of 100 frames adds 200.
    std::atomic<int64_t> samples { 0 };
    // The next frame to generate. The position callback sets it and the reader moves it on.
    std::atomic<int32_t> position { 0 };
    std::atomic<int32_t> positionCalls { 0 };
    // Both flags are only ever raised between resets, so reads on both threads leave both true. A
    // test can therefore require one and rule out the other.
    std::atomic<bool> offMainThread { false };
    std::atomic<bool> onMainThread { false };
};
ReaderCalls s_Calls;

// At a mix rate of 48000, for example, one cycle takes 64 frames.
constexpr double kToneFrequency = 750.0;
constexpr float kToneLevel = 0.5f;

// Clips created at the mixer's own rate have frames as long as the mixed ones, so one rate serves
// both to generate the tone and to measure it.
int MixRate()
{
    int rate = 0;
    GetAudioManager().GetFMODSystem()->getSoftwareFormat(&rate, nullptr, nullptr, nullptr, nullptr, nullptr);
    return rate;
}

// A sine in every channel whose phase follows the clip's frame position, as a script generating a
// tone keeps it. The array holds whole frames, their channels interleaved.
QuorlEngine::PCMReaderCallback* ToneReader(int rate, int channels)
{
    // The closure takes rate and channels by value because it is called after this function has
    // returned.
    return static_cast<QuorlEngine::PCMReaderCallback*>(Vaxo::Closure<QuorlEngine::PCMReaderCallback>([rate, channels](VArrayOf<float>* data) {
        int32_t frame = s_Calls.position.load();
        for (int32_t i = 0; i < Vaxo::ArrayLength(data); ++i)
        {
            // The product is computed in double, so the division by rate keeps its fraction. At
            // rate 48000, frame 16 is a quarter cycle (750 * 16 / 48000 = 0.25) and gives the
            // peak, 0.5.
            Vaxo::ArrayAt<float>(data, i) = kToneLevel * static_cast<float>(std::sin(2.0 * std::numbers::pi * kToneFrequency * frame / rate));
            // Advances only after a frame's last channel, so all its channels get the same value.
            // With two channels, i = 0 adds 0 and i = 1 adds 1; with one channel each sample
            // advances the frame.
            frame += (i + 1) % channels == 0;
        }
        // Stored back so that the next read continues the sine without a jump in phase.
        s_Calls.position.store(frame);
        s_Calls.samples.fetch_add(Vaxo::ArrayLength(data));
        (CurrentThread::IsMainThread() ? s_Calls.onMainThread : s_Calls.offMainThread).store(true);
        s_Calls.reads.fetch_add(1);
    }));
}

// Without this callback the reader would go on from its own running frame after the clip's
// position was moved. The position is taken as a frame number, the same unit the reader counts in.
QuorlEngine::PCMSetPositionCallback* PositionFollower()
{
    return static_cast<QuorlEngine::PCMSetPositionCallback*>(Vaxo::Closure<QuorlEngine::PCMSetPositionCallback>([](int32_t position) {
        s_Calls.position.store(position);
        s_Calls.positionCalls.fetch_add(1);
    }));
}

// Has to run before the clip is created: a clip made whole calls its reader inside Create, and a
// later reset would wipe out those counts.
void ResetCalls()
{
    s_Calls.reads = 0;
    s_Calls.samples = 0;
    s_Calls.position = 0;
    s_Calls.positionCalls = 0;
    s_Calls.offMainThread = false;
    s_Calls.onMainThread = false;
}

// Needs a clip whose native object is still alive, since the result is a reference.
AudioClip& NativeClip(QuorlEngine::AudioClip* clip) { return *static_cast<AudioClip*>(GetWrapperNativePtr(clip)); }

// A sine of amplitude A over the samples gives about A.
double ToneAmplitude(const std::vector<float>& samples, double frequency, int rate)
{
    // Over N samples a sine of amplitude A correlates to a magnitude of A * N / 2, hence the
    // factor 2 and the division by N. With A = 0.5 and N = 1000 the magnitude is 250, and 2 * 250
    // / 1000 gives 0.5 back. The samples must not be empty.
    return 2.0 * std::sqrt(pcmsignals::PowerAt(samples, frequency, rate)) / static_cast<double>(samples.size());
}

// Plays the clip on the clip speaker and mixes blocks off the main thread; the last block's left channel.
std::vector<float> PlayAndRender(AudioClip& clip, int blocks)
{
    AudioSource& source = SourceOf(FindSpeaker("Clip Speaker"));
    source.SetClip(&clip);
    source.Play(0.0);
    StepFrame();
    // Only the last block comes back, so a count above one keeps the start of playback out of the
    // measurement.
    std::vector<float> last = RenderBlocksOnAnotherThread(blocks);
    source.Stop(true);
    StepFrame();
    return last;
}
}

TEST(AudioScriptFedClips, AStreamedClipPlaysTheToneItsScriptReaderWritesOffTheMainThread)
{
    ResetCalls();
    const int rate = MixRate();
    // As many frames as the rate makes the clip one second long.
    QuorlEngine::AudioClip* clip = QuorlEngine::AudioClip::Create(Vaxo::NewStringUtf8("Streamed Tone"), rate, 1, rate, true, ToneReader(rate, 1), PositionFollower());
    EXPECT_FLOAT_EQ(clip->get_length(), 1.0f);
    EXPECT_EQ(std::string(NativeClip(clip).GetName()), "Streamed Tone");
    const std::vector<float> mixed = PlayAndRender(NativeClip(clip), 8);
    EXPECT_GT(s_Calls.reads.load(), 0);
    EXPECT_TRUE(s_Calls.offMainThread.load()) << "a stream reads as it plays, on the mixing thread";
    // The clip is mono, so samples equal frames. Eight blocks of 1024 frames, for example, need at
    // least 8192 samples; the stream may read ahead, so more is accepted.
    EXPECT_GE(s_Calls.samples.load(), static_cast<int64_t>(mixed.size()) * 8);
    // A 2D-equal source at the listener: the tone reaches either ear at its level scaled by the pan.
    const double amplitude = ToneAmplitude(mixed, kToneFrequency, rate);
    EXPECT_GT(amplitude, 0.2) << "the reader's tone is in the mix";
    // Twice the tone's frequency is where distortion of the sine would show. A tone measured at
    // 0.35 allows less than 0.0175 there.
    EXPECT_LT(ToneAmplitude(mixed, 2.0 * kToneFrequency, rate), amplitude * 0.05) << "and undistorted";
}

TEST(AudioScriptFedClips, AClipMadeWholeReadsAllItsSamplesAtCreationOnTheMainThread)
{
    ResetCalls();
    const int rate = MixRate();
    const int32_t length = rate / 4;
    QuorlEngine::AudioClip* clip = QuorlEngine::AudioClip::Create(Vaxo::NewStringUtf8("Whole Tone"), length, 2, rate, false, ToneReader(rate, 2), PositionFollower());
    // Checked before anything is played, so the flags and counts describe creation alone.
    EXPECT_TRUE(s_Calls.onMainThread.load());
    EXPECT_FALSE(s_Calls.offMainThread.load());
    EXPECT_EQ(s_Calls.samples.load(), static_cast<int64_t>(length) * 2) << "both channels of every frame, once";
    const int32_t readsAtCreation = s_Calls.reads.load();
    // The integer division by 4 can drop part of a frame: at 22050 the clip has 5512 frames and
    // lasts 0.24998 seconds, which the tolerance covers.
    EXPECT_NEAR(clip->get_length(), 0.25f, 1e-4f);
    const std::vector<float> mixed = PlayAndRender(NativeClip(clip), 4);
    EXPECT_EQ(s_Calls.reads.load(), readsAtCreation) << "playing a sample reads the script no more";
    EXPECT_GT(ToneAmplitude(mixed, kToneFrequency, rate), 0.1);
}

TEST(AudioScriptFedClips, CreateRefusesAnEmptyLayout)
{
    // Each case breaks one rule and keeps the other two, so the message shows which check refused
    // it.
    const struct
    {
        int32_t length, channels, frequency;
        const char* message;
    } cases[] = {
        { 0, 1, 44100, "Length of created clip must be larger than 0" },
        { 100, 0, 44100, "Number of channels in created clip must be greater than 0" },
        { 100, 1, 0, "Frequency in created clip must be greater than 0" },
    };
    for (const auto& c : cases)
    {
        const auto raised = scriptingtests::Raised([&] {
            QuorlEngine::AudioClip::Create(Vaxo::NewStringUtf8("Refused"), c.length, c.channels, c.frequency, true, nullptr, nullptr);
        });
        EXPECT_EQ(raised.first, "ArgumentException") << c.message;
        EXPECT_EQ(raised.second, c.message);
    }
}

// The engine queues samples for a clip; the stream waits while the queue is dry instead of ending.
TEST(AudioScriptFedClips, AQueuedSampleClipPlaysWhatIsQueuedAndWaitsWhenTheQueueRunsDry)
{
    AudioClip* clip = static_cast<AudioClip*>(Object::Produce(AudioClip::kClassID, kInstanceIDNone, kMemBaseObject, kCreateObjectDefault));
    clip->OnPostLoad(4);
    // Static, so the address handed to the clip stays valid after the test has returned.
    static const int kSource = 0;
    ASSERT_TRUE(clip->InitQueuedSamples(&kSource));
    EXPECT_EQ(clip->GetLength(), 0.0f) << "a queue has no length";
    AudioSource& source = SourceOf(FindSpeaker("Clip Speaker"));
    source.SetClip(clip);
    source.Play(0.0);
    StepFrame();
    // Playback starts on an empty queue on purpose. The source is not played again below, so the
    // later tone proves that the stream waited here and did not end.
    const float silent = RenderBlocksOnAnotherThread(2).back();
    EXPECT_EQ(silent, 0.0f) << "nothing queued yet";
    const std::vector<int16_t> tone = pcmsignals::SineSamples(22050, 500.0, 0.5, 22050);
    // The size is in bytes, two for each 16-bit sample.
    clip->QueueAudioData(tone.data(), tone.size() * sizeof(int16_t));
    const std::vector<float> played = RenderBlocksOnAnotherThread(6);
    // Measured at the mix rate, not the tone's 22050, because these are mixed samples.
    EXPECT_GT(ToneAmplitude(played, 500.0, MixRate()), 0.1) << "the queued tone, after the dry spell";
    source.Stop(true);
    StepFrame();
    char destination[4];
    void* into = destination;
    // Asks for 1073741824 bytes with room for only four, so the call has to refuse outright and
    // not copy a part.
    EXPECT_FALSE(clip->GetQueuedAudioData(&into, 1u << 30)) << "more than the queue holds moves nothing";
    DestroyObjectImmediate(clip);
}

TEST(AudioScriptFedClips, AQueueReadOnAFileClipIsReported)
{
    AudioClip* clip = static_cast<AudioClip*>(Object::Produce(AudioClip::kClassID, kInstanceIDNone, kMemBaseObject, kCreateObjectDefault));
    // Capturing starts after the clip is produced, so just the lines of the call below are
    // counted. The clip never had InitQueuedSamples called, which is what makes the read an error.
    AudioLogCapture log;
    char destination[4];
    void* into = destination;
    EXPECT_FALSE(clip->GetQueuedAudioData(&into, sizeof(destination)));
    EXPECT_EQ(log.CountContaining("Trying to call bool AudioClip::GetQueuedAudioData(void **, unsigned int) on non-legacy AudioClip!"), 1);
    DestroyObjectImmediate(clip);
}

// A script makes a queued clip and pushes float samples; they reach the mix as the clip's 16-bit
// queue, once the dry start is over.
TEST(AudioScriptFedClips, AScriptsQueuedClipPlaysTheSamplesItQueues)
{
    QuorlEngine::AudioClip* clip = QuorlEngine::AudioClip::CreateQueued(Vaxo::NewStringUtf8("Script Queue"));
    EXPECT_EQ(std::string(NativeClip(clip).GetName()), "Script Queue");
    EXPECT_TRUE(NativeClip(clip).IsQueued());
    EXPECT_EQ(clip->get_length(), 0.0f);
    AudioSource& source = SourceOf(FindSpeaker("Clip Speaker"));
    source.SetClip(&NativeClip(clip));
    source.Play(0.0);
    StepFrame();
    EXPECT_EQ(RenderBlocksOnAnotherThread(2).back(), 0.0f) << "nothing queued yet";
    const std::vector<int16_t> tone = pcmsignals::SineSamples(22050, 500.0, 0.5, 22050);
    VArrayOf<float>* samples = Vaxo::NewArrayOf<float>(static_cast<int32_t>(tone.size()));
    // Scales 16-bit values to floats between -1 and 1; 16384 becomes about 0.5.
    for (int32_t i = 0; i < Vaxo::ArrayLength(samples); ++i)
        Vaxo::ArrayAt<float>(samples, i) = static_cast<float>(tone[static_cast<size_t>(i)]) / 32767.0f;
    clip->QueueSamples(samples);
    const std::vector<float> played = RenderBlocksOnAnotherThread(6);
    EXPECT_GT(ToneAmplitude(played, 500.0, MixRate()), 0.1) << "the queued tone";
    source.Stop(true);
    StepFrame();
    DestroyObjectImmediate(&NativeClip(clip));
}

// Samples nothing would read are refused, not kept; a missing array raises.
TEST(AudioScriptFedClips, QueueSamplesRefusesANullArrayAndAClipThatIsNotQueued)
{
    QuorlEngine::AudioClip* queued = QuorlEngine::AudioClip::CreateQueued(Vaxo::NewStringUtf8("Script Queue"));
    // The two refusals differ: a null array raises, while a clip without a queue logs a line and
    // returns normally.
    EXPECT_EQ(scriptingtests::Raised([&] { queued->QueueSamples(nullptr); }).first, "ArgumentNullException");
    QuorlEngine::AudioClip* read = QuorlEngine::AudioClip::Create(Vaxo::NewStringUtf8("Read Tone"), 100, 1, 22050, true, nullptr, nullptr);
    AudioLogCapture log;
    read->QueueSamples(Vaxo::NewArrayOf<float>(4096));
    EXPECT_EQ(log.CountContaining("AudioClip.QueueSamples: the clip 'Read Tone' was not made by AudioClip.CreateQueued"), 1);
    // Eight bytes are far fewer than 4096 samples would fill, so a failed read means that none of
    // them was kept.
    char destination[8];
    void* into = destination;
    EXPECT_FALSE(NativeClip(read).GetQueuedAudioData(&into, sizeof(destination))) << "nothing was queued";
    DestroyObjectImmediate(&NativeClip(queued));
    DestroyObjectImmediate(&NativeClip(read));
}

// Real and virtual voices, and when channel callbacks run.
#include <algorithm>
#include <cmath>
#include <condition_variable>
#include <cstdint>
#include <cstring>
#include <mutex>
#include <numbers>
#include <thread>

#include "OfflineKit.h"

using namespace audiokit_test;

namespace
{
// What the channel callbacks did during one test. Entry i of threads belongs to entry i of calls.
// The test sets mixing around a render, and calledWhileMixing then stays true once a single
// callback has arrived in that time.
struct CallbackLog
{
    std::vector<std::pair<AudioKit::Channel*, int>> calls;
    std::vector<std::thread::id> threads;
    bool mixing = false;
    bool calledWhileMixing = false;
};
// Points to the log of the running fixture and is null outside one. RecordCallback uses it
// unchecked, so that callback belongs in AudioKitVoices tests.
CallbackLog* g_Log = nullptr;

AudioKit::Result RecordCallback(AudioKit::Channel* channel, AudioKit::ChannelCallbackType type, void*, void*)
{
    g_Log->calls.push_back({channel, type});
    g_Log->threads.push_back(std::this_thread::get_id());
    g_Log->calledWhileMixing |= g_Log->mixing;
    // A voice may still be asked about itself while its end is reported.
    void* userData = reinterpret_cast<void*>(1);
    EXPECT_EQ(AudioKit::OK, channel->getUserData(&userData));
    return AudioKit::OK;
}

// Matches on both channel and type, so events of other voices in the same log do not disturb a
// count.
int CountCalls(const CallbackLog& log, AudioKit::Channel* channel, int type)
{
    int count = 0;
    for (const auto& call : log.calls)
        count += call.first == channel && call.second == type;
    return count;
}

class AudioKitVoices : public ::testing::Test
{
protected:
    void SetUp() override { g_Log = &log; }
    // Runs after the test body, so a kit local to the body is already destroyed, and a callback
    // raised by its release still finds the log.
    void TearDown() override { g_Log = nullptr; }
    CallbackLog log;
};
}

TEST_F(AudioKitVoices, VoicesBeyondTheSoftwareChannelsGoVirtualByPriority)
{
    // Two voices may be mixed at a time, while the voice table keeps its default of 64, so a third
    // voice is accepted but not heard.
    OfflineKit kit(2);
    AudioKit::Sound* sound = kit.MakeConstant(0.25f, 48000);
    AudioKit::Channel* channels[3] = {};
    // 0 is the most important priority and 256 the least, so channels[0] must give way although it
    // was played first.
    const int priorities[3] = {256, 0, 128};
    for (int i = 0; i < 3; ++i)
    {
        channels[i] = kit.Play(sound, true);
        channels[i]->setPriority(priorities[i]);
        channels[i]->setCallback(&RecordCallback);
        channels[i]->setPaused(false);
    }
    std::vector<float> out = kit.Render(kBlock);
    // Two voices of 0.25 give 0.5; all three would give 0.75.
    EXPECT_FLOAT_EQ(0.5f, Left(out, 10)); // two voices sound
    // The voice went virtual during the render, but the callback waits for the next update.
    EXPECT_TRUE(log.calls.empty());
    kit.system->update();
    EXPECT_EQ(1, CountCalls(log, channels[0], AudioKit::CHANNEL_CALLBACKTYPE_VIRTUALVOICE));
    EXPECT_EQ(1u, log.calls.size());
    bool isVirtual = false;
    channels[0]->isVirtual(&isVirtual);
    EXPECT_TRUE(isVirtual);

    // The virtual voice keeps its place in time.
    kit.Render(kBlock);
    unsigned int position = 0;
    channels[0]->getPosition(&position, AudioKit::TIMEUNIT_PCM);
    // Two blocks have passed, so the position is 2048 although the voice was silent in both.
    EXPECT_EQ(2 * kBlock, position);

    // Frees one of the two mixed voices, so the virtual one should be heard again in the next
    // block. The stopped channel reports its own end to the same log, which is why the count below
    // is taken for channels[0] alone.
    channels[1]->stop();
    out = kit.Render(kBlock);
    EXPECT_FLOAT_EQ(0.5f, Left(out, 10));
    kit.system->update();
    channels[0]->isVirtual(&isVirtual);
    EXPECT_FALSE(isVirtual);
    // One call for going virtual and one for coming back; the callback type is the same both ways.
    EXPECT_EQ(2, CountCalls(log, channels[0], AudioKit::CHANNEL_CALLBACKTYPE_VIRTUALVOICE));
}

TEST_F(AudioKitVoices, EndCallbackComesWithTheNextUpdateNeverWhileMixing)
{
    OfflineKit kit;
    // With 100 frames the sound ends inside the first of the two blocks rendered below.
    AudioKit::Channel* channel = kit.Play(kit.MakeConstant(0.5f, 100));
    channel->setCallback(&RecordCallback);
    log.mixing = true;
    kit.Render(2 * kBlock);
    log.mixing = false;
    EXPECT_TRUE(log.calls.empty());
    bool playing = true;
    // Until the end has been reported the handle stays valid and answers that nothing plays.
    EXPECT_EQ(AudioKit::OK, channel->isPlaying(&playing));
    EXPECT_FALSE(playing);

    kit.system->update();
    ASSERT_EQ(1u, log.calls.size());
    EXPECT_EQ(AudioKit::CHANNEL_CALLBACKTYPE_END, log.calls[0].second);
    // The callback runs on the thread that called update.
    EXPECT_EQ(std::this_thread::get_id(), log.threads[0]);
    EXPECT_FALSE(log.calledWhileMixing);
    // Once reported, the handle is stale.
    EXPECT_EQ(AudioKit::ERR_INVALID_HANDLE, channel->isPlaying(&playing));
    EXPECT_EQ(AudioKit::ERR_INVALID_HANDLE, channel->setVolume(0.5f));
}

TEST_F(AudioKitVoices, StopReportsTheEndAtOnce)
{
    OfflineKit kit;
    AudioKit::Channel* channel = kit.Play(kit.MakeConstant(0.5f, 48000));
    channel->setCallback(&RecordCallback);
    // Unlike an end reached while mixing, an explicit stop reports from within the call. The
    // update further down must not report it a second time.
    EXPECT_EQ(AudioKit::OK, channel->stop());
    ASSERT_EQ(1u, log.calls.size());
    EXPECT_EQ(AudioKit::CHANNEL_CALLBACKTYPE_END, log.calls[0].second);
    kit.system->update();
    EXPECT_EQ(1u, log.calls.size());
    EXPECT_EQ(AudioKit::ERR_INVALID_HANDLE, channel->stop());
}

TEST_F(AudioKitVoices, FullVoiceTableStealsOnlyLessImportantVoices)
{
    // The voice table holds two entries, so two sounds fill it although 32 could be mixed.
    OfflineKit kit(32, 2);
    AudioKit::Sound* sound = kit.MakeConstant(0.5f, 48000);
    AudioKit::Channel* first = kit.Play(sound);
    AudioKit::Channel* second = kit.Play(sound);
    // With both voices at the highest importance, the new sound is not more important than either
    // and has nothing to replace.
    first->setPriority(0);
    second->setPriority(0);
    AudioKit::Channel* third = nullptr;
    EXPECT_EQ(AudioKit::ERR_CHANNEL_ALLOC, kit.system->playSound(-1, sound, false, &third));
    // A refused play leaves no channel in the caller's pointer.
    EXPECT_EQ(nullptr, third);

    // At 200 this voice is less important than the new sound, so it loses its entry and its end is
    // reported.
    second->setPriority(200);
    second->setCallback(&RecordCallback);
    ASSERT_EQ(AudioKit::OK, kit.system->playSound(-1, sound, false, &third));
    // The count is taken after an update, so the check holds whether the end is reported during
    // the steal or with the update.
    kit.system->update();
    EXPECT_EQ(1, CountCalls(log, second, AudioKit::CHANNEL_CALLBACKTYPE_END));
}

namespace
{
// Carries facts from a DSP read callback to the waiting test. The mutex guards thread and calls,
// which the callback writes on whatever thread mixes.
struct ThreadProbe
{
    std::mutex mutex;
    std::condition_variable called;
    std::thread::id thread;
    int calls = 0;
};

// Finds its ThreadProbe through the DSP's user data, passes the audio on unchanged and notes the
// calling thread. The lock covers just the two fields, and the notification follows its release so
// the woken test need not wait for it.
AudioKit::Result ProbeRead(AudioKit::DSPState* state, float* in, float* out, unsigned int length, int inChannels, int)
{
    void* userData = nullptr;
    state->instance->getUserData(&userData);
    ThreadProbe* probe = static_cast<ThreadProbe*>(userData);
    std::memcpy(out, in, sizeof(float) * length * inChannels);
    {
        std::lock_guard<std::mutex> guard(probe->mutex);
        probe->thread = std::this_thread::get_id();
        ++probe->calls;
    }
    probe->called.notify_all();
    return AudioKit::OK;
}

// Hangs ProbeRead on the master group. The DSP keeps a pointer to the probe, so the probe must
// stay alive for as long as mixing can reach it.
AudioKit::DSP* AddProbe(AudioKit::System* system, ThreadProbe& probe)
{
    AudioKit::DSPDescription description = {};
    std::strcpy(description.name, "probe");
    description.read = &ProbeRead;
    description.userData = &probe;
    AudioKit::DSP* dsp = nullptr;
    EXPECT_EQ(AudioKit::OK, system->createDSP(&description, &dsp));
    AudioKit::ChannelGroup* master = nullptr;
    system->getMasterChannelGroup(&master);
    EXPECT_EQ(AudioKit::OK, master->addDSP(dsp, nullptr));
    return dsp;
}
}

TEST(AudioKitThreads, DSPReadCallbacksRunOnTheMixerThread)
{
    AudioKit::System* system = nullptr;
    AudioKit::System_Create(&system);
    // This output mixes on a thread of its own once init has run, so the test makes no render
    // call.
    system->setOutput(AudioKit::OUTPUTTYPE_NOSOUND);
    ASSERT_EQ(AudioKit::OK, system->init(32, 0, nullptr));
    ThreadProbe probe;
    AudioKit::DSP* dsp = AddProbe(system, probe);
    {
        std::unique_lock<std::mutex> lock(probe.mutex);
        // The predicate covers a call that came before the wait began as well as a spurious
        // wake-up. The 30 seconds are a limit for failure, not a delay.
        ASSERT_TRUE(probe.called.wait_for(lock, std::chrono::seconds(30), [&] { return probe.calls > 0; }));
        EXPECT_NE(std::this_thread::get_id(), probe.thread);
    }
    // Closing comes first, so the DSP is released after the mixing has been shut down, and all of
    // it happens before the probe goes out of scope.
    system->close();
    dsp->release();
    system->release();
}

TEST(AudioKitThreads, OfflineMixingRunsCallbacksOnTheRenderingThread)
{
    OfflineKit kit;
    ThreadProbe probe;
    AddProbe(kit.system, probe);
    kit.Render(kBlock);
    // One block rendered is one read call. No lock is taken here, as the callback ran on this same
    // thread inside Render.
    EXPECT_EQ(1, probe.calls);
    EXPECT_EQ(std::this_thread::get_id(), probe.thread);
}

namespace
{
// One condition variable serves two events, the opening and the first sound. Each wait therefore
// tests its own flag and sleeps on if the other event woke it.
struct SoundProbe
{
    std::mutex mutex;
    std::condition_variable heard;
    bool sound = false;
    bool opened = false;
};
// ReportOpened is given a sound and a result but no user data, so it finds the probe here.
SoundProbe* g_Opened = nullptr;

AudioKit::Result ReportOpened(AudioKit::Sound*, AudioKit::Result result)
{
    EXPECT_EQ(AudioKit::OK, result);
    std::lock_guard<std::mutex> guard(g_Opened->mutex);
    g_Opened->opened = true;
    g_Opened->heard.notify_all();
    return AudioKit::OK;
}

// Passes the block on unchanged and raises the flag if a sample in it is not zero. The scan needs
// no lock; the mutex is taken just for blocks that sound. The flag is not lowered again by later
// silence.
AudioKit::Result ListenRead(AudioKit::DSPState* state, float* in, float* out, unsigned int length, int inChannels, int)
{
    void* userData = nullptr;
    state->instance->getUserData(&userData);
    SoundProbe* probe = static_cast<SoundProbe*>(userData);
    bool any = false;
    for (unsigned int i = 0; i < length * static_cast<unsigned int>(inChannels); ++i)
        any |= in[i] != 0.0f;
    std::memcpy(out, in, sizeof(float) * length * inChannels);
    if (any)
    {
        std::lock_guard<std::mutex> guard(probe->mutex);
        probe->sound = true;
        probe->heard.notify_all();
    }
    return AudioKit::OK;
}
}

namespace
{
// A DSP on the master group whose read callback sees every block the mixer mixes.
AudioKit::DSP* AddMasterReader(AudioKit::System* system, AudioKit::DSPReadCallback read, void* userData)
{
    AudioKit::DSPDescription description = {};
    description.read = read;
    // Kept as a plain pointer and handed to the read callback on the mixing thread, so the
    // caller's object must outlive the mixing.
    description.userData = userData;
    AudioKit::DSP* dsp = nullptr;
    system->createDSP(&description, &dsp);
    AudioKit::ChannelGroup* master = nullptr;
    system->getMasterChannelGroup(&master);
    master->addDSP(dsp, nullptr);
    return dsp;
}

// Describes raw mono 16-bit samples, with the length in bytes: 48000 samples are 96000 bytes.
// Fields not set here stay zero, and a caller may fill in more, such as the callback for
// non-blocking opening.
AudioKit::CreateSoundExInfo MonoPCM16Info(const std::vector<int16_t>& samples, int rate)
{
    AudioKit::CreateSoundExInfo info = {};
    info.cbSize = sizeof(info);
    info.length = static_cast<unsigned int>(samples.size() * sizeof(int16_t));
    info.numChannels = 1;
    info.defaultFrequency = rate;
    info.format = AudioKit::SOUND_FORMAT_PCM16;
    return info;
}
}

// In real time a stream is decoded ahead on the stream thread and opened there when non-blocking.
TEST(AudioKitThreads, NonBlockingStreamPlaysFromTheStreamThread)
{
    // A constant level makes every decoded frame differ from zero, so the first block that carries
    // the stream is noticed.
    std::vector<int16_t> samples(48000, 8000);
    AudioKit::System* system = nullptr;
    AudioKit::System_Create(&system);
    system->setOutput(AudioKit::OUTPUTTYPE_NOSOUND);
    ASSERT_EQ(AudioKit::OK, system->init(32, 0, nullptr));
    SoundProbe probe;
    AudioKit::DSP* dsp = AddMasterReader(system, &ListenRead, &probe);

    AudioKit::CreateSoundExInfo info = MonoPCM16Info(samples, 48000);
    info.nonBlockCallback = &ReportOpened;
    // Set before createStream, because the stream thread may call ReportOpened before that call
    // has returned.
    g_Opened = &probe;
    AudioKit::Sound* sound = nullptr;
    ASSERT_EQ(AudioKit::OK, system->createStream(reinterpret_cast<const char*>(samples.data()), AudioKit::MODE_OPENMEMORY | AudioKit::MODE_OPENRAW | AudioKit::MODE_NONBLOCKING | AudioKit::MODE_LOOP_NORMAL, &info, &sound));
    {
        // Opening is the stream thread's job; it reports when it is done.
        std::unique_lock<std::mutex> lock(probe.mutex);
        ASSERT_TRUE(probe.heard.wait_for(lock, std::chrono::seconds(30), [&] { return probe.opened; }));
    }
    // Starts out as a state other than the expected one, so the check fails if getOpenState writes
    // nothing.
    AudioKit::OpenState state = AudioKit::OPENSTATE_LOADING;
    sound->getOpenState(&state, nullptr, nullptr, nullptr);
    EXPECT_EQ(AudioKit::OPENSTATE_READY, state);
    AudioKit::Channel* channel = nullptr;
    ASSERT_EQ(AudioKit::OK, system->playSound(-1, sound, false, &channel));
    {
        std::unique_lock<std::mutex> lock(probe.mutex);
        EXPECT_TRUE(probe.heard.wait_for(lock, std::chrono::seconds(30), [&] { return probe.sound; }));
    }
    system->close();
    dsp->release();
    system->release();
}

namespace
{
// Keeps every block the mixer thread mixes, until it holds the frames asked for.
// Keeps the mix's left channel as heard: frames of exact silence (before the stream starts, or
// while a starved stream waits for its frames on a loaded machine) are left out, so what stays is
// the stream's own frames in order.
struct MixRecorder
{
    std::mutex mutex;
    std::condition_variable filled;
    std::vector<float> heard;
    // The number of frames to keep. At 0 nothing is recorded and the recorder counts as full at
    // once.
    size_t wanted = 0;
};

AudioKit::Result RecordRead(AudioKit::DSPState* state, float* in, float* out, unsigned int length, int inChannels, int)
{
    void* userData = nullptr;
    state->instance->getUserData(&userData);
    MixRecorder* recorder = static_cast<MixRecorder*>(userData);
    std::memcpy(out, in, sizeof(float) * length * inChannels);
    // The lock is held while heard grows, since the waiting test reads its size from another
    // thread.
    std::lock_guard<std::mutex> guard(recorder->mutex);
    // Stops at the wanted count, so heard does not grow past it however long the mixer runs on.
    for (unsigned int frame = 0; frame < length && recorder->heard.size() < recorder->wanted; ++frame)
        if (in[frame * inChannels] != 0.0f)
            recorder->heard.push_back(in[frame * inChannels]);
    if (recorder->heard.size() >= recorder->wanted)
        recorder->filled.notify_all();
    return AudioKit::OK;
}
}

// A stream at another rate than the mix's is resampled from the window the stream thread decodes
// ahead; the voice reads a frame or two past where it next starts, and that overlap must stay.
TEST(AudioKitThreads, ResampledStreamPlaysWholeThroughTheMixerThread)
{
    constexpr int kSourceRate = 44100;
    constexpr double kTone = 440.0;
    constexpr double kAmplitude = 8000.0;
    std::vector<int16_t> samples(kSourceRate);
    // A cosine starts at its peak. A sine would start with a zero frame, which RecordRead leaves
    // out, and every later frame would then be compared one place off. At this rate and pitch no
    // source sample rounds to zero either: the smallest is above 5.
    for (size_t i = 0; i < samples.size(); ++i)
        samples[i] = static_cast<int16_t>(std::lround(kAmplitude * std::cos(2.0 * std::numbers::pi * kTone * static_cast<double>(i) / kSourceRate)));

    AudioKit::System* system = nullptr;
    AudioKit::System_Create(&system);
    system->setOutput(AudioKit::OUTPUTTYPE_NOSOUND);
    // The mix rate is fixed at 48000, because the expected frame count and the expected tone below
    // are both computed from kRate.
    system->setSoftwareFormat(kRate, AudioKit::SOUND_FORMAT_PCM16, 0, 8, 1);
    system->setDSPBufferSize(kBlock, 4);
    ASSERT_EQ(AudioKit::OK, system->init(32, 0, nullptr));
    MixRecorder recorder;
    // The tone's own length at the mix's rate, less the last interpolated frames.
    const size_t toneFrames = samples.size() * kRate / kSourceRate - 2;
    // 44100 source frames become 48000 at the mix's rate, less 2, so 47998. The count is set
    // before the DSP is added, as the mixer thread reads it from the first block on.
    recorder.wanted = toneFrames;
    AudioKit::DSP* dsp = AddMasterReader(system, &RecordRead, &recorder);

    AudioKit::CreateSoundExInfo info = MonoPCM16Info(samples, kSourceRate);
    AudioKit::Sound* sound = nullptr;
    // Without looping the tone comes once, so frames lost on the way are not made up later and the
    // recorder does not fill.
    ASSERT_EQ(AudioKit::OK, system->createStream(reinterpret_cast<const char*>(samples.data()), AudioKit::MODE_OPENMEMORY | AudioKit::MODE_OPENRAW | AudioKit::MODE_LOOP_OFF, &info, &sound));
    AudioKit::Channel* channel = nullptr;
    ASSERT_EQ(AudioKit::OK, system->playSound(-1, sound, false, &channel));
    {
        std::unique_lock<std::mutex> lock(recorder.mutex);
        // The tone lasts one second; the 60 seconds leave room for a slow machine.
        ASSERT_TRUE(recorder.filled.wait_for(lock, std::chrono::seconds(60), [&] { return recorder.heard.size() >= recorder.wanted; })) << "the stream stopped after " << recorder.heard.size() << " frames";
    }
    system->close();
    dsp->release();
    system->release();

    const std::vector<float>& mix = recorder.heard;
    // The peak is measured from the recording, so the comparison depends on the tone's shape and
    // not on the level at which the system mixes it.
    float gain = 0.0f;
    for (float frame : mix)
        gain = std::max(gain, std::abs(frame));
    // Continuous phase: every frame is the tone at its own time, not shifted by a lost stretch.
    size_t wrong = 0;
    for (size_t i = 0; i < toneFrames; ++i)
    {
        double expected = gain * std::cos(2.0 * std::numbers::pi * kTone * static_cast<double>(i) / kRate);
        // One frame of shift turns the phase by 2 * pi * 440 / 48000, about 0.058, and so causes
        // errors of up to nearly 6 percent of the peak. A limit of 2 percent catches that and
        // still leaves room for interpolation and 16-bit rounding.
        if (std::abs(mix[i] - expected) > 0.02 * gain)
            ++wrong;
    }
    EXPECT_EQ(0u, wrong);
}

// Offline streams: decoded ahead on the stream thread, yet mixed exactly as the whole-decoded
// sound, whatever the threads' timing.
#include <algorithm>
#include <condition_variable>
#include <cstdio>
#include <list>
#include <mutex>
#include <set>
#include <string>
#include <thread>

#include "OfflineKit.h"
#include "ToolMadeSounds.h"

using namespace audiokit_test;

namespace
{
// Frames a stream decodes at a time (the window grows by such chunks).
constexpr size_t kChunkFrames = 4096;
constexpr size_t kChunkBytes = kChunkFrames * sizeof(float);
// Over three chunks, and not a whole number of them.
constexpr size_t kStreamFrames = 3 * kChunkFrames + 123;

std::vector<float> DistinctSamples(size_t frames)
{
    std::vector<float> samples(frames);
    for (size_t i = 0; i < frames; ++i)
        samples[i] = static_cast<float>(static_cast<int>((i * 7919) % 2001) - 1000) / 2000.0f;
    return samples;
}

void WriteFloats(const std::string& path, const std::vector<float>& samples)
{
    FILE* file = std::fopen(path.c_str(), "wb");
    ASSERT_NE(nullptr, file);
    std::fwrite(samples.data(), sizeof(float), samples.size(), file);
    std::fclose(file);
}

AudioKit::CreateSoundExInfo RawFloatInfo()
{
    AudioKit::CreateSoundExInfo info = {};
    info.cbSize = sizeof(info);
    info.numChannels = 1;
    info.defaultFrequency = kRate;
    info.format = AudioKit::SOUND_FORMAT_PCMFLOAT;
    return info;
}

AudioKit::Sound* OpenRawStream(OfflineKit& kit, const std::string& path, AudioKit::Mode loop = AudioKit::MODE_LOOP_OFF, unsigned int aheadFrames = 0)
{
    AudioKit::CreateSoundExInfo info = RawFloatInfo();
    info.decodeBufferSize = aheadFrames;
    AudioKit::Sound* sound = nullptr;
    EXPECT_EQ(AudioKit::OK, kit.system->createStream(path.c_str(), AudioKit::MODE_OPENRAW | loop, &info, &sound));
    return sound;
}

std::vector<float> LeftOf(const std::vector<float>& stereo)
{
    std::vector<float> left(stereo.size() / 2);
    for (size_t i = 0; i < left.size(); ++i)
        left[i] = Left(stereo, i);
    return left;
}

// What the whole-decoded sound of these samples mixes over frames.
std::vector<float> WholeDecodedMix(const std::vector<float>& samples, unsigned int frames, AudioKit::Mode loop = AudioKit::MODE_LOOP_OFF)
{
    OfflineKit kit;
    kit.Play(kit.MakeSound(samples, 1, kRate, loop));
    return LeftOf(kit.Render(frames));
}

// Files read through these callbacks tell the test which thread read how much of them, and hold a
// reader other than the test's own at the gate while it is shut, from the gate's offset on.
struct ReadLog
{
    struct Handle
    {
        FILE* file;
        std::string path;
        bool gated;
        bool broken; // reads from the gate's offset on fail
        bool closed = false;
        int readsAfterClose = 0;
    };
    std::mutex mutex;
    std::condition_variable changed;
    std::thread::id testThread = std::this_thread::get_id();
    uint64_t bytesOnTestThread = 0;
    uint64_t bytesOnOtherThreads = 0;
    std::set<std::string> readOnOtherThreads; // the files
    uint64_t gateFrom = 0;
    bool gateShut = false;
    bool heldAtGate = false;
    std::list<Handle> handles;

    void OpenGate()
    {
        {
            std::lock_guard<std::mutex> guard(mutex);
            gateShut = false;
        }
        changed.notify_all();
    }

    template <typename Condition>
    void WaitUntil(Condition condition)
    {
        std::unique_lock<std::mutex> lock(mutex);
        changed.wait(lock, [&] { return condition(*this); });
    }
};
ReadLog* g_Log = nullptr;

AudioKit::Result LoggedOpen(const char* name, int, unsigned int* size, void** handle, void**)
{
    FILE* file = std::fopen(name, "rb");
    if (file == nullptr)
        return AudioKit::ERR_FILE_NOT_FOUND;
    std::fseek(file, 0, SEEK_END);
    *size = static_cast<unsigned int>(std::ftell(file));
    std::fseek(file, 0, SEEK_SET);
    std::lock_guard<std::mutex> guard(g_Log->mutex);
    const std::string path(name);
    g_Log->handles.push_back({file, path, path.find("gated") != std::string::npos, path.find("broken") != std::string::npos});
    *handle = &g_Log->handles.back();
    return AudioKit::OK;
}

AudioKit::Result LoggedClose(void* handle, void*)
{
    ReadLog::Handle& opened = *static_cast<ReadLog::Handle*>(handle);
    std::lock_guard<std::mutex> guard(g_Log->mutex);
    std::fclose(opened.file);
    opened.closed = true;
    return AudioKit::OK;
}

AudioKit::Result LoggedRead(void* handle, void* buffer, unsigned int size, unsigned int* read, void*)
{
    ReadLog::Handle& opened = *static_cast<ReadLog::Handle*>(handle);
    std::unique_lock<std::mutex> lock(g_Log->mutex);
    if (opened.closed)
    {
        ++opened.readsAfterClose;
        return AudioKit::ERR_FILE_BAD;
    }
    const bool onTestThread = std::this_thread::get_id() == g_Log->testThread;
    const bool pastGate = static_cast<uint64_t>(std::ftell(opened.file)) >= g_Log->gateFrom;
    if (opened.broken && pastGate)
        return AudioKit::ERR_FILE_BAD;
    if (opened.gated && !onTestThread && pastGate && g_Log->gateShut)
    {
        g_Log->heldAtGate = true;
        g_Log->changed.notify_all();
        g_Log->changed.wait(lock, [] { return !g_Log->gateShut; });
    }
    *read = static_cast<unsigned int>(std::fread(buffer, 1, size, opened.file));
    (onTestThread ? g_Log->bytesOnTestThread : g_Log->bytesOnOtherThreads) += *read;
    if (!onTestThread)
        g_Log->readOnOtherThreads.insert(opened.path);
    g_Log->changed.notify_all();
    return *read < size ? AudioKit::ERR_FILE_EOF : AudioKit::OK;
}

AudioKit::Result LoggedSeek(void* handle, unsigned int position, void*)
{
    ReadLog::Handle& opened = *static_cast<ReadLog::Handle*>(handle);
    std::lock_guard<std::mutex> guard(g_Log->mutex);
    return std::fseek(opened.file, position, SEEK_SET) == 0 ? AudioKit::OK : AudioKit::ERR_FILE_COULD_NOT_SEEK;
}

// An offline kit reading through the logging callbacks, with a plain and a gated stream file of the
// same distinct samples.
struct LoggedKit
{
    LoggedKit()
    {
        g_Log = &log;
        WriteFloats(plain, samples);
        WriteFloats(gated, samples);
        WriteFloats(broken, samples);
        EXPECT_EQ(AudioKit::OK, kit.system->setFileSystem(&LoggedOpen, &LoggedClose, &LoggedRead, &LoggedSeek, -1));
    }
    // The kit goes first (its files close through the log), the gate open for its stream thread.
    ~LoggedKit() { log.OpenGate(); }

    uint64_t BytesOnTestThread()
    {
        std::lock_guard<std::mutex> guard(log.mutex);
        return log.bytesOnTestThread;
    }

    ToolMadeSounds files;
    std::string plain = files.Path("plain.f32");
    std::string gated = files.Path("gated.f32");
    std::string broken = files.Path("broken.f32");
    std::vector<float> samples = DistinctSamples(kStreamFrames);
    ReadLog log;
    OfflineKit kit;
};
}

// Played through, looped or not, a stream mixes the very samples its sound decoded whole mixes,
// for a plain layout and for a codec whose loop seeks back; and so it does when played again after
// a stop past its first chunks.
TEST(AudioKitHeldStreams, AStreamMixesTheSamplesOfItsSoundDecodedWhole)
{
    ToolMadeSounds tools;
    ASSERT_TRUE(tools.MakeSine("sine.wav", 0.3));
    ASSERT_TRUE(tools.Run("oggenc -Q -o sine.ogg sine.wav"));
    WriteFloats(tools.Path("ramp.f32"), DistinctSamples(kStreamFrames));
    const AudioKit::Mode loops[] = {AudioKit::MODE_LOOP_OFF, AudioKit::MODE_LOOP_NORMAL};
    for (const char* name : {"ramp.f32", "sine.ogg"})
        for (AudioKit::Mode loop : loops)
        {
            const bool raw = std::string(name) == "ramp.f32";
            const AudioKit::Mode open = raw ? AudioKit::MODE_OPENRAW : AudioKit::MODE_DEFAULT;
            AudioKit::CreateSoundExInfo info = RawFloatInfo();
            std::vector<float> mixes[3];
            for (int streamed = 0; streamed < 3; ++streamed)
            {
                OfflineKit kit;
                AudioKit::Sound* sound = nullptr;
                const AudioKit::Mode storage = streamed > 0 ? AudioKit::MODE_CREATESTREAM : AudioKit::MODE_CREATESAMPLE;
                ASSERT_EQ(AudioKit::OK, kit.system->createSound(tools.Path(name).c_str(), open | storage | loop, raw ? &info : nullptr, &sound));
                unsigned int length = 0;
                ASSERT_EQ(AudioKit::OK, sound->getLength(&length, AudioKit::TIMEUNIT_PCM));
                if (streamed == 2)
                {
                    AudioKit::Channel* stopped = kit.Play(sound);
                    kit.Render(static_cast<unsigned int>(kChunkFrames * 3 / 2));
                    EXPECT_EQ(AudioKit::OK, stopped->stop());
                }
                AudioKit::Channel* channel = kit.Play(sound);
                mixes[streamed] = LeftOf(kit.Render(length * 5 / 2));
                bool playing = false;
                channel->isPlaying(&playing);
                EXPECT_EQ(loop == AudioKit::MODE_LOOP_NORMAL, playing) << name;
            }
            EXPECT_TRUE(std::any_of(mixes[0].begin(), mixes[0].end(), [](float sample) { return sample != 0.0f; })) << name;
            const char* played = loop == AudioKit::MODE_LOOP_NORMAL ? " looped" : " once";
            EXPECT_EQ(mixes[0], mixes[1]) << name << played;
            EXPECT_EQ(mixes[0], mixes[2]) << name << played << ", played again";
        }
}

// The stream thread decodes ahead: the mix of frames the thread has read takes them without
// reading the file itself.
TEST(AudioKitHeldStreams, AStreamIsDecodedOnTheStreamThread)
{
    LoggedKit logged;
    AudioKit::Sound* sound = OpenRawStream(logged.kit, logged.plain);
    const uint64_t readByTheOpen = logged.BytesOnTestThread();
    const unsigned int frames = 2 * kBlock;
    logged.log.WaitUntil([frames](const ReadLog& log) { return log.bytesOnOtherThreads >= frames * sizeof(float); });
    logged.kit.Play(sound);
    const std::vector<float> mixed = LeftOf(logged.kit.Render(frames));
    EXPECT_EQ(readByTheOpen, logged.BytesOnTestThread()) << "the mix decoded nothing";
    const std::vector<float> whole = WholeDecodedMix(logged.samples, frames);
    EXPECT_EQ(whole, mixed);
}

// A stream the thread has not begun (it is held up in another stream's file) is decoded by the mix
// itself, with the same samples: the mix never waits on a thread that is not running it.
TEST(AudioKitHeldStreams, AStreamTheThreadHasNotBegunIsDecodedByTheMixWithTheSameSamples)
{
    LoggedKit logged;
    logged.log.gateShut = true;
    AudioKit::Sound* held = OpenRawStream(logged.kit, logged.gated);
    logged.log.WaitUntil([](const ReadLog& log) { return log.heldAtGate; });
    AudioKit::Sound* sound = OpenRawStream(logged.kit, logged.plain);
    const uint64_t readByTheOpen = logged.BytesOnTestThread();
    logged.kit.Play(sound);
    const unsigned int frames = static_cast<unsigned int>(kStreamFrames) + kBlock;
    const std::vector<float> mixed = LeftOf(logged.kit.Render(frames));
    EXPECT_GT(logged.BytesOnTestThread(), readByTheOpen) << "the mix decoded the stream";
    EXPECT_EQ(WholeDecodedMix(logged.samples, frames), mixed);
    logged.log.OpenGate();
    EXPECT_EQ(AudioKit::OK, held->release());
}

// A stream stopped and played again while the thread decodes its next chunk starts from its first
// frame: no frame of the old window is mixed again, none of the sound is lost.
TEST(AudioKitHeldStreams, AStreamPlayedAgainWhileItsNextChunkDecodesStartsFromItsFirstFrame)
{
    LoggedKit logged;
    logged.log.gateFrom = kChunkBytes;
    logged.log.gateShut = true;
    AudioKit::Sound* sound = OpenRawStream(logged.kit, logged.gated);
    AudioKit::Channel* first = logged.kit.Play(sound);
    logged.kit.Render(kBlock);
    logged.log.WaitUntil([](const ReadLog& log) { return log.heldAtGate; });
    EXPECT_EQ(AudioKit::OK, first->stop());
    AudioKit::Channel* again = logged.kit.Play(sound);
    logged.log.OpenGate();
    const unsigned int frames = static_cast<unsigned int>(kStreamFrames) + kBlock;
    EXPECT_EQ(WholeDecodedMix(logged.samples, frames), LeftOf(logged.kit.Render(frames)));
    bool playing = true;
    again->isPlaying(&playing);
    EXPECT_FALSE(playing) << "the stream ended";
}

// A stream released while the thread is in the middle of its chunk is freed once the chunk is done,
// and its file is never read again.
TEST(AudioKitHeldStreams, AStreamReleasedWhileItsChunkDecodesIsNeverReadAgain)
{
    LoggedKit logged;
    logged.log.gateShut = true;
    AudioKit::Sound* sound = OpenRawStream(logged.kit, logged.gated);
    logged.log.WaitUntil([](const ReadLog& log) { return log.heldAtGate; });
    std::thread releasing([sound] { EXPECT_EQ(AudioKit::OK, sound->release()); });
    logged.log.OpenGate();
    releasing.join();
    std::lock_guard<std::mutex> guard(logged.log.mutex);
    for (const ReadLog::Handle& handle : logged.log.handles)
    {
        EXPECT_TRUE(handle.closed);
        EXPECT_EQ(0, handle.readsAfterClose);
    }
}

// A stream whose file fails to read plays what came before and silence from there, ends, and says
// its sound is in error.
TEST(AudioKitHeldStreams, AStreamWhoseFileFailsPlaysSilenceFromThereAndEnds)
{
    LoggedKit logged;
    logged.log.gateFrom = kChunkBytes;
    AudioKit::Sound* sound = OpenRawStream(logged.kit, logged.broken);
    AudioKit::Channel* channel = logged.kit.Play(sound);
    const unsigned int frames = static_cast<unsigned int>(kStreamFrames);
    const std::vector<float> readable(logged.samples.begin(), logged.samples.begin() + kChunkFrames);
    EXPECT_EQ(WholeDecodedMix(readable, frames), LeftOf(logged.kit.Render(frames)));
    bool playing = true;
    channel->isPlaying(&playing);
    EXPECT_FALSE(playing);
    AudioKit::OpenState state = AudioKit::OPENSTATE_READY;
    sound->getOpenState(&state, nullptr, nullptr, nullptr);
    EXPECT_EQ(AudioKit::OPENSTATE_ERROR, state);
}

// A stream exactly a chunk long ends in the same block whether the thread found its end before the
// mix asked for it or the mix decoded the stream itself, which finds the end only once it asks past
// it: the voice's end, and the game's end callback, come on the same frame every run.
TEST(AudioKitHeldStreams, AStreamEndsInTheSameBlockWhoeverFoundItsEnd)
{
    const auto blocksUntilEnded = [](bool threadFindsTheEnd) {
        LoggedKit logged;
        const std::string exact = logged.files.Path("exact.f32");
        WriteFloats(exact, DistinctSamples(kChunkFrames));
        AudioKit::Sound* other = nullptr;
        if (!threadFindsTheEnd)
        {
            logged.log.gateShut = true;
            other = OpenRawStream(logged.kit, logged.gated);
            logged.log.WaitUntil([](const ReadLog& log) { return log.heldAtGate; });
        }
        // Looking two chunks ahead, the thread's one refill of the stream decodes it to its end.
        AudioKit::Sound* sound = OpenRawStream(logged.kit, exact, AudioKit::MODE_LOOP_OFF, 2 * kChunkFrames);
        if (threadFindsTheEnd)
        {
            // The thread refills its streams in turn: once it reads the one opened after, it is
            // done with this one.
            other = OpenRawStream(logged.kit, logged.plain);
            logged.log.WaitUntil([&logged](const ReadLog& log) { return log.readOnOtherThreads.count(logged.plain) != 0; });
        }
        AudioKit::Channel* channel = logged.kit.Play(sound);
        int blocks = 0;
        for (bool playing = true; playing && blocks < 10; ++blocks)
        {
            logged.kit.Render(kBlock);
            channel->isPlaying(&playing);
        }
        logged.log.OpenGate();
        EXPECT_EQ(AudioKit::OK, other->release());
        return blocks;
    };
    const int endedByTheMix = blocksUntilEnded(false);
    EXPECT_LT(endedByTheMix, 10);
    EXPECT_EQ(endedByTheMix, blocksUntilEnded(true));
}

/*
 * Takes clips and sources through loading, playing, unloading and deletion, and checks load
 * states, log messages and the mixed samples. Clips are built from stored JSON fields and WAV
 * files written by the tests. Play only requests a start; FrameUpdate carries pending loads and
 * starts forward, and RenderLeft pulls the left channel of the mix, so the order of those calls
 * decides what is heard and when. Several tests render one clip in two ways and demand equal
 * samples, after first checking that the expected mix is not silent.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <thread>


#include "SourceTestSupport.h"
#include "Runtime/Audio/AudioFileCallbacks.h"
#include "Runtime/Audio/AudioListener.h"
#include "Runtime/Core/Files/FileAccessor.h"
#include "Runtime/Objects/Services/BatchDeleteObjects.h"
#include "Runtime/Objects/Transform/Transform.h"

TEST_F(SourceTest, ClipModesFollowLoadTypeLengthChannelsAndFormat)
{
    // Fields a row leaves out keep the clip's defaults. With load type 2, a clip of 2.0 seconds
    // streams but one of 0.3 becomes a compressed sample; six channels stream under load type 1;
    // the tracker row loses the non-blocking flag although it asks for background loading.
    const struct
    {
        const char* fields;
        AudioKit::Mode expected;
    } cases[] = {
        {"{\"m_Channels\": 1, \"m_Length\": 2.0, \"m_LoadType\": 2}", AudioKit::MODE_CREATESTREAM | AudioKit::MODE_SOFTWARE},
        {"{\"m_Channels\": 1, \"m_Length\": 0.3, \"m_LoadType\": 2}", AudioKit::MODE_CREATECOMPRESSEDSAMPLE | AudioKit::MODE_SOFTWARE},
        {"{\"m_Channels\": 6, \"m_Length\": 2.0, \"m_LoadType\": 1, \"m_CompressionFormat\": 1}", AudioKit::MODE_CREATESTREAM | AudioKit::MODE_SOFTWARE},
        {"{\"m_Channels\": 1, \"m_Length\": 2.0, \"m_LoadType\": 0, \"m_CompressionFormat\": 4}", AudioKit::MODE_CREATESAMPLE | AudioKit::MODE_HARDWARE},
        {"{\"m_Channels\": 1, \"m_Length\": 2.0, \"m_LoadInBackground\": true}", AudioKit::MODE_CREATESAMPLE | AudioKit::MODE_SOFTWARE | AudioKit::MODE_NONBLOCKING},
        {"{\"m_Channels\": 1, \"m_Length\": 2.0, \"m_IsTrackerFormat\": true, \"m_LoadInBackground\": true}", AudioKit::MODE_CREATESAMPLE | AudioKit::MODE_SOFTWARE | AudioKit::MODE_ACCURATETIME},
    };
    for (const auto& c : cases)
    {
        // A fresh clip for each row keeps one row's fields from leaking into the next.
        AudioClip& clip = *Make<AudioClip>();
        ReadStoredFields(clip, c.fields);
        // The loop and 3D flags are expected in all rows, so they are added here instead of being
        // repeated in the table.
        EXPECT_EQ(c.expected | AudioKit::MODE_LOOP_NORMAL | AudioKit::MODE_3D, clip.GetFMODMode()) << c.fields;
    }
}

TEST_F(SourceTest, TrackerLoadedInTheBackgroundLogsAndLoadsBlocking)
{
    // The last argument is spliced into the clip's stored fields, hence its leading comma.
    AudioClip& clip = MakeWavClip("tracker.wav", 48000, 4800, 16384, ", \"m_IsTrackerFormat\": true, \"m_LoadInBackground\": true");
    EXPECT_TRUE(LoggedStartingWith("At present background loading of tracked music files is not supported"));
    // Already loaded right after creation, with no frame update between: the background request
    // was dropped.
    EXPECT_EQ(SoundHandle::kLoadStateLoaded, clip.GetLoadState());
}

TEST_F(SourceTest, PreloadedClipOpensItsSoundWhileReadAndGetsItsHandleInPostLoad)
{
    const std::string path = WriteConstantWav("preload.wav", 48000, 4800, 1000);
    AudioClip& clip = *Make<AudioClip>();
    ReadStoredFields(clip, FormatString("{\"m_Channels\": 1, \"m_Frequency\": 48000, \"m_Length\": 0.1, \"m_Resource\": {\"m_Source\": \"%s\"}}", path.c_str()));
    // The read ends on the loading thread: only the kit sound is opened there.
    std::thread loadingThread([&clip] { clip.OnPostLoadThreaded(); });
    // Joined before the clip is examined, so the threaded step has finished and the two threads do
    // not touch the clip at once.
    loadingThread.join();
    // The threaded step leaves the handle unset; it appears only with OnPostLoad on the main
    // thread.
    EXPECT_FALSE(clip.GetSound().IsValid());
    clip.OnPostLoad(3);
    ASSERT_TRUE(clip.GetSound().IsValid());
    EXPECT_EQ(SoundHandle::kLoadStateLoaded, clip.GetLoadState());
    // 4800 frames at 48000 Hz are 0.1 seconds, or 100 ms.
    EXPECT_EQ(100.0f, clip.GetSound()->GetLengthMS());
    EXPECT_EQ(&clip, clip.GetSound()->GetClip());
}

TEST_F(SourceTest, OnlyClipsLoadedOnDemandUnload)
{
    AudioClip& preloaded = MakeWavClip("preloaded.wav", 48000, 4800);
    EXPECT_FALSE(preloaded.UnloadAudioData());
    EXPECT_TRUE(Logged("Currently only clips that are not pre-loaded can be unloaded via UnloadAudioData()."));
    AudioClip& onDemand = MakeWavClip("ondemand.wav", 48000, 4800, 16384, ", \"m_PreloadAudioData\": false");
    EXPECT_EQ(SoundHandle::kLoadStateNone, onDemand.GetLoadState());
    EXPECT_TRUE(onDemand.LoadAudioData());
    // False because the data is already loaded, just as the second unload below has nothing left
    // to drop.
    EXPECT_FALSE(onDemand.LoadAudioData());
    EXPECT_EQ(SoundHandle::kLoadStateLoaded, onDemand.GetLoadState());
    EXPECT_TRUE(onDemand.UnloadAudioData());
    EXPECT_EQ(SoundHandle::kLoadStateNone, onDemand.GetLoadState());
    EXPECT_FALSE(onDemand.UnloadAudioData());
}

TEST_F(SourceTest, AStreamThatEndsIsLetGoByItsClip)
{
    AudioClip& clip = MakeWavClip("stream.wav", 48000, 48000, 16384, ", \"m_LoadType\": 2");
    AudioSource& source = MakeSource(&clip);
    source.Play(0.0);
    ASSERT_TRUE(clip.GetSound().IsStream());
    FrameUpdate();
    // One block more than the clip's 48000 frames, so the mix runs past the end of the stream.
    RenderLeft(48000 + Kit().BlockLength());
    // The clip drops its ended stream in the frame update, not during the render.
    FrameUpdate();
    EXPECT_FALSE(clip.GetSound().IsValid());
    EXPECT_EQ(1, clip.GetPlayCount());
}

TEST_F(SourceTest, AClipUnloadedThroughTheBatchDeleteThreadIsFreedThere)
{
    AudioClip& clip = MakeWavClip("freed.wav", 48000, 4800);
    ASSERT_TRUE(clip.GetSound().IsValid());
    // The ID is taken first because the clip reference is dead after the deletion.
    const InstanceID id = clip.GetInstanceID();
    m_Others.clear();
    StartBatchDeleteThread();
    DeleteObjectsByID(&id, 1);
    // The thread is stopped before the checks, so they do not race with the deletion.
    StopBatchDeleteThread();
    EXPECT_EQ(nullptr, PPtr<Object>(id).Get());
    // The sound must be gone with the clip, not parked in the disposed list for a later frame to
    // free.
    EXPECT_FALSE(Sounds().HasDisposedSounds());
}

TEST_F(SourceTest, APlayingSourceFreedByTheBatchDeleteThreadLeavesTheManagersLists)
{
    AudioClip& clip = MakeWavClip("batchsource.wav", 48000, 48000);
    AudioSource& source = MakeSource(&clip);
    source.Play(0.0);
    FrameUpdate();
    const InstanceID id = source.GetInstanceID();
    StartBatchDeleteThread();
    DeleteObjectsByID(&id, 1);
    StopBatchDeleteThread();
    // This update walks the manager's lists after the source is freed, so an entry left behind
    // would be used here.
    FrameUpdate();
    EXPECT_EQ(nullptr, PPtr<Object>(id).Get());
    // Starts at -1 so that a call that fails to write the count cannot pass for zero channels.
    int playing = -1;
    Kit().getChannelsPlaying(&playing);
    EXPECT_EQ(0, playing);
}

// A clip loaded in the background decodes off the main thread: a play before its sound is ready
// waits silently, then mixes exactly what the same clip loaded blocking mixes.
TEST_F(SourceTest, AClipPlayedBeforeItsBackgroundDecodeEndsStartsWhenReadyWithTheSameSamples)
{
    // Runs the same steps for both clips. The wait loop is skipped for the blocking one, which is
    // loaded already, and it ends on a failed load too, so a broken decode cannot hang the test.
    const auto playedOnceReady = [this](AudioClip& clip) {
        AudioSource& source = MakeSource(&clip);
        source.Play(0.0);
        while (clip.GetLoadState() != SoundHandle::kLoadStateLoaded && clip.GetLoadState() != SoundHandle::kLoadStateFailed)
        {
            EXPECT_EQ(-1, FirstNonZero(RenderLeft(Kit().BlockLength()))) << "nothing plays before the sound is ready";
            FrameUpdate();
        }
        // A play that was waiting is started by a frame update, so one more is needed after the
        // state turns to loaded.
        FrameUpdate();
        std::vector<float> left = RenderLeft(4800);
        // Stopped and updated before returning; otherwise this source could still be heard in the
        // next clip's mix.
        source.Stop(false);
        FrameUpdate();
        return left;
    };
    AudioClip& blocking = MakeWavClip("blocking.wav", 48000, 4800, 12000);
    AudioClip& background = MakeWavClip("background.wav", 48000, 4800, 12000, ", \"m_LoadInBackground\": true");
    EXPECT_EQ(SoundHandle::kLoadStateOpeningContainer, background.GetLoadState()) << "not decoded in the load";
    const std::vector<float> expected = playedOnceReady(blocking);
    // Two silent mixes would compare equal, so the expected one must contain sound.
    ASSERT_NE(-1, FirstNonZero(expected));
    EXPECT_EQ(expected, playedOnceReady(background));
}

// A background decode that fails leaves the clip failed: its play mixes nothing, never garbage.
TEST_F(SourceTest, AClipWhoseBackgroundDecodeFailsPlaysNothing)
{
    const std::string path = WriteConstantWav("broken.wav", 48000, 4800, 12000);
    {
        // Replaces the valid WAV just written at this path. The inner scope closes the stream, so
        // the new bytes are on file before the clip opens it.
        std::ofstream broken(path, std::ios::binary | std::ios::trunc);
        broken << "RIFF, but no sound after it";
    }
    AudioClip& clip = MakeClip(FormatString("{\"m_Channels\": 1, \"m_Frequency\": 48000, \"m_Length\": 0.1, \"m_LoadInBackground\": true, \"m_Resource\": {\"m_Source\": \"%s\"}}", path.c_str()));
    AudioSource& source = MakeSource(&clip);
    source.Play(0.0);
    FrameUpdate();
    FrameUpdate();
    EXPECT_FALSE(clip.GetSound().IsValid()) << "a sound that failed to decode is let go";
    EXPECT_EQ(-1, FirstNonZero(RenderLeft(4800)));
    EXPECT_FALSE(source.IsPlaying());
}

namespace
{
// Samples that differ from their neighbours, so a frame lost or mixed twice shows.
std::vector<int16_t> DistinctSamples(size_t count)
{
    // Values run from -10000 to 10000: the first four are -10000, -2081, 5838 and -6244. 7919 and
    // 20001 share no factor, so a value repeats only after 20001 samples. The cast to int comes
    // before the subtraction because size_t would wrap below zero.
    std::vector<int16_t> samples(count);
    for (size_t i = 0; i < count; ++i)
        samples[i] = static_cast<int16_t>(static_cast<int>((i * 7919) % 20001) - 10000);
    return samples;
}
}

// A streamed clip (music's import setting, loaded in the background) mixes, loop after loop, the
// very samples the same file decoded whole mixes: offline, its decoding ahead on the stream thread
// changes nothing the mix hears.
TEST_F(SourceTest, AStreamedClipMixesWhatTheSameFileDecodedWholeMixes)
{
    constexpr int kFrames = 40000;
    const std::string path = WriteWav("music.wav", 48000, DistinctSamples(kFrames));
    const auto loopedMix = [this](AudioClip& clip, bool stream) {
        AudioSource& source = MakeSource(&clip);
        source.SetLoop(true);
        source.Play(0.0);
        // Guards the comparison itself: it means something only if one clip is decoded whole and
        // the other really streams.
        EXPECT_EQ(stream, clip.GetSound().IsStream());
        while (clip.GetLoadState() != SoundHandle::kLoadStateLoaded && clip.GetLoadState() != SoundHandle::kLoadStateFailed)
            FrameUpdate();
        FrameUpdate();
        // 40000 * 5 / 2 is 100000 frames, two and a half passes, so the loop point is crossed
        // twice.
        std::vector<float> left = RenderLeft(kFrames * 5 / 2);
        source.Stop(false);
        FrameUpdate();
        return left;
    };
    // The object is left without its closing brace, so the whole clip just closes it and the
    // streamed one adds its fields first.
    const std::string fields = FormatString("{\"m_Channels\": 1, \"m_Frequency\": 48000, \"m_Length\": %f, \"m_Resource\": {\"m_Source\": \"%s\"}", kFrames / 48000.0, path.c_str());
    AudioClip& whole = MakeClip(fields + "}");
    AudioClip& streamed = MakeClip(fields + ", \"m_LoadType\": 2, \"m_LoadInBackground\": true}");
    const std::vector<float> expected = loopedMix(whole, false);
    ASSERT_NE(-1, FirstNonZero(expected));
    EXPECT_EQ(expected, loopedMix(streamed, true));
}

namespace
{
// The engine's own file reads, failing from this offset on, as a failing disk's would.
constexpr uint64_t kFailingFrom = 44 + 8192 * 2;

AudioKit::Result FailingRead(void* handle, void* buffer, unsigned int size, unsigned int* read, void* userData)
{
    // Only the position where a read starts counts: one starting at 16427 still passes whole, one
    // at 16428 fails.
    if (static_cast<FileAccessor*>(handle)->Tell() >= kFailingFrom)
        return AudioKit::ERR_FILE_BAD;
    return AudioFileRead(handle, buffer, size, read, userData);
}
}

// A streamed clip whose file fails to read part way plays silence from there and says so once,
// however long it goes on.
TEST_F(SourceTest, AStreamedClipWhoseFileFailsIsSilentFromThereAndLogsItOnce)
{
    // Set before the clip is made, so its file is opened with these callbacks. Only the read is
    // replaced; FailingRead casts the handle to FileAccessor, so open must stay the one that goes
    // with it.
    ASSERT_EQ(AudioKit::OK, Kit().setFileSystem(&AudioFileOpen, &AudioFileClose, &FailingRead, &AudioFileSeek, -1));
    AudioClip& clip = MakeWavClip("failing.wav", 48000, 48000, 16384, ", \"m_LoadType\": 2, \"m_Name\": \"failing\"");
    AudioSource& source = MakeSource(&clip);
    // Looping keeps the source going after the failure, giving the message chances to repeat.
    source.SetLoop(true);
    source.Play(0.0);
    ASSERT_TRUE(clip.GetSound().IsStream());
    FrameUpdate();
    const std::vector<float> left = RenderLeft(48000);
    // More frames after the failure would show a message logged once per frame.
    for (int frame = 0; frame < 3; ++frame)
    {
        FrameUpdate();
        RenderLeft(Kit().BlockLength());
    }
    const std::string message = "The streamed sound 'failing' could not be decoded past a point: it is silent from there.";
    EXPECT_EQ(1, CountLogged(message));
    const size_t readable = 8192;
    // Sample 8191 is the last one read and must sound; from 8192 on all are exactly zero.
    EXPECT_NE(0.0f, left[readable - 1]);
    EXPECT_TRUE(std::all_of(left.begin() + readable, left.end(), [](float sample) { return sample == 0.0f; })) << "silence past the failure";
}

// A clip played before its background open ends starts, once ready, after the frame's kit update:
// its very first block is still attenuated by its distance, as every later one is (it was mixed
// as if at the listener, a loud click at the start of the game's streamed music).
TEST_F(SourceTest, AClipStartedWhenItsOpenEndsMixesItsFirstBlockAtItsDistance)
{
    Attach<AudioListener>(MakeNode("ear")).GetGameObject().Activate();
    AudioClip& clip = MakeWavClip("far.wav", 48000, 48000, 16384, ", \"m_LoadType\": 2, \"m_LoadInBackground\": true");
    AudioSource& source = MakeSource(&clip);
    // Moved away from the listener so that distance lowers the level; with both in one place,
    // missing attenuation would not show.
    static_cast<Transform*>(source.GetGameObject().FindTransformComponent())->SetWorldPosition(Vector3f(0.0f, 0.0f, 4.0f));
    source.Play(0.0);
    std::vector<float> left;
    // Each pass updates and then renders one block, as a frame does, so the open can end between
    // any two blocks.
    for (int block = 0; block < 6; ++block)
    {
        FrameUpdate();
        const std::vector<float> mixed = RenderLeft(Kit().BlockLength());
        left.insert(left.end(), mixed.begin(), mixed.end());
    }
    const long first = FirstNonZero(left);
    ASSERT_NE(-1, first);
    // Two further blocks must follow the first sound. With six rendered, it has to start before
    // the end of the fourth.
    ASSERT_LT(static_cast<size_t>(first) + 2 * Kit().BlockLength(), left.size());
    // Compares the same point two blocks apart, which relies on the clip holding a constant level.
    EXPECT_FLOAT_EQ(left[first + 2 * Kit().BlockLength()], left[first]) << "the first block at the level of the later ones";
}

/*
 * Tests how the sound manager opens, shares, loads and destroys sounds. A request gives a handle,
 * and handles and voices both keep the sound alive. When the last of them lets go, the sound is
 * only marked as disposed, and the manager's next update destroys it. Sounds opened without
 * blocking need the kit's update followed by the manager's before their waiting voices get
 * channels. Restarting the sound system ends all of this at once and leaves a new manager.
 */
#include <gtest/gtest.h>

#include "SoundTestSupport.h"

namespace
{
// Without the non-blocking flag the sound is already loaded when GetHandle returns.
constexpr AudioKit::Mode kSampleMode = AudioKit::MODE_CREATESAMPLE | AudioKit::MODE_LOOP_OFF;
}

TEST_F(SoundTest, EqualRequestsShareOneSoundAndAnotherModeDoesNot)
{
    const StreamedResource resource = WavResource("shared.wav");
    SoundHandle first = Sounds().GetHandle(resource, -1, kSampleMode, SoundHandle::kShareable, nullptr, false);
    SoundHandle second = Sounds().GetHandle(resource, -1, kSampleMode, SoundHandle::kShareable, nullptr, false);
    // Only the mode differs from the requests above; the resource and the shareable flag are the
    // same.
    SoundHandle other = Sounds().GetHandle(resource, -1, kSampleMode | AudioKit::MODE_LOOP_NORMAL, SoundHandle::kShareable, nullptr, false);
    ASSERT_TRUE(first.IsValid());
    EXPECT_EQ(first.GetInstance(), second.GetInstance());
    EXPECT_NE(first.GetInstance(), other.GetInstance());
    // A plain WAV is refused as a sample bank and opened on the retry, as the sound itself.
    EXPECT_EQ(SoundHandle::kLoadStateLoaded, first->GetLoadState());
    EXPECT_EQ(100.0f, first->GetLengthMS());
    EXPECT_EQ(48000.0f, first->GetFrequency());
    // The refused first attempt is an expected step and must not be logged as an error.
    EXPECT_FALSE(LoggedStartingWith("Error"));
}

TEST_F(SoundTest, MissingResourceLogsAndGivesAnEmptyHandle)
{
    StreamedResource resource;
    resource.m_Source = "/nonexistent/sound.wav";
    SoundHandle handle = Sounds().GetHandle(resource, -1, kSampleMode, SoundHandle::kShareable, nullptr, false);
    EXPECT_FALSE(handle.IsValid());
    // Compared only up to the opening bracket, which leaves the reason after it free to vary.
    EXPECT_TRUE(LoggedStartingWith("Error: Cannot create FMOD::Sound instance for resource /nonexistent/sound.wav, ("));
}

TEST_F(SoundTest, LastHandleDroppedDestroysTheSoundAtTheNextUpdate)
{
    SoundHandle handle = Sounds().GetHandle(WavResource("drop.wav"), -1, kSampleMode, 0, nullptr, false);
    SoundChannel voice = handle.CreateChannel(false);
    ASSERT_TRUE(voice.IsValid());
    // A second handle to the same sound, so three holders have to let go: two handles and the
    // voice.
    SoundHandle observer = handle;
    handle.Release();
    observer.Release();
    // The voice still holds the sound.
    Sounds().Update();
    EXPECT_EQ(1, Sounds().GetStatistics().loaded);
    // Drops the last hold. The sound then waits on the disposed list, and the update below
    // destroys it.
    voice->Stop();
    EXPECT_FALSE(voice.IsValid());
    EXPECT_TRUE(Sounds().HasDisposedSounds());
    Sounds().Update();
    // The count reads 1 for the sound just destroyed, although the list of waiting ones is already
    // empty.
    EXPECT_EQ(1, Sounds().GetStatistics().disposed);
    EXPECT_EQ(0, Sounds().GetStatistics().loaded);
    EXPECT_FALSE(Sounds().HasDisposedSounds());
}

TEST_F(SoundTest, VoiceAskedForWhileLoadingStartsPausedInTheFirstUpdateAfterLoading)
{
    SoundHandle handle = Sounds().GetHandle(WavResource("loading.wav"), -1, NonBlocking(), 0, nullptr, false);
    ASSERT_EQ(SoundHandle::kLoadStateOpeningContainer, handle->GetLoadState());
    SoundChannel voice = handle.CreateChannel(true);
    ASSERT_TRUE(voice.IsValid());
    EXPECT_EQ(nullptr, voice->GetFMODChannel());
    // The kit has not been updated yet, so the manager still counts the sound as loading and the
    // voice stays unbound.
    Sounds().Update();
    EXPECT_EQ(1, Sounds().GetStatistics().loading);
    Kit().update();
    Sounds().Update();
    ASSERT_EQ(SoundHandle::kLoadStateLoaded, handle->GetLoadState());
    ASSERT_NE(nullptr, voice->GetFMODChannel());
    bool paused = false;
    voice->GetFMODChannel()->getPaused(&paused);
    EXPECT_TRUE(paused);
}

TEST_F(SoundTest, SoundWhoseWaitingVoicesWereAllStoppedIsDisposedAtLoadAndNeverPlayed)
{
    SoundHandle handle = Sounds().GetHandle(WavResource("stopped.wav"), -1, NonBlocking(), 0, nullptr, false);
    SoundChannel first = handle.CreateChannel(true);
    SoundChannel second = handle.CreateChannel(true);
    first->Stop();
    second->Stop();
    // A voice stopped while waiting can still be reached through its handle; it turns invalid only
    // when the load completes.
    EXPECT_TRUE(first->IsStoppedBeforeStart());
    Kit().update();
    // The load completes with no voice left to start, so the sound is disposed even though the
    // test still holds a handle to it.
    Sounds().Update();
    EXPECT_FALSE(handle.IsValid());
    EXPECT_FALSE(first.IsValid());
    // Starts at -1, so the 0 below must have come from the kit.
    int playing = -1;
    Kit().getChannelsPlaying(&playing);
    EXPECT_EQ(0, playing);
    Sounds().Update();
    EXPECT_FALSE(Sounds().HasDisposedSounds());
}

TEST_F(SoundTest, SecondVoiceOfAStreamOpensASiblingSound)
{
    const AudioKit::Mode streamMode = AudioKit::MODE_CREATESTREAM | AudioKit::MODE_LOOP_OFF;
    SoundHandle handle = Sounds().GetHandle(WavResource("stream.wav"), -1, streamMode, SoundHandle::kOneVoiceOnly, nullptr, false);
    SoundHandle::Instance* original = handle.GetInstance();
    SoundChannel first = handle.CreateChannel(true);
    SoundChannel second = handle.CreateChannel(true);
    ASSERT_TRUE(first.IsValid());
    ASSERT_TRUE(second.IsValid());
    // The second voice moved the handle on to a newly opened sound. The two link to each other in
    // a ring, original to sibling and back, and the first voice keeps the original alive for the
    // raw pointer used here.
    EXPECT_NE(original, handle.GetInstance());
    EXPECT_EQ(handle.GetInstance(), original->m_SiblingNext);
    EXPECT_EQ(original, handle.GetInstance()->m_SiblingNext);
    EXPECT_TRUE(handle.IsStream());
}

TEST_F(SoundTest, DisposedSoundRefusesToPlay)
{
    SoundHandle handle = Sounds().GetHandle(WavResource("disposed.wav"), -1, kSampleMode, 0, nullptr, false);
    SoundHandle::Instance* instance = handle.GetInstance();
    // A disposed sound is destroyed only in the next update, so the instance can still be called
    // after Dispose, with this second handle as the argument.
    SoundHandle keep(instance);
    instance->Dispose();
    EXPECT_FALSE(handle.IsValid());
    EXPECT_FALSE(instance->CreateChannel(keep, false).IsValid());
    EXPECT_EQ(1, CountLogged("Error: Trying to play disposed sound!\n"));
    Sounds().Update();
    EXPECT_FALSE(Sounds().HasDisposedSounds());
}

TEST_F(SoundTest, StoppingTheSoundSystemDestroysEverySound)
{
    SoundHandle handle = Sounds().GetHandle(WavResource("shutdown.wav"), -1, kSampleMode, 0, nullptr, false);
    SoundChannel voice = handle.CreateChannel(false);
    // Adds a sound that is still loading, so the restart meets a loaded sound, its voice and an
    // unfinished open together.
    SoundHandle loading = Sounds().GetHandle(WavResource("shutdown-loading.wav"), -1, NonBlocking(), 0, nullptr, false);
    GetAudioManager().RestartSoundSystem();
    EXPECT_FALSE(handle.IsValid());
    EXPECT_FALSE(loading.IsValid());
    EXPECT_FALSE(voice.IsValid());
    EXPECT_NE(nullptr, GetAudioManager().GetSoundManager());
}

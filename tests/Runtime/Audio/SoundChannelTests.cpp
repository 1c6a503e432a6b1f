/*
 * Tests a voice in its two states: waiting for its sound to load, when settings are held in a
 * buffer, and bound to a kit channel, when they go to that channel. LoadingVoice gives the first
 * state and FinishLoading moves it to the second, while BoundVoice gives the second directly.
 * Voices start paused, so a test can set and inspect them before they sound. Further tests cover a
 * voice's end, a channel callback that meets a foreign record, and the samples a voice finally
 * mixes.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "SoundTestSupport.h"
#include "Platform/AudioKit/ChannelGroup.h"

namespace
{
// The 3D mode gives the position, distance and spread settings something to act on. With looping
// off a voice can end by itself, and SetLoop makes a visible change.
constexpr AudioKit::Mode kSample3D = AudioKit::MODE_CREATESAMPLE | AudioKit::MODE_3D | AudioKit::MODE_LOOP_OFF;

class SoundChannelTest : public SoundTest
{
protected:
    // The non-blocking mode returns before the sound is open, so the voice has no kit channel yet.
    SoundChannel LoadingVoice(SoundHandle& handle, const char* name)
    {
        handle = Sounds().GetHandle(WavResource(name), -1, kSample3D | AudioKit::MODE_NONBLOCKING, 0, nullptr, false);
        return handle.CreateChannel(true);
    }
    // The same request without the non-blocking mode: the sound is loaded when GetHandle returns,
    // and the voice has its channel at once.
    SoundChannel BoundVoice(SoundHandle& handle, const char* name)
    {
        handle = Sounds().GetHandle(WavResource(name), -1, kSample3D, 0, nullptr, false);
        return handle.CreateChannel(true);
    }
    // The order matters: the kit's update lets the open finish, and the manager's update then
    // finds the sound loaded and binds its voices. The manager's update alone would leave the
    // sound loading.
    static void FinishLoading()
    {
        Kit().update();
        Sounds().Update();
    }
};
}

TEST_F(SoundChannelTest, LoadingVoiceBuffersEverySetterAndHandsThemToTheKitWhenBound)
{
    SoundHandle handle;
    SoundChannel voice = LoadingVoice(handle, "buffered.wav");
    ASSERT_TRUE(voice.IsValid());
    const AudioKit::Vector position = {1, 2, 3};
    const AudioKit::Vector velocity = {4, 5, 6};
    AudioKit::ReverbChannelProperties reverb = {0, -602, 0, nullptr};
    AudioKit::ChannelGroup* group = GetAudioManager().GetChannelGroup_NoFX_UseVolume();
    EXPECT_EQ(AudioKit::OK, voice->setMute(true));
    EXPECT_EQ(AudioKit::OK, voice->SetLoop(true));
    EXPECT_EQ(AudioKit::OK, voice->SetPositionPCM(100));
    EXPECT_EQ(AudioKit::OK, voice->setChannelGroup(group));
    EXPECT_EQ(AudioKit::OK, voice->setPriority(7));
    EXPECT_EQ(AudioKit::OK, voice->setReverbProperties(&reverb));
    EXPECT_EQ(AudioKit::OK, voice->setDelay(AudioKit::DELAYTYPE_DSPCLOCK_START, 0, 4096));
    EXPECT_EQ(AudioKit::OK, voice->setPan(-0.5f));
    EXPECT_EQ(AudioKit::OK, voice->set3DAttributes(&position, &velocity));
    EXPECT_EQ(AudioKit::OK, voice->set3DDopplerLevel(2.0f));
    // The minimum is above the maximum, and the pan level below is above 1, to show that buffered
    // values are not adjusted. BoundVoiceSendsAdjustedDistancesAndPanLevel passes the same values
    // to a bound voice.
    EXPECT_EQ(AudioKit::OK, voice->set3DMinMaxDistance(5.0f, 2.0f));
    EXPECT_EQ(AudioKit::OK, voice->set3DPanLevel(1.5f));
    EXPECT_EQ(AudioKit::OK, voice->set3DSpread(90.0f));
    // These two start opposite to the expected answers, so a getter that wrote nothing would be
    // caught.
    bool playing = true;
    bool isVirtual = false;
    unsigned int pcm = 0;
    voice->isPlaying(&playing);
    voice->isVirtual(&isVirtual);
    voice->GetPositionPCM(&pcm);
    EXPECT_FALSE(playing);
    EXPECT_TRUE(isVirtual);
    EXPECT_EQ(100u, pcm);

    FinishLoading();
    AudioKit::Channel* channel = voice->GetFMODChannel();
    ASSERT_NE(nullptr, channel);
    bool mute = false, paused = false;
    AudioKit::Mode mode = 0;
    AudioKit::ChannelGroup* boundGroup = nullptr;
    int priority = 0;
    // The high word starts at 1 because 0 is expected.
    unsigned int high = 1, low = 0;
    float pan = 0, doppler = 0, minDistance = 0, maxDistance = 0, spread = 0;
    AudioKit::Vector boundPosition = {}, boundVelocity = {};
    AudioKit::ReverbChannelProperties boundReverb = {};
    channel->getMute(&mute);
    channel->getPaused(&paused);
    channel->getMode(&mode);
    channel->getChannelGroup(&boundGroup);
    channel->getPriority(&priority);
    channel->getDelay(AudioKit::DELAYTYPE_DSPCLOCK_START, &high, &low);
    channel->getPan(&pan);
    channel->get3DAttributes(&boundPosition, &boundVelocity);
    channel->get3DDopplerLevel(&doppler);
    channel->get3DMinMaxDistance(&minDistance, &maxDistance);
    channel->get3DSpread(&spread);
    channel->getReverbProperties(&boundReverb);
    channel->getPosition(&pcm, AudioKit::TIMEUNIT_PCM);
    EXPECT_TRUE(mute);
    // Still paused from its creation, as none of the setters above releases it.
    EXPECT_TRUE(paused);
    EXPECT_NE(0u, mode & AudioKit::MODE_LOOP_NORMAL);
    EXPECT_EQ(group, boundGroup);
    EXPECT_EQ(7, priority);
    EXPECT_EQ(0u, high);
    EXPECT_EQ(4096u, low);
    EXPECT_EQ(-0.5f, pan);
    EXPECT_EQ(3.0f, boundPosition.z);
    EXPECT_EQ(6.0f, boundVelocity.z);
    EXPECT_EQ(2.0f, doppler);
    // From the buffer the distances and the pan level go as stored (the kit limits them itself).
    EXPECT_EQ(5.0f, minDistance);
    EXPECT_EQ(2.0f, voice->GetBuffer().maxDistance);
    EXPECT_EQ(1.5f, voice->GetBuffer().panLevel);
    EXPECT_EQ(90.0f, spread);
    EXPECT_EQ(-602, boundReverb.room);
    EXPECT_EQ(100u, pcm);
    // Both pending words are back at 0, so no buffered setting is still waiting to be sent.
    EXPECT_EQ(0, voice->GetBuffer().pendingA);
    EXPECT_EQ(0, voice->GetBuffer().pendingB);
}

TEST_F(SoundChannelTest, BoundVoiceSendsAdjustedDistancesAndPanLevel)
{
    SoundHandle handle;
    SoundChannel voice = BoundVoice(handle, "bound.wav");
    AudioKit::Channel* channel = voice->GetFMODChannel();
    ASSERT_NE(nullptr, channel);
    // Once bound, the maximum is raised to the minimum, turning 5 and 2 into 5 and 5, and the pan
    // level is cut from 1.5 to 1.
    voice->set3DMinMaxDistance(5.0f, 2.0f);
    voice->set3DPanLevel(1.5f);
    float minDistance = 0, maxDistance = 0, panLevel = 0;
    channel->get3DMinMaxDistance(&minDistance, &maxDistance);
    channel->get3DPanLevel(&panLevel);
    EXPECT_EQ(5.0f, minDistance);
    EXPECT_EQ(5.0f, maxDistance);
    EXPECT_EQ(1.0f, panLevel);
    // Delays read back the stored words, not the kit's.
    voice->setDelay(AudioKit::DELAYTYPE_DSPCLOCK_END, 3, 9);
    unsigned int high = 0, low = 0;
    voice->getDelay(AudioKit::DELAYTYPE_DSPCLOCK_END, &high, &low);
    EXPECT_EQ(3u, high);
    EXPECT_EQ(9u, low);
}

TEST_F(SoundChannelTest, VolumePitchAndPauseComeFromTheOwnersValues)
{
    SoundHandle handle;
    SoundChannel voice = BoundVoice(handle, "owner.wav");
    AudioKit::Channel* channel = voice->GetFMODChannel();
    // Assigning the fields does not reach the channel by itself; the matching Update call works
    // out the value and sends it.
    voice->m_SourceVolume = 0.5f;
    // Counts only once the one-shot flag is set: the volume is 0.5 without it and 0.5 * 0.5 = 0.25
    // with it.
    voice->m_OneShotVolumeScale = 0.5f;
    voice->UpdateVolume();
    float volume = 0;
    channel->getVolume(&volume);
    EXPECT_EQ(0.5f, volume);
    voice->m_VoiceFlags |= SoundChannelInstance::kVoiceOneShot;
    voice->UpdateVolume();
    channel->getVolume(&volume);
    EXPECT_EQ(0.25f, volume);
    voice->m_Pitch = 2.0f;
    voice->UpdatePitch();
    float frequency = 0;
    channel->getFrequency(&frequency);
    // The sound's 48000 times the pitch of 2.
    EXPECT_EQ(96000.0f, frequency);
    voice->m_Paused = false;
    voice->UpdatePauseState();
    bool paused = true;
    channel->getPaused(&paused);
    EXPECT_FALSE(paused);
}

TEST_F(SoundChannelTest, EveryHandleReadsEmptyAfterTheVoiceEnded)
{
    SoundHandle handle;
    SoundChannel voice = BoundVoice(handle, "ends.wav");
    SoundChannel copy = voice;
    voice->m_Paused = false;
    voice->UpdatePauseState();
    // The blocks have to outlast the sound. A WAV of 100 ms at 48000 has 4800 frames, which ten
    // blocks of 480 frames or more play out.
    RenderBlocks(Kit(), 10);
    Kit().update();
    EXPECT_EQ(nullptr, voice.operator->());
    // The copy was never told of the end, yet it reads empty too, since both refer to one voice.
    // The sound itself stays valid through its own handle.
    EXPECT_EQ(nullptr, copy.operator->());
    EXPECT_TRUE(handle.IsValid());
}

TEST_F(SoundChannelTest, CallbackIgnoresChannelsThatAreNotVoices)
{
    SoundHandle handle;
    SoundChannel voice = BoundVoice(handle, "foreign.wav");
    AudioKit::Channel* channel = voice->GetFMODChannel();
    void* ownRecord = nullptr;
    channel->getUserData(&ownRecord);
    // The record carries the real voice's instance under a different first field. A callback that
    // followed the pointer without checking the record would end the voice, and the validity check
    // below would fail.
    SoundUserDataGeneric foreign = {12345, voice.GetInstance(), "other"};
    channel->setUserData(&foreign);
    EXPECT_EQ(AudioKit::OK, SoundChannelInstance::FMODChannelCallback(channel, AudioKit::CHANNEL_CALLBACKTYPE_END, nullptr, nullptr));
    EXPECT_TRUE(voice.IsValid());
    // The foreign record dies with this test; the voice's stop at tear-down reads its own again.
    channel->setUserData(ownRecord);
}

TEST_F(SoundChannelTest, BoundVoiceMixesWithItsBufferedVolumeGroupAndDelayFromItsFirstFrame)
{
    SoundHandle handle;
    SoundChannel voice = LoadingVoice(handle, "mix.wav");
    const unsigned int delayFrames = 1500;
    unsigned int clockHigh = 0, clockLow = 0;
    // The start delay is an absolute clock time, so the current clock is read and 1500 frames are
    // added. The high word is passed as 0, which needs the sum to fit in the low 32 bits.
    Kit().getDSPClock(&clockHigh, &clockLow);
    voice->setChannelGroup(GetAudioManager().GetChannelGroup_NoFX_UseVolume());
    // At pan level 0 the 3D sound plays as a 2D one, so distance and direction do not change the
    // level measured below.
    voice->set3DPanLevel(0.0f);
    voice->setDelay(AudioKit::DELAYTYPE_DSPCLOCK_START, 0, clockLow + delayFrames);
    voice->m_SourceVolume = 0.5f;
    // Released while still loading, so the voice can start as soon as it is bound.
    voice->m_Paused = false;
    GetAudioManager().GetChannelGroup_NoFX_UseVolume()->setVolume(0.5f);
    FinishLoading();
    // Two blocks have to reach past the delay, so a block must be longer than 750 frames.
    const unsigned int frames = Kit().BlockLength() * 2;
    std::vector<float> out(static_cast<size_t>(frames) * Kit().OutputChannels());
    Kit().renderOffline(out.data(), frames);
    const int channels = Kit().OutputChannels();
    // The output is interleaved, so frame f has its left sample at f * channels. In stereo, index
    // 2998 is the last silent frame and index 3000 the first that sounds.
    EXPECT_EQ(0.0f, out[(delayFrames - 1) * channels]);
    // Level 0.5 through voice volume 0.5 and group volume 0.5, centred (pan law: full on each side).
    EXPECT_NEAR(0.125f, out[delayFrames * channels], 1e-4);
}

/*
 * Plays audio sources on the offline output and checks the rendered samples, the voices and the
 * kit objects they produce. A test makes a clip and a source, starts it, runs a frame update so
 * that the manager and the source pass their state to the kit, and then renders a known number of
 * samples. Time moves only by rendering, so starts, ends and pauses can be checked to the sample.
 * The rest covers values without sound: rolloff and room levels, curves, routing groups and filter
 * parameters. Tests that need other manager settings replace the installed manager before making
 * their sources.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "SourceTestSupport.h"
#include "Platform/AudioKit/ChannelGroup.h"
#include "Runtime/Audio/AudioListener.h"
#include "Runtime/Objects/ModuleInterfaces.h"
#include "Runtime/Objects/Transform/Transform.h"
#include "Runtime/Physics/PhysicsModule.h"
#include "Runtime/Physics/Rigidbody.h"
#include "Runtime/Objects/Services/AddComponent.h"

namespace
{
// Clips made at this rate map one clip frame to one output sample, so a count of samples is also a
// clip position and a DSP clock distance.
constexpr int kOutputRate = 48000;
}

TEST_F(SourceTest, DelayedPlayStartsExactlyOneSecondAfterTheClockReadAtTheNextUpdateAndEndsWithTheClip)
{
    AudioClip& clip = MakeWavClip("e2e.wav", kOutputRate, kOutputRate / 2);
    AudioSource& source = MakeSource(&clip);
    // A negative argument is a delay: -1.0 asks for a start one second, 48000 samples, after the
    // clock read at the next update.
    source.Play(-1.0);
    EXPECT_TRUE(source.IsPlaying());
    // The clock is read right before the update that fixes the start, with no rendering between
    // them, so both see the same value.
    const uint64_t clock = GetAudioManager().GetDSPClock();
    FrameUpdate();
    // The offline output renders from the clock on: sample i is DSP clock + i.
    const std::vector<float> start = RenderLeft(kOutputRate + kOutputRate / 4);
    // If the render were silent, the -1 from FirstNonZero would wrap this sum to clock - 1 and
    // fail the comparison.
    EXPECT_EQ(clock + kOutputRate, clock + static_cast<uint64_t>(FirstNonZero(start)));
    // The 60000 samples rendered hold 48000 of silence and 12000 of the clip's 24000, so the
    // source must survive this update.
    FrameUpdate();
    EXPECT_TRUE(source.IsPlaying());
    // These 24000 samples run past the 12000 still to play, and the next update must find the
    // voice ended and drop the channel.
    RenderLeft(kOutputRate / 2);
    FrameUpdate();
    EXPECT_FALSE(source.IsPlaying());
    EXPECT_FALSE(source.GetMainChannel().IsValid());
}

TEST_F(SourceTest, ApplicationPauseDelaysAScheduledStartByThePausedTime)
{
    AudioClip& clip = MakeWavClip("pause.wav", kOutputRate, kOutputRate);
    AudioSource& source = MakeSource(&clip);
    source.Play(-1.0);
    // This update schedules the start 48000 samples ahead, before the pause begins.
    FrameUpdate();
    GetAudioManager().SetApplicationPaused(true);
    // Two seconds is twice the delay, so a start that ignored the pause would fall inside this
    // buffer.
    std::vector<float> left = RenderLeft(kOutputRate * 2);
    GetAudioManager().SetApplicationPaused(false);
    EXPECT_EQ(static_cast<uint64_t>(kOutputRate * 2), GetAudioManager().GetPausedDSPTime());
    EXPECT_EQ(-1, FirstNonZero(left));
    // No part of the delay passed during the pause, so all 48000 samples are still to come. The
    // extra block makes room for the first audible sample after them.
    left = RenderLeft(kOutputRate + Kit().BlockLength());
    EXPECT_EQ(static_cast<long>(kOutputRate), FirstNonZero(left));
}

// A source enabled with nothing to play (as AddComponent makes it) waits silently for its script;
// with a clip it plays on awake, and an explicit Play without a clip or filter still warns.
TEST_F(SourceTest, PlayOnAwakeStartsOnlyASourceWithSomethingToPlay)
{
    GameObject& empty = MakeNode("empty speaker");
    AudioSource& silent = Attach<AudioSource>(empty);
    // Activation is what triggers play on awake, so the log and the playing state are checked
    // right after it.
    empty.Activate();
    EXPECT_FALSE(Logged("Only custom filters can be played"));
    EXPECT_FALSE(silent.IsPlaying());

    GameObject& loaded = MakeNode("loaded speaker");
    AudioSource& playing = Attach<AudioSource>(loaded);
    // The clip has to be set before the node is activated, or there would be nothing to play at
    // that moment.
    playing.SetClip(&MakeWavClip("awake.wav", kOutputRate, 4800));
    loaded.Activate();
    EXPECT_TRUE(playing.IsPlaying());

    // The same silent source warns once it is asked to play directly, and the message carries the
    // name of its node.
    silent.Play(0.0);
    EXPECT_TRUE(Logged("Only custom filters can be played. Please add a custom filter or an audioclip to the audiosource (empty speaker)."));
}

TEST_F(SourceTest, PlayOnADisabledSourceIsRefused)
{
    AudioClip& clip = MakeWavClip("disabled.wav", kOutputRate, 4800);
    AudioSource& source = MakeSource(&clip);
    source.SetEnabled(false);
    // The refusal must come before a voice is made: the channel stays invalid and the source does
    // not count as playing.
    source.Play(0.0);
    EXPECT_TRUE(Logged("Can not play a disabled audio source"));
    EXPECT_FALSE(source.GetMainChannel().IsValid());
    EXPECT_FALSE(source.IsPlaying());
}

TEST_F(SourceTest, PlayResumesAPausedSourceAndRestartsAPlayingOneKeepingItsOneShots)
{
    AudioClip& clip = MakeWavClip("restart.wav", kOutputRate, kOutputRate);
    AudioSource& source = MakeSource(&clip);
    source.Play(0.0);
    FrameUpdate();
    // A copy of the handle, kept to tell whether later plays reuse this voice or replace it.
    const SoundChannel first = source.GetMainChannel();
    source.Pause();
    // On a paused source Play continues the same voice, so the handle still matches and its paused
    // flag is cleared.
    source.Play(0.0);
    EXPECT_EQ(first, source.GetMainChannel());
    EXPECT_FALSE(first->m_Paused);
    source.PlayOneShot(clip, 1.0f);
    // On a playing source Play starts over with a new voice. The old handle turns invalid, while
    // the one-shot started before is left alone.
    source.Play(0.0);
    EXPECT_FALSE(first.IsValid());
    EXPECT_TRUE(source.GetMainChannel().IsValid());
    // False stops the main voice and spares the one-shots; the tests that pass true expect those
    // to end as well.
    source.Stop(false);
    EXPECT_TRUE(source.IsPlaying()); // the one-shot plays on
}

TEST_F(SourceTest, TimeSetBeforePlayIsWhereEveryLaterPlayStarts)
{
    AudioClip& clip = MakeWavClip("time.wav", 22050, 22050 * 3);
    AudioSource& source = MakeSource(&clip);
    // Seconds are converted at the clip's own rate, not the output rate: 1.5 * 22050 = 33075.
    source.SetTime(1.5f);
    EXPECT_EQ(33075u, source.GetPendingStartSample());
    // The second round shows that neither playing nor stopping uses up the pending start sample.
    for (int play = 0; play < 2; ++play)
    {
        source.Play(0.0);
        unsigned int position = 0;
        // Nothing has been rendered since Play, so the position is still exactly the start.
        source.GetMainChannel()->GetPositionPCM(&position);
        EXPECT_EQ(33075u, position);
        source.Stop(true);
    }
}

TEST_F(SourceTest, TimesOutsideTheRangeAreLimitedInsteadOfUndefined)
{
    // The clip is 0.1 seconds long, yet 0.5 seconds is kept as sample 11025: the pending start is
    // limited to the range of its integer type, not to the length of the clip.
    AudioClip& clip = MakeWavClip("times.wav", 22050, 2205);
    AudioSource& source = MakeSource(&clip);
    // Converting a negative, NaN or too large float to an unsigned integer is undefined in C++, so
    // these values must be limited first. Negative and NaN become 0, and 1e30 becomes the largest
    // sample number.
    const struct
    {
        float seconds;
        uint32_t sample;
    } cases[] = {
        {-1.0f, 0},
        {std::numeric_limits<float>::quiet_NaN(), 0},
        {1e30f, std::numeric_limits<uint32_t>::max()},
        {0.5f, 11025},
    };
    for (const auto& c : cases)
    {
        source.SetTime(c.seconds);
        EXPECT_EQ(c.sample, source.GetPendingStartSample()) << c.seconds;
    }
}

TEST_F(SourceTest, StopWithOnlyOneShotsStopsThemAndLeavesThePlayingList)
{
    AudioClip& clip = MakeWavClip("oneshots.wav", kOutputRate, kOutputRate);
    AudioSource& source = MakeSource(&clip);
    // No main voice is ever started here, so the one-shots alone must put the source in the
    // playing list and keep it there.
    source.PlayOneShot(clip, 0.5f);
    source.PlayOneShot(clip, 0.5f);
    EXPECT_TRUE(source.m_PlayingNode.IsInList());
    EXPECT_TRUE(source.IsPlaying());
    source.Stop(true);
    EXPECT_FALSE(source.IsPlaying());
    EXPECT_FALSE(source.m_PlayingNode.IsInList());
}

TEST_F(SourceTest, InvalidPitchesAreRefusedWithTheirWarnings)
{
    AudioClip& compressed = MakeWavClip("pitch.wav", kOutputRate, kOutputRate, 16384, ", \"m_LoadType\": 2, \"m_CompressionFormat\": 1");
    AudioSource& source = MakeSource(&compressed);
    source.SetPitch(std::numeric_limits<float>::infinity());
    source.SetPitch(std::numeric_limits<float>::quiet_NaN());
    source.SetPitch(-1.0f);
    // The three refused values leave the pitch at 1, and the valid 2.0 set afterwards is taken.
    EXPECT_EQ(1.0f, source.GetPitch());
    EXPECT_TRUE(Logged("Attempt to set pitch to infinite value in AudioSource::SetPitch ignored!"));
    EXPECT_TRUE(Logged("Attempt to set pitch to NaN value in AudioSource::SetPitch ignored!"));
    EXPECT_TRUE(LoggedStartingWith("Attempt to set pitch to a negative value in AudioSource::SetPitch ignored!"));
    source.SetPitch(2.0f);
    EXPECT_EQ(2.0f, source.GetPitch());
}

TEST_F(SourceTest, VolumePitchAndOneShotScaleReachTheKitAsTheirProducts)
{
    AudioClip& clip = MakeWavClip("products.wav", kOutputRate, kOutputRate);
    AudioSource& source = MakeSource(&clip);
    source.SetVolume(0.5f);
    source.SetPitch(0.5f);
    // The one-shot starts before the main voice and must neither change its volume nor be ended by
    // Play.
    source.PlayOneShot(clip, 0.5f);
    source.Play(0.0);
    FrameUpdate();
    float volume = 0, frequency = 0;
    source.GetMainChannel()->GetFMODChannel()->getVolume(&volume);
    source.GetMainChannel()->GetFMODChannel()->getFrequency(&frequency);
    EXPECT_EQ(0.5f, volume);
    // The kit frequency is the clip rate times the pitch, 48000 * 0.5, and the main voice's volume
    // is the source volume without the one-shot's scale.
    EXPECT_EQ(24000.0f, frequency);
    source.Stop(false);
    // Only the one-shot is left: source volume times its scale.
    const std::vector<float> left = RenderLeft(Kit().BlockLength());
    // Half of 16-bit full scale. With source volume 0.5 and one-shot scale 0.5 the sample should
    // measure 0.5 * 0.25 = 0.125.
    const float level = 16384.0f / 32768.0f;
    EXPECT_NEAR(level * 0.25f, std::fabs(left[Kit().BlockLength() / 2]), 1e-3);
}

TEST_F(SourceTest, NewSourcesAre3DAndResetOnes2D)
{
    AudioSource& fresh = *Make<AudioSource>();
    // The pan level runs from 0 for 2D to 1 for 3D, so its first key tells which kind of source
    // this is.
    EXPECT_EQ(1.0f, fresh.GetPanLevelCurve().GetKey(0).value);
    AudioSource& reset = *Make<AudioSource>();
    reset.ResetToDefaults();
    EXPECT_EQ(0.0f, reset.GetPanLevelCurve().GetKey(0).value);
    EXPECT_EQ(2, reset.GetCustomRolloffCurve().GetKeyCount());
    EXPECT_EQ(1.0f, reset.GetReverbZoneMixCurve().GetKey(0).value);
}

TEST_F(SourceTest, RolloffFollowsItsModeDistancesAndScale)
{
    // With minimum distance 1 the logarithmic rows follow 1 / (1 + scale * (distance - 1)): at
    // distance 2 that is 1/2 for scale 1 and 1/3 for scale 2. Minimum distance 0 gives silence.
    // The linear row falls from full gain at the minimum to zero at the maximum, so 5 out of 10
    // gives 0.5. Where linear has no range between its distances, or custom has a maximum of 0,
    // the gain stays 1.
    const struct
    {
        int mode;
        float minDistance;
        float maxDistance;
        float rolloffScale;
        float distance;
        float gain;
    } cases[] = {
        {AudioSource::kRolloffLogarithmic, 1, 500, 1, 1, 1},
        {AudioSource::kRolloffLogarithmic, 1, 500, 1, 2, 0.5f},
        {AudioSource::kRolloffLogarithmic, 1, 500, 1, 100, 0.01f},
        {AudioSource::kRolloffLogarithmic, 1, 500, 2, 2, 1.0f / 3.0f},
        {AudioSource::kRolloffLogarithmic, 0, 500, 1, 0, 0},
        {AudioSource::kRolloffLinear, 1, 1, 1, 5, 1},
        {AudioSource::kRolloffLinear, 0, 10, 1, 5, 0.5f},
        {AudioSource::kRolloffCustom, 0, 10, 1, 5, 0.5f},
        {AudioSource::kRolloffCustom, 0, 0, 1, 5, 1},
    };
    for (const auto& c : cases)
    {
        // The rolloff scale is a manager setting read from stored fields, so each row gets a fresh
        // manager, and the old one has to leave the slot first.
        DestroyInstalledManager();
        StartManager(FormatString("{\"Rolloff Scale\": %f}", c.rolloffScale));
        AudioSource& source = *Make<AudioSource>();
        // The mode is read before the distances are set, because reading puts fields that are not
        // named back to their defaults.
        ReadStoredFields(source, FormatString("{\"rolloffMode\": %d}", c.mode));
        source.SetMinDistance(c.minDistance);
        source.SetMaxDistance(c.maxDistance);
        EXPECT_NEAR(c.gain, source.EvaluateRolloff(c.distance), 1e-5) << "mode " << c.mode << " min " << c.minDistance << " max " << c.maxDistance << " at " << c.distance;
    }
}

TEST_F(SourceTest, ReverbSendLevelsBecomeRoomLevels)
{
    // Levels from above 0 up to 1 follow 2000 * log10(level), in hundredths of a decibel: 0.5
    // gives -602. Zero has no logarithm and takes the floor of -10000. Above 1 the formula does
    // not hold: 1.1 gives 1000, not 83.
    EXPECT_EQ(0, AudioSource::ReverbRoomLevel(1.0f));
    EXPECT_EQ(-602, AudioSource::ReverbRoomLevel(0.5f));
    EXPECT_EQ(-10000, AudioSource::ReverbRoomLevel(0.0f));
    EXPECT_EQ(1000, AudioSource::ReverbRoomLevel(1.1f));
}

TEST_F(SourceTest, OutputIsRoutedToTheGroupTheBypassSwitchesName)
{
    AudioClip& clip = MakeWavClip("route.wav", kOutputRate, 4800);
    AudioSource& source = MakeSource(&clip);
    // Play comes first because the source's groups are examined without any further update.
    source.Play(0.0);
    AudioManager& manager = GetAudioManager();
    const auto parentOf = [](AudioKit::ChannelGroup* group) {
        AudioKit::ChannelGroup* parent = nullptr;
        group->getParentGroup(&parent);
        return parent;
    };
    // Normally the dry group feeds the wet group, which hangs below one of the manager's four
    // groups. Ignoring the listener volume and bypassing listener effects together choose which
    // one, and each setter must move the group at once.
    EXPECT_EQ(source.GetWetGroup(), parentOf(source.GetDryGroup()));
    EXPECT_EQ(manager.GetChannelGroup_FX_UseVolume(), parentOf(source.GetWetGroup()));
    source.SetIgnoreListenerVolume(true);
    EXPECT_EQ(manager.GetChannelGroup_FX_IgnoreVolume(), parentOf(source.GetWetGroup()));
    source.SetBypassListenerEffects(true);
    EXPECT_EQ(manager.GetChannelGroup_NoFX_IgnoreVolume(), parentOf(source.GetWetGroup()));
    source.SetIgnoreListenerVolume(false);
    EXPECT_EQ(manager.GetChannelGroup_NoFX_UseVolume(), parentOf(source.GetWetGroup()));
    // Bypassing the source's own effects takes the dry group out of the wet group and connects it
    // straight to the manager's group, past the filters.
    source.SetBypassEffects(true);
    EXPECT_EQ(manager.GetChannelGroup_NoFX_UseVolume(), parentOf(source.GetDryGroup()));
}

TEST_F(SourceTest, Version1AttenuationBecomesACustomCurveOfTheOldFormula)
{
    AnimationCurve curve;
    // With v = 1, f = 1, bounds 0 to 1 and maximum distance 4, the gain at 0.8 would be 1.25 and
    // is limited to 1, while at 1.6 it is 1 / 1.6 = 0.625. Doubling stops at 3.2 because 6.4 lies
    // beyond 4.
    AudioSource::BuildOldRolloffCurve(curve, 1.0f, 1.0f, 0.0f, 1.0f, 4.0f);
    // Gain v / ((d - 1) f + 1) within the volume bounds, keyed at 0, 0.1, doubling below the
    // maximum distance, and at the maximum distance.
    const struct
    {
        float time;
        float value;
        // Slopes are one-sided differences over a tenth of the key's distance. At 1.6 the step is
        // 0.16, so the incoming slope is (0.625 - 1 / 1.44) / 0.16 = -0.4340. They are zero where
        // the gain is limited, and at the last key.
        float inSlope;
        float outSlope;
    } keys[] = {
        {0.0f, 1.0f, 0.0f, 0.0f},       {0.1f, 1.0f, 0.0f, 0.0f},          {0.2f, 1.0f, 0.0f, 0.0f},          {0.4f, 1.0f, 0.0f, 0.0f},
        {0.8f, 1.0f, 0.0f, 0.0f}, {1.6f, 0.625f, -0.4340278f, -0.3551136f}, {3.2f, 0.3125f, -0.1085069f, -0.0887784f}, {4.0f, 0.25f, 0.0f, 0.0f},
    };
    // The count has to be right before the loop reads keys by index.
    ASSERT_EQ(8, curve.GetKeyCount());
    for (int i = 0; i < 8; ++i)
    {
        EXPECT_NEAR(keys[i].time, curve.GetKey(i).time, 1e-5) << i;
        EXPECT_NEAR(keys[i].value, curve.GetKey(i).value, 1e-5) << i;
        EXPECT_NEAR(keys[i].inSlope, curve.GetKey(i).inSlope, 1e-4) << i;
        EXPECT_NEAR(keys[i].outSlope, curve.GetKey(i).outSlope, 1e-4) << i;
    }
}

TEST_F(SourceTest, FiltersPlayInTheWetGroupAndRestWhileEveryVoiceIsVirtual)
{
    // Effect virtualization is read with the manager's stored fields, so a manager started with it
    // replaces the installed one before any source is made.
    DestroyInstalledManager();
    StartManager("{\"m_SampleRate\": 48000, \"m_DSPBufferSize\": 1000, \"m_VirtualizeEffects\": true}");
    AudioClip& clip = MakeWavClip("filters.wav", kOutputRate, kOutputRate);
    GameObject& node = MakeNode("filtered");
    AudioSource& source = Attach<AudioSource>(node);
    // Otherwise activation would start a voice, and the first check needs a source without one.
    source.SetPlayOnAwake(false);
    source.SetClip(&clip);
    audiotest::LowPassFilter& filter = Attach<audiotest::LowPassFilter>(node);
    node.Activate();
    bool active = true;
    source.UpdateEffectActivity(false);
    filter.GetDSP()->getActive(&active);
    EXPECT_FALSE(active); // no voice: all virtual
    source.Play(0.0);
    FrameUpdate();
    AudioKit::DSP* head = nullptr;
    // The group's head mixes its inputs, so a filter placed in the wet group shows up as the first
    // input of that head.
    source.GetWetGroup()->getDSPHead(&head);
    AudioKit::DSP* input = nullptr;
    head->getInput(0, &input, nullptr);
    EXPECT_EQ(filter.GetDSP(), input);
    filter.GetDSP()->getActive(&active);
    EXPECT_TRUE(active);
    // The bypass must put the filter to rest by itself, without waiting for a frame update.
    source.SetBypassEffects(true);
    filter.GetDSP()->getActive(&active);
    EXPECT_FALSE(active);
}

TEST_F(SourceTest, SpatialBlendOfAOneKeyCurveIsItsKeyAndOfALongerOneReadAtDistanceOverMaxDistance)
{
    AudioClip& clip = MakeWavClip("blend.wav", kOutputRate, kOutputRate);
    GameObject& ear = MakeNode("ear");
    Attach<AudioListener>(ear);
    ear.Activate();
    AudioSource& source = MakeSource(&clip);
    static_cast<Transform*>(source.GetGameObject().FindTransformComponent())->SetWorldPosition(Vector3f(0.0f, 0.0f, 5.0f));
    source.SetMaxDistance(10.0f);
    source.Play(0.0);
    // The pan level is read from the kit channel, which needs a playing voice.
    FrameUpdate();
    const auto kitPanLevel = [&source] {
        float level = -1.0f;
        source.GetMainChannel()->GetFMODChannel()->get3DPanLevel(&level);
        return level;
    };
    // A single key is used as it is, whatever the distance. Keys are written in place here, so the
    // curve's cache has to be invalidated before it is read again.
    source.GetPanLevelCurve().GetKeys()[0].value = 0.25f;
    source.GetPanLevelCurve().InvalidateCache();
    source.UpdateAll3D();
    EXPECT_EQ(0.25f, kitPanLevel());
    // With a second key the curve is read at 5 / 10 = 0.5, midway between 1.0 and 0.25, which
    // gives 0.625.
    source.GetPanLevelCurve().AddKey(Keyframe(1.0f, 0.25f));
    source.GetPanLevelCurve().GetKeys()[0].value = 1.0f;
    source.GetPanLevelCurve().InvalidateCache();
    source.UpdateAll3D();
    // Halfway between the keys at 5 / 10 on a curve with flat tangents.
    EXPECT_NEAR(0.625f, kitPanLevel(), 1e-3);
}

TEST_F(SourceTest, ARestartedSoundSystemStopsSourcesThatThenPlayAgain)
{
    AudioClip& clip = MakeWavClip("restarted.wav", kOutputRate, kOutputRate);
    AudioSource& source = MakeSource(&clip);
    source.Play(0.0);
    FrameUpdate();
    ASSERT_TRUE(source.IsPlaying());
    // Changed stored settings followed by a post-load restart the sound system. Voices and groups
    // of the old system cannot be used in the new one, so the source must let go of them.
    ReadStoredFields(GetAudioManager(), "{\"m_SampleRate\": 44100, \"m_DSPBufferSize\": 1000}");
    GetAudioManager().OnPostLoad(0);
    EXPECT_FALSE(source.IsPlaying());
    EXPECT_EQ(nullptr, source.GetDryGroup());
    // Playing again has to build new groups and a new voice in the restarted system, without a kit
    // error in the log.
    source.Play(0.0);
    FrameUpdate();
    EXPECT_TRUE(source.IsPlaying());
    EXPECT_NE(nullptr, source.GetMainChannel()->GetFMODChannel());
    EXPECT_FALSE(LoggedStartingWith("Error"));
}

TEST_F(SourceTest, AFilterAddedToAPlayingSourceJoinsItsWetGroup)
{
    AudioClip& clip = MakeWavClip("added.wav", kOutputRate, kOutputRate);
    AudioSource& source = MakeSource(&clip);
    source.Play(0.0);
    EngineString error;
    // The filter is added through the component service while the voice plays, and no update
    // follows: adding it must itself connect its DSP.
    auto* filter = static_cast<audiotest::LowPassFilter*>(AddComponent(source.GetGameObject(), audiotest::LowPassFilter::kClassID, nullptr, &error));
    ASSERT_NE(nullptr, filter) << error.c_str();
    AudioKit::DSP* head = nullptr;
    source.GetWetGroup()->getDSPHead(&head);
    AudioKit::DSP* input = nullptr;
    head->getInput(0, &input, nullptr);
    EXPECT_EQ(filter->GetDSP(), input);
}

TEST_F(SourceTest, TheLowPassCutoffFollowsTheDistanceCurve)
{
    AudioClip& clip = MakeWavClip("lowpass.wav", kOutputRate, kOutputRate);
    GameObject& ear = MakeNode("listener");
    Attach<AudioListener>(ear);
    ear.Activate();
    AudioSource& source = MakeSource(&clip);
    auto& filter = Attach<audiotest::LowPassFilter>(source.GetGameObject());
    static_cast<Transform*>(source.GetGameObject().FindTransformComponent())->SetWorldPosition(Vector3f(0.0f, 0.0f, 5.0f));
    source.SetMaxDistance(10.0f);
    source.Play(0.0);
    // The cutoff is 10 + 21990 * curve value, with the value limited to 0 to 1: 0.5 gives 11005,
    // -1 gives 10 and 2 gives 22000. The two-key curve is read at distance over maximum distance,
    // 5 / 10, and gives 0.5 again.
    const struct
    {
        std::vector<Keyframe> keys;
        float cutoff;
    } cases[] = {
        {{Keyframe(0.0f, 0.5f)}, 10.0f + 21990.0f * 0.5f},
        {{Keyframe(0.0f, -1.0f)}, 10.0f},
        {{Keyframe(0.0f, 2.0f)}, 22000.0f},
        {{Keyframe(0.0f, 1.0f), Keyframe(1.0f, 0.0f)}, 10.0f + 21990.0f * 0.5f},
    };
    for (const auto& c : cases)
    {
        // Without this the keys of the previous row would stay in the curve.
        filter.distanceCurve.RemoveKeys(0, filter.distanceCurve.GetKeyCount());
        for (const Keyframe& key : c.keys)
            filter.distanceCurve.AddKey(key);
        source.UpdateAll3D();
        float cutoff = 0.0f;
        filter.GetDSP()->getParameter(0, &cutoff, nullptr, 0);
        EXPECT_NEAR(c.cutoff, cutoff, 0.5f) << c.keys.size();
    }
}

namespace
{
// The physics module with a body that always moves at one velocity.
class MovingBodyPhysics : public PhysicsModule
{
public:
    Vector3f GetRigidbodyVelocity(Rigidbody&) override { return Vector3f(3.0f, 0.0f, -4.0f); }
};
}

// A source on a rigid body moves with the body's velocity, not with its transform's last step.
TEST_F(SourceTest, ASourceOnARigidbodyTakesTheBodysVelocityForDoppler)
{
    // The module lives on the stack, so the previous one must be back in the global slot before
    // this test returns.
    MovingBodyPhysics physics;
    IPhysics* const previous = GetPhysicsModule();
    SetPhysicsModule(&physics);
    AudioClip& clip = MakeWavClip("doppler.wav", kOutputRate, kOutputRate);
    AudioSource& source = MakeSource(&clip);
    Attach<Rigidbody>(source.GetGameObject());
    source.Play(0.0);
    FrameUpdate();
    // The jump would give a large velocity along x if it were taken from the transform, which
    // makes the two sources of velocity easy to tell apart.
    static_cast<Transform*>(source.GetGameObject().FindTransformComponent())->SetWorldPosition(Vector3f(100.0f, 0.0f, 0.0f));
    m_Module.FixedUpdate();
    AudioKit::Vector velocity = {};
    source.GetMainChannel()->GetFMODChannel()->get3DAttributes(nullptr, &velocity);
    SetPhysicsModule(previous);
    EXPECT_FLOAT_EQ(3.0f, velocity.x);
    EXPECT_FLOAT_EQ(0.0f, velocity.y);
    EXPECT_FLOAT_EQ(-4.0f, velocity.z);
}

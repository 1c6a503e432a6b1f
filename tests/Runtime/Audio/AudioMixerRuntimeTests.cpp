/*
 * Builds a small mixer constant in memory, creates a mixer runtime from it on a real kit system
 * and checks values, routing, suspension and effects. A test first sets mutes, solos and effects
 * on the constant, then calls Create, which links the constant and hands it over. After that,
 * Update or EvaluateMuteAndSolo makes the runtime act, and the results are read from the kit's
 * channel groups or the effects' own callbacks. The constant, the allocator and the runtime all
 * live in the fixture, so the constant's arrays stay valid for as long as the runtime exists.
 */
#include <gtest/gtest.h>

#include <limits>
#include <string>
#include <vector>

#include "AudioTestSupport.h"
#include "Platform/AudioKit/AudioKit.h"
#include "Runtime/Audio/mixer/AudioMixerRuntime.h"
#include "Runtime/Audio/mixer/AudioMixerValues.h"
#include "Runtime/Serialize/Blob/KinemoAllocator.h"

namespace
{
// A mixer constant built the way a mixer asset would: groups "Master", "Music" (under Master),
// "Effects" (under Master) and "Drums" (under Music); values 0-3 the group volumes (dB), 4-7
// their pitches, 8 a wet level; snapshots "loud" (all at 0 dB) and "quiet" (all at -80 dB).
class TestMixerConstant
{
public:
    static constexpr uint32_t kGroups = 4;
    static constexpr uint32_t kValues = 9;

    TestMixerConstant()
    {
        // Each entry is the index of the parent, -1 for the root, and a parent comes before its
        // children.
        const int32_t parents[kGroups] = {-1, 0, 0, 1};
        // A group refers to its values by index: Drums, group 3, takes its volume from value 3 and
        // its pitch from value 7.
        for (uint32_t i = 0; i < kGroups; ++i)
            m_Groups.push_back(AudioMixerGroupConstant {parents[i], i, 4 + i, 0, 0, 0});
        // The names lie back to back in group order, each with its own terminator. The zeros are
        // appended as characters because a string built from a literal would stop at the first
        // one.
        m_Names = std::string("Master") + '\0' + "Music" + '\0' + "Effects" + '\0' + "Drums" + '\0';
        // Each row needs kValues entries in the order volumes, pitches, wet level, since the
        // snapshots below pass on a bare pointer with that count.
        m_SnapshotValues = {{0, 0, 0, 0, 1, 1, 1, 1, 0}, {-80, -80, -80, -80, 1, 1, 1, 1, 0}};
        m_Snapshots.resize(2);
        for (size_t s = 0; s < m_Snapshots.size(); ++s)
        {
            m_Snapshots[s].valueCount = kValues;
            // This points into the row's own buffer, so the rows must not grow afterwards, and a
            // copy of the whole object would still point at the original's rows.
            m_Snapshots[s].values = m_SnapshotValues[s].data();
            m_Snapshots[s].transitionType = AudioMixerValues::kTransitionLinear;
        }
    }

    void Mute(uint32_t group) { m_Groups[group].mute = 1; }
    void Solo(uint32_t group) { m_Groups[group].solo = 1; }
    // An effect on the group; pluginName names a plug-in effect for types 0 and 1000 + k.
    void AddEffect(int32_t type, uint32_t group, int32_t sendTarget = -1, const char* pluginName = nullptr)
    {
        m_Effects.push_back(AudioMixerEffectConstant {type, group, sendTarget, kMixerNoValue, kMixerNoValue, 0, 0, {}});
        if (pluginName != nullptr)
            m_PluginNames += std::string(pluginName) + '\0';
        // Duck volumes and receives are the effects that can take a side-chain signal, and the
        // constant has to state their number up front.
        if (type == kMixerEffectDuckVolume || type == kMixerEffectReceive)
            ++m_SideChainTargets;
    }

    // Fills in counts and pointers from the vectors as they are now. Call it after the last
    // AddEffect, because a later one may reallocate the effects and leave the constant with a
    // stale pointer. The result is owned by this object.
    const AudioMixerConstant& Link()
    {
        m_Constant.groupCount = kGroups;
        m_Constant.groups = m_Groups.data();
        m_Constant.groupNames = m_Names.data();
        m_Constant.effectCount = static_cast<uint32_t>(m_Effects.size());
        m_Constant.effects = m_Effects.empty() ? nullptr : m_Effects.data();
        m_Constant.sideChainTargetCount = m_SideChainTargets;
        m_Constant.snapshotCount = static_cast<uint32_t>(m_Snapshots.size());
        m_Constant.snapshots = m_Snapshots.data();
        m_Constant.pluginEffectNames = m_PluginNames.empty() ? nullptr : m_PluginNames.data();
        m_Constant.exposedParameterCount = 1;
        // The single member serves as an array of one, so exposed parameter 0 leads to value 2.
        m_Constant.exposedValueIndices = &m_ExposedEffectsVolume;
        return m_Constant;
    }

private:
    std::vector<AudioMixerGroupConstant> m_Groups;
    std::string m_Names;
    std::vector<AudioMixerEffectConstant> m_Effects;
    std::vector<std::vector<float>> m_SnapshotValues;
    std::vector<AudioMixerSnapshotConstant> m_Snapshots;
    std::string m_PluginNames;
    uint32_t m_SideChainTargets = 0;
    // Scripts may set the "Effects" group's volume.
    uint32_t m_ExposedEffectsVolume = 2;
    AudioMixerConstant m_Constant = {};
};

class AudioMixerRuntimeTest : public AudioManagerTest
{
protected:
    void SetUp() override
    {
        AudioManagerTest::SetUp();
        // A block of 1000 at 48000 makes one second exactly 48 blocks, which the suspension test
        // counts on.
        StartManager("{\"m_SampleRate\": 48000, \"m_DSPBufferSize\": 1000}");
    }

    void TearDown() override
    {
        // The runtime was built on the kit system, so it goes before the base class takes the
        // manager down.
        AudioMixerRuntime::Destroy(m_Runtime, m_Allocator);
        AudioManagerTest::TearDown();
    }

    AudioMixerRuntime& Create(bool enableSuspend = false)
    {
        m_Runtime = AudioMixerRuntime::Create(m_Mixer.Link(), Kit(), m_Allocator, 0, enableSuspend);
        EXPECT_NE(m_Runtime, nullptr);
        return *m_Runtime;
    }

    static AudioKit::System& Kit() { return *GetAudioManager().GetFMODSystem(); }

    static float VolumeOf(AudioKit::ChannelGroup* group)
    {
        // Starts at -1, so a failed query cannot pass for a silent group.
        float volume = -1.0f;
        group->getVolume(&volume);
        return volume;
    }

    TestMixerConstant m_Mixer;
    kinemo::memory::KinemoAllocator m_Allocator {kMemAudio};
    AudioMixerRuntime* m_Runtime = nullptr;
};
}

TEST_F(AudioMixerRuntimeTest, SnapshotsMoveTheValuesAlongTheirTransitionAndADurationOfZeroJumps)
{
    AudioMixerRuntime& mixer = Create();
    AudioKit::ChannelGroup* music = mixer.GetGroupChannelGroup(1);
    EXPECT_FLOAT_EQ(VolumeOf(music), 1.0f);
    mixer.TransitionToSnapshot(1, 1.0f);
    // A quarter of the way from 0 to -80 dB is -20 dB, which is a gain of 0.1. The tolerance
    // allows for the fast power's 0.6 %.
    mixer.Update(0.25f, 0.0f);
    EXPECT_FLOAT_EQ(mixer.GetValue(1), -20.0f);
    EXPECT_NEAR(VolumeOf(music), 0.1f, 0.1f * 6e-3f);
    mixer.TransitionToSnapshot(0, 0.0f);
    // No time passes here, yet the update is still needed to carry the new value to the channel
    // group.
    mixer.Update(0.0f, 0.0f);
    EXPECT_FLOAT_EQ(mixer.GetValue(1), 0.0f);
    mixer.TransitionToSnapshot(1, 0.0f);
    mixer.Update(0.0f, 0.0f);
    // The bottom of the range, -80 dB, is exact silence and not the tiny gain of 0.0001 the
    // formula would give.
    EXPECT_EQ(VolumeOf(music), 0.0f);

    // An exposed value set by a script holds against the snapshot until it is given back.
    mixer.SetExposedValue(0, -6.0206f);
    mixer.Update(0.0f, 0.0f);
    // The quiet snapshot is still in force and would put this value at -80, so -6.0206 dB, about
    // half the gain, can only come from the script.
    EXPECT_FLOAT_EQ(mixer.GetValue(2), -6.0206f);
    EXPECT_NEAR(VolumeOf(mixer.GetGroupChannelGroup(2)), 0.5f, 0.5f * 1e-3f);
    mixer.SetExposedValue(0, -std::numeric_limits<float>::infinity());
    mixer.Update(0.0f, 0.0f);
    // Minus infinity is stored as the floor of -80, which keeps non-finite numbers out of later
    // arithmetic.
    EXPECT_FLOAT_EQ(mixer.GetValue(2), -80.0f);
}

TEST_F(AudioMixerRuntimeTest, ASoloedGroupSendsEverythingOutsideItsSubtreeToTheMuteGroup)
{
    // Solo has to be set before Create, which links the constant and builds the runtime from it.
    m_Mixer.Solo(1);
    AudioMixerRuntime& mixer = Create();
    mixer.EvaluateMuteAndSolo();
    char name[32] = {};
    mixer.GetGroupChannelGroup(1)->getName(name, sizeof(name));
    EXPECT_STREQ(name, "Music");
    mixer.GetGroupChannelGroup(3)->getName(name, sizeof(name));
    EXPECT_STREQ(name, "Drums");
    // Master is redirected as well, although it is the parent of the soloed group: only Music and
    // its child Drums keep their own channel groups.
    for (uint32_t outside : {0u, 2u})
        EXPECT_EQ(mixer.GetGroupChannelGroup(outside), mixer.GetMuteGroup()) << outside;
    // The first index past the last group gives null.
    EXPECT_EQ(mixer.GetGroupChannelGroup(TestMixerConstant::kGroups), nullptr);
}

TEST_F(AudioMixerRuntimeTest, AMutedAncestorMutesItsSubtreeWithoutSolo)
{
    m_Mixer.Mute(1);
    AudioMixerRuntime& mixer = Create();
    mixer.EvaluateMuteAndSolo();
    // Drums, group 3, is muted through its parent Music. The extra parentheses keep the commas
    // inside the braces from splitting the macro's arguments.
    EXPECT_EQ((std::vector<bool> {mixer.IsGroupMuted(0), mixer.IsGroupMuted(1), mixer.IsGroupMuted(2), mixer.IsGroupMuted(3)}),
              (std::vector<bool> {false, true, false, true}));
}

TEST_F(AudioMixerRuntimeTest, ASilentMixerSuspendsResumesForAVoiceAndHoldsOffForOneSecond)
{
    AudioMixerRuntime& mixer = Create(true);
    // Nothing has played yet, so a mixer that may suspend starts out suspended.
    EXPECT_TRUE(mixer.IsSuspended());

    AudioKit::Sound* sound = nullptr;
    ASSERT_EQ(Kit().createSound(WriteConstantWav("tone.wav", 48000, 4800, 16384).c_str(), AudioKit::MODE_CREATESAMPLE, nullptr, &sound), AudioKit::OK);
    AudioKit::Channel* voice = nullptr;
    // The voice starts paused so that it can be moved into the Music group before it produces any
    // sound.
    ASSERT_EQ(Kit().playSound(-1, sound, true, &voice), AudioKit::OK);
    voice->setChannelGroup(mixer.GetGroupChannelGroup(1));
    voice->setPaused(false);
    // The update finds the voice in one of the mixer's groups and resumes the mixer.
    mixer.Update(0.02f, 1.0f);
    EXPECT_FALSE(mixer.IsSuspended());
    voice->stop();
    // Nothing plays now, yet the mixer goes on for a second of output (48 blocks of 1000).
    RenderBlocks(Kit(), 47);
    mixer.Update(0.02f, 1.0f);
    EXPECT_FALSE(mixer.IsSuspended());
    // After 47 blocks 47000 of the 48000 samples have passed, and this block completes the second.
    RenderBlocks(Kit(), 1);
    mixer.Update(0.02f, 1.0f);
    EXPECT_TRUE(mixer.IsSuspended());
    sound->release();
}

TEST_F(AudioMixerRuntimeTest, AnUnknownPluginEffectIsReportedByNameAndTheOthersAreCreated)
{
    m_Mixer.AddEffect(AudioKit::DSP_TYPE_LOWPASS, 1);
    m_Mixer.AddEffect(kMixerEffectFirstPlugin, 1, -1, "Nowhere Reverb");
    m_Mixer.AddEffect(kMixerEffectReceive, 0);
    AudioMixerRuntime& mixer = Create();
    EXPECT_EQ(CountLogged("Audio effect Nowhere Reverb could not be found. Check that the project contains the correct native audio plugin libraries and that the importer settings are set up correctly."), 1);
    // An effect that could not be created keeps its slot as null, so the receive stays at index 2
    // and indices stored in the constant remain right.
    EXPECT_NE(mixer.GetEffectDSP(0), nullptr);
    EXPECT_EQ(mixer.GetEffectDSP(1), nullptr);
    EXPECT_NE(mixer.GetEffectDSP(2), nullptr);
}

TEST_F(AudioMixerRuntimeTest, ASendAddsItsInputAtItsWetLevelToWhatItsReceiveHears)
{
    // The receive is added first and so becomes effect 0, the index the send names as its target.
    m_Mixer.AddEffect(kMixerEffectReceive, 0);
    m_Mixer.AddEffect(kMixerEffectSend, 1, 0);
    AudioMixerRuntime& mixer = Create();
    AudioKit::DSP* receive = mixer.GetEffectDSP(0);
    AudioKit::DSP* send = mixer.GetEffectDSP(1);
    ASSERT_NE(receive, nullptr);
    ASSERT_NE(send, nullptr);
    // Runs an effect's read callback by hand on one mono block of two samples. The tick is stored
    // first because the effects take the current time from the host record, so a send and its
    // receive must be read at the same tick, send first.
    auto read = [](AudioKit::DSP* dsp, uint64_t tick, std::vector<float> in) {
        GetPluginHostRecord().dspTick.store(tick);
        void* state = nullptr;
        dsp->getUserData(&state);
        AudioKit::DSPState kitState {dsp, state, 0};
        std::vector<float> out(in.size(), 0.0f);
        static_cast<PluginEffectState*>(state)->description->kitDescription.read(&kitState, in.data(), out.data(), 2, 1, 1);
        return out;
    };
    // The send's level starts at 0 and reaches its wet level (1) over the first block.
    EXPECT_EQ(read(send, 2, {0.5f, 0.5f}), (std::vector<float> {0.5f, 0.5f}));
    // The send's level is 0.5 and then 1 over the two samples, so it contributes 0.25 and 0.5.
    // Added to the receive's own 0.25 this gives 0.5 and 0.75, while the send's own output stays
    // unchanged.
    EXPECT_EQ(read(receive, 2, {0.25f, 0.25f}), (std::vector<float> {0.5f, 0.75f}));
    // The tick moves on by one block of two samples. The level has now reached 1, so both samples
    // become 0.25 + 0.5 = 0.75, with nothing carried over from the first block.
    read(send, 4, {0.5f, 0.5f});
    EXPECT_EQ(read(receive, 4, {0.25f, 0.25f}), (std::vector<float> {0.75f, 0.75f}));
}

/*
 * Checks how native plug-in effects are collected, hosted as kit DSPs and used for spatializing,
 * with plug-ins whose callbacks live in this file. A test either registers the two definition
 * tables through PublishEffects and lets the manager find them, or wraps a single definition in a
 * PluginEffectHandle directly. Sound is checked by calling the kit's read callback through Read,
 * without a running mixer. The plug-in registry outlasts a single test, so TearDown empties it.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <vector>

#include "AudioTestSupport.h"
#include "Platform/AudioKit/DSP.h"
#include "Runtime/Audio/AudioSource.h"
#include "Runtime/Audio/PluginEffect.h"
#include "Runtime/GfxDevice/NativePlugins.h"

namespace
{
// In-process test plug-ins: a gain with one parameter, a side-chain target that records what its
// side-chain held when it ran, an effect without process, and a spatializer.
float s_SideChainSeen = -1.0f;

// effectData is the address of the test's own level variable, handed over in Instantiate, so the
// gain follows whatever SetGain last stored there. length counts frames, hence the multiplication
// by the channel count.
int ProcessGain(PluginEffectState* state, float* in, float* out, unsigned int length, int inChannels, int)
{
    const float gain = *static_cast<float*>(state->effectData);
    for (size_t i = 0; i < static_cast<size_t>(length) * inChannels; ++i)
        out[i] = in[i] * gain;
    return 0;
}

// Any index but 0 is refused with a nonzero result, which the host turns into ERR_UNSUPPORTED.
int SetGain(PluginEffectState* state, int index, float value)
{
    if (index != 0)
        return 1;
    *static_cast<float*>(state->effectData) = value;
    return 0;
}

// Keeps just the first side-chain sample, which is enough because the test fills the buffer with
// one value. Neither audio buffer is touched.
int ProcessSideChainTarget(PluginEffectState* state, float*, float*, unsigned int, int, int)
{
    s_SideChainSeen = state->sideChainBuffer[0];
    return 0;
}

int AttenuateByHalf(PluginEffectState*, float, float attenuationIn, float* attenuationOut)
{
    *attenuationOut = attenuationIn * 0.5f;
    return 0;
}

// Runs as the create callback and writes through spatializerData, so the host must have set that
// pointer before it calls create.
int CreateSpatializer(PluginEffectState* state)
{
    state->spatializerData->distanceAttenuation = &AttenuateByHalf;
    return 0;
}

PluginParameterDefinition s_GainParameters[1] = {{"Gain", "x", "The level factor", 0.0f, 4.0f, 1.0f, {}}};

PluginEffectDefinition Definition(const char* name, PluginEffectProcessCallback process, uint64_t flags = 0)
{
    // Zeroing first leaves the callbacks not set here null, and strncpy's limit of one less than
    // the array keeps the last byte as the terminator.
    PluginEffectDefinition definition = {};
    definition.structSize = sizeof(PluginEffectDefinition);
    definition.parameterDefinitionSize = sizeof(PluginParameterDefinition);
    std::strncpy(definition.name, name, sizeof(definition.name) - 1);
    definition.process = process;
    definition.flags = flags;
    return definition;
}

PluginEffectDefinition GainDefinition(const char* name)
{
    PluginEffectDefinition definition = Definition(name, &ProcessGain);
    definition.parameterCount = 1;
    definition.parameterDefinitions = s_GainParameters;
    definition.setFloatParameter = &SetGain;
    return definition;
}

// Both tables publish an effect called "Gain", but the second has no process callback, so a test
// can tell from that pointer which one the manager kept.
PluginEffectDefinition s_FirstPlugin[] = {GainDefinition("Gain"), Definition("Side Chain", &ProcessSideChainTarget, kPluginEffectFlagSideChainTarget)};
PluginEffectDefinition s_SecondPlugin[] = {Definition("Gain", nullptr), Definition("Spatial", nullptr, kPluginEffectFlagSpatializer)};

// The table is a template argument because the plug-in callback takes no context. Each table thus
// gets its own static pointer array, which stays valid after the call returns.
template<PluginEffectDefinition* Definitions, int Count>
int32_t PublishEffects(const void*** definitions)
{
    static const void* pointers[Count];
    for (int i = 0; i < Count; ++i)
        pointers[i] = &Definitions[i];
    *definitions = pointers;
    return Count;
}

class PluginEffectTest : public AudioManagerTest
{
protected:
    void SetUp() override
    {
        AudioManagerTest::SetUp();
        // The create callback is filled in before a test registers the table, since Definition has
        // no argument for it.
        s_SecondPlugin[1].create = &CreateSpatializer;
    }

    void TearDown() override
    {
        UnregisterAllNativePlugins();
        AudioManagerTest::TearDown();
    }

    // The order matters: the first test expects the "Gain" registered first to win over the later
    // one.
    static void RegisterBothPlugins()
    {
        RegisterNativePlugin(NativePlugin {nullptr, nullptr, &PublishEffects<s_FirstPlugin, 2>});
        RegisterNativePlugin(NativePlugin {nullptr, nullptr, &PublishEffects<s_SecondPlugin, 2>});
    }

    static std::vector<std::string> Names(const std::vector<PluginEffectHandle*>& effects)
    {
        std::vector<std::string> names;
        for (const PluginEffectHandle* effect : effects)
            names.push_back(effect->description->definition.name);
        // Sorted, so that comparisons check which effects are present and not their order in the
        // manager's list.
        std::sort(names.begin(), names.end());
        return names;
    }

    // Runs the instance's kit read directly, as the mixer does, at the host tick given.
    static AudioKit::Result Read(AudioKit::DSP& dsp, uint64_t hostTick, std::vector<float>& in, std::vector<float>& out, unsigned int length)
    {
        // The tick goes into the shared host record before the read, where the effect's side-chain
        // handling can compare it with the block before. The read then runs with one channel in
        // and out, so length equals the number of samples.
        GetPluginHostRecord().dspTick.store(hostTick);
        void* state = nullptr;
        dsp.getUserData(&state);
        AudioKit::DSPState kitState {&dsp, state, 0};
        return static_cast<PluginEffectState*>(state)->description->kitDescription.read(&kitState, in.data(), out.data(), length, 1, 1);
    }
};
}

TEST_F(PluginEffectTest, OneEntryPerEffectNameAndAVanishedEffectOutlivesItsListEntryInItsInstances)
{
    AudioManager& manager = StartManager();
    RegisterBothPlugins();
    const std::vector<PluginEffectHandle*>& effects = manager.RefreshPluginEffects();
    // Four published definitions give three names, as the duplicate "Gain" is dropped.
    ASSERT_EQ(Names(effects), (std::vector<std::string> {"Gain", "Side Chain", "Spatial"}));
    // Also relies on the kept "Gain" being the first entry, which the sorted comparison above does
    // not show.
    PluginEffectHandle* gain = effects[0]->description->definition.process == &ProcessGain ? effects[0] : nullptr;
    ASSERT_NE(gain, nullptr) << "the first plug-in's Gain is the one kept";

    // The instance reads and writes this variable through effectData, so it must live until the
    // DSP is released.
    float level = 1.0f;
    AudioKit::DSP* dsp = PluginEffect::Instantiate(*gain, *manager.GetFMODSystem(), &level);
    ASSERT_NE(dsp, nullptr);
    UnregisterAllNativePlugins();
    // With just the second plug-in back, "Side Chain" is gone and the listed "Gain" is now the one
    // without process. The older instance must still multiply: 0.5 * 3 = 1.5 and 0.25 * 3 = 0.75.
    RegisterNativePlugin(NativePlugin {nullptr, nullptr, &PublishEffects<s_SecondPlugin, 2>});
    EXPECT_EQ(Names(manager.RefreshPluginEffects()), (std::vector<std::string> {"Gain", "Spatial"}));

    // The instance still runs the first plug-in's effect through its own reference.
    EXPECT_EQ(dsp->setParameter(0, 3.0f), AudioKit::OK);
    std::vector<float> in = {0.5f, 0.25f};
    std::vector<float> out(2, 0.0f);
    EXPECT_EQ(Read(*dsp, 0, in, out, 2), AudioKit::OK);
    EXPECT_EQ(out, (std::vector<float> {1.5f, 0.75f}));
    EXPECT_EQ(dsp->release(), AudioKit::OK);
}

TEST_F(PluginEffectTest, ParametersAreHostedAndAFailingCallbackIsUnsupported)
{
    AudioManager& manager = StartManager();
    PluginEffectHandle gain(GainDefinition("Gain"));
    float level = 1.0f;
    AudioKit::DSP* dsp = PluginEffect::Instantiate(gain, *manager.GetFMODSystem(), &level);
    ASSERT_NE(dsp, nullptr);
    int count = 0;
    dsp->getNumParameters(&count);
    EXPECT_EQ(count, 1);
    const AudioKit::DSPParameterDesc& parameter = gain.description->kitDescription.parameterDescs[0];
    EXPECT_STREQ(parameter.name, "Gain");
    EXPECT_STREQ(parameter.label, "x");
    EXPECT_STREQ(parameter.description, "The level factor");
    // Compares pointers, not text: the kit description must hold its own copy of the string, not
    // the plug-in's address.
    EXPECT_NE(parameter.description, s_GainParameters[0].description);
    EXPECT_EQ(parameter.max, 4.0f);
    EXPECT_EQ(dsp->setParameter(0, 2.0f), AudioKit::OK);
    // Shows that the value reached the plug-in's SetGain, which writes through effectData into
    // level.
    EXPECT_EQ(level, 2.0f);
    PluginEffectState* state = nullptr;
    dsp->getUserData(reinterpret_cast<void**>(&state));
    EXPECT_EQ(state->structSize, 80u);
    EXPECT_EQ(state->hostApiVersion, 0x10300u);
    EXPECT_EQ(state->dsp, dsp);
    // Called as the kit calls it: the plug-in's refusal becomes "unsupported"; a unit without
    // its state answers "invalid handle".
    AudioKit::DSPState kitState {dsp, state, 0};
    // Index 1 goes straight to the hosted callback, so the refusal comes from SetGain and not from
    // a range check in the kit's own setParameter.
    EXPECT_EQ(gain.description->kitDescription.setParameter(&kitState, 1, 0.0f), AudioKit::ERR_UNSUPPORTED);
    AudioKit::DSPState stateless {dsp, nullptr, 0};
    EXPECT_EQ(gain.description->kitDescription.setParameter(&stateless, 0, 0.0f), AudioKit::ERR_INVALID_HANDLE);
    dsp->release();
}

TEST_F(PluginEffectTest, ASkippedBlockSilencesTheSideChainBeforeTheEffectRuns)
{
    AudioManager& manager = StartManager();
    PluginEffectHandle target(Definition("Side Chain", &ProcessSideChainTarget, kPluginEffectFlagSideChainTarget));
    // The test owns this buffer and passes it in as the side-chain, so it can fill it before a
    // read and look at it afterwards.
    std::vector<float> sideChain(4, 1.0f);
    AudioKit::DSP* dsp = PluginEffect::Instantiate(target, *manager.GetFMODSystem(), nullptr, sideChain.data());
    ASSERT_NE(dsp, nullptr);
    std::vector<float> in(4, 0.0f);
    std::vector<float> out(4, 0.0f);
    struct Step
    {
        uint64_t tick;
        float seen;
    };
    // Ticks 1000 and 1004 follow each other (blocks of 4); 1012 skipped one.
    for (const Step& step : {Step {1000, 0.0f}, Step {1004, 1.0f}, Step {1012, 0.0f}, Step {1016, 1.0f}})
    {
        std::fill(sideChain.begin(), sideChain.end(), 1.0f);
        Read(*dsp, step.tick, in, out, 4);
        EXPECT_EQ(s_SideChainSeen, step.seen) << step.tick;
        // The side-chain is also cleared after each read, whether or not a block was skipped,
        // which is why the loop refills it every time.
        EXPECT_EQ(sideChain, std::vector<float>(4, 0.0f)) << step.tick;
    }
    dsp->release();
}

TEST_F(PluginEffectTest, AnEffectWithoutProcessLeavesBothBuffers)
{
    AudioManager& manager = StartManager();
    PluginEffectHandle silent(Definition("Silent", nullptr));
    AudioKit::DSP* dsp = PluginEffect::Instantiate(silent, *manager.GetFMODSystem(), nullptr);
    ASSERT_NE(dsp, nullptr);
    std::vector<float> in = {1.0f, 2.0f};
    std::vector<float> out = {3.0f, 4.0f};
    // The read still reports OK; the output keeps its old 3 and 4, neither silenced nor
    // overwritten with the input.
    EXPECT_EQ(Read(*dsp, 0, in, out, 2), AudioKit::OK);
    EXPECT_EQ(in, (std::vector<float> {1.0f, 2.0f}));
    EXPECT_EQ(out, (std::vector<float> {3.0f, 4.0f}));
    dsp->release();
}

TEST_F(PluginEffectTest, TheSpatializerNamedBySettingsGetsIdentityMatricesAndItsAttenuation)
{
    AudioManager& manager = StartManager("{\"m_SpatializerPlugin\": \"Spatial\"}");
    // The settings name the spatializer, but no plug-in is registered yet, so the lookup finds
    // nothing.
    EXPECT_EQ(manager.FindSpatializerPlugin(), nullptr);
    RegisterBothPlugins();
    std::vector<PluginEffectHandle*> spatializers;
    manager.CollectSpatializers(spatializers);
    EXPECT_EQ(Names(spatializers), std::vector<std::string> {"Spatial"});
    PluginEffectHandle* spatial = manager.FindSpatializerPlugin();
    ASSERT_NE(spatial, nullptr);
    SpatializerData* data = nullptr;
    AudioKit::DSP* dsp = PluginEffect::Instantiate(*spatial, *manager.GetFMODSystem(), nullptr, nullptr, &data);
    ASSERT_NE(dsp, nullptr);
    ASSERT_NE(data, nullptr);
    // In a 4 by 4 matrix the diagonal lies at 0, 5, 10 and 15, the multiples of 5.
    for (int i = 0; i < 16; ++i)
        EXPECT_EQ(data->listenerMatrix[i], i % 5 == 0 ? 1.0f : 0.0f) << i;
    ASSERT_NE(data->distanceAttenuation, nullptr);
    float attenuation = 0.0f;
    // A null state is fine here because AttenuateByHalf ignores it. The distance 3 is ignored too;
    // 0.8 * 0.5 = 0.4.
    EXPECT_EQ(data->distanceAttenuation(nullptr, 3.0f, 0.8f, &attenuation), 0);
    EXPECT_EQ(attenuation, 0.4f);
    dsp->release();
}

TEST_F(PluginEffectTest, ASourcesSpatializerAttenuationReplacesTheRolloffGain)
{
    StartManager("{\"m_SpatializerPlugin\": \"Spatial\"}");
    GameObject& node = MakeNode("speaker");
    AudioSource& source = Attach<AudioSource>(node);
    source.SetPlayOnAwake(false);
    node.Activate();
    const float rolloff = source.EvaluateRolloff(5.0f);
    // The rolloff must really attenuate at distance 5, or the gains compared below would say
    // little about it.
    ASSERT_LT(rolloff, 1.0f);

    // Switched on before any plug-in is registered: no DSP is made, one message is logged and the
    // plain rolloff gain stays in force.
    source.SetSpatialize(true);
    EXPECT_EQ(source.GetSpatializerDSP(), nullptr);
    EXPECT_EQ(CountLogged("Audio source failed to initialize audio spatializer. An audio spatializer is specified in the audio project settings, but the associated plugin was not found or initialized properly. Please make sure that the selected spatializer is compatible with the target."), 1);
    EXPECT_EQ(source.GetDistanceGain(5.0f), rolloff);

    RegisterBothPlugins();
    // The flag goes off and on again so that the source looks for the spatializer once more, now
    // that it is registered.
    source.SetSpatialize(false);
    source.SetSpatialize(true);
    ASSERT_NE(source.GetSpatializerDSP(), nullptr);
    // The callback is given the rolloff as its incoming attenuation and halves it, so a rolloff of
    // 0.2 would give 0.1.
    EXPECT_FLOAT_EQ(source.GetDistanceGain(5.0f), rolloff * 0.5f);
    source.SetSpatialize(false);
    EXPECT_EQ(source.GetSpatializerDSP(), nullptr);
}

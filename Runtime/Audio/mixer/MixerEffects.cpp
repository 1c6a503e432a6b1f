/*
 * Wraps the mixer's processing as plug-in effect definitions, tables of callbacks that a host runs
 * on each block. The callbacks find their object in the state's effectData: the duck allocates its
 * own in its create callback, while faders and sends work on one that the host has put there. Send
 * and receive meet in a side-chain buffer, which one adds to and the other mixes into its sound.
 * Callbacks return 0 on success, and 1 for a parameter index out of range.
 */
#include "Runtime/Audio/mixer/MixerEffects.h"

#include <cstring>

#include "Runtime/Audio/mixer/DuckVolume.h"
#include "Runtime/Audio/mixer/MixerFader.h"
#include "Runtime/Core/Allocator/MemoryManager.h"

namespace
{
int ProcessFader(PluginEffectState* state, float* in, float* out, unsigned int length, int channels, int)
{
    // The fader's definitions have no create callback, so effectData must point to a
    // MixerFaderState before the first block.
    static_cast<MixerFaderState*>(state->effectData)->Process(in, out, length, channels);
    return 0;
}

int CreateDuck(PluginEffectState* state)
{
    // Allocated under kMemAudio, the label ReleaseDuck has to free it with.
    state->effectData = QUORL_NEW(::DuckVolume, kMemAudio);
    return 0;
}

int ReleaseDuck(PluginEffectState* state)
{
    QUORL_DELETE(static_cast<::DuckVolume*>(state->effectData), kMemAudio);
    state->effectData = nullptr;
    return 0;
}

int SetDuckParameter(PluginEffectState* state, int index, float value)
{
    if (index < 0 || index >= ::DuckVolume::kParameterCount)
        return 1;
    // The value is stored as given, without applying the range from the parameter table.
    static_cast<::DuckVolume*>(state->effectData)->values[index] = value;
    return 0;
}

int GetDuckParameter(PluginEffectState* state, int index, float* value, char*)
{
    if (index < 0 || index >= ::DuckVolume::kParameterCount)
        return 1;
    // A null value pointer is accepted and still returns 0; the text buffer is left untouched.
    if (value != nullptr)
        *value = static_cast<::DuckVolume*>(state->effectData)->values[index];
    return 0;
}

int ProcessDuck(PluginEffectState* state, float* in, float* out, unsigned int length, int channels, int)
{
    // Without a side-chain the detector listens to the sound itself, and the side-chain mix then
    // makes no difference.
    const float* sideChain = state->sideChainBuffer != nullptr ? state->sideChainBuffer : in;
    static_cast<::DuckVolume*>(state->effectData)->Process(in, sideChain, out, length, channels, static_cast<int>(state->sampleRate));
    return 0;
}

// The block passes unchanged; the target's side-chain gains it at a level that moves from the
// last block's to the send's wet level across the block.
int ProcessSend(PluginEffectState* state, float* in, float* out, unsigned int length, int channels, int)
{
    auto* level = static_cast<MixerSendLevel*>(state->effectData);
    // Read once, so a level the main thread sets during the block waits for the next one.
    const float target = level->wetLevel;
    // From 0 to a wet level of 0.5 over 1024 frames the step is about 0.00049; the first frame
    // already gets one step and the last reaches 0.5.
    const float step = length > 0 ? (target - level->sentLevel) / static_cast<float>(length) : 0.0f;
    float current = level->sentLevel;
    for (unsigned int frame = 0; frame < length; ++frame)
    {
        current += step;
        for (int c = 0; c < channels; ++c)
        {
            const size_t i = static_cast<size_t>(frame) * channels + c;
            // Added rather than stored, so several sends can share one buffer. Neither send nor
            // receive clears it.
            if (state->sideChainBuffer != nullptr)
                state->sideChainBuffer[i] += in[i] * current;
            out[i] = in[i];
        }
    }
    // Storing the target instead of current keeps the ramp's rounding errors from building up over
    // the blocks.
    level->sentLevel = target;
    return 0;
}

int ProcessReceive(PluginEffectState* state, float* in, float* out, unsigned int length, int channels, int)
{
    const size_t samples = static_cast<size_t>(length) * channels;
    // Only what is in the buffer by now is heard, so a send that runs after this call is missing
    // from this output. Without a buffer the sound is just copied.
    for (size_t i = 0; i < samples; ++i)
        out[i] = in[i] + (state->sideChainBuffer != nullptr ? state->sideChainBuffer[i] : 0.0f);
    return 0;
}

PluginEffectDefinition Definition(const char* name, PluginEffectProcessCallback process, uint64_t flags = 0)
{
    // Zeroed first, which leaves the unused callbacks null and the parameter count 0, and ends the
    // name with a zero even when strncpy cuts it.
    PluginEffectDefinition definition = {};
    definition.structSize = sizeof(PluginEffectDefinition);
    definition.parameterDefinitionSize = sizeof(PluginParameterDefinition);
    std::strncpy(definition.name, name, sizeof(definition.name) - 1);
    definition.process = process;
    definition.flags = flags;
    return definition;
}

PluginParameterDefinition DuckParameter(const char* name, const char* unit, float minimum, float maximum, float defaultValue, const char* description)
{
    PluginParameterDefinition parameter = {};
    std::strncpy(parameter.name, name, sizeof(parameter.name) - 1);
    std::strncpy(parameter.unit, unit, sizeof(parameter.unit) - 1);
    // Name and unit are copied, but the description is kept as a pointer, so its text must outlive
    // the definition.
    parameter.description = description;
    parameter.minimum = minimum;
    parameter.maximum = maximum;
    parameter.defaultValue = defaultValue;
    return parameter;
}

PluginEffectDefinition MakeDuckVolume()
{
    // The order has to follow DuckVolume::Parameter, because the index is used directly on the
    // values array. The defaults repeat DuckVolume::kDefaults and change together with them. The
    // table is static because the definition keeps a pointer to it.
    static PluginParameterDefinition s_Parameters[] = {
        DuckParameter("Threshold", "dB", -80.0f, 0.0f, -10.0f, "Sidechain threshold above which ducking is applied"),
        DuckParameter("Ratio", "%", 0.2f, 10.0f, 2.0f, "Ducking ratio"),
        DuckParameter("Attack Time", "s", 0.0f, 10.0f, 0.1f, "Attack time for sidechain level detector"),
        DuckParameter("Release Time", "s", 0.0f, 10.0f, 0.3f, "Release time for sidechain level detector"),
        DuckParameter("Make-up Gain", "dB", -80.0f, 40.0f, 0.0f, "Make-up gain"),
        DuckParameter("Knee", "dB", 0.0f, 50.0f, 10.0f, "Sharpness of compression curve knee"),
        DuckParameter("Sidechain Mix", "%", 0.0f, 1.0f, 1.0f,
                      "Sidechain/source mix. If set to 100% the compressor detects level entirely from sidechain signal."),
    };
    PluginEffectDefinition definition = Definition("Duck Volume", &ProcessDuck, kPluginEffectFlagSideChainTarget);
    // The count comes from the enum, not from the table, so a new parameter needs an entry in
    // both.
    definition.parameterCount = ::DuckVolume::kParameterCount;
    definition.parameterDefinitions = s_Parameters;
    definition.create = &CreateDuck;
    definition.release = &ReleaseDuck;
    definition.setFloatParameter = &SetDuckParameter;
    definition.getFloatParameter = &GetDuckParameter;
    return definition;
}
}

const PluginEffectDefinition& MixerEffects::VUFader()
{
    // Built on the first call and kept until the program ends, so callers may hold on to the
    // reference.
    static const PluginEffectDefinition s_Definition = Definition("VUFader", &ProcessFader);
    return s_Definition;
}

const PluginEffectDefinition& MixerEffects::EmbeddedFader()
{
    static const PluginEffectDefinition s_Definition = Definition("EmbeddedFader", &ProcessFader);
    return s_Definition;
}

const PluginEffectDefinition& MixerEffects::DuckVolume()
{
    static const PluginEffectDefinition s_Definition = MakeDuckVolume();
    return s_Definition;
}

const PluginEffectDefinition& MixerEffects::Send()
{
    static const PluginEffectDefinition s_Definition = Definition("Send", &ProcessSend);
    return s_Definition;
}

const PluginEffectDefinition& MixerEffects::Receive()
{
    static const PluginEffectDefinition s_Definition = Definition("Receive", &ProcessReceive, kPluginEffectFlagSideChainTarget);
    return s_Definition;
}

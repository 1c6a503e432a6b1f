#include "Runtime/Audio/PluginEffect.h"

#include <algorithm>
#include <cstring>

#include "Platform/AudioKit/DSP.h"
#include "Platform/AudioKit/System.h"
#include "Runtime/Audio/AudioKitResultCheck.h"
#include "Runtime/Core/Allocator/MemoryManager.h"

namespace
{
constexpr uint32_t kVisibleStateSize = 80;
constexpr uint32_t kHostApiVersion = 0x10300;

// A callback's non-zero answer reaches the kit as "unsupported".
AudioKit::Result ToKitResult(int result)
{
    return result == 0 ? AudioKit::OK : AudioKit::ERR_UNSUPPORTED;
}

PluginEffectState* StateOf(AudioKit::DSPState* dspState)
{
    return static_cast<PluginEffectState*>(dspState->pluginData);
}

// The instance's state arrives as the unit's user data; the other callbacks find it in the unit's
// plug-in data.
AudioKit::Result ForwardCreate(AudioKit::DSPState* dspState)
{
    void* userData = nullptr;
    dspState->instance->getUserData(&userData);
    dspState->pluginData = userData;
    PluginEffectState* state = StateOf(dspState);
    if (state == nullptr || state->description->definition.create == nullptr)
        return AudioKit::OK;
    return ToKitResult(state->description->definition.create(state));
}

AudioKit::Result ForwardRelease(AudioKit::DSPState* dspState)
{
    PluginEffectState* state = StateOf(dspState);
    if (state == nullptr)
        return AudioKit::OK;
    int result = 0;
    if (state->description->definition.release != nullptr)
        result = state->description->definition.release(state);
    ReleasePluginEffectDescription(state->description);
    QUORL_FREE(kMemAudio, state);
    dspState->pluginData = nullptr;
    return ToKitResult(result);
}

AudioKit::Result ForwardReset(AudioKit::DSPState* dspState)
{
    PluginEffectState* state = StateOf(dspState);
    if (state == nullptr || state->description->definition.reset == nullptr)
        return AudioKit::OK;
    return ToKitResult(state->description->definition.reset(state));
}

// Mixer thread: the state takes the host's clock and flags before the effect runs.
AudioKit::Result ForwardRead(AudioKit::DSPState* dspState, float* in, float* out, unsigned int length, int inChannels, int outChannels)
{
    PluginEffectState* state = StateOf(dspState);
    if (state == nullptr)
        return AudioKit::OK;
    PluginHostRecord& host = *state->hostRecord;
    state->previousDSPTick = state->currentDSPTick;
    state->currentDSPTick = host.dspTick.load(std::memory_order_relaxed);
    state->flags = (state->flags & ~3u) | (host.flags.load(std::memory_order_relaxed) & 3u);
    if (state->description->definition.process == nullptr)
        return AudioKit::OK;
    return ToKitResult(state->description->definition.process(state, in, out, length, inChannels, outChannels));
}

AudioKit::Result ForwardSetPosition(AudioKit::DSPState* dspState, unsigned int position)
{
    PluginEffectState* state = StateOf(dspState);
    if (state == nullptr || state->description->definition.setPosition == nullptr)
        return AudioKit::OK;
    return ToKitResult(state->description->definition.setPosition(state, position));
}

AudioKit::Result ForwardSetParameter(AudioKit::DSPState* dspState, int index, float value)
{
    PluginEffectState* state = StateOf(dspState);
    if (state == nullptr || state->description->definition.setFloatParameter == nullptr)
        return AudioKit::OK;
    return ToKitResult(state->description->definition.setFloatParameter(state, index, value));
}

AudioKit::Result ForwardGetParameter(AudioKit::DSPState* dspState, int index, float* value, char* valueText)
{
    PluginEffectState* state = StateOf(dspState);
    if (state == nullptr || state->description->definition.getFloatParameter == nullptr)
        return AudioKit::OK;
    return ToKitResult(state->description->definition.getFloatParameter(state, index, value, valueText));
}
}

PluginHostRecord& GetPluginHostRecord()
{
    static PluginHostRecord s_Record;
    return s_Record;
}

PluginEffectDescription* CreatePluginEffectDescription(const PluginEffectDefinition& definition)
{
    PluginEffectDescription* description = QUORL_NEW(PluginEffectDescription, kMemAudio);
    std::memset(&description->kitDescription, 0, sizeof(description->kitDescription));
    description->definition = definition;
    // Parameters are not hosted yet: an effect that has some is described without them.
    description->definition.parameterCount = 0;
    description->definition.parameterDefinitions = nullptr;
    std::strncpy(description->definition.name, definition.name, sizeof(description->definition.name) - 1);
    description->definition.name[sizeof(description->definition.name) - 1] = '\0';
    AudioKit::DSPDescription& kit = description->kitDescription;
    std::memcpy(kit.name, description->definition.name, sizeof(kit.name));
    kit.create = &ForwardCreate;
    kit.release = &ForwardRelease;
    kit.reset = &ForwardReset;
    kit.read = &ForwardRead;
    kit.setPosition = &ForwardSetPosition;
    kit.setParameter = &ForwardSetParameter;
    kit.getParameter = &ForwardGetParameter;
    description->referenceCount = 1;
    return description;
}

void RetainPluginEffectDescription(PluginEffectDescription* description)
{
    ++description->referenceCount;
}

void ReleasePluginEffectDescription(PluginEffectDescription* description)
{
    if (description != nullptr && --description->referenceCount == 0)
        QUORL_DELETE(description, kMemAudio);
}

AudioKit::DSP* PluginEffect::Instantiate(PluginEffectDescription& description, AudioKit::System& system, void* effectData)
{
    PluginEffectState* state = static_cast<PluginEffectState*>(QUORL_CALLOC(kMemAudio, 1, sizeof(PluginEffectState)));
    PluginHostRecord& host = GetPluginHostRecord();
    state->structSize = kVisibleStateSize;
    state->sampleRate = host.sampleRate.load(std::memory_order_relaxed);
    state->currentDSPTick = host.dspTick.load(std::memory_order_relaxed);
    state->effectData = effectData;
    state->flags = host.flags.load(std::memory_order_relaxed) & 3u;
    state->hostRecord = &host;
    state->dspBufferLength = host.dspBufferLength.load(std::memory_order_relaxed);
    state->hostApiVersion = kHostApiVersion;
    state->description = &description;
    RetainPluginEffectDescription(&description);
    description.kitDescription.userData = state;

    AudioKit::DSP* dsp = nullptr;
    const bool created = AUDIO_KIT_CHECK(system.createDSP(&description.kitDescription, &dsp));
    description.kitDescription.userData = nullptr;
    if (!created || dsp == nullptr)
    {
        ReleasePluginEffectDescription(&description);
        QUORL_FREE(kMemAudio, state);
        return nullptr;
    }
    state->dsp = dsp;
    return dsp;
}

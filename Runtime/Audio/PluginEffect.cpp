/*
 * Runs an effect's callback table as an AudioKit DSP. CreatePluginEffectDescription copies the
 * definition and points the kit's callbacks at the Forward functions; InstantiateDescription
 * allocates a state and passes it through the description's user data to ForwardCreate, which
 * stores it as the unit's plug-in data for the other callbacks. Each state holds a reference on
 * its description until ForwardRelease, so the description outlives its units. Clock, flags and
 * format values travel from the shared host record into the state before the effect's create and
 * process callbacks run.
 */
#include "Runtime/Audio/PluginEffect.h"

#include <algorithm>
#include <cstring>

#include "Platform/AudioKit/DSP.h"
#include "Platform/AudioKit/System.h"
#include "Runtime/Audio/AudioKitResultCheck.h"
#include "Runtime/Core/Allocator/MemoryManager.h"

namespace
{
// Reported to the effect as structSize. The allocation is 128 bytes, and the host's own
// description and dsp pointers lie past this limit.
constexpr uint32_t kVisibleStateSize = 80;
constexpr uint32_t kHostApiVersion = 0x10300;
constexpr uint32_t kHostFlagMask = 3u;
constexpr uint32_t kStateFlagSideChainTarget = 8u;

// A callback's non-zero answer reaches the kit as "unsupported".
AudioKit::Result ToKitResult(int result)
{
    return result == 0 ? AudioKit::OK : AudioKit::ERR_UNSUPPORTED;
}

PluginEffectState* StateOf(AudioKit::DSPState* dspState)
{
    return static_cast<PluginEffectState*>(dspState->pluginData);
}

const PluginEffectDefinition& DefinitionOf(const PluginEffectState& state)
{
    return state.description->definition;
}

// Only bits 0 and 1 come from the host, so the side-chain bit set at instantiation survives: state
// flags 8 with host flags 1 give 9, and with host flags 2 then give 10. The loads are relaxed and
// separate, so the values need not all stem from the same moment.
void TakeHostValues(PluginEffectState& state)
{
    const PluginHostRecord& host = *state.hostRecord;
    state.flags = (state.flags & ~kHostFlagMask) | (host.flags.load(std::memory_order_relaxed) & kHostFlagMask);
    state.currentDSPTick = host.dspTick.load(std::memory_order_relaxed);
    state.sampleRate = host.sampleRate.load(std::memory_order_relaxed);
    state.dspBufferLength = host.dspBufferLength.load(std::memory_order_relaxed);
}

SpatializerData* NewSpatializerData()
{
    SpatializerData* data = static_cast<SpatializerData*>(QUORL_CALLOC(kMemAudio, 1, sizeof(SpatializerData)));
    // Steps of 5 hit elements 0, 5, 10 and 15, the diagonal of a 4x4 matrix, so both matrices
    // start as identity until the audio source fills them.
    for (int i = 0; i < 4; ++i)
        data->listenerMatrix[i * 5] = data->sourceMatrix[i * 5] = 1.0f;
    return data;
}

// The instance's state arrives as the unit's user data; the other callbacks find it in the unit's
// plug-in data.
AudioKit::Result ForwardCreate(AudioKit::DSPState* dspState)
{
    void* userData = nullptr;
    dspState->instance->getUserData(&userData);
    PluginEffectState* state = static_cast<PluginEffectState*>(userData);
    // User data is null unless the unit is being created through InstantiateDescription, which
    // sets it just for that call.
    if (state == nullptr)
        return AudioKit::ERR_INVALID_HANDLE;
    // Host values and spatializer data are put in place before the effect's create callback, so
    // that it can already read the sample rate or set the attenuation callback.
    TakeHostValues(*state);
    if (DefinitionOf(*state).flags & kPluginEffectFlagSpatializer)
        state->spatializerData = NewSpatializerData();
    int result = 0;
    if (DefinitionOf(*state).create != nullptr)
        result = DefinitionOf(*state).create(state);
    dspState->pluginData = state;
    return ToKitResult(result);
}

AudioKit::Result ForwardRelease(AudioKit::DSPState* dspState)
{
    PluginEffectState* state = StateOf(dspState);
    if (state == nullptr)
        return AudioKit::ERR_INVALID_HANDLE;
    dspState->instance->setUserData(nullptr);
    int result = 0;
    // The effect's release runs first, while its state, spatializer data and definition still
    // exist.
    if (DefinitionOf(*state).release != nullptr)
        result = DefinitionOf(*state).release(state);
    QUORL_FREE(kMemAudio, state->spatializerData);
    // May free the description, and with it the definition, so no DefinitionOf call may follow. It
    // also has to precede freeing the state, which holds the pointer.
    ReleasePluginEffectDescription(state->description);
    QUORL_FREE(kMemAudio, state);
    // Makes StateOf return null, so a later callback on this unit answers with an invalid handle
    // instead of using freed memory.
    dspState->pluginData = nullptr;
    return ToKitResult(result);
}

// A callback the effect leaves null counts as success; the position and parameter forwarders below
// follow the same rule.
AudioKit::Result ForwardReset(AudioKit::DSPState* dspState)
{
    PluginEffectState* state = StateOf(dspState);
    if (state == nullptr)
        return AudioKit::ERR_INVALID_HANDLE;
    return DefinitionOf(*state).reset != nullptr ? ToKitResult(DefinitionOf(*state).reset(state)) : AudioKit::OK;
}

// Mixer thread. A side-chain target whose previous block was skipped gets a silent side-chain
// for this one; otherwise the buffer is cleared after use, ready for the senders' next block.
AudioKit::Result ForwardRead(AudioKit::DSPState* dspState, float* in, float* out, unsigned int length, int inChannels, int outChannels)
{
    PluginEffectState* state = StateOf(dspState);
    if (state == nullptr)
        return AudioKit::ERR_INVALID_HANDLE;
    if (DefinitionOf(*state).process == nullptr)
        return AudioKit::OK;
    TakeHostValues(*state);
    const bool clearsSideChain = state->sideChainBuffer != nullptr && (state->flags & kStateFlagSideChainTarget) != 0;
    // The side-chain buffer must hold at least this many floats, as both fills below write that
    // range.
    const size_t sideChainSamples = static_cast<size_t>(length) * inChannels;
    // Consecutive blocks differ by exactly one length. With blocks of 512 and a previous tick of
    // 1024, tick 1536 is on time, while 2048 means a block was missed. A clock that has not moved
    // also counts as skipped.
    const bool skipped = state->currentDSPTick - state->previousDSPTick != length;
    if (clearsSideChain && skipped)
        std::fill_n(state->sideChainBuffer, sideChainSamples, 0.0f);
    const int result = DefinitionOf(*state).process(state, in, out, length, inChannels, outChannels);
    if (clearsSideChain && !skipped)
        std::fill_n(state->sideChainBuffer, sideChainSamples, 0.0f);
    // Updated after process, so the effect can compare both ticks during the call.
    state->previousDSPTick = state->currentDSPTick;
    return ToKitResult(result);
}

AudioKit::Result ForwardSetPosition(AudioKit::DSPState* dspState, unsigned int position)
{
    PluginEffectState* state = StateOf(dspState);
    if (state == nullptr)
        return AudioKit::ERR_INVALID_HANDLE;
    return DefinitionOf(*state).setPosition != nullptr ? ToKitResult(DefinitionOf(*state).setPosition(state, position)) : AudioKit::OK;
}

AudioKit::Result ForwardSetParameter(AudioKit::DSPState* dspState, int index, float value)
{
    PluginEffectState* state = StateOf(dspState);
    if (state == nullptr)
        return AudioKit::ERR_INVALID_HANDLE;
    return DefinitionOf(*state).setFloatParameter != nullptr ? ToKitResult(DefinitionOf(*state).setFloatParameter(state, index, value)) : AudioKit::OK;
}

AudioKit::Result ForwardGetParameter(AudioKit::DSPState* dspState, int index, float* value, char* valueText)
{
    PluginEffectState* state = StateOf(dspState);
    if (state == nullptr)
        return AudioKit::ERR_INVALID_HANDLE;
    return DefinitionOf(*state).getFloatParameter != nullptr ? ToKitResult(DefinitionOf(*state).getFloatParameter(state, index, value, valueText))
                                                             : AudioKit::OK;
}

// The copy includes the terminator, so "Gain" takes 5 bytes. FreeHostParameters frees these
// copies.
char* CopyText(const char* text)
{
    if (text == nullptr)
        return nullptr;
    const size_t size = std::strlen(text) + 1;
    char* copy = static_cast<char*>(QUORL_MALLOC(kMemAudio, size));
    std::memcpy(copy, text, size);
    return copy;
}

// The host's own copy of the parameter definitions and the kit's descriptions made from them.
void HostParameters(PluginEffectDescription& description, const PluginEffectDefinition& definition)
{
    // A count without an array is treated as zero, so the copies below never read through null.
    const uint32_t count = definition.parameterDefinitions != nullptr ? definition.parameterCount : 0;
    description.definition.parameterCount = count;
    // The definition was copied whole, so this still held the effect's own pointer. Clearing it
    // before the early return keeps FreeHostParameters from freeing memory the host did not
    // allocate.
    description.definition.parameterDefinitions = nullptr;
    description.kitDescription.numParameters = static_cast<int>(count);
    if (count == 0)
        return;
    auto* parameters = static_cast<PluginParameterDefinition*>(QUORL_MALLOC(kMemAudio, count * sizeof(PluginParameterDefinition)));
    std::memcpy(parameters, definition.parameterDefinitions, count * sizeof(PluginParameterDefinition));
    auto* kitParameters = static_cast<AudioKit::DSPParameterDesc*>(QUORL_CALLOC(kMemAudio, count, sizeof(AudioKit::DSPParameterDesc)));
    for (uint32_t i = 0; i < count; ++i)
    {
        AudioKit::DSPParameterDesc& kit = kitParameters[i];
        kit.min = parameters[i].minimum;
        kit.max = parameters[i].maximum;
        kit.defaultValue = parameters[i].defaultValue;
        // The sizes are those of the kit's fields, which therefore must not exceed the 16 bytes of
        // name and unit.
        std::memcpy(kit.name, parameters[i].name, sizeof(kit.name));
        std::memcpy(kit.label, parameters[i].unit, sizeof(kit.label));
        kit.description = CopyText(parameters[i].description);
    }
    description.definition.parameterDefinitions = parameters;
    description.kitDescription.parameterDescs = kitParameters;
}

// The texts go before the array that points to them. Without parameters the array pointer is null
// and the loop does not run.
void FreeHostParameters(PluginEffectDescription& description)
{
    AudioKit::DSPParameterDesc* kitParameters = description.kitDescription.parameterDescs;
    for (int i = 0; kitParameters != nullptr && i < description.kitDescription.numParameters; ++i)
        QUORL_FREE(kMemAudio, const_cast<char*>(kitParameters[i].description));
    QUORL_FREE(kMemAudio, kitParameters);
    QUORL_FREE(kMemAudio, description.definition.parameterDefinitions);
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
    // Leaves parameterDescs and userData null; HostParameters relies on this when it returns
    // early, and ForwardCreate when no state was passed.
    std::memset(&description->kitDescription, 0, sizeof(description->kitDescription));
    description->definition = definition;
    std::strncpy(description->definition.name, definition.name, sizeof(description->definition.name) - 1);
    // Needed when the effect fills all 32 bytes of its name: 31 characters are kept and the last
    // byte becomes the terminator.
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
    // Must follow the whole-struct copy above, which would otherwise overwrite the host's
    // parameter count and pointer.
    HostParameters(*description, definition);
    // This first reference belongs to the caller; PluginEffectHandle gives it up in its
    // destructor.
    description->referenceCount.store(1);
    return description;
}

void RetainPluginEffectDescription(PluginEffectDescription* description)
{
    description->referenceCount.fetch_add(1);
}

void ReleasePluginEffectDescription(PluginEffectDescription* description)
{
    // fetch_sub returns the count before the decrement, so 1 marks the last reference, while 2
    // leaves one holder and frees nothing.
    if (description == nullptr || description->referenceCount.fetch_sub(1) != 1)
        return;
    FreeHostParameters(*description);
    QUORL_DELETE(description, kMemAudio);
}

PluginEffectHandle::PluginEffectHandle(const PluginEffectDefinition& definition) : description(CreatePluginEffectDescription(definition)) {}

// Units still running hold their own references, so their description stays valid after the handle
// is gone.
PluginEffectHandle::~PluginEffectHandle()
{
    ReleasePluginEffectDescription(description);
}

AudioKit::DSP* PluginEffect::Instantiate(PluginEffectHandle& handle, AudioKit::System& system, void* effectData, float* sideChainBuffer,
                                         SpatializerData** spatializerData)
{
    // Kit effects have no plug-in state: effectData and the side-chain buffer go unused, and
    // spatializerData is not written.
    if (handle.builtInType != 0)
    {
        AudioKit::DSP* dsp = nullptr;
        return AUDIO_KIT_CHECK(system.createDSPByType(static_cast<AudioKit::DSPType>(handle.builtInType), &dsp)) ? dsp : nullptr;
    }
    return InstantiateDescription(*handle.description, system, effectData, sideChainBuffer, spatializerData);
}

AudioKit::DSP* PluginEffect::InstantiateDescription(PluginEffectDescription& description, AudioKit::System& system, void* effectData,
                                                    float* sideChainBuffer, SpatializerData** spatializerData)
{
    PluginEffectState* state = static_cast<PluginEffectState*>(QUORL_CALLOC(kMemAudio, 1, sizeof(PluginEffectState)));
    state->structSize = kVisibleStateSize;
    state->effectData = effectData;
    state->sideChainBuffer = sideChainBuffer;
    state->hostRecord = &GetPluginHostRecord();
    state->hostApiVersion = kHostApiVersion;
    // The definition's flag and the state's flag are different bits: 1 in the definition becomes 8
    // in the state.
    if (description.definition.flags & kPluginEffectFlagSideChainTarget)
        state->flags |= kStateFlagSideChainTarget;
    state->description = &description;
    RetainPluginEffectDescription(&description);
    // The description is shared by its instances, so this field carries one state for the length
    // of one createDSP call. Two creations from the same description must not overlap, or a unit
    // could pick up the other's state.
    description.kitDescription.userData = state;

    AudioKit::DSP* dsp = nullptr;
    const bool created = AUDIO_KIT_CHECK(system.createDSP(&description.kitDescription, &dsp));
    description.kitDescription.userData = nullptr;
    if (!created || dsp == nullptr)
    {
        // Gives back the reference taken above, along with the state and any spatializer data
        // ForwardCreate attached to it.
        ReleasePluginEffectDescription(&description);
        QUORL_FREE(kMemAudio, state->spatializerData);
        QUORL_FREE(kMemAudio, state);
        return nullptr;
    }
    state->dsp = dsp;
    // The caller's pointer is written only when the effect is a spatializer, so it should be
    // initialised beforehand. The state keeps ownership, and the data is gone once the DSP is
    // released.
    if (spatializerData != nullptr && state->spatializerData != nullptr)
        *spatializerData = state->spatializerData;
    return dsp;
}

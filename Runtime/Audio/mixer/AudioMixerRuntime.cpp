/*
 * Runs a compiled mixer on the kit: Create builds channel groups, effect DSPs and faders, and
 * Update then drives them from one flat array of values. Each update blends snapshot values, lays
 * exposed overrides on top and sends on only the values that differ from the previous update. The
 * build steps depend on their order, since later ones read flags, buffers and connections left by
 * earlier ones. Update ends by suspending an idle mixer or resuming one that has a playing
 * channel. The arrays come from the caller's allocator and go back to it in Destroy.
 */
#include "Runtime/Audio/mixer/AudioMixerRuntime.h"

#include <algorithm>
#include <cstring>
#include <limits>
#include <new>

#include "Platform/AudioKit/AudioKit.h"
#include "Runtime/Audio/AudioManager.h"
#include "Runtime/Audio/mixer/AudioMixerValues.h"
#include "Runtime/Core/Logging/ConsolePrint.h"
#include "Runtime/Core/Logging/LogAssert.h"
#include "Runtime/Core/Utilities/StringUtilities.h"
#include "Runtime/Serialize/Blob/KinemoAllocatorInterface.h"

namespace
{
// Marks an exposed parameter without an override, and a previous value that no finite current
// value can equal.
constexpr float kUnset = -std::numeric_limits<float>::infinity();
constexpr int kDefaultSampleRate = 48000;
constexpr int kDefaultChannels = 8;
// Passed as the suspend threshold by Create's own update, so that a new mixer with nothing playing
// can suspend at once if suspension is enabled.
constexpr float kFirstUpdateThreshold = 10000.0f;

// Kit failures of the mixer go to the console, not the log, and the step carries on.
bool PrintMixerKitFailure(AudioKit::Result result, int line)
{
    if (result != AudioKit::OK)
        PrintConsole("FMOD error in %s line %d: code=%s (%d)\n", "Runtime/Audio/mixer/audiomixerruntime", line, AudioKit::GetErrorString(result), result);
    return result == AudioKit::OK;
}
// Yields true on success, so it can also guard a step that needs the call's result; __LINE__ is
// that of the place of use.
#define MIXER_KIT_CHECK(call) PrintMixerKitFailure((call), __LINE__)

// Value-initialises each element, so pointers start null and numbers 0. Returns null for a count
// of 0 or a failed allocation. Destroy hands these blocks back without running element
// destructors, so T must not need one.
template<class T>
T* NewMixerArray(kinemo::memory::Allocator& allocator, size_t count)
{
    if (count == 0)
        return nullptr;
    T* elements = static_cast<T*>(allocator.Allocate(count * sizeof(T), alignof(T)));
    for (size_t i = 0; elements != nullptr && i < count; ++i)
        new (elements + i) T();
    return elements;
}

// Walks names packed end to end: in "Master\0Music\0", index 1 skips 7 characters to reach
// "Music". There is no end check, so the index must be below the number of names; a null list
// gives an empty string.
const char* NthName(const char* names, uint32_t index)
{
    for (uint32_t i = 0; names != nullptr && i < index; ++i)
        names += std::strlen(names) + 1;
    return names != nullptr ? names : "";
}

bool IsPluginType(int32_t type)
{
    return type == 0 || type >= kMixerEffectFirstPlugin;
}

// Searches a freshly refreshed plug-in list and returns the first match. The comparison stops at
// the size of the name field, so longer names match on that many characters.
PluginEffectHandle* FindPluginEffect(const char* name)
{
    AudioManager* manager = GetAudioManagerPtr();
    if (manager == nullptr)
        return nullptr;
    for (PluginEffectHandle* effect : manager->RefreshPluginEffects())
        if (std::strncmp(effect->description->definition.name, name, sizeof(PluginEffectDefinition::name)) == 0)
            return effect;
    return nullptr;
}

// Duck volume and receive effects always take a side chain; a plug-in does so only if its
// definition carries the flag. A plug-in that can't be found gets none.
bool IsSideChainTarget(const AudioMixerEffectConstant& effect, const char* pluginName)
{
    if (effect.type == kMixerEffectDuckVolume || effect.type == kMixerEffectReceive)
        return true;
    if (!IsPluginType(effect.type))
        return false;
    const PluginEffectHandle* plugin = FindPluginEffect(pluginName);
    return plugin != nullptr && (plugin->description->definition.flags & kPluginEffectFlagSideChainTarget) != 0;
}
}

AudioMixerRuntime::AudioMixerRuntime(const AudioMixerConstant& constant, AudioKit::System& system, kinemo::memory::Allocator& allocator)
    : m_Constant(constant)
    , m_System(system)
    , m_Allocator(allocator)
{
}

// Returns null if the object's memory or the mute group can't be had; other kit failures are
// printed and building carries on. The constant, system and allocator are kept by reference and
// must outlive the runtime.
AudioMixerRuntime* AudioMixerRuntime::Create(const AudioMixerConstant& constant, AudioKit::System& system, kinemo::memory::Allocator& allocator,
                                             int32_t startSnapshot, bool enableSuspend)
{
    void* memory = allocator.Allocate(sizeof(AudioMixerRuntime), alignof(AudioMixerRuntime));
    if (memory == nullptr)
        return nullptr;
    AudioMixerRuntime* runtime = new (memory) AudioMixerRuntime(constant, system, allocator);
    // With 3 snapshots, a start index of 5 becomes 2 and -1 becomes 0.
    runtime->m_Snapshot = constant.snapshotCount > 0 ? std::clamp<int32_t>(startSnapshot, 0, static_cast<int32_t>(constant.snapshotCount) - 1) : 0;
    // The first snapshot's count sizes every value array below, and value indices are checked
    // against it later.
    runtime->m_ValueCount = constant.snapshotCount > 0 ? constant.snapshots[0].valueCount : 0;
    if (!MIXER_KIT_CHECK(system.createChannelGroup("MuteGroup", &runtime->m_MuteGroup)))
    {
        // Destroy copes with a half-built runtime: the arrays don't exist yet at this point, which
        // is why it tests them for null.
        Destroy(runtime, allocator);
        return nullptr;
    }
    MIXER_KIT_CHECK(runtime->m_MuteGroup->setMute(true));
    int sampleRate = 0;
    int channels = 0;
    // The output format and buffer length have to be known before the build steps: metering is set
    // up with the sample rate, and side-chain buffers are sized from channels and buffer length.
    if (system.getSoftwareFormat(&sampleRate, nullptr, &channels, nullptr, nullptr, nullptr) == AudioKit::OK)
    {
        runtime->m_SampleRate = sampleRate > 0 ? sampleRate : kDefaultSampleRate;
        runtime->m_Channels = channels > 0 ? channels : kDefaultChannels;
    }
    MIXER_KIT_CHECK(system.getDSPBufferSize(&runtime->m_BufferLength, nullptr));
    // Groups come first because effects attach to them. Side chains precede effects so that a send
    // can find its target's buffer, faders follow effects because an embedded fader changes the
    // group fader's flags, and dry paths need the finished DSP chain.
    runtime->CreateGroups();
    runtime->AssignSideChains();
    runtime->CreateEffects();
    runtime->CreateGroupFaders();
    runtime->ConnectDryPaths();

    const uint32_t values = runtime->m_ValueCount;
    runtime->m_BlendStartValues = NewMixerArray<float>(allocator, values);
    runtime->m_CurrentValues = NewMixerArray<float>(allocator, values);
    runtime->m_PreviousValues = NewMixerArray<float>(allocator, values);
    runtime->m_Changed = NewMixerArray<uint8_t>(allocator, values);
    runtime->m_BlendTargetValues = NewMixerArray<float>(allocator, values);
    runtime->m_ExposedValues = NewMixerArray<float>(allocator, constant.exposedParameterCount);
    // Unset previous values make the first update treat each finite value as changed, which pushes
    // the whole starting state to the kit.
    std::fill_n(runtime->m_PreviousValues, values, kUnset);
    std::fill_n(runtime->m_ExposedValues, constant.exposedParameterCount, kUnset);
    // The blend starts on the very snapshot it leads to, so the first update has no other state to
    // fade from.
    if (constant.snapshotCount > 0)
        std::copy_n(constant.snapshots[runtime->m_Snapshot].values.Get(), values, runtime->m_BlendStartValues);

    // DSPs were created bypassed and are switched in only now that the whole graph is wired. The
    // update below may bypass some again, according to their wet levels and bypass flags.
    for (uint32_t i = 0; i < constant.effectCount; ++i)
        if (runtime->m_Effects[i].dsp != nullptr)
            MIXER_KIT_CHECK(runtime->m_Effects[i].dsp->setBypass(false));
    for (uint32_t i = 0; i < constant.groupCount; ++i)
        if (runtime->m_GroupFaderDSPs[i] != nullptr)
            MIXER_KIT_CHECK(runtime->m_GroupFaderDSPs[i]->setBypass(false));
    if (enableSuspend && constant.groupCount > 0)
        runtime->m_GroupFaders[0].flags |= MixerFaderState::kDetectSuspend;
    runtime->Update(0.0f, kFirstUpdateThreshold);
    return runtime;
}

// Creates the per-group arrays and the kit's group tree. Each group fader starts out applying the
// gain; an embedded fader effect may take that over later.
void AudioMixerRuntime::CreateGroups()
{
    const uint32_t count = m_Constant.groupCount;
    m_GroupChannelGroups = NewMixerArray<AudioKit::ChannelGroup*>(m_Allocator, count);
    m_GroupFaderDSPs = NewMixerArray<AudioKit::DSP*>(m_Allocator, count);
    m_EmbeddedFaders = NewMixerArray<MixerFaderState>(m_Allocator, count);
    m_GroupFaders = NewMixerArray<MixerFaderState>(m_Allocator, count);
    m_GroupMuted = NewMixerArray<uint8_t>(m_Allocator, count);
    for (uint32_t i = 0; i < count; ++i)
    {
        if (i == 0)
        {
            // Only group 0 meters, and its fader state is also the one that holds the suspend
            // fields.
            m_GroupFaders[0].InitMetering(m_SampleRate);
            m_GroupFaders[0].flags |= MixerFaderState::kMeter;
        }
        m_GroupFaders[i].flags |= MixerFaderState::kApplyGain;
        MIXER_KIT_CHECK(m_System.createChannelGroup(NthName(m_Constant.groupNames.Get(), i), &m_GroupChannelGroups[i]));
        const int32_t parent = m_Constant.groups[i].parentIndex;
        // A parent must come before its children in the array: the channel group of a later one is
        // still null here, and the child would not be attached.
        AudioKit::ChannelGroup* parentGroup = i == 0 ? m_MuteGroup : (parent >= 0 && static_cast<uint32_t>(parent) < count ? m_GroupChannelGroups[parent] : nullptr);
        if (parentGroup != nullptr && m_GroupChannelGroups[i] != nullptr)
            MIXER_KIT_CHECK(parentGroup->addGroup(m_GroupChannelGroups[i]));
    }
}

const char* AudioMixerRuntime::PluginEffectName(int32_t type) const
{
    return NthName(m_Constant.pluginEffectNames.Get(), type >= kMixerEffectFirstPlugin ? static_cast<uint32_t>(type - kMixerEffectFirstPlugin) : 0);
}

// Gives each side-chain target its own slice of one shared block. With a buffer of 1024 frames and
// 8 channels a slice is 8192 floats, so the second target starts at offset 8192. Targets beyond
// the compiled count keep a null side chain.
void AudioMixerRuntime::AssignSideChains()
{
    m_Effects = NewMixerArray<Effect>(m_Allocator, m_Constant.effectCount);
    const size_t slice = static_cast<size_t>(m_BufferLength) * m_Channels;
    m_SideChainMemory = NewMixerArray<float>(m_Allocator, slice * m_Constant.sideChainTargetCount);
    uint32_t assigned = 0;
    for (uint32_t i = 0; i < m_Constant.effectCount; ++i)
    {
        const AudioMixerEffectConstant& effect = m_Constant.effects[i];
        if (assigned < m_Constant.sideChainTargetCount && IsSideChainTarget(effect, PluginEffectName(effect.type)))
            m_Effects[i].sideChain = m_SideChainMemory + slice * assigned++;
    }
}

AudioKit::DSP* AudioMixerRuntime::InstantiateInternal(const PluginEffectDefinition& definition, void* effectData, float* sideChain)
{
    // Definitions are told apart by address, so each accessor must return the same object every
    // time. The description for a slot is made on first use, shared by later instances and
    // released in Destroy.
    const size_t slot = &definition == &MixerEffects::VUFader() ? 0 : &definition == &MixerEffects::EmbeddedFader() ? 1
                      : &definition == &MixerEffects::DuckVolume() ? 2 : &definition == &MixerEffects::Send() ? 3 : 4;
    if (m_Descriptions[slot] == nullptr)
        m_Descriptions[slot] = CreatePluginEffectDescription(definition);
    return PluginEffect::InstantiateDescription(*m_Descriptions[slot], m_System, effectData, sideChain);
}

// Returns null when the effect can't be made; CreateEffects then leaves it out of the chain and
// the value code skips it.
AudioKit::DSP* AudioMixerRuntime::CreateEffectDSP(uint32_t index)
{
    const AudioMixerEffectConstant& constant = m_Constant.effects[index];
    Effect& effect = m_Effects[index];
    switch (constant.type)
    {
        case kMixerEffectDuckVolume: return InstantiateInternal(MixerEffects::DuckVolume(), nullptr, effect.sideChain);
        case kMixerEffectReceive: return InstantiateInternal(MixerEffects::Receive(), nullptr, effect.sideChain);
        case kMixerEffectSend:
        {
            const int32_t target = constant.sendTargetEffectIndex;
            // A send writes into its target's buffer, so one without a valid target that has a
            // buffer is not created. The target may come later in the array, as all buffers were
            // handed out beforehand.
            if (target < 0 || static_cast<uint32_t>(target) >= m_Constant.effectCount || m_Effects[target].sideChain == nullptr)
                return nullptr;
            // The DSP is given the address of effect.level, so m_Effects must stay in place while
            // the DSP lives; ApplyEffectValues changes the wet level through that same struct.
            return InstantiateInternal(MixerEffects::Send(), &effect.level, m_Effects[target].sideChain);
        }
        case kMixerEffectEmbeddedFader:
        {
            // The gain moves from the group's own fader to this one by moving kApplyGain, so that
            // it isn't applied by both fader states.
            MixerFaderState& fader = m_EmbeddedFaders[constant.groupIndex];
            fader.InitMetering(m_SampleRate);
            fader.flags |= MixerFaderState::kApplyGain;
            m_GroupFaders[constant.groupIndex].flags &= ~MixerFaderState::kApplyGain;
            return InstantiateInternal(MixerEffects::EmbeddedFader(), &fader, nullptr);
        }
        default: break;
    }
    AudioKit::DSP* dsp = nullptr;
    if (IsPluginType(constant.type))
    {
        const char* name = PluginEffectName(constant.type);
        PluginEffectHandle* plugin = FindPluginEffect(name);
        if (plugin == nullptr)
        {
            ErrorString(FormatString("Audio effect %s could not be found. Check that the project contains the correct native audio plugin libraries and that the importer settings are set up correctly.", name));
            return nullptr;
        }
        dsp = PluginEffect::Instantiate(*plugin, m_System, nullptr, effect.sideChain);
    }
    else
    {
        // A negative type with no case above is created as kit type 1; positive types below 1000
        // are passed to the kit unchanged.
        const int32_t kitType = constant.type < 0 ? 1 : constant.type;
        if (m_System.createDSPByType(static_cast<AudioKit::DSPType>(kitType), &dsp) != AudioKit::OK)
            ErrorString("Could not initialise internal audio effect");
    }
    if (dsp == nullptr)
        ErrorString(FormatString("AudioMixer: Instantiation of DSP effect of type %d failed. The target platform does not seem to support it.\n", constant.type));
    return dsp;
}

void AudioMixerRuntime::CreateEffects()
{
    for (uint32_t i = 0; i < m_Constant.effectCount; ++i)
    {
        AudioKit::DSP* dsp = CreateEffectDSP(i);
        m_Effects[i].dsp = dsp;
        if (dsp == nullptr)
            continue;
        // The DSP stays bypassed while the graph is still being built; Create lifts this at the
        // end.
        MIXER_KIT_CHECK(dsp->setBypass(true));
        if (AudioKit::ChannelGroup* group = m_GroupChannelGroups[m_Constant.effects[i].groupIndex])
            MIXER_KIT_CHECK(group->addDSP(dsp, nullptr));
    }
}

void AudioMixerRuntime::CreateGroupFaders()
{
    for (uint32_t i = 0; i < m_Constant.groupCount; ++i)
    {
        // A group whose gain moved to an embedded fader needs no fader DSP of its own, unless it
        // meters. Group 0 therefore keeps one in either case.
        if ((m_GroupFaders[i].flags & (MixerFaderState::kApplyGain | MixerFaderState::kMeter)) == 0 || m_GroupChannelGroups[i] == nullptr)
            continue;
        m_GroupFaderDSPs[i] = InstantiateInternal(MixerEffects::VUFader(), &m_GroupFaders[i], nullptr);
        if (m_GroupFaderDSPs[i] == nullptr)
            continue;
        MIXER_KIT_CHECK(m_GroupFaderDSPs[i]->setBypass(true));
        MIXER_KIT_CHECK(m_GroupChannelGroups[i]->addDSP(m_GroupFaderDSPs[i], nullptr));
    }
}

// An effect with a wet level gets a second path around it, from the unit that feeds it to the
// unit it feeds; the two paths' mix levels make the wet and dry shares.
void AudioMixerRuntime::ConnectDryPaths()
{
    for (uint32_t i = 0; i < m_Constant.effectCount; ++i)
    {
        Effect& effect = m_Effects[i];
        const AudioMixerEffectConstant& constant = m_Constant.effects[i];
        // Until a wet level is applied, an existing effect counts as fully wet and a missing one
        // as silent.
        effect.level.wetLevel = effect.dsp != nullptr ? 1.0f : 0.0f;
        // Duck volume, receive and send effects get no parallel path, even when they have a wet
        // level.
        if (effect.dsp == nullptr || constant.wetLevelIndex == kMixerNoValue || (constant.type >= kMixerEffectDuckVolume && constant.type <= kMixerEffectSend))
            continue;
        AudioKit::DSP* feeding = nullptr;
        AudioKit::DSP* fed = nullptr;
        // The existing output connection becomes the wet path, and a new connection from the
        // feeding unit to the fed one becomes the dry path. Both neighbours must already be
        // connected, so this can't run before the effects and faders are added.
        if (MIXER_KIT_CHECK(effect.dsp->getInput(0, &feeding, nullptr)) && MIXER_KIT_CHECK(effect.dsp->getOutput(0, &fed, &effect.wet)))
            MIXER_KIT_CHECK(fed->addInput(feeding, &effect.dry));
    }
}

// Tears down in dependency order: DSPs, then the channel groups they sit in, then the plug-in
// descriptions they were made from, and memory last. A null runtime is ignored.
void AudioMixerRuntime::Destroy(AudioMixerRuntime* runtime, kinemo::memory::Allocator& allocator)
{
    if (runtime == nullptr)
        return;
    for (uint32_t i = 0; runtime->m_Effects != nullptr && i < runtime->m_Constant.effectCount; ++i)
        if (runtime->m_Effects[i].dsp != nullptr)
            MIXER_KIT_CHECK(runtime->m_Effects[i].dsp->release());
    for (uint32_t i = 0; i < runtime->m_Constant.groupCount; ++i)
    {
        if (runtime->m_GroupFaderDSPs != nullptr && runtime->m_GroupFaderDSPs[i] != nullptr)
            MIXER_KIT_CHECK(runtime->m_GroupFaderDSPs[i]->release());
        if (runtime->m_GroupChannelGroups != nullptr && runtime->m_GroupChannelGroups[i] != nullptr)
            MIXER_KIT_CHECK(runtime->m_GroupChannelGroups[i]->release());
    }
    if (runtime->m_MuteGroup != nullptr)
        MIXER_KIT_CHECK(runtime->m_MuteGroup->release());
    // The kit gets an update after the releases and before the descriptions and state blocks that
    // the DSPs were given go away.
    MIXER_KIT_CHECK(runtime->m_System.update());
    for (PluginEffectDescription* description : runtime->m_Descriptions)
        ReleasePluginEffectDescription(description);
    for (void* block : {static_cast<void*>(runtime->m_GroupChannelGroups), static_cast<void*>(runtime->m_GroupFaderDSPs),
                        static_cast<void*>(runtime->m_EmbeddedFaders), static_cast<void*>(runtime->m_GroupFaders), static_cast<void*>(runtime->m_Effects),
                        static_cast<void*>(runtime->m_BlendStartValues), static_cast<void*>(runtime->m_CurrentValues),
                        static_cast<void*>(runtime->m_PreviousValues), static_cast<void*>(runtime->m_Changed),
                        static_cast<void*>(runtime->m_BlendTargetValues), static_cast<void*>(runtime->m_ExposedValues),
                        static_cast<void*>(runtime->m_GroupMuted), static_cast<void*>(runtime->m_SideChainMemory)})
        if (block != nullptr)
            allocator.Deallocate(block);
    // The object was built by placement new in allocator memory, so its destructor is called by
    // hand before the block is returned.
    runtime->~AudioMixerRuntime();
    allocator.Deallocate(runtime);
}

// Starts from the current values, not from the old snapshot, so a transition that interrupts
// another one continues without a jump. The new blend moves on at the next Update; an index out of
// range changes nothing.
void AudioMixerRuntime::TransitionToSnapshot(int32_t snapshot, float duration)
{
    if (snapshot < 0 || static_cast<uint32_t>(snapshot) >= m_Constant.snapshotCount)
        return;
    std::copy_n(m_CurrentValues, m_ValueCount, m_BlendStartValues);
    m_Snapshot = snapshot;
    m_Blending = false;
    m_Progress = 0.0f;
    m_Duration = duration;
}

// The override is stored here and reaches the kit in the next Update. It stays in force across
// snapshot transitions until another value replaces it; unknown indices are ignored.
void AudioMixerRuntime::SetExposedValue(uint32_t exposedIndex, float value)
{
    if (exposedIndex < m_Constant.exposedParameterCount)
        m_ExposedValues[exposedIndex] = value;
}

void AudioMixerRuntime::Update(float deltaTime, float suspendThreshold)
{
    // A duration of 2 s and steps of 0.5 s raise the progress by 0.25 each, capped at 1. A
    // duration of 0 or less jumps straight to the end and avoids the division.
    m_Progress = m_Duration <= 0.0f ? 1.0f : std::min(1.0f, m_Progress + deltaTime / m_Duration);
    ComputeValues();
    // Overrides are written after the blend and before the comparison, so they win over the
    // snapshot and are sent on only when they change.
    for (uint32_t i = 0; i < m_Constant.exposedParameterCount; ++i)
        if (m_ExposedValues[i] != kUnset && m_Constant.exposedValueIndices[i] < m_ValueCount)
            m_CurrentValues[m_Constant.exposedValueIndices[i]] = m_ExposedValues[i];
    for (uint32_t i = 0; i < m_ValueCount; ++i)
        m_Changed[i] = m_CurrentValues[i] != m_PreviousValues[i];
    ApplyGroupValues();
    ApplyEffectValues();
    // Saved only after both apply steps, which rely on the change flags computed against the old
    // values.
    std::copy_n(m_CurrentValues, m_ValueCount, m_PreviousValues);
    UpdateSuspension(suspendThreshold);
}

void AudioMixerRuntime::ComputeValues()
{
    // This mode blends linearly between two value arrays and ignores the snapshot's transition
    // types: from -20 to 0 at progress 0.25 gives -15.
    if (m_Blending)
    {
        for (uint32_t i = 0; i < m_ValueCount; ++i)
            m_CurrentValues[i] = m_BlendStartValues[i] + m_Progress * (m_BlendTargetValues[i] - m_BlendStartValues[i]);
        return;
    }
    if (m_Constant.snapshotCount == 0)
        return;
    const AudioMixerSnapshotConstant& snapshot = m_Constant.snapshots[m_Snapshot];
    // A snapshot with fewer values than the first one leaves the remaining values as they were.
    const uint32_t count = std::min(m_ValueCount, snapshot.valueCount);
    for (uint32_t i = 0; i < count; ++i)
        m_CurrentValues[i] = AudioMixerValues::Transition(snapshot.transitionType, m_BlendStartValues[i], snapshot.values[i], m_Progress);
    // Overridden values are computed again from the blend start, replacing the result of the
    // default transition type above. Indices outside the range are skipped.
    for (int32_t k = 0; k < snapshot.overrideCount; ++k)
    {
        const int32_t index = snapshot.overrideValueIndices[k];
        if (index >= 0 && static_cast<uint32_t>(index) < count)
            m_CurrentValues[index] = AudioMixerValues::Transition(snapshot.overrideTransitionTypes[k], m_BlendStartValues[index], snapshot.values[index], m_Progress);
    }
}

void AudioMixerRuntime::ApplyGroupValues()
{
    for (uint32_t i = 0; i < m_Constant.groupCount; ++i)
    {
        const AudioMixerGroupConstant& group = m_Constant.groups[i];
        AudioKit::ChannelGroup* channelGroup = m_GroupChannelGroups[i];
        if (group.volumeIndex < m_ValueCount && m_Changed[group.volumeIndex])
        {
            const float gain = AudioMixerValues::DecibelsToGain(m_CurrentValues[group.volumeIndex]);
            // At most one of the two faders normally carries kApplyGain, as the embedded fader
            // takes the flag from the group's. A fader without it keeps its target gain untouched.
            for (MixerFaderState* fader : {&m_GroupFaders[i], &m_EmbeddedFaders[i]})
            {
                if ((fader->flags & MixerFaderState::kApplyGain) == 0)
                    continue;
                fader->targetGain = gain;
                if (channelGroup != nullptr)
                    MIXER_KIT_CHECK(channelGroup->setVolume(gain));
            }
        }
        if (group.pitchIndex < m_ValueCount && m_Changed[group.pitchIndex] && channelGroup != nullptr)
            MIXER_KIT_CHECK(channelGroup->setPitch(m_CurrentValues[group.pitchIndex]));
    }
}

void AudioMixerRuntime::ApplyEffectValues()
{
    for (uint32_t i = 0; i < m_Constant.effectCount; ++i)
    {
        Effect& effect = m_Effects[i];
        const AudioMixerEffectConstant& constant = m_Constant.effects[i];
        if (effect.dsp == nullptr)
            continue;
        // An effect without a wet level holds kMixerNoValue, which fails this range test, so its
        // mix and bypass state are left alone here.
        if (constant.wetLevelIndex < m_ValueCount && m_Changed[constant.wetLevelIndex])
        {
            const float wet = AudioMixerValues::DecibelsToGain(m_CurrentValues[constant.wetLevelIndex]);
            effect.level.wetLevel = wet;
            if (effect.wet != nullptr)
            {
                MIXER_KIT_CHECK(effect.wet->setMix(wet));
                const uint32_t partner = constant.dryPartnerIndex;
                // The dry share is scaled by the partner's wet level: wet 0.25 with a partner at
                // 0.5 gives (1 - 0.25) * 0.5 = 0.375. Without a usable partner the factor is 1.
                const float partnerWet = partner < m_Constant.effectCount && m_Effects[partner].dsp != nullptr ? m_Effects[partner].level.wetLevel : 1.0f;
                if (effect.dry != nullptr)
                    MIXER_KIT_CHECK(effect.dry->setMix((1.0f - wet) * partnerWet));
            }
            // Kit and plug-in effects can be bypassed by a zero wet level, their group or their
            // own flag. A send is bypassed only at a wet level of exactly 0, and the mixer's other
            // own types stay active.
            const bool bypassable = constant.type >= 0 || (constant.type == kMixerEffectSend && wet == 0.0f);
            const bool bypass = bypassable && (wet == 0.0f || m_Constant.groups[constant.groupIndex].bypassEffects != 0 || constant.bypass != 0);
            bool current = false;
            // Asking for the current state first avoids setting a bypass that is already as
            // wanted.
            effect.dsp->getBypass(&current);
            if (current != bypass)
                MIXER_KIT_CHECK(effect.dsp->setBypass(bypass));
        }
        for (uint32_t j = 0; j < constant.parameterCount; ++j)
        {
            const uint32_t index = constant.parameterIndices[j];
            if (index >= m_ValueCount || !m_Changed[index])
                continue;
            // The position in the effect's index list is the DSP's parameter number. A parameter
            // the DSP rejects as invalid is passed over quietly, while other failures are printed.
            const AudioKit::Result result = effect.dsp->setParameter(static_cast<int>(j), m_CurrentValues[index]);
            if (result != AudioKit::ERR_INVALID_PARAM)
                MIXER_KIT_CHECK(result);
        }
    }
}

// Fills m_GroupMuted from the solo and mute flags, then tells plug-in effects. Solo takes
// precedence: once a group is soloed, the mute flags are not looked at.
void AudioMixerRuntime::EvaluateMuteAndSolo()
{
    const uint32_t count = m_Constant.groupCount;
    bool anySolo = false;
    for (uint32_t i = 0; i < count; ++i)
        anySolo = anySolo || m_Constant.groups[i].solo != 0;
    for (uint32_t i = 0; i < count; ++i)
    {
        bool marked = false;
        // Climbs from the group towards the root and stops at the first flag found, so children
        // inherit solo and mute from their ancestors.
        for (int32_t g = static_cast<int32_t>(i); g >= 0 && static_cast<uint32_t>(g) < count && !marked; g = m_Constant.groups[g].parentIndex)
            marked = anySolo ? m_Constant.groups[g].solo != 0 : m_Constant.groups[g].mute != 0;
        // With groups 1 and 2 under group 0 and only 1 soloed, groups 0 and 2 become muted and 1
        // does not. Without a solo, the mark itself means muted.
        m_GroupMuted[i] = anySolo ? !marked : marked;
    }
    for (uint32_t i = 0; i < m_Constant.effectCount; ++i)
    {
        // Only plug-in DSPs are looked at, because the cast below needs user data that is a
        // PluginEffectState.
        if (m_Effects[i].dsp == nullptr || !IsPluginType(m_Constant.effects[i].type))
            continue;
        void* userData = nullptr;
        m_Effects[i].dsp->getUserData(&userData);
        // Sets or clears just the bit of value 4 to match the group's muted state and leaves the
        // other flags as they are.
        if (auto* state = static_cast<PluginEffectState*>(userData))
            state->flags = m_GroupMuted[m_Constant.effects[i].groupIndex] ? state->flags | 4u : state->flags & ~4u;
    }
}

// Muting works by routing: for a muted group this returns the mute group, so voices go there while
// the group's own channel group still passes on the sound of its children. An index out of range
// gives null.
AudioKit::ChannelGroup* AudioMixerRuntime::GetGroupChannelGroup(uint32_t group) const
{
    if (group >= m_Constant.groupCount)
        return nullptr;
    return m_GroupMuted[group] ? m_MuteGroup : m_GroupChannelGroups[group];
}

// Searches depth first, the group's own channels before its child groups, and stops at the first
// one playing. Channels or children that the kit fails to return are skipped.
bool AudioMixerRuntime::AnyChannelPlays(AudioKit::ChannelGroup* group) const
{
    if (group == nullptr)
        return false;
    int channels = 0;
    group->getNumChannels(&channels);
    for (int i = 0; i < channels; ++i)
    {
        AudioKit::Channel* channel = nullptr;
        bool playing = false;
        if (group->getChannel(i, &channel) == AudioKit::OK && channel != nullptr && channel->isPlaying(&playing) == AudioKit::OK && playing)
            return true;
    }
    int groups = 0;
    group->getNumGroups(&groups);
    for (int i = 0; i < groups; ++i)
    {
        AudioKit::ChannelGroup* child = nullptr;
        if (group->getGroup(i, &child) == AudioKit::OK && AnyChannelPlays(child))
            return true;
    }
    return false;
}

void AudioMixerRuntime::UpdateSuspension(float threshold)
{
    if (m_Constant.groupCount == 0)
        return;
    // A playing channel anywhere below group 0 resumes the mixer on each update, which also renews
    // the hold-off.
    if (AnyChannelPlays(m_GroupChannelGroups[0]))
    {
        Resume();
        return;
    }
    MixerFaderState& master = m_GroupFaders[0];
    // Suspension needs the detect flag, a threshold above the master's suspendLevel and a hold-off
    // of exactly 0.
    if ((master.flags & MixerFaderState::kDetectSuspend) != 0 && threshold > master.suspendLevel && master.holdOff == 0)
    {
        // Being nonzero, -1 stops the test above from passing again until the hold-off is changed;
        // Resume sets it to the sample rate.
        master.holdOff = -1;
        Suspend();
    }
}

// Deactivates the DSP head of group 0, the single switch that Resume and IsSuspended use as well.
void AudioMixerRuntime::Suspend()
{
    AudioKit::DSP* head = nullptr;
    if (m_GroupChannelGroups[0] != nullptr && MIXER_KIT_CHECK(m_GroupChannelGroups[0]->getDSPHead(&head)))
        MIXER_KIT_CHECK(head->setActive(false));
}

// A resumed mixer keeps mixing for at least one second of output before it may suspend again.
void AudioMixerRuntime::Resume()
{
    AudioKit::DSP* head = nullptr;
    if (m_Constant.groupCount == 0 || m_GroupChannelGroups[0] == nullptr || !MIXER_KIT_CHECK(m_GroupChannelGroups[0]->getDSPHead(&head)))
        return;
    // The hold-off is counted in sample frames, so at 48000 Hz it is set to 48000.
    m_GroupFaders[0].holdOff = m_SampleRate;
    MIXER_KIT_CHECK(head->setActive(true));
}

bool AudioMixerRuntime::IsSuspended() const
{
    AudioKit::DSP* head = nullptr;
    // Stays true if there is no group or the head can't be fetched, so such a mixer reports that
    // it is not suspended.
    bool active = true;
    if (m_Constant.groupCount > 0 && m_GroupChannelGroups[0] != nullptr && m_GroupChannelGroups[0]->getDSPHead(&head) == AudioKit::OK)
        head->getActive(&active);
    return !active;
}

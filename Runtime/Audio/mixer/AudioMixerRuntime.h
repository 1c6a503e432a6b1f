#pragma once
#include <cstdint>

#include "Platform/AudioKit/AudioKitTypes.h"
#include "Runtime/Audio/mixer/AudioMixerConstant.h"
#include "Runtime/Audio/mixer/MixerEffects.h"
#include "Runtime/Audio/mixer/MixerFader.h"

namespace kinemo::memory { class Allocator; }
struct PluginEffectDescription;

// A mixer's groups, effects and snapshots running on the kit: one channel group per mixer group
// (the master under "MuteGroup" until its output is routed), one DSP per effect, a "VUFader" per
// group, side-chain slices for send, receive and duck. Each update moves the values towards the
// current snapshot, turns decibels into gains and writes what changed; a silent mixer with
// suspending enabled stops mixing until a voice plays. Main thread, but for the effects' processing.
class AudioMixerRuntime
{
public:
    // Null when the mute group cannot be made. Every block comes from the allocator.
    static AudioMixerRuntime* Create(const AudioMixerConstant& constant, AudioKit::System& system, kinemo::memory::Allocator& allocator,
                                     int32_t startSnapshot, bool enableSuspend);
    static void Destroy(AudioMixerRuntime* runtime, kinemo::memory::Allocator& allocator);

    void Update(float deltaTime, float suspendThreshold);
    // Moves from the current values to the snapshot over the seconds.
    void TransitionToSnapshot(int32_t snapshot, float duration);
    // A script's override of an exposed parameter; minus infinity gives it back to the snapshots.
    void SetExposedValue(uint32_t exposedIndex, float value);
    // A group is muted when another is soloed and neither it nor an ancestor is, or else when it
    // or an ancestor is muted.
    void EvaluateMuteAndSolo();

    // The channel group a source routed to the group plays into: the mute group while the group
    // is muted, null for an index out of range.
    AudioKit::ChannelGroup* GetGroupChannelGroup(uint32_t group) const;
    AudioKit::ChannelGroup* GetMuteGroup() const { return m_MuteGroup; }
    bool IsGroupMuted(uint32_t group) const { return m_GroupMuted[group] != 0; }
    float GetValue(uint32_t index) const { return m_CurrentValues[index]; }
    AudioKit::DSP* GetEffectDSP(uint32_t effect) const { return m_Effects[effect].dsp; }
    const MixerFaderState& GetGroupFader(uint32_t group) const { return m_GroupFaders[group]; }
    bool IsSuspended() const;
    void Resume();

private:
    struct Effect
    {
        AudioKit::DSP* dsp = nullptr;
        AudioKit::DSPConnection* wet = nullptr;
        AudioKit::DSPConnection* dry = nullptr;
        MixerSendLevel level;
        float* sideChain = nullptr;
    };

    AudioMixerRuntime(const AudioMixerConstant& constant, AudioKit::System& system, kinemo::memory::Allocator& allocator);
    void CreateGroups();
    void AssignSideChains();
    void CreateEffects();
    AudioKit::DSP* CreateEffectDSP(uint32_t index);
    AudioKit::DSP* InstantiateInternal(const PluginEffectDefinition& definition, void* effectData, float* sideChain);
    void CreateGroupFaders();
    void ConnectDryPaths();
    void ComputeValues();
    void ApplyGroupValues();
    void ApplyEffectValues();
    void UpdateSuspension(float threshold);
    void Suspend();
    bool AnyChannelPlays(AudioKit::ChannelGroup* group) const;
    const char* PluginEffectName(int32_t type) const;

    const AudioMixerConstant& m_Constant;
    AudioKit::System& m_System;
    kinemo::memory::Allocator& m_Allocator;
    int m_SampleRate = 48000;
    int m_Channels = 8;
    unsigned int m_BufferLength = 1024;
    AudioKit::ChannelGroup** m_GroupChannelGroups = nullptr;
    AudioKit::DSP** m_GroupFaderDSPs = nullptr;
    MixerFaderState* m_EmbeddedFaders = nullptr;
    MixerFaderState* m_GroupFaders = nullptr;
    Effect* m_Effects = nullptr;
    uint32_t m_ValueCount = 0;
    float* m_BlendStartValues = nullptr;
    float* m_CurrentValues = nullptr;
    float* m_PreviousValues = nullptr;
    uint8_t* m_Changed = nullptr;
    float* m_BlendTargetValues = nullptr;
    float* m_ExposedValues = nullptr;
    float m_Progress = 1.0f;
    float m_Duration = 0.0f;
    bool m_Blending = false;
    int32_t m_Snapshot = 0;
    uint8_t* m_GroupMuted = nullptr;
    AudioKit::ChannelGroup* m_MuteGroup = nullptr;
    float* m_SideChainMemory = nullptr;
    PluginEffectDescription* m_Descriptions[5] = {};
};

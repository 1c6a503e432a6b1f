#pragma once
#include <atomic>
#include <cstdint>

#include "Platform/AudioKit/AudioKitTypes.h"

// The host side of native audio effects: a definition that an effect publishes, the description
// the host builds from it for the kit, and instances whose kit callbacks forward to the effect.

struct PluginEffectState;
typedef int (*PluginEffectCallback)(PluginEffectState* state);
typedef int (*PluginEffectProcessCallback)(PluginEffectState* state, float* input, float* output, unsigned int length, int inChannels, int outChannels);
typedef int (*PluginEffectSetPositionCallback)(PluginEffectState* state, unsigned int position);
typedef int (*PluginEffectSetFloatCallback)(PluginEffectState* state, int index, float value);
typedef int (*PluginEffectGetFloatCallback)(PluginEffectState* state, int index, float* value, char* valueText);

// What an effect publishes (a binary interface: 136 bytes).
struct PluginEffectDefinition
{
    uint32_t structSize;
    uint32_t parameterDefinitionSize;
    uint32_t apiVersion;
    uint32_t pluginVersion;
    uint32_t channels;
    uint32_t parameterCount;
    uint64_t flags;
    char name[32];
    PluginEffectCallback create;
    PluginEffectCallback release;
    PluginEffectCallback reset;
    PluginEffectProcessCallback process;
    PluginEffectSetPositionCallback setPosition;
    void* parameterDefinitions;
    PluginEffectSetFloatCallback setFloatParameter;
    PluginEffectGetFloatCallback getFloatParameter;
    void* unused;
};
static_assert(sizeof(PluginEffectDefinition) == 136, "effect definitions are 136 bytes");

// Shared by every instance. The tick and the flags are written on the mixer thread and the main
// thread without a lock.
struct PluginHostRecord
{
    std::atomic<uint64_t> dspTick { 0 };
    std::atomic<uint32_t> flags { 0 }; // bit 0 playing, bit 1 paused
    std::atomic<uint32_t> sampleRate { 0 };
    std::atomic<uint32_t> dspBufferLength { 0 };
};
PluginHostRecord& GetPluginHostRecord();

// One per instance; the effect sees the first 80 bytes.
struct PluginEffectState
{
    uint32_t structSize;
    uint32_t sampleRate;
    uint64_t currentDSPTick;
    uint64_t previousDSPTick;
    float* sideChainBuffer;
    void* effectData;
    uint32_t flags;
    uint32_t padding;
    PluginHostRecord* hostRecord;
    void* spatializerData;
    uint32_t dspBufferLength;
    uint32_t hostApiVersion;
    uint8_t reserved[40];
    struct PluginEffectDescription* description;
    AudioKit::DSP* dsp;
};
static_assert(sizeof(PluginEffectState) == 128, "effect states are 128 bytes");

// The kit's description of an effect together with the host's copy of its definition. Reference
// counted: instances and the manager's effect list share it.
struct PluginEffectDescription
{
    AudioKit::DSPDescription kitDescription;
    PluginEffectDefinition definition;
    int referenceCount;
};

PluginEffectDescription* CreatePluginEffectDescription(const PluginEffectDefinition& definition);
void RetainPluginEffectDescription(PluginEffectDescription* description);
void ReleasePluginEffectDescription(PluginEffectDescription* description);

namespace PluginEffect
{
// Creates a kit DSP running the effect with effectData in its state; null on failure (logged).
AudioKit::DSP* Instantiate(PluginEffectDescription& description, AudioKit::System& system, void* effectData);
}

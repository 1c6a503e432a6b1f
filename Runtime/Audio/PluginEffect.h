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
    uint64_t flags; // kPluginEffectFlag...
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
constexpr uint64_t kPluginEffectFlagSideChainTarget = 1;
constexpr uint64_t kPluginEffectFlagSpatializer = 2;

// One parameter of an effect (64 bytes).
struct PluginParameterDefinition
{
    char name[16];
    char unit[16];
    const char* description;
    float minimum;
    float maximum;
    float defaultValue;
    uint8_t unused[12];
};
static_assert(sizeof(PluginParameterDefinition) == 64, "parameter definitions are 64 bytes");

// What a spatializer reads and the audio source fills (152 bytes). The effect may set the
// attenuation callback: 0 from it means its out value replaces the engine's rolloff gain.
typedef int (*PluginDistanceAttenuationCallback)(PluginEffectState* state, float distance, float attenuationIn, float* attenuationOut);
struct SpatializerData
{
    float listenerMatrix[16];
    float sourceMatrix[16];
    float spatialBlend;
    float reverbZoneMix;
    float spread;
    float stereoPan;
    PluginDistanceAttenuationCallback distanceAttenuation;
};
static_assert(sizeof(SpatializerData) == 152, "spatializer data is 152 bytes");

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
    uint32_t flags; // bit 0 playing, bit 1 paused, bit 3 side-chain target
    uint32_t padding;
    PluginHostRecord* hostRecord;
    SpatializerData* spatializerData;
    uint32_t dspBufferLength;
    uint32_t hostApiVersion;
    uint8_t reserved[40];
    struct PluginEffectDescription* description;
    AudioKit::DSP* dsp;
};
static_assert(sizeof(PluginEffectState) == 128, "effect states are 128 bytes");

// The kit's description of an effect together with the host's copy of its definition (its
// parameter definitions copied too). Reference counted: the manager's effect list and every
// instance hold one.
struct PluginEffectDescription
{
    AudioKit::DSPDescription kitDescription;
    PluginEffectDefinition definition;
    std::atomic<int> referenceCount;
};

PluginEffectDescription* CreatePluginEffectDescription(const PluginEffectDefinition& definition);
void RetainPluginEffectDescription(PluginEffectDescription* description);
// Frees the description with its last reference; null is ignored.
void ReleasePluginEffectDescription(PluginEffectDescription* description);

// An entry of the manager's effect list: a plug-in effect (built-in type 0) or a kit effect type.
struct PluginEffectHandle
{
    explicit PluginEffectHandle(const PluginEffectDefinition& definition);
    ~PluginEffectHandle();
    PluginEffectHandle(const PluginEffectHandle&) = delete;
    PluginEffectHandle& operator=(const PluginEffectHandle&) = delete;

    PluginEffectDescription* description;
    bool failed = false;
    bool present = true;
    int32_t builtInType = 0;
};

namespace PluginEffect
{
// Creates a kit DSP running the effect, with effectData and the side-chain buffer in its state;
// a spatializer's data comes back through spatializerData when asked. Null on failure (logged).
AudioKit::DSP* Instantiate(PluginEffectHandle& handle, AudioKit::System& system, void* effectData, float* sideChainBuffer = nullptr,
                           SpatializerData** spatializerData = nullptr);
AudioKit::DSP* InstantiateDescription(PluginEffectDescription& description, AudioKit::System& system, void* effectData, float* sideChainBuffer = nullptr,
                                      SpatializerData** spatializerData = nullptr);
}

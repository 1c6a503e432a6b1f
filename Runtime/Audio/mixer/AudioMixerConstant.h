#pragma once
#include <cstdint>

#include "Runtime/Serialize/Blob/OffsetPtr.h"

// What a mixer asset compiles its groups, effects and snapshots into: a relocatable blob whose
// arrays are self-relative (a count beside an OffsetPtr). The runtime only reads it.

struct AudioMixerGroupConstant
{
    int32_t parentIndex;     // -1 at the root
    uint32_t volumeIndex;    // values
    uint32_t pitchIndex;
    uint8_t mute;
    uint8_t solo;
    uint8_t bypassEffects;
};

// Effect types below 0 are the mixer's own; 1 to 999 a built-in kit DSP of that type; 0 and
// 1000 + k the k-th of the plug-in effect names.
enum AudioMixerEffectType : int32_t
{
    kMixerEffectDuckVolume = -5,
    kMixerEffectReceive = -4,
    kMixerEffectSend = -3,
    kMixerEffectEmbeddedFader = -2,
    kMixerEffectFirstPlugin = 1000,
};

constexpr uint32_t kMixerNoValue = 0xFFFFFFFFu;

struct AudioMixerEffectConstant
{
    int32_t type;
    uint32_t groupIndex;
    int32_t sendTargetEffectIndex;    // -1 none
    uint32_t wetLevelIndex;           // kMixerNoValue none
    uint32_t dryPartnerIndex;         // kMixerNoValue none
    uint8_t bypass;
    uint32_t parameterCount;
    OffsetPtr<uint32_t> parameterIndices;
};

struct AudioMixerSnapshotConstant
{
    uint32_t valueCount;
    OffsetPtr<float> values;
    int32_t transitionType;
    int32_t overrideCount;
    OffsetPtr<int32_t> overrideTransitionTypes;
    OffsetPtr<int32_t> overrideValueIndices;
};

struct AudioMixerGroupIdentifier
{
    uint32_t words[4];
};

struct AudioMixerConstant
{
    uint32_t groupCount;
    OffsetPtr<AudioMixerGroupConstant> groups;
    OffsetPtr<AudioMixerGroupIdentifier> groupIdentifiers;
    OffsetPtr<char> groupNames;            // NUL-terminated names in group order
    uint32_t effectCount;
    OffsetPtr<AudioMixerEffectConstant> effects;
    uint32_t sideChainTargetCount;
    uint32_t snapshotCount;
    OffsetPtr<AudioMixerSnapshotConstant> snapshots;
    uint32_t exposedParameterCount;
    OffsetPtr<uint32_t> exposedValueIndices;
    OffsetPtr<char> pluginEffectNames;     // NUL-terminated names
};

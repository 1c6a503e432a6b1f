#pragma once
#include <cstdint>

#include "Runtime/Objects/ObjectTypes.h"

// The animator's description of the state that plays a clip, as scripts receive it by value.
struct AnimatorStateInfo
{
    uint32_t nameHash = 0;
    uint32_t pathHash = 0;
    uint32_t fullPathHash = 0;
    float normalizedTime = 0.0f;
    float length = 0.0f;
    float speed = 0.0f;
    float speedMultiplier = 0.0f;
    uint32_t tagHash = 0;
    int32_t loop = 0;
};
static_assert(sizeof(AnimatorStateInfo) == 36);

// A clip an animator plays and its weight.
struct AnimatorClipInfo
{
    InstanceID clip = 0;
    float weight = 0.0f;
};
static_assert(sizeof(AnimatorClipInfo) == 8);

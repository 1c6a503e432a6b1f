#pragma once
#include <cstdint>

#include "Runtime/Kinemo/ClipMuscleConstant.h"
#include "Runtime/Kinemo/StateMachineRecords.h"

// What a state machine step tells the clip playables of a state: their clip, the state they play
// for, where that state stands in time and which behaviour messages are due. The animation clip
// playable implements it; the step finds it among a state playable's inputs.
namespace kinemo
{
struct StateClipFields
{
    // Set from the blend tree's leaf and the state.
    float speed = 1.0f;
    bool mirror = false;
    float cycleOffset = 0.0f;
    uint32_t nameID = 0;
    uint32_t pathID = 0;
    uint32_t fullPathID = 0;
    uint32_t tagID = 0;
    bool loop = false;
    // Set by the state update.
    int32_t messages = kMessageNone;
    bool ikOnFeet = false;
    float time = 0.0f;         // seconds into the clip
    float previousTime = 0.0f; // seconds, one step earlier
    const StateMachineMemory* memory = nullptr;
    bool writeDefaults = false;
    float normalizedTime = 0.0f;
    float duration = 0.0f;
    float stateSpeed = 0.0f;
    float speedModifier = 1.0f;
    // The weight the last message was sent with.
    float messageWeight = 0.0f;
};

class IStateClipPlayable
{
public:
    virtual ~IStateClipPlayable() = default;
    // Null when the playable has no clip or its clip no longer exists.
    virtual const ClipMuscleConstant* GetStateClip() const = 0;
    virtual void SetStateClip(const ClipMuscleConstant* clip) = 0;
    virtual StateClipFields& GetStateFields() = 0;
};
}

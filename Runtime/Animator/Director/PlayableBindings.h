#pragma once
#include <cstdint>

#include "Runtime/Animator/Director/PlayableHandle.h"
#include "Runtime/Mono/InternalCallRegistration.h"
#include "Runtime/Objects/ScriptingTypes.h"

// Native bodies of the managed playables' internal calls (QuorlEngine.Experimental.Director). The
// managed Playable value travels by address as a PlayableHandle; a handle that is not valid raises
// the managed exception that says why.
namespace PlayableBindings
{
bool IsValid(const PlayableHandle* self);
int32_t GetPlayState(const PlayableHandle* self);
void SetPlayState(const PlayableHandle* self, int32_t state);
double GetTime(const PlayableHandle* self);
void SetTime(const PlayableHandle* self, double time);
double GetDuration(const PlayableHandle* self);
void SetDuration(const PlayableHandle* self, double duration);
int32_t GetInputCount(const PlayableHandle* self);
int32_t GetOutputCount(const PlayableHandle* self);
void GetInput(const PlayableHandle* self, int32_t index, PlayableHandle* result);
void GetOutput(const PlayableHandle* self, int32_t index, PlayableHandle* result);
void SetInputWeightFromIndex(const PlayableHandle* self, int32_t index, float weight);
float GetInputWeight(const PlayableHandle* self, int32_t index);
void CreateGenericMixer(PlayableHandle* result);
ManagedObjectPtr CastTo(ManagedObjectPtr systemType, PlayableHandleNode* node, int32_t version);
void Destroy(const PlayableHandle* self);
bool Connect(const PlayableHandle* source, const PlayableHandle* target, int32_t sourceOutputPort, int32_t targetInputPort);
void Disconnect(const PlayableHandle* target, int32_t inputPort);

InternalCallModule GetInternalCalls();
}

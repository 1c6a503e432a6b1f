/*
 * Declares the native functions that managed code reaches through the table returned by
 * GetInternalCalls. They take the managed object as their first argument and resolve it on every
 * call; functions starting with State expect an animation state, the others the component.
 */
#pragma once
#include <cstdint>

#include "Runtime/Mono/InternalCallRegistration.h"
#include "Runtime/Mono/ManagedStringArg.h"
#include "Runtime/Objects/ScriptingTypes.h"

// Native bodies of the internal calls of the managed legacy Animation component and its
// AnimationState handles.
namespace AnimationComponentBindings
{
ManagedObjectPtr GetClip(ManagedObjectPtr self);
void SetWrapMode(ManagedObjectPtr self, int32_t wrapMode);
void Stop(ManagedObjectPtr animation);
bool GetIsPlaying(ManagedObjectPtr self);
bool IsPlaying(ManagedObjectPtr self, ManagedStringArg name);
// Returns true whether or not a state has that name.
bool Play(ManagedObjectPtr self, ManagedStringArg name, int32_t playMode);
void CrossFade(ManagedObjectPtr self, ManagedStringArg name, float fadeLength, int32_t playMode);
void Blend(ManagedObjectPtr self, ManagedStringArg name, float targetWeight, float fadeLength);
ManagedObjectPtr CrossFadeQueued(ManagedObjectPtr self, ManagedStringArg name, float fadeLength, int32_t queueMode, int32_t playMode);
ManagedObjectPtr GetState(ManagedObjectPtr self, ManagedStringArg name);
// Throws a managed exception unless index lies between 0 and GetStateCount() - 1.
ManagedObjectPtr GetStateAtIndex(ManagedObjectPtr self, int32_t index);
int32_t GetStateCount(ManagedObjectPtr self);
void SetAnimatePhysics(ManagedObjectPtr self, bool animatePhysics);

void StateSetWrapMode(ManagedObjectPtr self, int32_t wrapMode);
float StateGetTime(ManagedObjectPtr self);
void StateSetSpeed(ManagedObjectPtr self, float speed);
// Zero when the state has no clip.
float StateGetLength(ManagedObjectPtr self);
ManagedStringPtr StateGetName(ManagedObjectPtr self);
void StateSetBlendMode(ManagedObjectPtr self, int32_t blendMode);

InternalCallModule GetInternalCalls();
}

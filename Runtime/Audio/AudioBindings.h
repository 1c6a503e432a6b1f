#pragma once
#include <cstdint>

#include "Runtime/Mono/InternalCallRegistration.h"
#include "Runtime/Mono/ManagedStringArg.h"
#include "Runtime/Objects/ScriptingTypes.h"

// Native bodies of QuorlEngine.AudioSource's and QuorlEngine.AudioClip's internal calls.
namespace AudioBindings
{
// A new clip for AudioClip.Create, and its making as a clip fed by its script's reader.
ManagedObjectPtr AudioClipConstruct();
void AudioClipInit(ManagedObjectPtr self, ManagedStringArg name, int32_t lengthSamples, int32_t channels, int32_t frequency, bool stream);
// A new clip's making for AudioClip.CreateQueued, and the samples its script queues for it.
void AudioClipInitQueued(ManagedObjectPtr self, ManagedStringArg name);
void AudioClipQueueSamples(ManagedObjectPtr self, ManagedArrayPtr samples);
float AudioClipGetLength(ManagedObjectPtr self);
float GetVolume(ManagedObjectPtr self);
void SetVolume(ManagedObjectPtr self, float volume);
float GetPitch(ManagedObjectPtr self);
void SetPitch(ManagedObjectPtr self, float pitch);
float GetTime(ManagedObjectPtr self);
void SetTime(ManagedObjectPtr self, float seconds);
ManagedObjectPtr GetClip(ManagedObjectPtr self);
void SetClip(ManagedObjectPtr self, ManagedObjectPtr clip);
void Play(ManagedObjectPtr self, uint64_t delay);
void Stop(ManagedObjectPtr self);
void Pause(ManagedObjectPtr self);
bool GetIsPlaying(ManagedObjectPtr self);
void PlayOneShot(ManagedObjectPtr self, ManagedObjectPtr clip, float volumeScale);
void SetLoop(ManagedObjectPtr self, bool loop);
void SetPlayOnAwake(ManagedObjectPtr self, bool playOnAwake);
}

// The audio module's list, added by the module's registration.
InternalCallModule GetAudioInternalCalls();

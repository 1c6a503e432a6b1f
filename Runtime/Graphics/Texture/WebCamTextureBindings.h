#pragma once
#include <cstdint>

#include "Runtime/Mono/InternalCallRegistration.h"
#include "Runtime/Objects/ScriptingTypes.h"

// Native bodies of QuorlEngine.WebCamTexture's internal calls; booleans cross as 0 or 1.
namespace WebCamTextureBindings
{
// The managed layout of QuorlEngine.WebCamDevice.
struct ManagedWebCamDevice
{
    ManagedStringPtr name;
    int32_t flags; // bit 0: the camera faces the user
};
constexpr int32_t kWebCamDeviceFrontFacing = 1;

// Makes the camera texture behind a new managed WebCamTexture (a null device names the first camera).
void InternalCreate(ManagedObjectPtr self, ManagedStringPtr device, int32_t requestedWidth, int32_t requestedHeight, float requestedFPS);
// The cameras of the device, as WebCamDevice values.
ManagedArrayPtr GetDevices();
// False when the camera cannot run.
int32_t Play(ManagedObjectPtr self);
void Pause(ManagedObjectPtr self);
void Stop(ManagedObjectPtr self);
int32_t IsPlaying(ManagedObjectPtr self);
int32_t DidUpdateThisFrame(ManagedObjectPtr self);
ManagedStringPtr GetDeviceName(ManagedObjectPtr self);

InternalCallModule GetInternalCalls();
}

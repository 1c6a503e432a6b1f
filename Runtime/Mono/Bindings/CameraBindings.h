#pragma once
#include <cstdint>

#include "Runtime/Core/Math/Rectf.h"
#include "Runtime/Core/Math/Vector3f.h"
#include "Runtime/Mono/InternalCallRegistration.h"
#include "Runtime/Mono/ScriptingTypes.h"

// Native bodies of QuorlEngine.Camera's internal calls. Value types travel by address, results
// through an out address, as the managed wrappers pass them.
namespace CameraBindings
{
float GetFieldOfView(ManagedObjectPtr self);
void SetFieldOfView(ManagedObjectPtr self, float degrees);
float GetNearClipPlane(ManagedObjectPtr self);
void SetNearClipPlane(ManagedObjectPtr self, float distance);
float GetFarClipPlane(ManagedObjectPtr self);
void SetFarClipPlane(ManagedObjectPtr self, float distance);
float GetOrthographicSize(ManagedObjectPtr self);
void SetOrthographicSize(ManagedObjectPtr self, float size);
int32_t GetOrthographic(ManagedObjectPtr self);
void SetOrthographic(ManagedObjectPtr self, int32_t orthographic);
float GetDepth(ManagedObjectPtr self);
void SetDepth(ManagedObjectPtr self, float depth);
float GetAspect(ManagedObjectPtr self);
void SetAspect(ManagedObjectPtr self, float aspect);
int32_t GetCullingMask(ManagedObjectPtr self);
void SetCullingMask(ManagedObjectPtr self, int32_t mask);
int32_t GetEventMask(ManagedObjectPtr self);
void SetEventMask(ManagedObjectPtr self, int32_t mask);
int32_t GetClearFlags(ManagedObjectPtr self);
void SetClearFlags(ManagedObjectPtr self, int32_t flags);
void GetPixelRect(ManagedObjectPtr self, Rectf* result);
ManagedObjectPtr GetTargetTexture(ManagedObjectPtr self);
void SetTargetTexture(ManagedObjectPtr self, ManagedObjectPtr texture);

void WorldToScreenPoint(ManagedObjectPtr self, const Vector3f* position, Vector3f* result);
void ScreenToWorldPoint(ManagedObjectPtr self, const Vector3f* position, Vector3f* result);
// The ray's origin and direction, one after the other.
void ScreenPointToRay(ManagedObjectPtr self, const Vector3f* position, Vector3f* result);

// The first enabled camera on a game object tagged "MainCamera"; null when there is none.
ManagedObjectPtr GetMain();
int32_t GetAllCamerasCount();
// Fills the array with the registry's cameras, null after them; raises when it is too short.
int32_t GetAllCameras(ManagedArrayPtr cameras);
// The scripting object physics reports hit along the ray; null when nothing is hit.
ManagedObjectPtr RaycastTry(ManagedObjectPtr self, const Vector3f* origin, const Vector3f* direction, float distance);

InternalCallModule GetInternalCalls();
}

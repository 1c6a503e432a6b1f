#pragma once
#include <cstdint>

#include "Runtime/Core/Math/Rectf.h"
#include "Runtime/Core/Math/Vector3f.h"
#include "Runtime/Mono/InternalCallRegistration.h"
#include "Runtime/Objects/ScriptingTypes.h"
#include "Runtime/Objects/IRaycast.h"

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
bool GetOrthographic(ManagedObjectPtr self);
void SetOrthographic(ManagedObjectPtr self, bool orthographic);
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
void ScreenPointToRay(ManagedObjectPtr self, const Vector3f* position, Ray* result);

// The first enabled camera on a game object tagged "MainCamera"; null when there is none.
ManagedObjectPtr GetMain();
int32_t GetAllCamerasCount();
// Fills the array with the registry's cameras, null after them; raises when it is too short.
int32_t GetAllCameras(ManagedArrayPtr cameras);
// The game object the physics scene hits along the ray within the distance, through the layers
// the camera both renders and sends events to (never "Ignore Raycast"); the managed layer mask
// has no effect. Null when nothing is hit, the ray is degenerate or no physics query exists.
ManagedObjectPtr RaycastTry(ManagedObjectPtr self, const Ray* ray, float distance, int32_t layerMask, int32_t queryTriggerInteraction);
// The same against the 2D physics queries, which this build does not have: always null.
ManagedObjectPtr RaycastTry2D(ManagedObjectPtr self, const Ray* ray, float distance, int32_t layerMask);

InternalCallModule GetInternalCalls();
}

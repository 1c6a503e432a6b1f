/*
 * Declares the flat functions through which managed code reads and changes a native Transform. The
 * managed object comes in as self, vectors and quaternions travel through pointers in both
 * directions, and a related transform is handed back as a managed object rather than a native
 * pointer. SetRotation is the one body defined in the header, because it has to be visible
 * wherever it is inlined.
 */
#pragma once
#include "Runtime/Core/Math/Quaternionf.h"
#include "Runtime/Core/Math/Vector3f.h"
#include "Runtime/Mono/ManagedStringArg.h"
#include "Runtime/Mono/ManagedWrapper.h"
#include "Runtime/Objects/ScriptingTypes.h"
#include "Runtime/Objects/Transform/Transform.h"

// Native bodies of QuorlEngine.Transform's internal calls; values cross by pointer with the
// engine's layouts.
namespace TransformBindings
{
void GetPosition(ManagedObjectPtr self, Vector3f* out);
void SetPosition(ManagedObjectPtr self, const Vector3f* value);
void GetLocalPosition(ManagedObjectPtr self, Vector3f* out);
void SetLocalPosition(ManagedObjectPtr self, const Vector3f* value);
void GetRotation(ManagedObjectPtr self, Quaternionf* out);
// Compiled into its call's own thunk and into the scripts' setter: a turning sprite's model is
// turned every frame.
[[gnu::always_inline]] inline void SetRotation(ManagedObjectPtr self, const Quaternionf* value)
{
    // The lookup throws instead of giving back null, so its result is used without a check. The
    // value pointer has no such guard and must not be null.
    GetNativeObjectOrThrow<Transform>(self)->SetWorldRotation(*value);
}
void GetLocalRotation(ManagedObjectPtr self, Quaternionf* out);
void SetLocalRotation(ManagedObjectPtr self, const Quaternionf* value);
void GetLocalScale(ManagedObjectPtr self, Vector3f* out);
void SetLocalScale(ManagedObjectPtr self, const Vector3f* value);
ManagedObjectPtr GetParent(ManagedObjectPtr self);
void SetParentKeepingWorldPose(ManagedObjectPtr self, ManagedObjectPtr parent);
void SetParent(ManagedObjectPtr self, ManagedObjectPtr parent, bool worldPositionStays);
void RotateAroundInternal(ManagedObjectPtr self, const Vector3f* axis, float radians);
void LookAt(ManagedObjectPtr self, const Vector3f* worldPosition, const Vector3f* worldUp);
void TransformDirection(ManagedObjectPtr self, const Vector3f* direction, Vector3f* out);
void TransformPoint(ManagedObjectPtr self, const Vector3f* position, Vector3f* out);
ManagedObjectPtr GetRoot(ManagedObjectPtr self);
int32_t GetChildCount(ManagedObjectPtr self);
ManagedObjectPtr Find(ManagedObjectPtr self, ManagedStringArg path);
ManagedObjectPtr GetChild(ManagedObjectPtr self, int32_t index);
}

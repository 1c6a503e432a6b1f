#pragma once

#include "Runtime/Objects/ScriptingTypes.h"

// Native bodies of the internal calls of QuorlEngine.AnimationCurve and QuorlEngine.Gradient. Each
// managed object owns its engine record (AnimationCurve, Gradient) through its first field: Init
// makes it, Cleanup (the finalizer) frees it and clears the field; Cleanup without a record does
// nothing.
namespace CurveBindings
{
// A curve with no keys, both wrap modes clamp; with a Keyframe[] its keys are the array's valid
// keys (time and value finite) in time order.
void InitCurve(ManagedObjectPtr self, ManagedArrayPtr keys);
void CleanupCurve(ManagedObjectPtr self);
// The default gradient: opaque white at both ends.
void InitGradient(ManagedObjectPtr self);
void CleanupGradient(ManagedObjectPtr self);
}

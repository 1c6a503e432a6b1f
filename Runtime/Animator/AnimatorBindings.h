#pragma once
#include <cstdint>

#include "Runtime/Core/Math/Quaternionf.h"
#include "Runtime/Core/Math/Vector3f.h"
#include "Runtime/Mono/InternalCallRegistration.h"
#include "Runtime/Mono/ManagedStringArg.h"
#include "Runtime/Objects/ScriptingTypes.h"

// Native bodies of the managed Animator's internal calls.
namespace AnimatorBindings
{
int32_t StringToHash(ManagedStringArg name);
void SetTriggerString(ManagedObjectPtr self, ManagedStringArg name);
// The goal is the managed AvatarIKGoal's value; the Animator refuses one that is none.
void SetIKPosition(ManagedObjectPtr self, int32_t goal, const Vector3f* position);
void SetIKRotation(ManagedObjectPtr self, int32_t goal, const Quaternionf* rotation);
void SetIKPositionWeight(ManagedObjectPtr self, int32_t goal, float weight);
void SetIKRotationWeight(ManagedObjectPtr self, int32_t goal, float weight);
void SetLookAtPosition(ManagedObjectPtr self, const Vector3f* position);
void SetLookAtWeight(ManagedObjectPtr self, float weight, float bodyWeight, float headWeight, float eyesWeight, float clampWeight);

InternalCallModule GetInternalCalls();
}

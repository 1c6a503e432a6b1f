#pragma once
#include <cstdint>

#include "Runtime/Core/Math/Quaternionf.h"
#include "Runtime/Core/Math/Vector3f.h"
#include "Runtime/Core/Random/RandomState.h"

// Native bodies of QuorlEngine.Random's internal calls, on the engine-wide generator that every
// script draws from. Value types cross by address.
namespace RandomBindings
{
void InitState(int32_t seed);
void GetState(RandomState* out);
void SetState(const RandomState* state);
float GetValue();
float Range(float min, float max);
int32_t RandomRangeInt(int32_t min, int32_t max);
void GetRotation(Quaternionf* out);
}

// Native bodies of QuorlEngine.Quaternion's internal calls.
namespace QuaternionBindings
{
void AngleAxis(float angle, const Vector3f* axis, Quaternionf* out);
void LookRotation(const Vector3f* forward, const Vector3f* up, Quaternionf* out);
void Inverse(const Quaternionf* rotation, Quaternionf* out);
void ToEulerRad(const Quaternionf* rotation, Vector3f* out);
void FromEulerRad(const Vector3f* euler, Quaternionf* out);
}

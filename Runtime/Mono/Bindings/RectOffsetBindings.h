#pragma once
#include <cstdint>

#include "Runtime/Core/Math/RectOffsetRecord.h"
#include "Runtime/Objects/ScriptingTypes.h"

// Native bodies of QuorlEngine.RectOffset's internal calls. The managed object owns its record
// through its first field: Init makes it, Cleanup (the finalizer) frees it and clears the field.
// The accessors raise System.NullReferenceException "GetRef" without a record.
namespace RectOffsetBindings
{
void Init(ManagedObjectPtr self);
void Cleanup(ManagedObjectPtr self);
int32_t GetLeft(ManagedObjectPtr self);
void SetLeft(ManagedObjectPtr self, int32_t value);
int32_t GetRight(ManagedObjectPtr self);
void SetRight(ManagedObjectPtr self, int32_t value);
int32_t GetTop(ManagedObjectPtr self);
void SetTop(ManagedObjectPtr self, int32_t value);
int32_t GetBottom(ManagedObjectPtr self);
void SetBottom(ManagedObjectPtr self, int32_t value);
// Sums of two sides that wrap around like 32-bit integers.
int32_t GetHorizontal(ManagedObjectPtr self);
int32_t GetVertical(ManagedObjectPtr self);
}

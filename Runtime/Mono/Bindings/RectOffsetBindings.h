#pragma once
#include <cstdint>

#include "Runtime/Mono/ScriptingTypes.h"

// The native record of a QuorlEngine.RectOffset: four sides in this order, zero when made. Script
// fields store it as "RectOffset" with four "int" members.
struct RectOffsetRecord
{
    int32_t left = 0;
    int32_t right = 0;
    int32_t top = 0;
    int32_t bottom = 0;

    static const char* GetTypeString() { return "RectOffset"; }
    template<class TransferVisitor>
    void TransferFields(TransferVisitor& transfer)
    {
        transfer.Transfer(left, "m_Left");
        transfer.Transfer(right, "m_Right");
        transfer.Transfer(top, "m_Top");
        transfer.Transfer(bottom, "m_Bottom");
    }
};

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

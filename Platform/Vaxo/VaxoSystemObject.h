#pragma once
#include <cstdint>

#include "Platform/Vaxo/VaxoCoreTypes.h"

// The virtual members of System.Object and their overrides for strings and boxed primitives,
// as method holders over the core layouts.
struct VSystemObject : VObject
{
    bool Equals(VObject* other);
    int32_t GetHashCode();
    VString* ToString();
    void Finalize() {}
    VObject* GetType();
};

struct VSystemString : VString
{
    bool Equals(VObject* other);
    int32_t GetHashCode();
    VString* ToString() { return this; }
    int32_t get_Length() { return length; }
};

// System.Enum: boxed members are equal when they are of one enum and hold one value.
struct VSystemEnum : VValueTypeBase
{
    bool Equals(VObject* other);
    int32_t GetHashCode();
    // The name of the member that holds the value, or the value's decimal text when none does.
    VString* ToString();
};

template<class T>
struct VBoxed : VObject
{
    T value;

    bool Equals(VObject* other);
    int32_t GetHashCode();
    VString* ToString();
    // ToString(format) of numbers (VaxoNumberFormat.h).
    VString* ToStringWithFormat(VString* format);
};

namespace Vaxo
{
// Calls the object's own ToString, Equals and GetHashCode through its method table.
VString* ObjectToString(VObject* object);
bool ObjectEquals(VObject* object, VObject* other);
int32_t ObjectHashCode(VObject* object);

// The System.Type object of a class (one per class, never collected); null for null.
VObject* GetSystemType(VClass* klass);
VClass* GetClassFromSystemType(VObject* type);
}

/*
 * Builds the pointer array that a managed call receives. Values are copied into a slot of the
 * block and passed by that slot's address, while objects, strings, arrays and structs pass the
 * pointer they were given. Both routes end in AddPointer, which alone advances the count.
 */
#include "Runtime/Mono/InvocationArguments.h"

#include <cstring>

#include "Runtime/Core/Logging/LogAssert.h"
#include "Runtime/Mono/ScriptingGlue.h"

bool InvocationArguments::HasRoom() const
{
    if (m_Count < kMaxArguments)
        return true;
    ErrorString("A managed invocation takes at most 10 arguments; the extra argument was refused.");
    return false;
}

template<class T>
bool InvocationArguments::AddValue(Kind kind, T value)
{
    static_assert(sizeof(T) <= sizeof(uint64_t));
    if (!HasRoom())
        return false;
    // Clears the whole slot first: a bool fills one byte, and the other seven stay 0.
    m_Values[m_Count] = 0;
    std::memcpy(&m_Values[m_Count], &value, sizeof(T));
    return AddPointer(kind, &m_Values[m_Count]);
}

bool InvocationArguments::AddPointer(Kind kind, void* pointer)
{
    if (!HasRoom())
        return false;
    m_Arguments[m_Count] = pointer;
    m_Kinds[m_Count] = kind;
    ++m_Count;
    return true;
}

bool InvocationArguments::AddBool(bool value) { return AddValue(kBool, value); }
bool InvocationArguments::AddInt(int32_t value) { return AddValue(kInt, value); }
bool InvocationArguments::AddFloat(float value) { return AddValue(kFloat, value); }
// The string is created before the room check, so a full block leaves it unreferenced here.
bool InvocationArguments::AddString(const char* utf8) { return AddPointer(kString, NewManagedStringUtf8(utf8)); }
bool InvocationArguments::AddObject(ManagedObjectPtr object) { return AddPointer(kObject, object); }
bool InvocationArguments::AddStruct(void* data) { return AddPointer(kStruct, data); }
bool InvocationArguments::AddArray(ManagedArrayPtr array) { return AddPointer(kArray, array); }
bool InvocationArguments::AddEnum(int32_t value) { return AddValue(kEnum, value); }
bool InvocationArguments::AddInt64(int64_t value) { return AddValue(kInt64, value); }
bool InvocationArguments::AddIntPtr(intptr_t value) { return AddValue(kIntPtr, value); }

void InvocationArguments::AdjustToMethod(ManagedMethodPtr method)
{
    const int32_t paramCount = GetManagedMethodParamCount(method);
    // With 3 arguments and a method taking 2, the count becomes 2. Too few arguments are left as
    // they are.
    if (paramCount < m_Count)
        m_Count = paramCount;
}

// Assigning an empty block works because its pointers are null; a copied block with values would
// still point into the source's slots.
void InvocationArguments::Clear()
{
    *this = InvocationArguments();
}

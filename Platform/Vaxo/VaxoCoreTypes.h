#pragma once
#include <cstdint>

#include "Platform/Vaxo/VaxoObject.h"

// Layouts of the core library classes that native code reads.
struct VMethod;

struct VValueTypeBase : VObject
{
};

struct VAttribute : VObject
{
};

// The attributes of the declaration form's field options. The engine assembly registers their
// classes (QuorlEngine.SerializeField, QuorlEngine.Serialization.FormerlySerializedAsAttribute)
// before any script class uses them.
struct VSerializeFieldAttribute : VAttribute
{
};

struct VFormerlySerializedAsAttribute : VAttribute
{
    VString* oldName;
};

struct VUIntPtrValue
{
    uintptr_t value;
};

struct VException : VObject
{
    VString* message;
    VException* innerException;
    VString* stackTrace;
    int32_t hresult;   // the error code interop callers see; 0 unless a constructor sets one

    int32_t get_HResult() { return hresult; }
};

struct VArgumentException : VException
{
    VString* paramName;
};

// A System.Type object: the class it stands for.
struct VTypeObject : VObject
{
    VClass* typeClass;
};

// Delegates: a single target and method, or an invocation list of single delegates.
struct VDelegate : VObject
{
    VObject* target;
    const VMethod* method;
    VArray* invocationList;
};

// System.Collections.ArrayList and List<T>: the static empty array comes first, so the item
// array is the list's second declared field.
struct VArrayList : VObject
{
    VArray* items;
    int32_t size;
    int32_t version;
};

struct VHashtable : VObject
{
    VArray* keys;
    VArray* values;
    VArray* hashes;   // int32 per bucket: 0 empty, 1 removed, else the key's hash with bit 31 set
    int32_t count;
    int32_t occupied;
    VArray* order;    // int32 per bucket: when its entry was added, for enumeration in that order
    int32_t added;    // entries added since the table last grew
};

struct VDateTime
{
    uint64_t dateData;   // ticks (100 ns since 0001-01-01) and the kind in the top two bits
};

// The managed enumerator of a script coroutine.
struct VCoroutineEnumerator : VObject
{
    void* frame;
    VObject* current;
    int32_t finished;
    const VMethod* method;   // the coroutine method, whose frame each step runs in; may be null
};

struct VUnhandledExceptionEventArgs : VObject
{
    VObject* exception;
    bool isTerminating;
};

static_assert(sizeof(VException) == 48);
static_assert(sizeof(VDelegate) == 40);
static_assert(sizeof(VArrayList) == 32);
static_assert(sizeof(VDateTime) == 8);

#pragma once
#include <cstddef>
#include <cstdint>

// The memory layouts of managed objects. Native code reads these directly, so every one of them is
// pinned down by a static_assert. Managed classes are C++ structs deriving from VObject by single
// inheritance and never declare a C++ virtual: a vtable pointer would move the header.
struct VClass;

struct VObject
{
    VClass* klass;
    uintptr_t monitor;
};

// UTF-16 text: the unit count, the units, then one 0 unit.
struct VString : VObject
{
    int32_t length;
    char16_t chars[1];
};

// One-dimensional arrays have no bounds record; elements start at the next 8-byte boundary.
struct VArrayBounds
{
    int32_t length;
    int32_t lowerBound;
};

struct VArray : VObject
{
    VArrayBounds* bounds;
    int32_t length;
    int32_t reserved;
};

static_assert(sizeof(VObject) == 16);
static_assert(offsetof(VObject, klass) == 0 && offsetof(VObject, monitor) == 8);
static_assert(sizeof(VString) == 24);
static_assert(sizeof(VArray) == 32);

constexpr size_t kVObjectHeaderSize = sizeof(VObject);
constexpr size_t kVStringCharsOffset = 20;
constexpr size_t kVArrayBoundsOffset = 16;
constexpr size_t kVArrayLengthOffset = 24;
constexpr size_t kVArrayDataOffset = sizeof(VArray);

inline char16_t* VStringChars(VString* string) { return reinterpret_cast<char16_t*>(reinterpret_cast<uint8_t*>(string) + kVStringCharsOffset); }
inline void* VArrayData(VArray* array) { return reinterpret_cast<uint8_t*>(array) + kVArrayDataOffset; }

template<class T>
T* VArrayElements(VArray* array) { return static_cast<T*>(VArrayData(array)); }

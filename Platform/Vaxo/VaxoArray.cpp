/*
 * Creates one-dimensional managed arrays. The public calls differ in two choices: whether failure
 * gives null or raises, and whether the elements must be cleared. All of them meet in
 * TryNewArrayCleared, which checks the size, picks the allocator and sets the length.
 */
#include "Platform/Vaxo/VaxoArray.h"

#include "Platform/Vaxo/VaxoClasses.h"
#include "Platform/Vaxo/VaxoHeap.h"

namespace Vaxo
{
namespace
{
// The largest object the runtime hands out, as managed runtimes do.
constexpr int64_t kMaxArrayBytes = INT32_MAX;

// Arrays of plain values whose elements the caller overwrites skip the clearing of the elements;
// arrays that hold references are always cleared, since the collector scans them.
VArray* TryNewArrayCleared(VClass* elementClass, int32_t length, bool clearElements)
{
    VClass* arrayClass = GetArrayClass(elementClass, 1);
    if (arrayClass == nullptr || length < 0 || arrayClass->arrayElementSize < 0)
        return nullptr;
    // Computed in 64 bits so that a large length cannot wrap: 268435456 elements of 8 bytes need
    // 2147483648 bytes before the header, already one over the limit.
    int64_t bytes = static_cast<int64_t>(kVArrayDataOffset) + static_cast<int64_t>(arrayClass->arrayElementSize) * length;
    if (bytes > kMaxArrayBytes)
        return nullptr;
    // Skipping the clearing needs both the caller's consent and an element type without
    // references.
    const bool overwrite = !clearElements && arrayClass->holdsNoReferences;
    VObject* object = overwrite ? AllocateUnscannedObjectForOverwrite(arrayClass, static_cast<size_t>(bytes), kVArrayDataOffset)
                                : AllocateObjectMemory(arrayClass, static_cast<size_t>(bytes));
    if (object == nullptr)
        return nullptr;
    VArray* array = static_cast<VArray*>(object);
    // Neither allocator is told the length, so it is set here.
    array->length = length;
    return array;
}

VArray* NewArrayCleared(VClass* elementClass, int32_t length, bool clearElements)
{
    if (elementClass == nullptr)
        RaiseArgumentNullException("elementType");
    // Checked before the attempt, whose null result would otherwise report a negative length as
    // lack of memory.
    if (length < 0)
        RaiseCoreException("OverflowException", "Arithmetic operation resulted in an overflow.");
    VArray* array = TryNewArrayCleared(elementClass, length, clearElements);
    if (array == nullptr)
        RaiseCoreException("OutOfMemoryException", "Out of memory.");
    return array;
}
}

VArray* TryNewArray(VClass* elementClass, int32_t length)
{
    return TryNewArrayCleared(elementClass, length, true);
}

VArray* NewArray(VClass* elementClass, int32_t length)
{
    return NewArrayCleared(elementClass, length, true);
}

VArray* NewArrayForOverwrite(VClass* elementClass, int32_t length)
{
    return NewArrayCleared(elementClass, length, false);
}
}

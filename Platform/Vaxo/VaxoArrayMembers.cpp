/*
 * Copies and clears ranges of managed arrays, and registers these operations, with the header's
 * search and sorts, as methods of the array class. A copy checks for nulls, then both ranges, then
 * the element classes, and writes only once every check has passed. Equal element classes move as
 * raw bytes; differing reference classes go through a buffer, element by element.
 */
#include "Platform/Vaxo/VaxoArrayMembers.h"

#include <cstring>

#include "Platform/Vaxo/VaxoClassBuilder.h"
#include "Platform/Vaxo/VaxoClasses.h"
#include "Platform/Vaxo/VaxoObjectOps.h"

namespace
{
void CheckRange(const VArray* array, int32_t index, int32_t length, const char* indexName)
{
    if (index < 0)
        Vaxo::RaiseArgumentOutOfRange(indexName);
    if (length < 0)
        Vaxo::RaiseArgumentOutOfRange("length");
    // Subtracting keeps the test from overflowing where index + length could. With 5 elements,
    // index 3 and length 3 raise since 3 > 2, while index 5 with length 0 passes.
    if (length > array->length - index)
        Vaxo::RaiseCoreException("ArgumentException", "Destination array was not long enough. Check destIndex and length, and the array's lower bounds.");
}

bool HoldsReferences(const VClass* arrayClass) { return !arrayClass->elementClass->isValueType; }
}

void VSystemArray::Copy(VArray* source, VArray* destination, int32_t length) { CopyRange(source, 0, destination, 0, length); }

void VSystemArray::CopyRange(VArray* source, int32_t sourceIndex, VArray* destination, int32_t destinationIndex, int32_t length)
{
    if (source == nullptr)
        Vaxo::RaiseArgumentNullException("sourceArray");
    if (destination == nullptr)
        Vaxo::RaiseArgumentNullException("destinationArray");
    CheckRange(source, sourceIndex, length, "sourceIndex");
    CheckRange(destination, destinationIndex, length, "destinationIndex");
    const VClass* from = source->klass->elementClass;
    const VClass* to = destination->klass->elementClass;
    const int32_t elementSize = destination->klass->arrayElementSize;
    if (from == to)
    {
        // memmove allows overlapping ranges, and raw bytes need no check per element when both
        // arrays have the same element class.
        std::memmove(Vaxo::ArrayElementAddress(destination, destinationIndex, elementSize), Vaxo::ArrayElementAddress(source, sourceIndex, elementSize),
                     static_cast<size_t>(elementSize) * static_cast<size_t>(length));
        return;
    }
    // Different value types are not converted, so a value type on either side is enough to refuse,
    // even for a length of 0.
    if (!HoldsReferences(source->klass) || !HoldsReferences(destination->klass))
        Vaxo::RaiseCoreException("ArrayTypeMismatchException", "Source array type cannot be assigned to destination array type.");
    // References one by one, each checked against the destination's element class; a buffer
    // keeps an overlapping copy right.
    std::vector<VObject*> elements(VArrayElements<VObject*>(source) + sourceIndex, VArrayElements<VObject*>(source) + sourceIndex + length);
    // The whole range is checked before the first write, so a bad element leaves the destination
    // unchanged; null fits any class.
    for (VObject* element : elements)
        if (element != nullptr && Vaxo::IsInstance(element, const_cast<VClass*>(to)) == nullptr)
            Vaxo::RaiseCoreException("InvalidCastException", "At least one element in the source array could not be cast down to the destination array type.");
    std::copy(elements.begin(), elements.end(), VArrayElements<VObject*>(destination) + destinationIndex);
}

void VSystemArray::Clear(VArray* array, int32_t index, int32_t length)
{
    if (array == nullptr)
        Vaxo::RaiseArgumentNullException("array");
    if (index < 0 || length < 0 || length > array->length - index)
        Vaxo::RaiseCoreException("IndexOutOfRangeException", "Index was outside the bounds of the array.");
    const int32_t elementSize = array->klass->arrayElementSize;
    // With 8-byte elements, index 2 and length 3 zero 24 bytes from byte 16 on.
    std::memset(Vaxo::ArrayElementAddress(array, index, elementSize), 0, static_cast<size_t>(elementSize) * static_cast<size_t>(length));
}

namespace Vaxo
{
// The generic members are declared for object arrays, the form reflection calls them in.
void RegisterArrayMembers(const char* image)
{
    // CopyRange raises this exception by name; SystemException must already be registered to be
    // its parent.
    DerivedClass<VException>(FindClassInCoreLibrary("System", "SystemException"), image, "System", "ArrayTypeMismatchException");
    ClassBuilder<VArray>(VClassOf<VArray>::Get(), false)
        .Method<&VSystemArray::Copy>("Copy")
        .Method<&VSystemArray::CopyRange>("Copy")
        .Method<&VSystemArray::Clear>("Clear")
        .Method<&VSystemArray::IndexOf<VObject*>>("IndexOf")
        .Method<&VSystemArray::Sort<VObject*>>("Sort")
        .Method<&VSystemArray::SortWithComparer<VObject*>>("Sort");
}
}

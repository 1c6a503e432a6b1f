#include "Platform/Vaxo/VaxoArray.h"

#include "Platform/Vaxo/VaxoClasses.h"
#include "Platform/Vaxo/VaxoHeap.h"

namespace Vaxo
{
namespace
{
// The largest object the runtime hands out, as managed runtimes do.
constexpr int64_t kMaxArrayBytes = INT32_MAX;
}

VArray* TryNewArray(VClass* elementClass, int32_t length)
{
    VClass* arrayClass = GetArrayClass(elementClass, 1);
    if (arrayClass == nullptr || length < 0 || arrayClass->arrayElementSize < 0)
        return nullptr;
    int64_t bytes = static_cast<int64_t>(kVArrayDataOffset) + static_cast<int64_t>(arrayClass->arrayElementSize) * length;
    if (bytes > kMaxArrayBytes)
        return nullptr;
    VObject* object = AllocateObjectMemory(arrayClass, static_cast<size_t>(bytes));
    if (object == nullptr)
        return nullptr;
    VArray* array = static_cast<VArray*>(object);
    array->length = length;
    return array;
}

VArray* NewArray(VClass* elementClass, int32_t length)
{
    if (elementClass == nullptr)
        RaiseArgumentNullException("elementType");
    if (length < 0)
        RaiseCoreException("OverflowException", "Arithmetic operation resulted in an overflow.");
    VArray* array = TryNewArray(elementClass, length);
    if (array == nullptr)
        RaiseCoreException("OutOfMemoryException", "Out of memory.");
    return array;
}
}

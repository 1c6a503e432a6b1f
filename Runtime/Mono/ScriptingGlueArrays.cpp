/*
 * Gives the engine plain functions over managed arrays, lists and strings, built on the Vaxo
 * runtime. Array elements are reached through one address computation that the reference getter
 * and setter share, while creation and class queries are forwarded. Strings cross as UTF-8 in both
 * directions, and on the way out they land in a std::string or in a buffer the caller owns.
 */
#include "Runtime/Mono/ScriptingGlue.h"

#include "Platform/Vaxo/VaxoArray.h"
#include "Platform/Vaxo/VaxoClasses.h"
#include "Platform/Vaxo/VaxoList.h"
#include "Platform/Vaxo/VaxoString.h"
#include "Runtime/Core/Allocator/MemoryManager.h"
#include "Runtime/ScriptSerialization/UTFConversion.h"

int32_t GetManagedArrayLength(ManagedArrayPtr array) { return array != nullptr ? array->length : 0; }
// The array must not be null here, whereas GetManagedArrayLength counts a null array as empty.
int32_t GetManagedArrayLengthNoNullCheck(ManagedArrayPtr array) { return array->length; }

// The element size comes from the caller and is not compared with the array's class here, so it
// has to be the array's real stride.
void* ManagedArrayElementAddress(ManagedArrayPtr array, int32_t index, int32_t elementSize)
{
    return Vaxo::ArrayElementAddress(array, index, elementSize);
}

void SetManagedArrayElementRef(ManagedArrayPtr array, int32_t index, ManagedObjectPtr object)
{
    *static_cast<ManagedObjectPtr*>(ManagedArrayElementAddress(array, index, sizeof(ManagedObjectPtr))) = object;
}

ManagedObjectPtr GetManagedArrayElementRef(ManagedArrayPtr array, int32_t index)
{
    return *static_cast<ManagedObjectPtr*>(ManagedArrayElementAddress(array, index, sizeof(ManagedObjectPtr)));
}

ManagedArrayPtr NewManagedArray(ManagedClassPtr elementClass, int32_t length) { return Vaxo::NewArray(elementClass, length); }
ManagedArrayPtr NewManagedArrayForOverwrite(ManagedClassPtr elementClass, int32_t length) { return Vaxo::NewArrayForOverwrite(elementClass, length); }
ManagedClassPtr GetManagedArrayClass(ManagedClassPtr elementClass, int32_t rank) { return Vaxo::GetArrayClass(elementClass, rank); }

// Null for a null class and for one of rank 0, which is how a class that is no array is
// recognised.
ManagedTypePtr GetManagedArrayElementType(ManagedClassPtr arrayClass)
{
    return arrayClass != nullptr && arrayClass->rank > 0 ? Vaxo::GetClassType(arrayClass->elementClass) : nullptr;
}

int32_t GetManagedArrayClassElementSize(ManagedClassPtr arrayClass) { return arrayClass->arrayElementSize; }
// Takes the class of the value itself, while GetManagedArrayClassElementSize takes the class of
// the array.
int32_t GetManagedArrayElementSize(ManagedClassPtr klass) { return Vaxo::GetValueStorageSize(klass); }

// The three pointers aim into the list object, so writing through them changes the list, and they
// are good only while it lives. The cast is unchecked: the caller must pass a list.
ManagedListFields GetManagedListFields(ManagedObjectPtr list)
{
    auto* typed = static_cast<VList<VObject*>*>(list);
    return { reinterpret_cast<ManagedArrayPtr*>(&typed->_items), &typed->_size, &typed->_version };
}

ManagedStringPtr NewManagedStringUtf8(const char* text) { return Vaxo::NewStringUtf8(text); }

// A negative count becomes 0; cast directly to size_t it would turn into a huge length.
ManagedStringPtr NewManagedStringUtf8Len(const char* bytes, int32_t byteCount)
{
    return Vaxo::NewStringUtf8(bytes, byteCount > 0 ? static_cast<size_t>(byteCount) : 0);
}

std::string ManagedStringToUtf8(ManagedStringPtr string)
{
    if (string == nullptr)
        return std::string();
    // Four bytes per UTF-16 unit covers the worst case, as one unit needs at most three bytes and
    // a surrogate pair four. Ten units give a block of 41 bytes, and the extra byte keeps the size
    // above zero for an empty string.
    size_t capacity = static_cast<size_t>(string->length) * 4;
    char* buffer = static_cast<char*>(QUORL_MALLOC_ALIGNED(kMemTempAlloc, capacity + 1, 16));
    size_t written = 0;
    Utf16ToUtf8(Vaxo::StringChars(string), static_cast<size_t>(string->length), buffer, written);
    // Built from the written count, so zero characters inside the string survive.
    std::string text(buffer, written);
    QUORL_FREE(kMemTempAlloc, buffer);
    return text;
}

// Works from the worst case, not the real size: five units need a capacity of 21 even if all are
// ASCII. When it refuses, the buffer is untouched. A null string counts as empty and needs one
// byte for the terminator.
bool ManagedStringToUtf8Buffer(ManagedStringPtr string, char* buffer, size_t capacity)
{
    const size_t units = string != nullptr ? static_cast<size_t>(string->length) : 0;
    if (units * 4 + 1 > capacity)
        return false;
    // The ASCII run at the start (usually the whole text) is copied unit by unit.
    const char16_t* chars = units > 0 ? Vaxo::StringChars(string) : nullptr;
    size_t ascii = 0;
    for (; ascii < units && chars[ascii] < 0x80; ++ascii)
        buffer[ascii] = static_cast<char>(chars[ascii]);
    // Stays 0 when the ASCII run was the whole text. For "ab" followed by a two-byte character,
    // ascii is 2 and written is 2, so the terminator goes to index 4.
    size_t written = 0;
    if (ascii < units)
        Utf16ToUtf8(chars + ascii, units - ascii, buffer + ascii, written);
    buffer[ascii + written] = '\0';
    return true;
}

std::string ManagedStringArg::ToUtf8() const { return ManagedStringToUtf8(string); }

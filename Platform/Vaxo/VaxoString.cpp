/*
 * Creates managed UTF-16 strings and converts, compares, hashes and joins them. The creating
 * functions all end in NewStringOfLength, which allocates the object and sets its length; the
 * callers then fill in the units. Most readers go through StringLength, which takes a null string
 * as empty.
 */
#include "Platform/Vaxo/VaxoString.h"

#include <cstdlib>
#include <cstring>

#include "Platform/Vaxo/VaxoException.h"
#include "Platform/Vaxo/VaxoHeap.h"
#include "Platform/Vaxo/VaxoTypeTraits.h"
#include "Platform/Vaxo/VaxoUtf.h"

namespace Vaxo
{
VString* NewStringOfLength(int32_t length)
{
    if (length < 0)
        RaiseCoreException("ArgumentOutOfRangeException", "Length cannot be less than zero.");
    // One extra unit leaves room for a terminating zero, so length 5 needs 12 bytes after the
    // header. The sum is done in size_t, where INT32_MAX + 1 does not overflow.
    size_t size = kVStringCharsOffset + (static_cast<size_t>(length) + 1) * sizeof(char16_t);
    VObject* object = AllocateObjectMemory(VClassOf<VString>::Get(), size);
    if (object == nullptr)
        RaiseCoreException("OutOfMemoryException", "Out of memory.");
    VString* string = static_cast<VString*>(object);
    string->length = length;
    return string;
}

VString* NewString(const char16_t* units, int32_t length)
{
    VString* string = NewStringOfLength(length);
    // With length 0 the source is not read, so units may be null.
    if (length > 0)
        std::memcpy(VStringChars(string), units, static_cast<size_t>(length) * sizeof(char16_t));
    return string;
}

VString* NewStringUtf8(const char* text) { return NewStringUtf8(text, text != nullptr ? std::strlen(text) : 0); }

VString* NewStringUtf8(const char* bytes, size_t byteCount)
{
    std::u16string units;
    AppendUtf8AsUtf16(bytes, byteCount, units);
    if (units.size() > INT32_MAX)
        RaiseCoreException("OutOfMemoryException", "String too long.");
    return NewString(units.data(), static_cast<int32_t>(units.size()));
}

VString* GetEmptyString()
{
    static VString** empty = [] {
        // A native static is not a root for the collector, so the reference sits in uncollectable
        // memory and the static points to that slot.
        VString** root = static_cast<VString**>(AllocateUncollectable(sizeof(VString*)));
        *root = NewStringOfLength(0);
        return root;
    }();
    return *empty;
}

std::string StringToUtf8(const VString* string)
{
    std::string text;
    if (string != nullptr)
        AppendUtf16AsUtf8(StringChars(string), static_cast<size_t>(string->length), text);
    return text;
}

char* StringToUtf8Heap(const VString* string)
{
    std::string text = StringToUtf8(string);
    // The extra byte is for the terminator. A null string gives an empty text, while a null result
    // means that malloc failed.
    char* copy = static_cast<char*>(std::malloc(text.size() + 1));
    if (copy != nullptr)
        std::memcpy(copy, text.c_str(), text.size() + 1);
    return copy;
}

bool StringEquals(const VString* a, const VString* b)
{
    if (a == b)
        return true;
    // Null equals null but not an empty string. Equal lengths are settled here, so memcmp stays
    // inside both strings.
    if (a == nullptr || b == nullptr || a->length != b->length)
        return false;
    return std::memcmp(StringChars(a), StringChars(b), static_cast<size_t>(a->length) * sizeof(char16_t)) == 0;
}

int32_t StringHashCode(const VString* string)
{
    // An FNV-1a hash taken over whole UTF-16 units, with unsigned arithmetic that wraps. Null
    // hashes like the empty string.
    uint32_t hash = 2166136261u;
    for (int32_t i = 0; i < StringLength(string); ++i)
        hash = (hash ^ StringChars(string)[i]) * 16777619u;
    return static_cast<int32_t>(hash);
}

VString* StringConcat(VString* a, VString* b)
{
    // Added in 64 bits, since two valid lengths can together exceed INT32_MAX.
    int64_t length = static_cast<int64_t>(StringLength(a)) + StringLength(b);
    if (length > INT32_MAX)
        RaiseCoreException("OutOfMemoryException", "String too long.");
    VString* result = NewStringOfLength(static_cast<int32_t>(length));
    if (StringLength(a) > 0)
        std::memcpy(VStringChars(result), StringChars(a), static_cast<size_t>(a->length) * sizeof(char16_t));
    if (StringLength(b) > 0)
        std::memcpy(VStringChars(result) + StringLength(a), StringChars(b), static_cast<size_t>(b->length) * sizeof(char16_t));
    return result;
}
}

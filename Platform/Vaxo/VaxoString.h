#pragma once
#include <cstddef>
#include <cstdint>
#include <string>

#include "Platform/Vaxo/VaxoObject.h"

// Managed strings. Text from UTF-8 keeps every code point (astral ones as surrogate pairs);
// malformed bytes become U+FFFD. Text to UTF-8 joins surrogate pairs and writes U+FFFD for a lone
// surrogate, so what the runtime writes it can always read back.
namespace Vaxo
{
VString* NewString(const char16_t* units, int32_t length);
VString* NewStringUtf8(const char* text);
VString* NewStringUtf8(const char* bytes, size_t byteCount);
// A string of `length` 0 units to be filled in place; raises for a negative length.
VString* NewStringOfLength(int32_t length);
VString* GetEmptyString();

inline int32_t StringLength(const VString* string) { return string != nullptr ? string->length : 0; }
inline const char16_t* StringChars(const VString* string) { return VStringChars(const_cast<VString*>(string)); }

std::string StringToUtf8(const VString* string);
// A NUL-terminated copy on the C heap for marshalling; the receiver frees it with free().
char* StringToUtf8Heap(const VString* string);

bool StringEquals(const VString* a, const VString* b);
int32_t StringHashCode(const VString* string);
VString* StringConcat(VString* a, VString* b);
}

#pragma once
#include <cstdint>

#include "Platform/Vaxo/VaxoCoreTypes.h"
#include "Platform/Vaxo/VaxoTypeTraits.h"

// The members of System.String that scripts use beyond length, equality and concatenation.
// Comparisons are ordinal and case mapping covers ASCII letters (the invariant culture's mapping
// of the text scripts handle: keys, names and numbers).
struct VStringMembers : VString
{
    VString* Substring(int32_t start);
    VString* SubstringOfLength(int32_t start, int32_t count);
    int32_t IndexOf(VString* value);
    int32_t IndexOfChar(char16_t value);
    int32_t LastIndexOf(VString* value);
    bool Contains(VString* value) { return IndexOf(value) >= 0; }
    bool StartsWith(VString* value);
    bool EndsWith(VString* value);
    VString* Trim();
    VString* Replace(VString* oldValue, VString* newValue);
    VString* ToLower();
    VString* ToUpper();
    // Split on any of the separators (white space when there are none); empty parts are kept.
    VArrayOf<VString*>* Split(VArrayOf<char16_t>* separators);
    static bool IsNullOrEmpty(VString* value) { return value == nullptr || value->length == 0; }
    static VString* Join(VString* separator, VArrayOf<VString*>* values);
};

#pragma once
#include <string_view>

#include "Platform/Vaxo/VaxoString.h"

// A string's units as a view (empty for null), and a new string of a view's units.
namespace Vaxo
{
inline std::u16string_view StringView(const VString* string) { return { StringChars(string), static_cast<size_t>(StringLength(string)) }; }
inline VString* NewStringOfView(std::u16string_view units) { return NewString(units.data(), static_cast<int32_t>(units.size())); }
}

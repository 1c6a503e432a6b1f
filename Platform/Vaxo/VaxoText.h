#pragma once
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <type_traits>

#include "Platform/Vaxo/VaxoArray.h"
#include "Platform/Vaxo/VaxoObjectOps.h"
#include "Platform/Vaxo/VaxoString.h"
#include "Platform/Vaxo/VaxoStringFormat.h"
#include "Platform/Vaxo/VaxoTypeTraits.h"

// Text in script code without the string calls at every use:
//
//   using namespace Vaxo::Literals;
//   VString* title = u"Round over"_vs;                          // one interned object per text
//   VString* line = Vaxo::Format(u"{0} of {1}: {2:F1}"_vs, round, rounds, score);
//   QuorlEngine::Debug::LogFormat(u"{0} at {1}"_vs, Vaxo::BoxedArguments(name, position));
//
// A literal is made once, on its first use, and interned: every literal of the same text, in any
// script, is the same object, as with managed string literals. Format boxes its C++ arguments
// (numbers, bools, enums as their underlying values, managed references as they are, C strings as
// new strings) and formats them as String.Format does, culture-invariant.
namespace Vaxo
{
// The interned string of the text: the same object for the same text, kept for the whole run.
VString* InternLiteral(const char16_t* units, int32_t length);
VString* InternLiteralUtf8(const char* bytes, size_t byteCount);

namespace Detail
{
template<class C, size_t N>
struct LiteralText
{
    constexpr LiteralText(const C (&text)[N]) { std::copy_n(text, N, units); }
    C units[N] {};
};

template<class A>
VObject* FormatArgument(const A& value)
{
    using V = std::remove_cvref_t<A>;
    if constexpr (std::is_convertible_v<V, const char*>)
        return NewStringUtf8(value);
    else if constexpr (IsManagedReference<V>)
        return ObjectOfReference(value);
    else if constexpr (std::is_same_v<V, std::nullptr_t>)
        return nullptr;
    else if constexpr (std::is_same_v<V, std::string> || std::is_same_v<V, std::string_view>)
        return NewStringUtf8(value.data(), value.size());
    else if constexpr (std::is_enum_v<V>)
    {
        // A managed enum formats as its member's name; a plain C++ one as its number.
        if (VClass* klass = ClassOfType<V>())
            return Box(klass, &value);
        return FormatArgument(static_cast<std::underlying_type_t<V>>(value));
    }
    else
        return Box(ClassOfType<V>(), &value);
}
}

// The object[] of a params call (String.Format, Debug.LogFormat) made of C++ arguments.
template<class... A>
VArrayOf<VObject*>* BoxedArguments(const A&... args)
{
    VArrayOf<VObject*>* boxed = NewArrayOf<VObject*>(static_cast<int32_t>(sizeof...(A)));
    int32_t index = 0;
    ((ArrayAt<VObject*>(boxed, index++) = Detail::FormatArgument(args)), ...);
    return boxed;
}

// String.Format(format, args...) of C++ arguments.
template<class... A>
VString* Format(VString* format, const A&... args)
{
    return FormatString(format, BoxedArguments(args...));
}

namespace Literals
{
template<Detail::LiteralText Text>
VString* operator""_vs()
{
    constexpr size_t kLength = sizeof(Text.units) / sizeof(Text.units[0]) - 1;
    static VString* const interned = [] {
        if constexpr (std::is_same_v<std::remove_cv_t<std::remove_extent_t<decltype(Text.units)>>, char16_t>)
            return InternLiteral(Text.units, static_cast<int32_t>(kLength));
        else
            return InternLiteralUtf8(reinterpret_cast<const char*>(Text.units), kLength);
    }();
    return interned;
}
}
}

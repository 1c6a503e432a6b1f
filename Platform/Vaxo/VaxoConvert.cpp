#include "Platform/Vaxo/VaxoConvert.h"

#include <string>

#include "Platform/Vaxo/VaxoArray.h"
#include "Platform/Vaxo/VaxoException.h"
#include "Platform/Vaxo/VaxoNumberParse.h"
#include "Platform/Vaxo/VaxoObjectOps.h"
#include "Platform/Vaxo/VaxoString.h"

namespace
{
constexpr char kAlphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";

[[noreturn]] void RaiseBadBase64()
{
    Vaxo::RaiseCoreException("FormatException", "Invalid length for a Base-64 char array or string.");
}

// The inverse of kAlphabet: -1 marks a character outside it, which includes '='.
int32_t SextetOf(char16_t c)
{
    if (c >= u'A' && c <= u'Z')
        return c - u'A';
    if (c >= u'a' && c <= u'z')
        return c - u'a' + 26;
    if (c >= u'0' && c <= u'9')
        return c - u'0' + 52;
    return c == u'+' ? 62 : c == u'/' ? 63 : -1;
}

bool IsBase64WhiteSpace(char16_t c) { return c == u' ' || c == u'\t' || c == u'\r' || c == u'\n'; }
}

VString* VSystemConvert::ToBase64String(VArrayOf<uint8_t>* bytes)
{
    if (bytes == nullptr)
        Vaxo::RaiseArgumentNullException("inArray");
    const uint8_t* data = VArrayElements<uint8_t>(bytes);
    std::u16string text;
    for (int32_t i = 0; i < bytes->length; i += 3)
    {
        int32_t available = bytes->length - i < 3 ? bytes->length - i : 3;
        // Missing bytes of the last group count as zero bits. The single byte 0x4D gives 0x4D0000
        // and so the sextets 19 and 16, 'T' and 'Q'; positions beyond `available` become '=',
        // which makes "TQ==".
        uint32_t triple = static_cast<uint32_t>(data[i]) << 16;
        triple |= available > 1 ? static_cast<uint32_t>(data[i + 1]) << 8 : 0u;
        triple |= available > 2 ? data[i + 2] : 0u;
        for (int32_t k = 0; k < 4; ++k)
            text += k <= available ? static_cast<char16_t>(kAlphabet[(triple >> (18 - 6 * k)) & 63]) : u'=';
    }
    return Vaxo::NewString(text.data(), static_cast<int32_t>(text.size()));
}

VArrayOf<uint8_t>* VSystemConvert::FromBase64String(VString* text)
{
    if (text == nullptr)
        Vaxo::RaiseArgumentNullException("s");
    std::u16string units;
    for (int32_t i = 0; i < Vaxo::StringLength(text); ++i)
        if (!IsBase64WhiteSpace(Vaxo::StringChars(text)[i]))
            units += Vaxo::StringChars(text)[i];
    if (units.size() % 4 != 0)
        RaiseBadBase64();
    // Looks at no more than the last two characters. An '=' further forward stays in the loop's
    // range and is refused there, since SextetOf gives -1 for it.
    size_t padding = units.size() >= 1 && units.back() == u'=' ? (units.size() >= 2 && units[units.size() - 2] == u'=' ? 2 : 1) : 0;
    std::string bytes;
    uint32_t bits = 0;
    for (size_t i = 0; i < units.size() - padding; ++i)
    {
        int32_t sextet = SextetOf(units[i]);
        if (sextet < 0)
            Vaxo::RaiseCoreException("FormatException", "The input is not a valid Base-64 string as it contains a non-base 64 character, more than two padding characters, or an illegal character among the padding characters.");
        // Older sextets move up into the high bits without effect, since each cast to char keeps
        // the low 8 bits.
        bits = (bits << 6) | static_cast<uint32_t>(sextet);
        if (i % 4 == 3)
        {
            bytes += static_cast<char>(bits >> 16);
            bytes += static_cast<char>(bits >> 8);
            bytes += static_cast<char>(bits);
        }
    }
    // A short last group leaves bits over: with one '=' 18 bits hold two bytes and 2 spare bits,
    // with two '=' 12 bits hold one byte and 4 spare. "TQ==" leaves 19 * 64 + 16 = 1232, and 1232
    // >> 4 is 0x4D. The spare bits are dropped.
    if (padding == 1)
    {
        bytes += static_cast<char>(bits >> 10);
        bytes += static_cast<char>(bits >> 2);
    }
    else if (padding == 2)
        bytes += static_cast<char>(bits >> 4);
    VArrayOf<uint8_t>* array = Vaxo::NewArrayOf<uint8_t>(static_cast<int32_t>(bytes.size()));
    for (size_t i = 0; i < bytes.size(); ++i)
        VArrayElements<uint8_t>(array)[i] = static_cast<uint8_t>(bytes[i]);
    return array;
}

namespace
{
// T must be the exact stored type, since the unboxed memory is read as a T.
template<class T>
double UnboxedAsDouble(VObject* value) { return static_cast<double>(*static_cast<T*>(Vaxo::Unbox(value))); }

// The kind of a boxed primitive or enum: an enum converts as its underlying integer.
VTypeKind BoxedKind(const VObject* value)
{
    const VClass* klass = value->klass;
    return klass->isEnum && klass->elementClass != nullptr ? klass->elementClass->byValType.kind : klass->byValType.kind;
}
}

double VSystemConvert::ToDouble(VObject* value)
{
    if (value == nullptr)
        return 0.0;
    switch (BoxedKind(value))
    {
        case kVTypeBoolean: return *static_cast<bool*>(Vaxo::Unbox(value)) ? 1.0 : 0.0;
        case kVTypeI1: return UnboxedAsDouble<int8_t>(value);
        case kVTypeU1: return UnboxedAsDouble<uint8_t>(value);
        case kVTypeI2: return UnboxedAsDouble<int16_t>(value);
        case kVTypeU2: return UnboxedAsDouble<uint16_t>(value);
        case kVTypeI4: return UnboxedAsDouble<int32_t>(value);
        case kVTypeU4: return UnboxedAsDouble<uint32_t>(value);
        // A 64-bit integer beyond 2^53 may be rounded: 9007199254740993 becomes 9007199254740992.
        case kVTypeI8: return UnboxedAsDouble<int64_t>(value);
        case kVTypeU8: return UnboxedAsDouble<uint64_t>(value);
        case kVTypeR4: return UnboxedAsDouble<float>(value);
        case kVTypeR8: return UnboxedAsDouble<double>(value);
        case kVTypeString:
        {
            double parsed = 0.0;
            Vaxo::CheckParsed(Vaxo::ParseDouble(static_cast<VString*>(value), parsed), static_cast<VString*>(value), "Double");
            return parsed;
        }
        default:
            // The raise does not return, so no value follows it; the message names the class of
            // the boxed value.
            Vaxo::RaiseCoreException("InvalidCastException", "Invalid cast from '%s' to 'Double'.", value->klass->name);
    }
}

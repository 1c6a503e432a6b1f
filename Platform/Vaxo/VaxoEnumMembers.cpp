/*
 * Implements the static members of System.Enum: parsing text to a boxed value, listing an enum's
 * values and testing whether a name or value is defined. Each entry point first turns the
 * System.Type into its class through EnumClassOf, then works on that class's member list. Values
 * travel as int64 whatever the enum's underlying size and are narrowed only when boxed or copied
 * into an array. Parsing splits the text at commas, resolves each part by number or by name, and
 * ors the results.
 */
#include "Platform/Vaxo/VaxoEnumMembers.h"

#include <algorithm>
#include <string>
#include <vector>

#include "Platform/Vaxo/VaxoArray.h"
#include "Platform/Vaxo/VaxoClassBuilder.h"
#include "Platform/Vaxo/VaxoEnumParse.h"
#include "Platform/Vaxo/VaxoNumberParse.h"
#include "Platform/Vaxo/VaxoObjectOps.h"
#include "Platform/Vaxo/VaxoString.h"
#include "Platform/Vaxo/VaxoSystemObject.h"

namespace
{
// Shared argument check of the public members, which rely on the result being a non-null enum
// class.
VClass* EnumClassOf(VObject* enumType)
{
    if (enumType == nullptr)
        Vaxo::RaiseArgumentNullException("enumType");
    VClass* klass = Vaxo::GetClassFromSystemType(enumType);
    if (klass == nullptr || !klass->isEnum)
        Vaxo::RaiseCoreException("ArgumentException", "Type provided must be an Enum.\nParameter name: enumType");
    return klass;
}

// The value of a boxed integer or enum, widened with its sign.
int64_t IntegerOf(const VObject* boxed)
{
    // A boxed enum is read by its underlying type, held in elementClass, so the switch needs no
    // case for enums.
    const VClass* klass = boxed->klass->isEnum ? boxed->klass->elementClass : boxed->klass;
    const void* data = reinterpret_cast<const uint8_t*>(boxed) + kVObjectHeaderSize;
    switch (klass->byValType.kind)
    {
        case kVTypeI1: return *static_cast<const int8_t*>(data);
        case kVTypeU1: return *static_cast<const uint8_t*>(data);
        case kVTypeI2: return *static_cast<const int16_t*>(data);
        case kVTypeU2: return *static_cast<const uint16_t*>(data);
        case kVTypeI4: return *static_cast<const int32_t*>(data);
        case kVTypeU4: return *static_cast<const uint32_t*>(data);
        // Unsigned 64-bit values keep their bits, so the largest one reads as -1. Comparing for
        // equality still works on such values.
        case kVTypeI8: case kVTypeU8: return *static_cast<const int64_t*>(data);
        default: Vaxo::RaiseCoreException("ArgumentException", "The value passed in must be an enum base or an underlying type for an enum, such as an Int32.");
    }
}

// Enum values are stored little-endian in their underlying size: the low bytes of the int64.
VObject* BoxedMember(VClass* enumClass, int64_t value) { return Vaxo::Box(enumClass, &value); }

std::string Trimmed(const std::string& text)
{
    // For blank text both searches find nothing, and the test of start keeps substr from being
    // called with an invalid position.
    size_t start = text.find_first_not_of(" \t\r\n");
    size_t end = text.find_last_not_of(" \t\r\n");
    return start == std::string::npos ? std::string() : text.substr(start, end - start + 1);
}

// A member name cannot begin with a digit or a sign, so the first character is enough to choose
// between number and name.
bool LooksNumeric(const std::string& part) { return !part.empty() && (std::isdigit(static_cast<unsigned char>(part[0])) || part[0] == '-' || part[0] == '+'); }

[[noreturn]] void RaiseNotFound(const std::string& text)
{
    Vaxo::RaiseCoreException("ArgumentException", "Requested value '%s' was not found.", text.c_str());
}

// The part is what gets resolved; whole is passed along just so that the error quotes the full
// text the caller gave.
int64_t PartValue(VClass* enumClass, const std::string& part, bool ignoreCase, const std::string& whole)
{
    int64_t value = 0;
    VString* text = Vaxo::NewStringUtf8(part.c_str());
    if (LooksNumeric(part))
    {
        // A number is accepted without a look at the members, so it need not be the value of one.
        if (Vaxo::ParseInteger(text, { "Int64", INT64_MIN, INT64_MAX }, 0, value) != Vaxo::ParseResult::Parsed)
            RaiseNotFound(whole);
        return value;
    }
    if (!Vaxo::TryParseEnum(enumClass, text, ignoreCase, &value))
        RaiseNotFound(whole);
    return value;
}
}

VObject* VSystemEnumMembers::Parse(VObject* enumType, VString* value) { return ParseIgnoringCase(enumType, value, false); }

VObject* VSystemEnumMembers::ParseIgnoringCase(VObject* enumType, VString* value, bool ignoreCase)
{
    VClass* enumClass = EnumClassOf(enumType);
    if (value == nullptr)
        Vaxo::RaiseArgumentNullException("value");
    const std::string whole = Vaxo::StringToUtf8(value);
    // Blank text is refused here with its own message; past this point an empty part can come only
    // from a misplaced comma.
    if (Trimmed(whole).empty())
        Vaxo::RaiseCoreException("ArgumentException", "Must specify valid information for parsing in the string.");
    int64_t result = 0;
    // With Read = 1 and Write = 2, "Read, Write" gives the parts "Read" and "Write" and the result
    // 1 | 2 = 3. The bound includes size() so that a trailing comma still yields a last, empty
    // part: for "Read," start becomes 5, the part is empty, no member matches and the call raises.
    for (size_t start = 0; start <= whole.size();)
    {
        size_t comma = whole.find(',', start);
        const std::string part = Trimmed(whole.substr(start, comma == std::string::npos ? std::string::npos : comma - start));
        result |= PartValue(enumClass, part, ignoreCase, whole);
        if (comma == std::string::npos)
            break;
        start = comma + 1;
    }
    return BoxedMember(enumClass, result);
}

VArray* VSystemEnumMembers::GetValues(VObject* enumType)
{
    VClass* enumClass = EnumClassOf(enumType);
    std::vector<int64_t> values;
    for (const VEnumMember& member : enumClass->enumMembers)
        values.push_back(member.value);
    // Comparing as unsigned puts negative values last: -1, 0, 1 come out as 0, 1, -1. Members that
    // share a value each keep an entry.
    std::stable_sort(values.begin(), values.end(), [](int64_t a, int64_t b) { return static_cast<uint64_t>(a) < static_cast<uint64_t>(b); });
    VArray* array = Vaxo::NewArray(enumClass, static_cast<int32_t>(values.size()));
    const int32_t elementSize = array->klass->arrayElementSize;
    // Copies just the low bytes that fit the enum's size: for a two-byte enum, 5 is stored as 05
    // 00.
    for (size_t i = 0; i < values.size(); ++i)
        std::memcpy(Vaxo::ArrayElementAddress(array, static_cast<int32_t>(i), elementSize), &values[i], static_cast<size_t>(elementSize));
    return array;
}

bool VSystemEnumMembers::IsDefined(VObject* enumType, VObject* value)
{
    VClass* enumClass = EnumClassOf(enumType);
    if (value == nullptr)
        Vaxo::RaiseArgumentNullException("value");
    // Strings are handled first, since the type checks below would refuse them.
    if (value->klass == VClassOf<VString>::Get())
    {
        const std::string name = Vaxo::StringToUtf8(static_cast<VString*>(value));
        return std::any_of(enumClass->enumMembers.begin(), enumClass->enumMembers.end(), [&name](const VEnumMember& member) { return name == member.name; });
    }
    if (value->klass->isEnum && value->klass != enumClass)
        Vaxo::RaiseCoreException("ArgumentException", "Object must be the same type as the enum. The type passed in was '%s'; the enum type was '%s'.", value->klass->name, enumClass->name);
    // Past this check the value is of this enum or exactly of its underlying type. An Int32 asked
    // of a byte enum raises, even if its number matches a member.
    if (!value->klass->isEnum && value->klass != enumClass->elementClass)
        Vaxo::RaiseCoreException("ArgumentException", "Enum underlying type and the object must be same type or object must be a String.");
    const int64_t number = IntegerOf(value);
    return std::any_of(enumClass->enumMembers.begin(), enumClass->enumMembers.end(), [number](const VEnumMember& member) { return member.value == number; });
}

namespace Vaxo
{
void RegisterEnumMembers()
{
    // Adds to the Enum class the core library already has, so that class must exist before this
    // runs.
    ClassBuilder<VSystemEnum>(FindClassInCoreLibrary("System", "Enum"), false)
        .Method<&VSystemEnumMembers::Parse>("Parse")
        .Method<&VSystemEnumMembers::ParseIgnoringCase>("Parse")
        .Method<&VSystemEnumMembers::GetValues>("GetValues")
        .Method<&VSystemEnumMembers::IsDefined>("IsDefined");
}
}

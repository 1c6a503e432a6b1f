/*
 * Builds, looks up and compares property-list values held in one struct whose kind says which
 * fields count. The factories start from a default object and fill in what their kind needs, so
 * the other fields keep their defaults, which the field-by-field comparison relies on.
 * Dictionaries keep keys and values in two parallel vectors searched from the front, and the
 * number readings pick the integer or the real field by the type code.
 */
#include "Platform/App/PropertyListObject.h"

#include <cstdlib>
#include <utility>

namespace
{
// The field that the type code does not use is passed as 0, so two numbers made from the same type
// and value compare equal.
PropertyListObject MakeNumber(char type, int64_t integer, double real)
{
    PropertyListObject number;
    number.kind = PropertyListObject::kNumber;
    number.numberType = type;
    number.integer = integer;
    number.real = real;
    return number;
}

bool IsRealNumberType(char type)
{
    return type == 'f' || type == 'd';
}
}

PropertyListObject PropertyListObject::String(std::string text)
{
    PropertyListObject value;
    value.kind = kString;
    value.text = std::move(text);
    return value;
}

PropertyListObject PropertyListObject::Data(std::vector<uint8_t> bytes)
{
    PropertyListObject value;
    value.kind = kData;
    value.bytes = std::move(bytes);
    return value;
}

PropertyListObject PropertyListObject::Date(double secondsSinceReferenceDate)
{
    PropertyListObject value;
    value.kind = kDate;
    value.real = secondsSinceReferenceDate;
    return value;
}

PropertyListObject PropertyListObject::Bool(bool value) { return MakeNumber('c', value ? 1 : 0, 0.0); }
PropertyListObject PropertyListObject::Int32(int32_t value) { return MakeNumber('i', value, 0.0); }
PropertyListObject PropertyListObject::Int64(int64_t value) { return MakeNumber('q', value, 0.0); }
PropertyListObject PropertyListObject::Float(float value) { return MakeNumber('f', 0, value); }
PropertyListObject PropertyListObject::Double(double value) { return MakeNumber('d', 0, value); }

PropertyListObject PropertyListObject::Dictionary()
{
    PropertyListObject value;
    value.kind = kDictionary;
    return value;
}

PropertyListObject PropertyListObject::Array()
{
    PropertyListObject value;
    value.kind = kArray;
    return value;
}

// The result points into values, so a later Set that appends can leave it dangling.
const PropertyListObject* PropertyListObject::Find(const std::string& key) const
{
    for (size_t i = 0; i < keys.size(); ++i)
        if (keys[i].kind == kString && keys[i].text == key)
            return &values[i];
    return nullptr;
}

void PropertyListObject::Set(PropertyListObject key, PropertyListObject value)
{
    for (size_t i = 0; i < keys.size(); ++i)
        if (keys[i] == key)
        {
            values[i] = std::move(value);
            return;
        }
    // Both vectors grow together, since index i must name the two halves of one pair.
    keys.push_back(std::move(key));
    values.push_back(std::move(value));
}

// The type code takes part, so Int32(1) and Int64(1) differ, also when used as dictionary keys.
bool PropertyListObject::operator==(const PropertyListObject& other) const
{
    return kind == other.kind && text == other.text && bytes == other.bytes && real == other.real && integer == other.integer &&
           numberType == other.numberType && keys == other.keys && values == other.values;
}

// A text is true when it starts, after blanks, with Y, T or a non-zero digit (leading zeros and
// a sign skipped), as NSString reads it.
bool PropertyListObject::BoolValue() const
{
    if (kind == kString)
    {
        // " -07" is judged by its 7 and is true; "000" has no character left and is false.
        const size_t start = text.find_first_not_of(" \t\n+-0");
        return start != std::string::npos && std::string("YyTt123456789").find(text[start]) != std::string::npos;
    }
    // The second test catches fractions: 0.5 truncates to 0 in IntValue but still counts as true.
    return IntValue() != 0 || (kind == kNumber && IsRealNumberType(numberType) && real != 0.0);
}

int32_t PropertyListObject::IntValue() const
{
    // "12abc" gives 12, and a text with no leading number gives 0.
    if (kind == kString)
        return static_cast<int32_t>(std::strtol(text.c_str(), nullptr, 10));
    if (kind != kNumber)
        return 0;
    return IsRealNumberType(numberType) ? static_cast<int32_t>(real) : static_cast<int32_t>(integer);
}

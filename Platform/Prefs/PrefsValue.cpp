/*
 * Builds tagged values: a factory sets the type and the one field that goes with it and leaves the
 * others at their defaults, so a reader must check type before picking a field.
 */
#include "Platform/Prefs/PrefsValue.h"

#include <utility>

PrefsValue PrefsValue::Integer(int64_t value)
{
    PrefsValue result;
    result.type = kPrefsInteger;
    result.integer = value;
    return result;
}

PrefsValue PrefsValue::Real(double value)
{
    PrefsValue result;
    result.type = kPrefsReal;
    result.real = value;
    return result;
}

PrefsValue PrefsValue::String(std::string text)
{
    PrefsValue result;
    result.type = kPrefsString;
    result.bytes = std::move(text);
    return result;
}

PrefsValue PrefsValue::Data(std::string bytes)
{
    PrefsValue result;
    result.type = kPrefsData;
    result.bytes = std::move(bytes);
    return result;
}

#pragma once
#include <cstdint>
#include <string>

// One stored preference with the kind of value it holds. Integers cover every integer and
// character kind, reals both float widths; data is any other value that code of the application
// stores (kept as bytes).
enum PrefsValueType
{
    kPrefsInteger,
    kPrefsReal,
    kPrefsString,
    kPrefsData,
};

struct PrefsValue
{
    PrefsValueType type = kPrefsData;
    int64_t integer = 0;
    double real = 0.0;
    std::string bytes; // the UTF-8 text of a string, the bytes of data

    static PrefsValue Integer(int64_t value);
    static PrefsValue Real(double value);
    static PrefsValue String(std::string text);
    static PrefsValue Data(std::string bytes);
};

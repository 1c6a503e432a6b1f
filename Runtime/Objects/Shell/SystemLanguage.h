#pragma once
#include <string_view>

// The engine's language numbers: 0-39 one per language, 40 and 41 simplified and traditional
// Chinese, kSystemLanguageUnknown for a language the engine does not know.
const int kSystemLanguageUnknown = 42;

// The number for a platform language code ("en-GB", "zh-Hant"): the entry equal to the code,
// else the first entry whose first two characters are the code's first two, else unknown.
int LanguageCodeToSystemLanguage(std::string_view code);

// The two-letter ISO 639-1 code of a language number 0-39; "" for the Chinese variants, unknown
// and any other number.
const char* GetSystemLanguageCode(int language);

#pragma once
#include <string>

// The user's language in the platform's code form ("en-GB", "zh-HK") from a POSIX locale name
// ("en_GB.UTF-8", "sr_RS@latin"); empty for the "C" ("C.UTF-8") and "POSIX" locales and for no locale.
std::string LocaleToLanguageCode(const char* locale);

// The language of the locale that messages use: LC_ALL, else LC_MESSAGES, else LANG.
std::string GetEnvironmentLanguageCode();

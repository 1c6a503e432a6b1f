#include "Platform/Device/LocaleLanguage.h"

#include <cstdlib>
#include <cstring>

std::string LocaleToLanguageCode(const char* locale)
{
    if (locale == nullptr)
        return std::string();
    std::string code(locale, std::strcspn(locale, ".@"));
    if (code == "C" || code == "POSIX")
        return std::string();
    for (char& c : code)
        if (c == '_')
            c = '-';
    return code;
}

std::string GetEnvironmentLanguageCode()
{
    for (const char* variable : {"LC_ALL", "LC_MESSAGES", "LANG"})
    {
        const char* locale = std::getenv(variable);
        if (locale != nullptr && *locale != '\0')
            return LocaleToLanguageCode(locale);
    }
    return std::string();
}

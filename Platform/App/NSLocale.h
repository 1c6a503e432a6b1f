#pragma once
#include <functional>
#include <string>
#include <vector>

// The platform's locale services: the languages the user prefers, most preferred first, in the
// platform's code form ("en-GB", "pt-BR", "de").
namespace NSLocale
{
// Reads one environment variable; null when it is not set.
using EnvironmentReader = std::function<const char*(const char* name)>;

// The entries of LANGUAGE (a colon list), then the languages of LC_ALL, LC_MESSAGES and LANG:
// charset and modifier stripped ("sr_RS.UTF-8@latin" is "sr-RS"), "_" as "-", the "C" and "POSIX"
// locales left out, each language once, at its first place.
std::vector<std::string> PreferredLanguages(const EnvironmentReader& readVariable);
// The same for the process's environment.
std::vector<std::string> PreferredLanguages();
}

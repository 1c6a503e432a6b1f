/*
 * Splits command-line arguments, answers the shared options and suggests a near name for a
 * mistyped one. AnswerHelpAndVersion passes arguments through Split and gives an unknown name to
 * UnknownOptionReason, whose suggestion comes from Nearest, ranking known names by EditDistance.
 */
#include "Tools/Options/ToolOptions.h"

#include <algorithm>
#include <cstdio>
#include <cstring>

#ifndef QUORL_BUILD_HASH
#define QUORL_BUILD_HASH "unknown commit"
#endif

namespace
{
// Levenshtein distance in two rows instead of a full table. After each swap the finished row is in
// previous, which is why the result is read there. Two exchanged letters cost 2, as in "--framse"
// and "--frames".
size_t EditDistance(const std::string& a, const std::string& b)
{
    std::vector<size_t> previous(b.size() + 1);
    std::vector<size_t> current(b.size() + 1);
    for (size_t j = 0; j <= b.size(); ++j)
        previous[j] = j;
    for (size_t i = 1; i <= a.size(); ++i)
    {
        current[0] = i;
        for (size_t j = 1; j <= b.size(); ++j)
            current[j] = std::min({previous[j] + 1, current[j - 1] + 1, previous[j - 1] + (a[i - 1] == b[j - 1] ? 0 : 1)});
        std::swap(previous, current);
    }
    return previous[b.size()];
}
}

namespace ToolOptions
{
Argument Split(const char* argument)
{
    // Only double-dash arguments are split, so a path such as "a=b.json" stays whole. The first
    // equals sign counts: "--a=b=c" gives "--a" and "b=c".
    const char* equals = std::strncmp(argument, "--", 2) == 0 ? std::strchr(argument, '=') : nullptr;
    if (equals == nullptr)
        return {argument, std::nullopt};
    return {std::string(argument, equals), std::string(equals + 1)};
}

std::string Nearest(const std::string& given, const std::vector<std::string>& known)
{
    // A third of the name, at least two: "--framse" finds "--frames", "--x" nothing.
    const size_t tolerance = std::max<size_t>(2, given.size() / 3);
    std::string nearest;
    size_t best = tolerance + 1;
    for (const std::string& name : known)
    {
        const size_t distance = EditDistance(given, name);
        // Strictly less, so the earlier name wins a tie; best starts one above the tolerance to
        // let a distance equal to it through.
        if (distance < best)
        {
            best = distance;
            nearest = name;
        }
    }
    return nearest;
}

std::string UnknownOptionReason(const std::string& given, const std::vector<std::string>& known)
{
    const std::string nearest = Nearest(given, known);
    return nearest.empty() ? "unknown option" : "unknown option (did you mean " + nearest + "?)";
}

void PrintVersion(const char* tool)
{
    std::printf("%s 0.1.0 (%s)\n", tool, QUORL_BUILD_HASH);
}
}

namespace ToolOptions
{
std::optional<int> AnswerHelpAndVersion(int argc, char** argv, const char* tool, const char* usage, const char* help)
{
    for (int i = 1; i < argc; ++i)
    {
        // The value is dropped, so "--help=x" acts as "--help".
        const std::string name = Split(argv[i]).name;
        if (name == "--help" || name == "-h")
        {
            std::fputs(usage, stdout);
            std::fputs(help, stdout);
            return 0;
        }
        if (name == "--version")
        {
            PrintVersion(tool);
            return 0;
        }
        // The first argument matched decides the outcome. Plain names and single-dash arguments
        // other than "-h" pass through to the caller.
        if (name.rfind("--", 0) == 0)
        {
            std::fprintf(stderr, "%s: %s: %s\n%s", tool, name.c_str(), UnknownOptionReason(name, {"--help", "--version"}).c_str(), usage);
            return 2;
        }
    }
    return std::nullopt;
}
}

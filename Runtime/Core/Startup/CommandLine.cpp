/*
 * Copies the arguments into one global record and answers queries from it. InitCommandLine fills
 * the list first and then caches the common switches as flags, while other names are searched on
 * each call. Nothing locks the record, so InitCommandLine must finish before other threads query
 * it.
 */
#include "Runtime/Core/Startup/CommandLine.h"

#include <cctype>
#include <string_view>

#include "Runtime/Core/Logging/StackTrace.h"
#include "Runtime/Core/Utilities/StringUtilities.h"

namespace
{
struct CommandLine
{
    std::vector<std::string> arguments;
    bool batchMode = false;
    bool noGraphics = false;
    bool automated = false;
    bool runNativeTests = false;
    bool setsStackTraceKinds = false;
};

CommandLine g_CommandLine;

bool EqualsIgnoringAsciiCase(std::string_view a, std::string_view b)
{
    if (a.size() != b.size())
        return false;
    for (size_t i = 0; i < a.size(); ++i)
    {
        if (ToLowerAscii(a[i]) != ToLowerAscii(b[i]))
            return false;
    }
    return true;
}

// A switch's name starts with a letter: "-5" is a value (a negative number given to a switch).
bool StartsASwitch(std::string_view argument)
{
    // The length test comes first, so a lone "-" is a value and argument[1] is always in range.
    // The cast keeps isdigit defined for bytes above 127.
    return argument.size() >= 2 && argument[0] == '-' && !std::isdigit(static_cast<unsigned char>(argument[1])) && argument[1] != '.';
}

bool IsSwitch(std::string_view argument, const char* name)
{
    // The name is passed without its dash, so "batchmode" matches "-BatchMode".
    return StartsASwitch(argument) && EqualsIgnoringAsciiCase(argument.substr(1), name);
}

// True when the value named a kind.
bool ApplyStackTraceLogType()
{
    // Switch names ignore case but these values do not: "full" is not recognised and leaves the
    // stack trace kinds unchanged.
    const std::string value = GetCommandLineArgValue("stackTraceLogType");
    if (value == "None")
        SetStackTraceKindForAllLogTypes(kStackTraceNone);
    else if (value == "ScriptOnly")
        SetStackTraceKindForAllLogTypes(kStackTraceScriptOnly);
    else if (value == "Full")
        SetStackTraceKindForAllLogTypes(kStackTraceFull);
    else
        return false;
    return true;
}
}

void InitCommandLine(int argc, const char* const* argv)
{
    // Starting from a fresh record drops arguments and flags of an earlier call.
    g_CommandLine = CommandLine();
    for (int i = 0; i < argc && argv != nullptr; ++i)
        g_CommandLine.arguments.emplace_back(argv[i] != nullptr ? argv[i] : "");

    // From here on the stored arguments are searched, so these lines must follow the loop that
    // fills them.
    g_CommandLine.batchMode = HasCommandLineArg("batchmode");
    g_CommandLine.noGraphics = HasCommandLineArg("nographics");
    g_CommandLine.automated = HasCommandLineArg("automated");
    g_CommandLine.runNativeTests = HasCommandLineArg("runNativeTests");
    g_CommandLine.setsStackTraceKinds = ApplyStackTraceLogType();
}

const std::vector<std::string>& GetCommandLineArgs() { return g_CommandLine.arguments; }

bool HasCommandLineArg(const char* name)
{
    for (const std::string& argument : g_CommandLine.arguments)
    {
        if (IsSwitch(argument, name))
            return true;
    }
    return false;
}

std::vector<std::string> GetCommandLineArgValues(const char* name)
{
    const std::vector<std::string>& arguments = g_CommandLine.arguments;
    std::vector<std::string> values;
    size_t i = 0;
    while (i < arguments.size() && !IsSwitch(arguments[i], name))
        ++i;
    // Steps over the switch itself. For "-size 4 -5 -log" and the name "size" this collects "4"
    // and "-5" and stops at "-log". If the switch was not found, i is already past the end and the
    // result is empty. A repeated switch counts only the first time.
    for (++i; i < arguments.size() && !StartsASwitch(arguments[i]); ++i)
        values.push_back(arguments[i]);
    return values;
}

std::string GetCommandLineArgValue(const char* name)
{
    std::vector<std::string> values = GetCommandLineArgValues(name);
    // An absent switch and one without a value both give an empty string; HasCommandLineArg tells
    // them apart.
    return values.empty() ? std::string() : values.front();
}

bool CommandLineSetsStackTraceKinds() { return g_CommandLine.setsStackTraceKinds; }

bool IsBatchMode()
{
    return g_CommandLine.batchMode;
}

bool IsNoGraphics()
{
    return g_CommandLine.noGraphics;
}

bool IsInteractiveSession()
{
    return !g_CommandLine.batchMode && !g_CommandLine.automated;
}

bool IsRunningNativeTests()
{
    return g_CommandLine.runNativeTests;
}

#include "Runtime/Core/Logging/ConsolePrint.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <string>

namespace
{
ConsolePrintHook g_ConsolePrintHook = nullptr;

constexpr int kHookAlsoPrintsToStandardOutput = 1;

// The process's standard output, looked up once; null when the process has none.
FILE* GetConsoleStream()
{
    static FILE* const stream = stdout;
    return stream;
}

bool IsLineBreak(char c)
{
    return c == '\r' || c == '\n';
}

const char* SkipLineBreaks(const char* text)
{
    while (IsLineBreak(*text))
        ++text;
    return text;
}
}

void SetConsolePrintHook(ConsolePrintHook hook)
{
    g_ConsolePrintHook = hook;
}

void PrintConsoleAtLevel(int level, const char* format, va_list args)
{
    if (g_ConsolePrintHook != nullptr)
    {
        // The arguments are walked twice when the hook lets standard output print too.
        va_list hookArgs;
        va_copy(hookArgs, args);
        const int result = g_ConsolePrintHook(level, format, hookArgs);
        va_end(hookArgs);
        if ((result & kHookAlsoPrintsToStandardOutput) == 0)
            return;
    }
    FILE* stream = GetConsoleStream();
    if (stream == nullptr)
        return;
    std::vfprintf(stream, format, args);
    std::fflush(stream);
}

#define QUORL_DEFINE_CONSOLE_PRINTER(name, level) \
    void name(const char* format, ...)             \
    {                                              \
        va_list args;                              \
        va_start(args, format);                    \
        PrintConsoleAtLevel((level), format, args); \
        va_end(args);                              \
    }

QUORL_DEFINE_CONSOLE_PRINTER(PrintConsoleError, kConsoleLevelError)
QUORL_DEFINE_CONSOLE_PRINTER(PrintConsoleAssert, kConsoleLevelAssert)
QUORL_DEFINE_CONSOLE_PRINTER(PrintConsoleWarning, kConsoleLevelWarning)
QUORL_DEFINE_CONSOLE_PRINTER(PrintConsoleLog, kConsoleLevelLog)
QUORL_DEFINE_CONSOLE_PRINTER(PrintConsole, kConsoleLevelPlain)
#undef QUORL_DEFINE_CONSOLE_PRINTER

void PrintConsoleAtLevelF(int level, const char* format, ...)
{
    va_list args;
    va_start(args, format);
    PrintConsoleAtLevel(level, format, args);
    va_end(args);
}

void PrintConsoleLines(const char* text, int maxLength)
{
    // Any other non-positive length would never advance through the text.
    const size_t limit = static_cast<size_t>(maxLength > 0 ? maxLength : kDefaultConsoleLineLength);
    const char* cursor = SkipLineBreaks(text);
    while (*cursor != '\0')
    {
        const size_t runLength = std::strcspn(cursor, "\r\n");
        const size_t pieceLength = std::min(runLength, limit);
        PrintConsole("%s\n", std::string(cursor, pieceLength).c_str());
        cursor += pieceLength;
        if (pieceLength == runLength)
            cursor = SkipLineBreaks(cursor);
    }
}

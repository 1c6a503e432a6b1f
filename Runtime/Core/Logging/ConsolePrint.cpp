/*
 * Sends printf-style text to the console; the printers for single levels and the line splitter all
 * end in PrintConsoleAtLevel. There a text meets the level limit and then the hook, either of
 * which can end its path, before it goes to the log file, standard error and standard output in
 * that order. The limit, hook and log file are plain globals read without a lock, so set them
 * while no other thread prints.
 */
#include "Runtime/Core/Logging/ConsolePrint.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <string>
#include <sys/stat.h>

namespace
{
ConsolePrintHook g_ConsolePrintHook = nullptr;

constexpr int kHookAlsoPrintsToStandardOutput = 1;
int g_ConsoleLevelLimit = kConsoleLevelVerbose;
FILE* g_ConsoleLogFile = nullptr;

// The process's standard output, looked up once; null when the process has none.
FILE* GetConsoleStream()
{
    static FILE* const stream = stdout;
    return stream;
}

// True when standard error is a stream of its own, so that a problem printed there is not shown
// twice (a terminal, or 2>&1); looked up once.
bool LooksUpStandardErrorIsSeparate()
{
    struct stat out;
    struct stat err;
    if (fstat(fileno(stdout), &out) != 0 || fstat(fileno(stderr), &err) != 0)
        return true;
    return out.st_dev != err.st_dev || out.st_ino != err.st_ino;
}

bool StandardErrorIsSeparate()
{
    static const bool separate = LooksUpStandardErrorIsSeparate();
    return separate;
}

bool IsProblemLevel(int level)
{
    return level <= kConsoleLevelWarning;
}

void PrintTo(FILE* stream, const char* format, va_list args)
{
    // vfprintf uses up the list it is given and one text can go to three streams, so each print
    // walks its own copy.
    va_list copy;
    va_copy(copy, args);
    std::vfprintf(stream, format, copy);
    va_end(copy);
    std::fflush(stream);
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

void SetConsoleLevelLimit(int level)
{
    g_ConsoleLevelLimit = level;
}

bool SetConsoleLogFile(const char* path)
{
    // Opening the new file before closing the old one is what lets a failure leave the old one in
    // use. With a null path, file stays null and the swap below just closes.
    FILE* file = path != nullptr ? std::fopen(path, "w") : nullptr;
    if (path != nullptr && file == nullptr)
        return false;
    if (g_ConsoleLogFile != nullptr)
        std::fclose(g_ConsoleLogFile);
    g_ConsoleLogFile = file;
    return true;
}

void PrintConsoleAtLevel(int level, const char* format, va_list args)
{
    // A limit of 3 passes errors to logs and drops plain (5) and verbose (6) texts; the hook does
    // not see dropped texts either.
    if (level > g_ConsoleLevelLimit)
        return;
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
    if (g_ConsoleLogFile != nullptr)
        PrintTo(g_ConsoleLogFile, format, args);
    FILE* stream = GetConsoleStream();
    if (stream == nullptr)
        return;
    // Must follow the null check above, because the first lookup calls fileno on stdout.
    if (IsProblemLevel(level) && StandardErrorIsSeparate())
        PrintTo(stderr, format, args);
    PrintTo(stream, format, args);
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
QUORL_DEFINE_CONSOLE_PRINTER(PrintConsoleVerbose, kConsoleLevelVerbose)
#undef QUORL_DEFINE_CONSOLE_PRINTER

void PrintConsoleAtLevelF(int level, const char* format, ...)
{
    va_list args;
    va_start(args, format);
    PrintConsoleAtLevel(level, format, args);
    va_end(args);
}

void PrintConsoleLines(const char* text, int maxLength, int level)
{
    // Any other non-positive length would never advance through the text.
    const size_t limit = static_cast<size_t>(maxLength > 0 ? maxLength : kDefaultConsoleLineLength);
    const char* cursor = SkipLineBreaks(text);
    while (*cursor != '\0')
    {
        // With a limit of 4, "abcdefghij\n\nk" prints as "abcd", "efgh", "ij" and "k": a long run
        // is split, not truncated. The cursor stands on neither a break nor the end here, so each
        // piece has at least one character and the loop advances.
        const size_t runLength = std::strcspn(cursor, "\r\n");
        const size_t pieceLength = std::min(runLength, limit);
        // Passed as an argument, not as the format, so percent signs in the text print as they
        // are.
        PrintConsoleAtLevelF(level, "%s\n", std::string(cursor, pieceLength).c_str());
        cursor += pieceLength;
        if (pieceLength == runLength)
            cursor = SkipLineBreaks(cursor);
    }
}

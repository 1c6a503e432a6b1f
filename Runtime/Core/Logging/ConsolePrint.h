#pragma once
#include <cstdarg>

// Console output, one printer per severity. Used by the log pipeline and directly for
// diagnostics that must not reach the log callbacks.
enum ConsoleLevel : int
{
    kConsoleLevelError = 0,
    kConsoleLevelAssert = 1,
    kConsoleLevelWarning = 2,
    kConsoleLevelLog = 3,
    kConsoleLevelPlain = 5,
    // Start-up and housekeeping diagnostics (extension lists, thread ids, unload timings): shown
    // only when asked for, so that the plain log reads as what the program does.
    kConsoleLevelVerbose = 6,
};

// Sees every console print first. Bit 0 of the result set: also print to standard output;
// clear: handled.
using ConsolePrintHook = int (*)(int level, const char* format, va_list args);
void SetConsolePrintHook(ConsolePrintHook hook);

// Hands the text to the hook when one is installed, then (unless the hook handled it) writes it
// to standard output and flushes; errors, asserts and warnings also go to standard error when
// that is not where standard output goes, and everything also goes to the log file when one is set.
void PrintConsoleAtLevel(int level, const char* format, va_list args);

// Texts of a level above this one (less severe) are not printed; kConsoleLevelVerbose (the
// default) prints all.
void SetConsoleLevelLimit(int level);
// Everything printed also goes to this file, from its start; false with errno when it cannot be
// opened for writing, and the previous file stays. A null path closes the file.
bool SetConsoleLogFile(const char* path);

#define QUORL_PRINTF_FORMAT(formatIndex) __attribute__((format(printf, formatIndex, formatIndex + 1)))
void PrintConsoleError(const char* format, ...) QUORL_PRINTF_FORMAT(1);
void PrintConsoleAssert(const char* format, ...) QUORL_PRINTF_FORMAT(1);
void PrintConsoleWarning(const char* format, ...) QUORL_PRINTF_FORMAT(1);
void PrintConsoleLog(const char* format, ...) QUORL_PRINTF_FORMAT(1);
void PrintConsole(const char* format, ...) QUORL_PRINTF_FORMAT(1);
void PrintConsoleVerbose(const char* format, ...) QUORL_PRINTF_FORMAT(1);
void PrintConsoleAtLevelF(int level, const char* format, ...) QUORL_PRINTF_FORMAT(2);

// Prints a long text line by line at the level (PrintConsole's by default), cutting lines longer
// than maxLength (-1 stands for 1023) and dropping empty lines.
constexpr int kDefaultConsoleLineLength = 1023;
void PrintConsoleLines(const char* text, int maxLength = -1, int level = kConsoleLevelPlain);

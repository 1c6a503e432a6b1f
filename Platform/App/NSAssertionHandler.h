#pragma once

// Where the shell reports broken invariants of its callers (call order, subclass contracts), with
// the source file and line. The default handler prints the failure and aborts the process; tests
// install their own to observe the failures.
using AssertionFailureHandler = void (*)(const char* file, int line, const char* description);

// Installs a handler (null restores the default); answers the previous one.
AssertionFailureHandler SetAssertionFailureHandler(AssertionFailureHandler handler);
void HandleAssertionFailure(const char* file, int line, const char* description);

// Reports the description when the condition is false.
#define QUORL_SHELL_ASSERT(condition, description)                          \
    do                                                                      \
    {                                                                       \
        if (!(condition))                                                   \
            HandleAssertionFailure(__FILE__, __LINE__, (description));      \
    } while (0)

#pragma once
#include <exception>
#include <string>

// Logs an exception that nothing caught before the process ends:
// "Uncaught exception: <type>: <reason>\n<call stack>" on standard error, then runs the handler
// that was installed before (or aborts when there was none).
void InstallUncaughtExceptionLogger();

// The logged text for an exception: its type name, what() for standard exceptions, and the
// given call stack.
std::string FormatUncaughtException(const std::exception_ptr& exception, const std::string& callStack);

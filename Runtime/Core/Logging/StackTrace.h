#pragma once
#include <string>

#include "Runtime/Core/Logging/LogType.h"

// Which stack trace a log message gets, chosen per log type.
enum StackTraceKind : int32_t
{
    kStackTraceNone = 0,
    kStackTraceScriptOnly = 1, // the trace supplied by the stack-trace provider, if one is installed
    kStackTraceFull = 2,       // native traces are not available: a fixed text stands in
};

// The text both traces carry for kStackTraceFull.
extern const char* const kStackTraceNotSupported;

// Supplies script stack traces. It may rewrite both traces, the file and the line.
using StackTraceProvider = void (*)(const std::string& message, std::string& strippedStackTrace, std::string& stackTrace,
                                    int errorNumber, std::string& file, int* line, int mode, int instanceID);

// Installs the provider; null removes it. Not locked: installed and removed while no other
// thread logs.
void SetStackTraceProvider(StackTraceProvider provider);
StackTraceProvider GetStackTraceProvider();

void SetStackTraceKindForAllLogTypes(StackTraceKind kind);
// Types outside the table are ignored.
void SetStackTraceKindForLogType(LogType type, StackTraceKind kind);
StackTraceKind GetStackTraceKindForLogType(LogType type);

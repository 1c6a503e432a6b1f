/*
 * Keeps the installed stack-trace provider and one trace kind per log type in two plain globals,
 * which the setters write and the getters read back.
 */
#include "Runtime/Core/Logging/StackTrace.h"

const char* const kStackTraceNotSupported = "Stacktrace is not supported on this platform.";

namespace
{
StackTraceProvider g_StackTraceProvider = nullptr;

// Indexed by LogType, so the entries must stay in enum order.
StackTraceKind g_StackTraceKinds[kLogTypeCount] = {
    kStackTraceScriptOnly, // Error
    kStackTraceScriptOnly, // Assert
    kStackTraceScriptOnly, // Warning
    kStackTraceNone,       // Log
    kStackTraceScriptOnly, // Exception
    kStackTraceScriptOnly, // Reserved
};

// Keeps table indexes within 0 to 5: -1 and 6 are both refused.
bool IsInTable(LogType type)
{
    return type >= 0 && type < kLogTypeCount;
}
}

void SetStackTraceProvider(StackTraceProvider provider)
{
    g_StackTraceProvider = provider;
}

StackTraceProvider GetStackTraceProvider()
{
    return g_StackTraceProvider;
}

void SetStackTraceKindForAllLogTypes(StackTraceKind kind)
{
    for (StackTraceKind& entry : g_StackTraceKinds)
        entry = kind;
}

void SetStackTraceKindForLogType(LogType type, StackTraceKind kind)
{
    if (IsInTable(type))
        g_StackTraceKinds[type] = kind;
}

StackTraceKind GetStackTraceKindForLogType(LogType type)
{
    return IsInTable(type) ? g_StackTraceKinds[type] : kStackTraceNone;
}

/*
 * The constructor reads the kind of each log type and the provider, and the destructor writes them
 * back, so changes made in between end with the guard's scope.
 */
#pragma once
#include "Runtime/Core/Logging/StackTrace.h"

// Puts the per-type stack-trace kinds and the provider back as they were.
class StackTraceKindsGuard
{
public:
    StackTraceKindsGuard()
    {
        for (int type = 0; type < kLogTypeCount; ++type)
            m_Kinds[type] = GetStackTraceKindForLogType(static_cast<LogType>(type));
        m_Provider = GetStackTraceProvider();
    }

    ~StackTraceKindsGuard()
    {
        for (int type = 0; type < kLogTypeCount; ++type)
            SetStackTraceKindForLogType(static_cast<LogType>(type), m_Kinds[type]);
        SetStackTraceProvider(m_Provider);
    }

private:
    // Indexed by the LogType value.
    StackTraceKind m_Kinds[kLogTypeCount];
    StackTraceProvider m_Provider;
};

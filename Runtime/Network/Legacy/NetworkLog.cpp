/*
 * Formats printf-style messages and posts them to the log when the network manager's debug level
 * reaches the function's minimum. The macro generates the four public functions, which differ in
 * level and log mode and pass their variable arguments on to PostAtLevel.
 */
#include "Runtime/Network/Legacy/NetworkLog.h"

#include <cstdarg>

#include "Runtime/Core/Logging/LogAssert.h"
#include "Runtime/Core/Utilities/StringUtilities.h"
#include "Runtime/Network/Legacy/NetworkManager.h"

namespace
{
int CurrentDebugLevel()
{
    const NetworkManager* manager = NetworkManager::Get();
    return manager != nullptr ? manager->GetDebugLevel() : 0;
}

void PostAtLevel(int minimumLevel, int mode, const char* format, va_list arguments)
{
    // Checked before formatting, so a suppressed message costs no string building.
    if (CurrentDebugLevel() < minimumLevel)
        return;
    QUORL_LOG_AT(FormatStringV(format, arguments), mode, 0);
}
}

#define QUORL_NETWORK_LOG_FUNCTION(name, level, mode) \
    void name(const char* format, ...) \
    { \
        va_list arguments; \
        va_start(arguments, format); \
        PostAtLevel(level, mode, format, arguments); \
        va_end(arguments); \
    }

QUORL_NETWORK_LOG_FUNCTION(NetworkReportError, 0, kLogModeError)
QUORL_NETWORK_LOG_FUNCTION(NetworkReportWarning, 0, kLogModeError)
QUORL_NETWORK_LOG_FUNCTION(NetworkLogInfo, 1, kLogModeLog)
QUORL_NETWORK_LOG_FUNCTION(NetworkLogFull, 2, kLogModeLog)

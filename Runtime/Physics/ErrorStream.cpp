/*
 * Routes the kit's diagnostics by code; a code the switch doesn't name is logged as an error, with
 * an empty file name in place of null.
 */
#include "Runtime/Physics/ErrorStream.h"

#include "Platform/PhysicsKit/PhysicsKitTypes.h"
#include "Runtime/Core/Logging/LogAssert.h"

void ErrorStream::reportError(int32_t code, const char* message, const char* file, int line)
{
    switch (code)
    {
    case PhysicsKit::kErrorDebugWarning:
    case PhysicsKit::kErrorPerformanceWarning:
        return;
    case PhysicsKit::kErrorDebugInfo:
        PostLogMessage(message, 0, "", 0, kLogModeLog);
        return;
    default:
        PostLogMessage(message, 0, file != nullptr ? file : "", line, kLogModeError);
    }
}

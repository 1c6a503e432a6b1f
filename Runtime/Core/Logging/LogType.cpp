#include "Runtime/Core/Logging/LogType.h"

namespace
{
// Mode bits that select each type, tested in this order of precedence.
constexpr int32_t kExceptionModeBits = 0x20000;
constexpr int32_t kErrorModeBits = 0x102951;
constexpr int32_t kAssertModeBits = 0x200002;
constexpr int32_t kWarningModeBits = 0x1280;
}

LogType LogTypeFromMode(int32_t mode)
{
    if (mode & kExceptionModeBits)
        return kLogTypeException;
    if (mode & kErrorModeBits)
        return kLogTypeError;
    if (mode & kAssertModeBits)
        return kLogTypeAssert;
    if (mode & kWarningModeBits)
        return kLogTypeWarning;
    return kLogTypeLog;
}

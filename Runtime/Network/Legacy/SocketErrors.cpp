/*
 * Logs an error line built from errno, read before any call that could overwrite it.
 */
#include "Runtime/Network/Legacy/SocketErrors.h"

#include <cerrno>
#include <cstring>

#include "Runtime/Core/Logging/LogAssert.h"
#include "Runtime/Core/Utilities/StringUtilities.h"

void PrintSystemError(const char* text)
{
    const int error = errno;
    ErrorString(FormatString("%s: %s", text, std::strerror(error)));
}

// Provisional: prints the message, until the logging pipeline takes over.
#include "Runtime/Core/Logging/LogAssert.h"

#include <cstdio>

void PostLogMessage(const char* message, int, const char*, int, int, int, int, int64_t)
{
    std::printf("%s\n", message);
    std::fflush(stdout);
}

/*
 * Parses a frame number and the text after the first colon, setting the outputs only when the
 * whole argument is valid.
 */
#include "Tools/Player/FrameArgument.h"

#include <cerrno>
#include <cstdlib>
#include <cstring>

namespace
{
constexpr long kMaxActionFrame = 1000000000;
}

bool ParseFrameArgument(const char* argument, long* frame, std::string* text)
{
    const char* colon = std::strchr(argument, ':');
    if (colon == nullptr || colon[1] == '\0')
        return false;
    errno = 0;
    char* end = nullptr;
    const long value = std::strtol(argument, &end, 10);
    // The number must run up to the colon: "12x:a" fails.
    if (end != colon || errno != 0 || value < 2 || value > kMaxActionFrame)
        return false;
    *frame = value;
    *text = colon + 1;
    return true;
}

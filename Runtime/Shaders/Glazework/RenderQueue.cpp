/*
 * Turns a queue text into its number by matching an upper-cased copy against a table of names and
 * adding the offset that may follow. Parsing logs nothing itself; a separate function reports a
 * text that names no queue.
 */
#include "Runtime/Shaders/Glazework/RenderQueue.h"

#include <cstdlib>
#include <cstring>
#include <string>

#include "Runtime/Core/Logging/LogAssert.h"

namespace
{
struct NamedQueue
{
    const char* name;
    int32_t queue;
};
// Names must be in upper case to match the converted text. None is the start of another, so at
// most one entry can match.
constexpr NamedQueue kNamedQueues[] = {
    { "BACKGROUND", kBackgroundRenderQueue }, { "GEOMETRY", kGeometryRenderQueue },
    { "ALPHATEST", kAlphaTestRenderQueue },   { "TRANSPARENT", kTransparentRenderQueue },
    { "OVERLAY", kOverlayRenderQueue },
};

std::string ToUpperAscii(const char* text)
{
    std::string upper = text;
    for (char& c : upper)
        if (c >= 'a' && c <= 'z')
            c = char(c - 'a' + 'A');
    return upper;
}
}

bool ParseRenderQueue(const char* text, int32_t& queue)
{
    const std::string upper = ToUpperAscii(text);
    for (const NamedQueue& named : kNamedQueues)
    {
        const size_t nameLength = std::strlen(named.name);
        if (upper.compare(0, nameLength, named.name) != 0 || upper.size() < nameLength)
            continue;
        if (upper.size() == nameLength)
        {
            queue = named.queue;
            return true;
        }
        const char* offsetText = upper.c_str() + nameLength;
        char* end = nullptr;
        const long offset = std::strtol(offsetText, &end, 10);
        // At least one digit was read: "Geometry+1" leaves "+1" and gives 2001, while "GeometryX"
        // leaves "X" and ends as no match.
        if (end != offsetText)
        {
            queue = named.queue + int32_t(offset);
            return true;
        }
    }
    return false;
}

void LogUndefinedRenderQueue(const char* text)
{
    ErrorString(std::string("Undefined Queue: '") + text + "'");
}

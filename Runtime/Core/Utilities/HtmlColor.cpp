#include "Runtime/Core/Utilities/HtmlColor.h"

#include <cstring>
#include <strings.h>

#include "Runtime/Core/Utilities/StringUtilities.h"

namespace
{
struct NamedColor
{
    const char* name;
    ColorRGBA32 color;
};

constexpr NamedColor kNamedColors[] = {
    {"red", {255, 0, 0, 255}},        {"cyan", {0, 255, 255, 255}},       {"blue", {0, 0, 255, 255}},
    {"darkblue", {0, 0, 160, 255}},   {"lightblue", {173, 216, 230, 255}}, {"purple", {128, 0, 128, 255}},
    {"yellow", {255, 255, 0, 255}},   {"lime", {0, 255, 0, 255}},         {"fuchsia", {255, 0, 255, 255}},
    {"white", {255, 255, 255, 255}},  {"silver", {192, 192, 192, 255}},   {"grey", {128, 128, 128, 255}},
    {"black", {0, 0, 0, 255}},        {"orange", {255, 165, 0, 255}},     {"brown", {165, 42, 42, 255}},
    {"maroon", {128, 0, 0, 255}},     {"green", {0, 128, 0, 255}},        {"olive", {128, 128, 0, 255}},
    {"navy", {0, 0, 128, 255}},       {"teal", {0, 128, 128, 255}},       {"aqua", {0, 255, 255, 255}},
    {"magenta", {255, 0, 255, 255}},
};

constexpr size_t kLongestHexForm = 9; // "#RRGGBBAA"

bool IsHexDigit(char c)
{
    return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F');
}

bool ParseNamedColor(const char* text, ColorRGBA32& color)
{
    for (const NamedColor& named : kNamedColors)
    {
        if (strcasecmp(text, named.name) == 0)
        {
            color = named.color;
            return true;
        }
    }
    return false;
}

bool ParseHexColor(const char* text, ColorRGBA32& color)
{
    const size_t length = strlen(text);
    if (length > kLongestHexForm)
        return false;
    for (size_t i = 1; i < length; ++i)
        if (!IsHexDigit(text[i]))
            return false;

    char digits[8];
    size_t digitCount = length - 1;
    if (digitCount == 3 || digitCount == 4)
    {
        // Short forms: every digit stands for two equal ones.
        for (size_t i = 0; i < digitCount; ++i)
            digits[2 * i] = digits[2 * i + 1] = text[1 + i];
        digitCount *= 2;
    }
    else if (digitCount == 6 || digitCount == 8)
        memcpy(digits, text + 1, digitCount);
    else
        return false;

    uint8_t channels[4] = {color.r, color.g, color.b, color.a};
    HexToBytes(digits, digitCount / 2, channels);
    color = ColorRGBA32(channels[0], channels[1], channels[2], channels[3]);
    return true;
}
}

bool ParseHtmlColor(const char* text, ColorRGBA32& color)
{
    color = ColorRGBA32(255, 255, 255, 255);
    if (text == nullptr)
        return false;
    return text[0] == '#' ? ParseHexColor(text, color) : ParseNamedColor(text, color);
}

#include <gtest/gtest.h>

#include "Runtime/Core/Utilities/HtmlColor.h"

namespace
{
TEST(ParseHtmlColor, ReadsNamesAndEveryHexForm)
{
    struct Case
    {
        const char* text;
        ColorRGBA32 expected;
    };
    const Case cases[] = {
        {"#f00", {255, 0, 0, 255}},
        {"#1234", {0x11, 0x22, 0x33, 0x44}},
        {"#A0b1C2", {0xA0, 0xB1, 0xC2, 255}},
        {"#00000080", {0, 0, 0, 0x80}},
        {"RED", {255, 0, 0, 255}},
        {"LightBlue", {173, 216, 230, 255}},
        {"darkblue", {0, 0, 160, 255}},
        {"magenta", {255, 0, 255, 255}},
    };
    for (const Case& c : cases)
    {
        ColorRGBA32 color;
        EXPECT_TRUE(ParseHtmlColor(c.text, color)) << c.text;
        EXPECT_EQ(color, c.expected) << c.text;
    }
}

TEST(ParseHtmlColor, RefusesWrongLengthsDigitsAndNames)
{
    for (const char* text : {"#12345", "#GG0000", "#", "#1234567", "#123456789", "#12", "gray", "", "red "})
    {
        ColorRGBA32 color;
        EXPECT_FALSE(ParseHtmlColor(text, color)) << text;
    }
}
}

#include <gtest/gtest.h>

#include "Runtime/Objects/Input/KeyNames.h"

namespace
{
TEST(KeyNames, CodesAndNamesMatchBothWays)
{
    struct Case
    {
        int32_t code;
        const char* name;
    };
    const Case cases[] = {
        {8, "backspace"},         {13, "return"},       {27, "escape"},         {32, "space"},
        {33, "!"},                {48, "0"},            {64, "@"},              {91, "["},
        {96, "`"},                {97, "a"},            {122, "z"},             {127, "delete"},
        {160, "world 0"},         {255, "world 95"},    {256, "[0]"},           {265, "[9]"},
        {266, "[.]"},             {271, "enter"},       {272, "equals"},        {273, "up"},
        {281, "page down"},       {282, "f1"},          {296, "f15"},           {300, "numlock"},
        {304, "left shift"},      {313, "alt gr"},      {314, "compose"},       {322, "undo"},
        {323, "mouse 0"},         {329, "mouse 6"},     {330, "joystick button 0"}, {349, "joystick button 19"},
        {350, "joystick 1 button 0"}, {375, "joystick 2 button 5"}, {569, "joystick 11 button 19"},
    };
    for (const Case& c : cases)
    {
        EXPECT_EQ(KeyCodeToString(c.code), c.name) << c.code;
        EXPECT_EQ(StringToKeyCode(c.name), c.code) << c.name;
    }
}

TEST(KeyNames, CodesWithoutKeysHaveEmptyNames)
{
    for (int32_t code : {0, 1, 37, 65, 90, 128, 159, 297, 299, 570, 1000, -1})
        EXPECT_EQ(KeyCodeToString(code), "") << code;
}

TEST(KeyNames, LookupIsExactAndCaseSensitive)
{
    EXPECT_EQ(StringToKeyCode("space"), 32);
    EXPECT_EQ(StringToKeyCode("Space"), 0);
    EXPECT_EQ(StringToKeyCode(""), 0);
    EXPECT_EQ(StringToKeyCode("space "), 0);
    EXPECT_EQ(StringToKeyCode("%"), 0);
}
}

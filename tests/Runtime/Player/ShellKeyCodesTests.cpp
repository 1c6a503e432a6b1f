/*
 * Checks the lookup of key codes by controller button name; the name map must be built before the
 * first lookup and is freed after the last.
 */
#include <gtest/gtest.h>

#include "Runtime/Objects/Input/KeyNames.h"
#include "Runtime/Player/Shell/ShellEntryPoints.h"

namespace
{
TEST(ShellKeyCodesTest, ControllerButtonNamesGiveTheInputsKeyCodesAndUnknownNamesZero)
{
    BuildKeyNameMap();
    EXPECT_EQ(ShellGetKeyCodeForName("joystick 2 button 5"), 375);
    EXPECT_EQ(ShellGetKeyCodeForName("joystick button 0"), 330);
    EXPECT_EQ(ShellGetKeyCodeForName("joystick 12 button 0"), 0);
    EXPECT_EQ(ShellGetKeyCodeForName(""), 0);
    EXPECT_EQ(ShellGetKeyCodeForName(nullptr), 0);
    FreeKeyNameMap();
}
}

#include "Runtime/Core/Logging/ConsolePrint.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "TestSupport/ConsoleCapture.h"

namespace
{
TEST(ConsolePrintTests, PrintersUseTheirLevels)
{
    ConsoleCapture console;
    PrintConsoleError("e%d", 0);
    PrintConsoleAssert("a%d", 1);
    PrintConsoleWarning("w%s", "2");
    PrintConsoleLog("l%c", '3');
    PrintConsole("p%d", 5);
    EXPECT_EQ(console.Prints(), (std::vector<ConsoleCapture::Print>{
        {kConsoleLevelError, "e0"}, {kConsoleLevelAssert, "a1"}, {kConsoleLevelWarning, "w2"}, {kConsoleLevelLog, "l3"},
        {kConsoleLevelPlain, "p5"}}));
}

TEST(ConsolePrintTests, HookDecidesWhetherStandardOutputPrintsToo)
{
    {
        ConsoleCapture handled(false);
        testing::internal::CaptureStdout();
        PrintConsole("handled %d\n", 1);
        EXPECT_EQ(testing::internal::GetCapturedStdout(), "");
        EXPECT_EQ(handled.Texts(), (std::vector<std::string>{"handled 1\n"}));
    }
    {
        ConsoleCapture forwarded(true);
        testing::internal::CaptureStdout();
        PrintConsole("both %d\n", 2);
        EXPECT_EQ(testing::internal::GetCapturedStdout(), "both 2\n");
        EXPECT_EQ(forwarded.Texts(), (std::vector<std::string>{"both 2\n"}));
    }
    testing::internal::CaptureStdout();
    PrintConsole("no hook\n");
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "no hook\n");
}

struct LinesCase
{
    std::string text;
    int maxLength;
    std::vector<std::string> printed;
};

TEST(ConsolePrintTests, PrintConsoleLinesSplitsAndCutsLines)
{
    const std::string longLine(3000, 'x');
    const std::vector<LinesCase> cases = {
        {"\r\nab\r\n\r\ncd", -1, {"ab\n", "cd\n"}},
        {longLine, -1, {std::string(1023, 'x') + "\n", std::string(1023, 'x') + "\n", std::string(954, 'x') + "\n"}},
        {"abcdef\nxy", 4, {"abcd\n", "ef\n", "xy\n"}},
        {"abcd\n\nef", 4, {"abcd\n", "ef\n"}},
        {"one\rtwo\n", 0, {"one\n", "two\n"}},
        {"\n\r\n", -1, {}},
        {"", -1, {}},
    };
    for (const LinesCase& c : cases)
    {
        ConsoleCapture console;
        PrintConsoleLines(c.text.c_str(), c.maxLength);
        EXPECT_EQ(console.Texts(), c.printed) << "text of " << c.text.size() << " characters, max " << c.maxLength;
        for (const ConsoleCapture::Print& print : console.Prints())
            EXPECT_EQ(print.level, kConsoleLevelPlain);
    }
}
}

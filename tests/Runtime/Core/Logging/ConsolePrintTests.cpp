/*
 * Checks the console printers by capturing what they emit, through a ConsoleCapture hook and
 * through gtest's capture of standard output. A text is formatted, held against the level limit,
 * and then handed to the hook, whose constructor flag decides whether standard output prints it
 * too. The limit and the log file are state that outlives a call, so the test that changes them
 * also puts them back. The line splitter is driven by a table and must print at the plain level.
 */
#include "Runtime/Core/Logging/ConsolePrint.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <iterator>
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

TEST(ConsolePrintTests, TheLevelLimitDropsLessSevereTextsAndTheLogFileGetsTheRest)
{
    const std::string logFile = testing::TempDir() + "console-print-log-file.txt";
    ASSERT_TRUE(SetConsoleLogFile(logFile.c_str()));
    SetConsoleLevelLimit(kConsoleLevelWarning);
    {
        ConsoleCapture console(true);
        testing::internal::CaptureStdout();
        PrintConsoleError("e\n");
        PrintConsoleWarning("w\n");
        PrintConsoleLog("l\n");
        PrintConsole("p\n");
        EXPECT_EQ(testing::internal::GetCapturedStdout(), "e\nw\n");
        EXPECT_EQ(console.Texts(), (std::vector<std::string>{"e\n", "w\n"}));
    }
    // Without this reset, plain prints in later tests would still be dropped by the warning limit.
    SetConsoleLevelLimit(kConsoleLevelPlain);
    EXPECT_FALSE(SetConsoleLogFile("/no/such/folder/log.txt"));
    // A hook that handles the text keeps it out of the log file as well as standard output, so the
    // file still ends after "w".
    ConsoleCapture handled(false);
    PrintConsole("handled, not logged\n");
    // Null is accepted as success; the call comes before the file is read and removed.
    ASSERT_TRUE(SetConsoleLogFile(nullptr));
    std::ifstream file(logFile);
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()), "e\nw\n");
    std::remove(logFile.c_str());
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
    // With -1 a line is cut at 1023 characters: 3000 gives 1023 + 1023 + 954. A line of exactly
    // the maximum leaves no empty remainder, and blank lines print nothing.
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

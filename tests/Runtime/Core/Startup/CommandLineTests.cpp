#include "Runtime/Core/Startup/CommandLine.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Runtime/Core/Logging/StackTrace.h"
#include "TestSupport/StackTraceKindsGuard.h"

namespace
{
class CommandLineTests : public ::testing::Test
{
protected:
    void SetUp() override { SetStackTraceKindForAllLogTypes(kStackTraceScriptOnly); }
    void TearDown() override { InitCommandLine(0, nullptr); }

    static void Init(const std::vector<const char*>& arguments)
    {
        InitCommandLine(static_cast<int>(arguments.size()), arguments.data());
    }

    static std::vector<StackTraceKind> AllKinds()
    {
        std::vector<StackTraceKind> kinds;
        for (int type = 0; type < kLogTypeCount; ++type)
            kinds.push_back(GetStackTraceKindForLogType(static_cast<LogType>(type)));
        return kinds;
    }

    StackTraceKindsGuard m_KindsGuard;
};

TEST_F(CommandLineTests, NothingIsPresentBeforeInit)
{
    EXPECT_FALSE(HasCommandLineArg("batchmode"));
    EXPECT_TRUE(GetCommandLineArgValues("foo").empty());
    EXPECT_EQ(GetCommandLineArgValue("foo"), "");
    EXPECT_FALSE(IsBatchMode());
    EXPECT_TRUE(IsInteractiveSession());
    EXPECT_FALSE(IsRunningNativeTests());
}

struct FlagsCase
{
    std::vector<const char*> arguments;
    bool batchMode;
    bool interactive;
    bool runNativeTests;
};

TEST_F(CommandLineTests, SwitchesSetTheFlags)
{
    const std::vector<FlagsCase> cases = {
        {{"/bin/game"}, false, true, false},
        {{"/bin/game", "-batchmode"}, true, false, false},
        {{"/bin/game", "-BATCHMODE"}, true, false, false},
        {{"/bin/game", "--batchmode"}, false, true, false},
        {{"/bin/game", "-batchmodeX"}, false, true, false},
        {{"-batchmode"}, true, false, false}, // the program path is searched too
        {{"/bin/game", "-automated"}, false, false, false},
        {{"/bin/game", "-runnativetests"}, false, true, true},
    };
    for (const FlagsCase& c : cases)
    {
        Init(c.arguments);
        SCOPED_TRACE(c.arguments.back());
        EXPECT_EQ(IsBatchMode(), c.batchMode);
        EXPECT_EQ(IsInteractiveSession(), c.interactive);
        EXPECT_EQ(IsRunningNativeTests(), c.runNativeTests);
    }
}

TEST_F(CommandLineTests, ValuesRunUpToTheNextSwitch)
{
    Init({"/bin/game", "-foo", "a", "b", "-bar", "c", "-empty"});
    EXPECT_EQ(GetCommandLineArgValues("foo"), (std::vector<std::string>{"a", "b"}));
    EXPECT_EQ(GetCommandLineArgValues("FOO"), (std::vector<std::string>{"a", "b"}));
    EXPECT_EQ(GetCommandLineArgValues("bar"), (std::vector<std::string>{"c"}));
    EXPECT_TRUE(GetCommandLineArgValues("baz").empty());
    EXPECT_TRUE(GetCommandLineArgValues("empty").empty());
    EXPECT_EQ(GetCommandLineArgValue("foo"), "a");
    EXPECT_EQ(GetCommandLineArgValue("empty"), "");
    EXPECT_TRUE(HasCommandLineArg("Bar"));
    EXPECT_FALSE(HasCommandLineArg("a"));
}

// A negative number is a switch's value, not the start of another switch.
TEST_F(CommandLineTests, ANegativeNumberIsAValue)
{
    Init({"/bin/game", "-offset", "-5", "-.5", "-scale", "-2.5e3", "-next", "--long", "x"});
    EXPECT_EQ(GetCommandLineArgValues("offset"), (std::vector<std::string>{"-5", "-.5"}));
    EXPECT_EQ(GetCommandLineArgValue("scale"), "-2.5e3");
    EXPECT_TRUE(GetCommandLineArgValues("next").empty());
    EXPECT_FALSE(HasCommandLineArg("5"));
}

TEST_F(CommandLineTests, OnlyTheFirstOccurrenceGivesValues)
{
    Init({"/bin/game", "-foo", "first", "-foo", "second"});
    EXPECT_EQ(GetCommandLineArgValues("foo"), (std::vector<std::string>{"first"}));
}

struct StackTraceCase
{
    const char* value;
    StackTraceKind expected;
};

TEST_F(CommandLineTests, StackTraceLogTypeSetsEveryKindOnExactValues)
{
    const std::vector<StackTraceCase> cases = {
        {"None", kStackTraceNone},
        {"ScriptOnly", kStackTraceScriptOnly},
        {"Full", kStackTraceFull},
        {"full", kStackTraceFull}, // ignored: the kinds stay as the previous case left them
        {"", kStackTraceFull},
    };
    for (const StackTraceCase& c : cases)
    {
        Init({"/bin/game", "-stackTraceLogType", c.value});
        EXPECT_EQ(AllKinds(), std::vector<StackTraceKind>(kLogTypeCount, c.expected)) << "value " << c.value;
    }
}

TEST_F(CommandLineTests, StackTraceLogTypeWithoutValueChangesNothing)
{
    Init({"/bin/game", "-stackTraceLogType"});
    EXPECT_EQ(AllKinds(), std::vector<StackTraceKind>(kLogTypeCount, kStackTraceScriptOnly));
}
}

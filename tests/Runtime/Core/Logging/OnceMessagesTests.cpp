#include <gtest/gtest.h>

#include <string>
#include <thread>
#include <vector>

#include "Runtime/Core/Logging/LogAssert.h"
#include "Runtime/Core/Startup/InitCleanup.h"
#include "TestSupport/ConsoleCapture.h"

namespace
{
// The console line of a once-only log message "msg" (mode 4 prints the message alone).
const std::string kOnceMessageLine = "msg\n";

void PostTwice(const char* message, int mode, int instanceID)
{
    PostLogMessageOnce(message, mode, instanceID);
    PostLogMessageOnce(message, mode, instanceID);
}

// The once-only set lives from the init run to the cleanup run of the process's table, so its
// whole life is followed in one test.
TEST(OnceMessagesTests, SetDeduplicatesOnlyBetweenInitAndCleanup)
{
    ConsoleCapture console;

    PostTwice("msg", kLogModeLog, 0);
    EXPECT_EQ(console.Texts().size(), 2u) << "before init every call posts";

    RunInitCallbacks();
    PostTwice("msg", kLogModeLog, 0);
    PostTwice("msg", kLogModeLog, 1);
    PostTwice("msg", kLogModeLog | kLogModeScriptingLog, 0);
    PostTwice("msg longer", kLogModeLog, 0);
    EXPECT_EQ(console.Texts().size(), 6u) << "each distinct {instance ID, mode, message} posts once";

    ForgetOnceMessages();
    PostTwice("msg", kLogModeLog, 0);
    EXPECT_EQ(console.Texts().size(), 7u) << "forgotten messages post again, once";

    std::vector<std::thread> threads;
    for (int i = 0; i < 8; ++i)
        threads.emplace_back([] { PostLogMessageOnce("threaded", kLogModeLog, 0); });
    for (std::thread& thread : threads)
        thread.join();
    EXPECT_EQ(console.Texts().size(), 8u) << "concurrent posts of one message print once";

    RunCleanupCallbacks();
    PostTwice("msg", kLogModeLog, 0);
    EXPECT_EQ(console.Texts().size(), 10u) << "after cleanup every call posts";
}

TEST(OnceMessagesTests, WarningPostedOnceUsesEmptyFileAndLineZero)
{
    ConsoleCapture console;
    PostLogMessageOnce("careful", kLogModeWarning, 0);
    EXPECT_EQ(console.Texts(), (std::vector<std::string>{"careful\n \n(Filename:  Line: 0)\n\n"}));
}
}

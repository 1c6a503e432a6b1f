#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <sys/wait.h>
#include <unistd.h>

#include "Platform/App/ProcessExit.h"
#include "tests/TestSupport/ShellCommand.h"

// The ending is tried in a run of this test program of its own (started by the test below, with
// the code to end with in QUORL_PROCESS_EXIT_CODE), whose standard output is a pipe and so fully
// buffered: what the parent reads is what the ending flushed.

namespace
{
constexpr const char* kCodeVariable = "QUORL_PROCESS_EXIT_CODE";

void WriteFirst() { std::fputs("first|", stdout); }
void WriteSecond() { std::fputs("second|", stdout); }

// A static whose destructor writes: it runs only when the process exits normally.
struct WritesWhenDestroyed
{
    ~WritesWhenDestroyed() { std::fputs("destroyed|", stdout); }
};

ProcessResult RunTheEnding(int code)
{
    return RunCommand(std::string(kCodeVariable) + "=" + std::to_string(code) + " /proc/" + std::to_string(getpid()) +
                      "/exe --gtest_filter=ProcessExitEnding.EndsTheProcess");
}
}

// Only in the run the test below starts.
TEST(ProcessExitEnding, EndsTheProcess)
{
    const char* code = std::getenv(kCodeVariable);
    if (code == nullptr)
        GTEST_SKIP() << "run by ProcessExitTest";
    static WritesWhenDestroyed destroyed;
    RunAtProcessExit(&WriteFirst);
    RunAtProcessExit(&WriteSecond);
    std::fputs("ran|", stdout);
    ExitAfterShutdown(std::atoi(code));
}

TEST(ProcessExitTest, TheEndingRunsTheHandlersLatestFirstFlushesTheStreamsAndKeepsTheCode)
{
    for (int code : {0, 3})
    {
        const ProcessResult run = RunTheEnding(code);
        EXPECT_EQ(run.exitCode, code) << run.output;
#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
        // A leak-checking build exits normally: the statics are destroyed too.
        EXPECT_NE(run.output.find("ran|second|first|destroyed|"), std::string::npos) << run.output;
#else
        EXPECT_NE(run.output.find("ran|second|first|"), std::string::npos) << run.output;
        EXPECT_EQ(run.output.find("destroyed|"), std::string::npos) << run.output;
#endif
    }
}

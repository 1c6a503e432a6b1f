#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <sys/wait.h>
#include <unistd.h>

#include "Platform/App/ProcessExit.h"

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

struct ChildRun
{
    int exitCode = -1;
    std::string output;
};

ChildRun RunTheEnding(int code)
{
    const std::string command = std::string(kCodeVariable) + "=" + std::to_string(code) +
                                " /proc/" + std::to_string(getpid()) + "/exe --gtest_filter=ProcessExitEnding.EndsTheProcess 2>/dev/null";
    ChildRun run;
    FILE* pipe = popen(command.c_str(), "r");
    if (pipe == nullptr)
        return run;
    char buffer[4096];
    size_t read = 0;
    while ((read = std::fread(buffer, 1, sizeof(buffer), pipe)) > 0)
        run.output.append(buffer, read);
    const int status = pclose(pipe);
    run.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return run;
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
        const ChildRun run = RunTheEnding(code);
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

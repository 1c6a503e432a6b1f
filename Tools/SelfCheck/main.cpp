// quorl-selfcheck: starts the core runtime services, exercises them and shuts them down.
#include "Runtime/Core/Allocator/MemoryManager.h"
#include "Runtime/Core/Logging/ConsolePrint.h"
#include "Runtime/Core/Logging/LogAssert.h"
#include "Runtime/Core/Startup/CommandLine.h"
#include "Runtime/Core/Startup/InitCleanup.h"
#include "Runtime/Core/Threads/CurrentThread.h"

int main(int argc, char** argv)
{
    CurrentThread::InitMainThreadID();
    RunInitCallbacks();
    InitCommandLine(argc, argv);

    void* block = QUORL_MALLOC(kMemDefault, 1024);
    LogString("quorl-selfcheck: core runtime services are up");
    PrintConsole("quorl-selfcheck: batch mode %s, interactive session %s\n", IsBatchMode() ? "on" : "off",
                 IsInteractiveSession() ? "yes" : "no");
    WarningString("quorl-selfcheck: warnings print their file and line");
    for (int i = 0; i < 2; ++i)
        PostLogMessageOnce("quorl-selfcheck: this once-only message prints once", kLogModeLog, 0);
    QUORL_FREE(kMemDefault, block);

    RunCleanupCallbacks();
    return 0;
}

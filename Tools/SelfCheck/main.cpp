// quorl-selfcheck: starts the core runtime services the way the player does, exercises them and
// shuts them down: labelled allocators, temporary memory, logging, the command line and the
// init/cleanup table.
#include <optional>

#include "Runtime/Core/Allocator/AllocationRouter.h"
#include "Runtime/Core/Allocator/BaseAllocator.h"
#include "Runtime/Core/Allocator/MemoryManager.h"
#include "Runtime/Core/Logging/ConsolePrint.h"
#include "Runtime/Core/Logging/LogAssert.h"
#include "Runtime/Core/Startup/CommandLine.h"
#include "Runtime/Core/Startup/InitCleanup.h"
#include "Runtime/Core/Strings/FormatToLabelledString.h"
#include "Runtime/Core/Threads/CurrentThread.h"
#include "Tools/Options/ToolOptions.h"

namespace
{
void PrintAllocatorOverview()
{
    AllocationRouter& router = GetAllocationRouter();
    PrintConsole("Memory overview\n");
    for (int i = 0; i < router.GetAllocatorCount(); ++i)
    {
        const BaseAllocator* allocator = router.GetAllocator(i);
        PrintConsole("[ %s ] used: %zuB | peak: %zuB | reserved: %zuB\n", allocator->GetName(), allocator->GetAllocatedMemorySize(),
                     allocator->GetPeakAllocatedMemorySize(), allocator->GetReservedMemorySize());
    }
}
}

constexpr const char* kUsage = "usage: quorl-selfcheck [--help] [--version] [engine switches]\n";
// The literals join into one string, so each line of the help carries its own newline.
constexpr const char* kHelp =
    "Starts the core runtime services the way the player does, exercises them and shuts them down,\n"
    "printing what each step saw.\n"
    "Options:\n"
    "  -h, --help   print this help and exit\n"
    "  --version    print the engine version and the build's commit and exit\n"
    "Engine switches take a single dash (-batchmode, -stackTraceLogType None|ScriptOnly|Full).\n";

int main(int argc, char** argv)
{
    // An answered option ends the program with the returned exit code before any service has
    // started, so this path has nothing to shut down. An empty optional lets start-up go on.
    if (const std::optional<int> answered = ToolOptions::AnswerHelpAndVersion(argc, argv, "quorl-selfcheck", kUsage, kHelp))
        return *answered;
    CurrentThread::InitMainThreadID();
    // Gives this thread the temporary memory that the kMemTempAlloc block below needs;
    // ThreadCleanup at the end is the counterpart.
    GetAllocationRouter().ThreadInitialize(AllocationRouter::kMainThreadTempSize);
    RunInitCallbacks();
    InitCommandLine(argc, argv);

    LogString("quorl-selfcheck: core runtime services are up");
    PrintConsole("quorl-selfcheck: batch mode %s, interactive session %s\n", IsBatchMode() ? "on" : "off",
                 IsInteractiveSession() ? "yes" : "no");

    // Three blocks under three labels, 65536 + 262144 + 4096 = 331776 bytes requested in all, stay
    // live until the memory overview has been printed.
    void* objects = QUORL_MALLOC(kMemBaseObject, 64 * 1024);
    void* geometry = QUORL_MALLOC(kMemVertexData, 256 * 1024);
    void* scratch = QUORL_MALLOC(kMemTempAlloc, 4096);
    // The count is written by hand and has to match the number of QUORL_MALLOC calls above.
    LabelledString message = FormatToLabelledString("quorl-selfcheck: %d labelled blocks are live", 3);
    LogString(message.c_str());
    PrintAllocatorOverview();
    // Newest first, each block released under the label it was allocated with.
    QUORL_FREE(kMemTempAlloc, scratch);
    QUORL_FREE(kMemVertexData, geometry);
    QUORL_FREE(kMemBaseObject, objects);

    WarningString("quorl-selfcheck: warnings print their file and line");
    // Both passes send the same text from the same call site, so a second line in the output would
    // show the once-only rule failing.
    for (int i = 0; i < 2; ++i)
        PostLogMessageOnce("quorl-selfcheck: this once-only message prints once", kLogModeLog, 0);

    // Runs before ThreadCleanup, so the callbacks still have this thread's temporary memory.
    RunCleanupCallbacks();
    GetAllocationRouter().FrameMaintenance(true);
    GetAllocationRouter().ThreadCleanup();
    return 0;
}

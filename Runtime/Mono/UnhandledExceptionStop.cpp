/*
 * Holds one replaceable stop action, initially a process exit, and runs it for the main thread
 * only.
 */
#include "Runtime/Mono/UnhandledExceptionStop.h"

#include <cstdlib>

#include "Runtime/Core/Logging/ConsolePrint.h"
#include "Runtime/Core/Threads/CurrentThread.h"

namespace
{
void ExitProcess()
{
    PrintConsoleError("Stopping after an unhandled managed exception on the main thread.\n");
    // Ends the process with status 1 without running static destructors or atexit handlers.
    std::_Exit(1);
}

UnhandledExceptionStopAction g_StopAction = &ExitProcess;
}

void SetUnhandledExceptionStopAction(UnhandledExceptionStopAction action)
{
    g_StopAction = action != nullptr ? action : &ExitProcess;
}

void StopForUnhandledException()
{
    if (CurrentThread::IsMainThread())
        g_StopAction();
}

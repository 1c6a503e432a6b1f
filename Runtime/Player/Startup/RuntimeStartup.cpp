/*
 * Brings the runtime services up in order of dependency and takes them down again, with one flag
 * guarding both directions so that start and shutdown alternate.
 */
#include "Runtime/Player/Startup/RuntimeStartup.h"

#include "Runtime/Core/Allocator/AllocationRouter.h"
#include "Runtime/Core/Files/VirtualFileSystem.h"
#include "Runtime/Core/Startup/InitCleanup.h"
#include "Runtime/Core/Threads/CurrentThread.h"
#include "Runtime/Serialize/FileSystem/PlayerDataArchive.h"

namespace
{
bool s_RuntimeInitialized = false;
}

void InitializeRuntime()
{
    if (s_RuntimeInitialized)
        return;
    CurrentThread::InitMainThreadID();
    s_RuntimeInitialized = true;
    GetAllocationRouter().ThreadInitialize(AllocationRouter::kMainThreadTempSize);
    CreateVirtualFileSystem();
    RunInitCallbacks();
}

void ShutdownRuntime()
{
    if (!s_RuntimeInitialized)
        return;
    s_RuntimeInitialized = false;
    // The callbacks run first, while the file system and the main thread's temporary memory still
    // exist; the allocator's thread state goes last.
    RunCleanupCallbacks();
    UnmountPlayerDataArchive();
    DestroyVirtualFileSystem();
    GetAllocationRouter().FrameMaintenance(true);
    GetAllocationRouter().ThreadCleanup();
}

#pragma once
// The main of a benchmark whose engine code must run as in the player: the calling thread is the
// engine's main thread and the allocation router is active (labels served by the default, temporary
// and job allocators, not the bootstrap heap that serves them before start-up).
#include "Runtime/Core/Allocator/AllocationRouter.h"
#include "Runtime/Core/Threads/CurrentThread.h"
#include "BaselineRatio.h"

inline int RunBenchmarksOnEngineMainThread(int argc, char** argv)
{
    CurrentThread::InitMainThreadID();
    GetAllocationRouter().ThreadInitialize(AllocationRouter::kMainThreadTempSize);
    const int result = BaselineRatio::RunBenchmarks(argc, argv);
    GetAllocationRouter().FrameMaintenance(true);
    GetAllocationRouter().ThreadCleanup();
    return result;
}

#pragma once
#include <cstddef>

// The process-wide router from memory labels to allocators.
class AllocationRouter
{
public:
    // Every engine thread calls these at its start and end; the main thread's first call sets up
    // the default allocators.
    void ThreadInitialize(size_t tempAllocatorSize);
    void ThreadCleanup();
    // End of every frame (false) and at shutdown (true).
    void FrameMaintenance(bool cleanup);
    // The calling thread's temporary allocator only.
    void ThreadFrameMaintenance();
};

AllocationRouter& GetAllocationRouter();

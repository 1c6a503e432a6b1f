// Provisional: no allocators to set up yet.
#include "Runtime/Core/Allocator/AllocationRouter.h"

void AllocationRouter::ThreadInitialize(size_t) {}
void AllocationRouter::ThreadCleanup() {}
void AllocationRouter::FrameMaintenance(bool) {}
void AllocationRouter::ThreadFrameMaintenance() {}

AllocationRouter& GetAllocationRouter()
{
    static AllocationRouter router;
    return router;
}

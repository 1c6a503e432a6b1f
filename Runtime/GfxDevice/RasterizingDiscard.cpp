/*
 * Holds one process-wide flag as a relaxed atomic, so a change orders no other memory between
 * threads.
 */
#include "Runtime/GfxDevice/RasterizingDiscard.h"

#include <atomic>

namespace
{
std::atomic<bool> s_RasterizingDiscarded{false};
}

void SetRasterizingDiscarded(bool discarded)
{
    s_RasterizingDiscarded.store(discarded, std::memory_order_relaxed);
}

bool IsRasterizingDiscarded()
{
    return s_RasterizingDiscarded.load(std::memory_order_relaxed);
}

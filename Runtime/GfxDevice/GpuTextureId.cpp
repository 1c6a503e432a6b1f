/*
 * Hands out texture ids and compute-buffer ids from two independent atomic counters, returning the
 * value after the increment.
 */
#include "Runtime/GfxDevice/GpuTextureId.h"

#include <atomic>

namespace
{
std::atomic<int32_t> s_LastTextureId { 10 };
std::atomic<uint32_t> s_LastComputeBufferId { 0 };
}

GpuTextureId NextGpuTextureId()
{
    return s_LastTextureId.fetch_add(1, std::memory_order_seq_cst) + 1;
}

ComputeBufferId NextComputeBufferId()
{
    return s_LastComputeBufferId.fetch_add(1, std::memory_order_seq_cst) + 1;
}

#pragma once
#include <cstdint>

// CPU fence numbers, counted alike by the client that hands them out and the worker that passes
// them: 0 means "no fence", so after 0xFFFFFFFF comes 1.
inline uint32_t NextCPUFence(uint32_t fence)
{
    return fence + 1 == 0 ? 1 : fence + 1;
}

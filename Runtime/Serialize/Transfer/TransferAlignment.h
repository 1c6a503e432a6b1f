#pragma once
#include <cstddef>
#include <cstdint>

// Streams align to 4 bytes counted from their start.
inline constexpr size_t kTransferAlignment = 4;

constexpr size_t AlignTransferPosition(size_t position)
{
    return (position + kTransferAlignment - 1) & ~(kTransferAlignment - 1);
}

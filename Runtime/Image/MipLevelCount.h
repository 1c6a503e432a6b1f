#pragma once
#include <algorithm>
#include <bit>

// The number of mip levels of a full chain: floor(log2 of the largest size) + 1, so (1, 1, 1)
// gives 1 and (0, 0, 0) gives 0.
inline int CalculateMipLevelCount(int width, int height, int depth)
{
    const unsigned largest = std::max({unsigned(width), unsigned(height), unsigned(depth)});
    return std::bit_width(largest);
}

// Whether a texture side is a power of two (a full mip chain halves it down to 1 exactly).
inline bool IsPowerOfTwoSize(int value)
{
    return value > 0 && std::has_single_bit(unsigned(value));
}

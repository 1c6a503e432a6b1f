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

#pragma once
#include <algorithm>

// The number of mip levels of a full chain: floor(log2 of the largest size) + 1 (1 for sizes of 1
// or less).
inline int CalculateMipLevelCount(int width, int height, int depth)
{
    int largest = std::max({width, height, depth});
    int count = 1;
    while (largest > 1)
    {
        largest >>= 1;
        ++count;
    }
    return count;
}

#pragma once
#include <algorithm>
#include <bit>

#include "Runtime/Graphics/Texture/SharedTextureData.h"

// The mip level of a source whose size is closest to a destination size: the difference of the
// power-of-two exponents, at most the source's last level.
inline int ClosestSourceLevel(int sourceWidth, int sourceHeight, int sourceMipCount, int destinationWidth, int destinationHeight)
{
    auto exponent = [](int value) { return int(std::bit_width(std::bit_ceil(unsigned(std::max(value, 1))))) - 1; };
    const int level = std::max({0, exponent(sourceWidth) - exponent(destinationWidth), exponent(sourceHeight) - exponent(destinationHeight)});
    return std::min(level, std::max(sourceMipCount - 1, 0));
}

inline int ClosestSourceLevel(const SharedTextureData& source, int destinationWidth, int destinationHeight)
{
    return ClosestSourceLevel(source.GetWidth(), source.GetHeight(), source.GetStoredLevelCount(), destinationWidth, destinationHeight);
}

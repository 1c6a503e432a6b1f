#pragma once
#include <cstdint>

// Start and step of a scaling axis in 16.16 fixed point source pixels.
struct FixedPointAxis
{
    int64_t start;
    int64_t step;
};

// Bilinear: shrinking samples the centres of the covered spans; growing spans the first to the
// last source pixel exactly.
inline FixedPointAxis BilinearAxis(int sourceSize, int destinationSize)
{
    const int64_t source = int64_t(sourceSize) << 16;
    if (destinationSize < sourceSize)
    {
        const int64_t step = source / destinationSize;
        return {(step >> 1) - 32768, step};
    }
    const int64_t intervals = destinationSize - 1 > 1 ? destinationSize - 1 : 1;
    return {0, (source - 65536) / intervals};
}

inline FixedPointAxis PointAxis(int sourceSize, int destinationSize)
{
    const int64_t step = (int64_t(sourceSize) << 16) / destinationSize;
    return {step >> 1, step};
}

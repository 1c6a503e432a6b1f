#pragma once
#include <cstdint>

#include "Runtime/Image/TextureFormat.h"

// One output row of an integer scaler. Positions are 16.16 fixed point in source pixels; fy is the
// vertical fraction (low 16 bits of the source y) between the upper and the lower row.
struct ScaleRowInput
{
    uint8_t* output;
    const uint8_t* upper;
    const uint8_t* lower;
    int count;
    int sourceWidth;
    int64_t startX;
    int64_t stepX;
    int fy;
};

using RowScaler = void (*)(const ScaleRowInput&);

// The point sampler for the format's pixel size (1-4 bytes), or null.
RowScaler FindPointRowScaler(TextureFormat format);
// The bilinear scaler of the format's family (one byte, three and four bytes, RGB565, 4-bit
// channels), or null. Every stage truncates, with weights of the channels' own precision.
RowScaler FindBilinearRowScaler(TextureFormat format);

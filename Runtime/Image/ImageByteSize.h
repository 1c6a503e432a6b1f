#pragma once
#include <cstdint>

#include "Runtime/Image/MipLevelCount.h"
#include "Runtime/Image/TextureFormat.h"

// Byte sizes of images and mip chains in a format. They are 64-bit: a 16384x16384 RGBAFloat image
// is 4 GiB, and a caller that allocates from a wrapped 32-bit size would write past its block.
// 0 for a non-positive size and for formats without a size.
int64_t ComputeImageByteSize(int width, int height, TextureFormat format);
int64_t ComputeMipChainByteSize(int width, int height, TextureFormat format, int mipCount);
int64_t ComputeTextureByteSizeWithMips(int width, int height, TextureFormat format);

#pragma once
#include <cstdint>
#include <vector>

// ETC1 (ETC_RGB4) blocks of an RGBA32 image (rows width x 4 bytes apart, alpha ignored), in block
// rows of ceil(width / 4) blocks: each block in the individual mode, its left and right 2 x 4 halves
// at their mean colour in 4 bits a channel, with the modifier table and per-texel modifiers that
// come closest. Texels past the image's edge repeat its last column or row.
std::vector<uint8_t> EncodeEtc1Image(const uint8_t* rgba, int width, int height);

#pragma once
#include <cstdint>
#include <vector>

// ASTC 4x4 (ASTC_RGB_4x4 and ASTC_RGBA_4x4) blocks of an RGBA32 image with rows width x 4 bytes
// apart, 16 bytes a block in block rows, by the ASTC reference codec (LDR profile, fast preset);
// empty when the codec refuses the image.
std::vector<uint8_t> EncodeAstc4x4Image(const uint8_t* rgba, int width, int height);

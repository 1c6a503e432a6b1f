#pragma once
#include "Runtime/Image/TextureFormat.h"

// Fills the levels after level 0 of a mip chain stored level after level in one block: each level
// is the bilinear half of the one before; a volume's slice pair is averaged byte by byte.
void BuildMipChain(void* data, int width, int height, int depth, TextureFormat format);

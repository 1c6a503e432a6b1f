#pragma once
#include <cstddef>
#include <cstdint>

// Decodes a PVRTC image (2 or 4 bits per pixel) of width x height texels into RGBA32 pixels
// (bytes R, G, B, A), destinationRowLength pixels apart. The block grid is max(2, width / block
// width) by max(2, height / 4); blocks are addressed in their interleaved order. Every bit pattern
// decodes; blocks that would end past sourceBytes read as all-zero blocks.
void DecodePVRTCImage(bool twoBitsPerPixel, int width, int height, const uint8_t* source, size_t sourceBytes,
                      int destinationRowLength, uint8_t* destination);

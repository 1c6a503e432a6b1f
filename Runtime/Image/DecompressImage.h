#pragma once
#include <cstdint>

#include "Runtime/Image/TextureFormat.h"

// Software decoding of compressed formats the GPU at hand cannot sample: device uploads decode
// each mip level before sending RGBA32, and CPU pixel reads decode compressed texture data.

// Prints that the GPU cannot take the format and that the texture is decompressed instead.
void PrintDecompressionWarning(TextureFormat format);

// Decodes one width x height image into RGBA32 pixels (bytes R, G, B, A), destinationRowLength
// pixels apart: PVRTC writes every row, ETC clips its blocks to destinationRowLength x
// destinationRowCount, ASTC writes min(height, destinationRowCount) rows. Callers pass sizes
// rounded to the format's blocks or minimum upload size and crop or pad through the row length.
// No decoder reads past ComputeImageByteSize (width, height, format) of the source. False, with the
// destination untouched, for formats without a decoder (DXT, ATC, EAC, Crunch, uncompressed) and
// when the ASTC codec fails.
bool DecompressNativeTextureFormat(TextureFormat format, int width, int height, const uint8_t* source,
                                   int destinationRowLength, int destinationRowCount, uint8_t* destination);

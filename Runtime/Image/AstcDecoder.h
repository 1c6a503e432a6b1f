#pragma once
#include <cstdint>

// Decodes an ASTC image of blockSize x blockSize blocks (4, 5, 6, 8, 10 or 12) and width x height
// texels through the ASTC codec library (LDR profile, 8-bit channels, identity swizzle), then copies
// min(height, destinationRowCount) rows into the destination, destinationRowLength pixels apart.
// The source holds ceil(width / blockSize) x ceil(height / blockSize) blocks of 16 bytes in row
// order. False, with the destination untouched, when the library fails.
bool DecodeASTCImage(int blockSize, int width, int height, const uint8_t* source, int destinationRowLength,
                     int destinationRowCount, uint8_t* destination);

// Prints the codec's internal-error line for a failure at the given source position.
void ReportASTCInternalError(const char* file, int line);

#pragma once
#include <cstddef>
#include <cstdint>

// Decoders of the ETC1/ETC2 block formats into RGBA32 pixels (bytes R, G, B, A). The source is the
// image's 4x4 blocks in block rows, ceil(width / 4) to a row; the destination is destinationWidth x
// destinationHeight pixels with rows destinationWidth x 4 bytes apart, and every block writes only
// the pixels of it that fall inside the destination. Blocks that would end past sourceBytes decode
// as all-zero blocks, so no bit pattern or size makes a decoder read outside its source.

// ETC_RGB4 and ETC2_RGB (an ETC1 block decodes the same under ETC2's rules).
void DecodeETC2RGBImage(uint8_t* destination, const uint8_t* source, size_t sourceBytes, int width, int height,
                        int destinationWidth, int destinationHeight);
// ETC2_RGBA1: colour blocks whose differential bit says whether the block is opaque.
void DecodeETC2PunchthroughImage(uint8_t* destination, const uint8_t* source, size_t sourceBytes, int width,
                                 int height, int destinationWidth, int destinationHeight);
// ETC2_RGBA8: an 8-byte alpha block before each colour block.
void DecodeETC2RGBA8Image(uint8_t* destination, const uint8_t* source, size_t sourceBytes, int width, int height,
                          int destinationWidth, int destinationHeight);

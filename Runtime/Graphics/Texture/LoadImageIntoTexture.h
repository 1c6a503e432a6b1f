#pragma once
#include <cstddef>
#include <cstdint>

class Texture2D;

// Fills a texture from JPEG (as RGB24) or PNG (as ARGB32) file contents, rows bottom first. Data
// that neither decodes becomes the 8x8 placeholder (a red question mark on white), which still
// counts as a load. compress asks for DXT where the device has S3TC; there is no compressor, so
// the image always stays uncompressed. False only when the texture cannot be re-initialised.
// The caller uploads the texture afterwards.
bool LoadImageIntoTexture(Texture2D& texture, const uint8_t* data, size_t length, bool compress, bool markNonReadable);

#pragma once
#include <cstddef>
#include <cstdint>

#include "Runtime/Objects/ObjectTypes.h"

class Texture2D;

// Fills a texture from JPEG (as RGB24) or PNG (as ARGB32) file contents, rows bottom first. Data
// that neither decodes becomes the 8x8 placeholder (a red question mark on white), which still
// counts as a load. compress asks for DXT where the device has S3TC; there is no compressor, so
// the image always stays uncompressed. False only when the texture cannot be re-initialised.
// The caller uploads the texture afterwards.
bool LoadImageIntoTexture(Texture2D& texture, const uint8_t* data, size_t length, bool compress, bool markNonReadable);

// A new Texture2D of the image bytes as LoadImageIntoTexture fills it, not yet uploaded; mode says
// whether it is made on the main thread or another one. Null when no texture could be made.
Texture2D* CreateTexture2DFromImageBytes(const uint8_t* data, size_t length, bool markNonReadable, ObjectCreationMode mode);

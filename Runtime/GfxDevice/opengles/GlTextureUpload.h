#pragma once
#include <cstddef>
#include <cstdint>

#include "Runtime/Image/TextureFormat.h"

class GlApi;
struct GlTextureRecord;

// The format an upload of `format` sends to the GPU: unsupported block formats are decompressed
// to RGBA32 and a few uncompressed formats are converted to one the GPU takes.
TextureFormat UploadFallbackFormat(TextureFormat format);

// Uploads every face or layer (elementStride bytes apart in data) with every mip level in order,
// converting or decompressing to the fallback format. Stops with one error at the first level that
// would read past dataSize bytes; the levels before it stay uploaded. The record (already holding
// its GL name and dimension) takes the uploaded format and size. Returns the bytes uploaded, in
// the uploaded format.
size_t UploadTexture(GlApi& api, GlTextureRecord& record, TextureFormat format, const uint8_t* data, size_t dataSize,
                     size_t elementStride, int width, int height, int depth, int mipCount, bool srgb);

// Uploads a rectangle of one 2D mip level, converted to the fallback format when needed.
void UploadTextureSubRect(GlApi& api, uint32_t textureName, TextureFormat format, const uint8_t* data, int mip, int x,
                          int y, int width, int height, bool srgb);

// Converts `count` consecutive images of one size between two uncompressed formats.
void ConvertImages(TextureFormat sourceFormat, TextureFormat destinationFormat, int width, int height, int count,
                   const uint8_t* source, uint8_t* destination);

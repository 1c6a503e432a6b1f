#pragma once
#include <cstdint>

#include "Runtime/GfxDevice/GfxDeviceTypes.h"
#include "Runtime/GfxDevice/opengles/GlFormat.h"

class GlApi;

// What the device keeps of a sparse (tiled) texture between its creation and its deletion.
struct SparseTextureInfo
{
    uint32_t width = 0;
    uint32_t height = 0;
    uint32_t tileWidth = 0;
    uint32_t tileHeight = 0;
    uint32_t sparseMipCount = 0; // levels below the mip tail, whose pages are committed per tile
    GlFormat format = kGlFormatNone;
};

// Null when the id has no sparse entry.
const SparseTextureInfo* FindSparseTexture(GpuTextureId id);
// Forgets the id's entry; true when there was one.
bool ForgetSparseTexture(GpuTextureId id);

// Creates the GL sparse texture of the id's record and remembers it. The tile size, or 1 x 1 with
// nothing remembered when the driver cannot create it.
GfxRectInt CreateSparseTextureEntry(GlApi& api, GpuTextureId id, int width, int height, GlFormat format, int mipCount);

// Commits (data present) or decommits (data null) one tile's pages of a sparse level, and uploads
// data into the tile, clipped to the mip level's size. Nothing for an id without an entry.
void UploadSparseTile(GlApi& api, GpuTextureId id, int tileX, int tileY, int mip, const uint8_t* data);

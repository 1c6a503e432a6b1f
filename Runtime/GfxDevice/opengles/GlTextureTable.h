#pragma once
#include <cstdint>
#include <vector>

#include "Runtime/GfxDevice/GfxDeviceTypes.h"
#include "Runtime/GfxDevice/opengles/GlFormat.h"

// What the OpenGL ES device keeps of one texture, under its GpuTextureId in the TextureIdMap.
struct GlTextureRecord
{
    uint32_t name = 0;      // GL texture name, 0 before the first use
    int32_t dimension = 2;  // engine texture dimension (2 2D, 3 3D, 4 cube, 5 array)
    GlFormat format = kGlFormatRGBA8;
    int32_t width = 1;
    int32_t height = 1;
    int32_t depth = 1;
    int32_t mipCount = 1;
    bool external = false;  // registered from outside: the device does not delete the name
    uint64_t writeStamp = 0;  // barrier epoch of the last shader write (image binding)
};

// Null when the id has no record.
GlTextureRecord* FindGlTexture(GpuTextureId id);
GlTextureRecord& FindOrCreateGlTexture(GpuTextureId id);
// Erases and frees the record; the GL name is the caller's to delete.
void EraseGlTexture(GpuTextureId id);
// Every id that has a record.
std::vector<GpuTextureId> GetGlTextureIds();

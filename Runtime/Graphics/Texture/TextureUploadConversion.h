#pragma once
#include <cstdint>

#include "Runtime/Graphics/Texture/TextureImageUpload.h"

class SharedTextureData;

// What a texture whose size the device cannot take uploads instead of its CPU data: a copy scaled
// to the GPU size (RGBA32 from compressed sources) for the texture id, and a copy padded to the
// GPU size in the source's format for the second id. Both are new blocks the caller releases;
// scaled is null with padOnly.
struct UploadConversion
{
    SharedTextureData* scaled = nullptr;
    SharedTextureData* padded = nullptr;
};

// False in a run without graphics: its device draws nothing and never reads an upload's pixels.
bool DeviceReadsTexturePixels();

// In a run without graphics the blocks carry their size and format only.
UploadConversion ConvertForUpload(SharedTextureData& source, bool hasMipMap, bool padOnly);

// The block as one image upload of up to levelCount levels, skipping by the master texture limit.
TextureImageUpload ImageUploadOf(const SharedTextureData& image, GpuTextureId id, int levelCount, uint32_t flags, bool sRGB);

#pragma once
#include <cstdint>

#include "Runtime/GfxDevice/GfxDeviceTypes.h"
#include "Runtime/Image/TextureFormat.h"

class ImageBuffer;
class Texture;

// What array and volume textures share: their block is plain memory and their GPU texture is
// created and deleted in one piece.

// Blits level 0 of the first slice into the destination; false without data.
bool ExtractFirstSlice(ImageBuffer& destination, int blitMode, const uint8_t* data, int width, int height, TextureFormat format);

// Deletes the GPU texture when uploaded and either forced or the CPU data was not discarded.
void UnloadBlockTexture(GpuTextureId id, bool force, bool cpuDataDiscarded, bool& uploaded);

// Logs that the block is shorter than the texture's levels need, once per texture (reported
// remembers it).
void ReportShortTextureData(const Texture& texture, bool& reported);

// After-load: upload when the object was not made at run time, or when it has a block.
bool BlockTextureUploadsAfterLoad(int mode, bool hasBlock);

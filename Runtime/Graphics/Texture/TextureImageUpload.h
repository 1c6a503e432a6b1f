#pragma once
#include <cstddef>
#include <cstdint>

#include "Runtime/GfxDevice/GfxDeviceTypes.h"
#include "Runtime/Image/TextureFormat.h"

class GfxDevice;

// Bits of the upload flags a texture passes to the device.
enum TextureUploadFlags : uint32_t
{
    kUploadTextureAlways = 1,
    kUploadTextureCreate = 2,
    kUploadTextureDeviceFlag = 4,  // the texture's creation flag bit 1
    kUploadTextureReadable = 16,
};

// One 2D image and its levels on their way to the device.
struct TextureImageUpload
{
    GpuTextureId id = 0;
    const uint8_t* data = nullptr;
    size_t dataSize = 0;
    int width = 0;
    int height = 0;
    int levelCount = 1;
    TextureFormat format = kTexFormatNone;
    uint32_t flags = kUploadTextureAlways;
    bool sRGB = false;
    int skipLevels = 0;  // the master texture limit
};

// Uploads the image, skipping top levels by the master texture limit (never below 8 pixels) and
// while the image exceeds the device's maximum texture size; an image that still does not fit
// becomes the 1x1 fallback pixel.
void UploadTextureImage(GfxDevice& device, const TextureImageUpload& upload);

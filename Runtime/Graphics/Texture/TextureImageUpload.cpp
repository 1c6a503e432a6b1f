/*
 * Chooses which levels of a 2D image go to the device. A cursor steps past the top levels, first
 * for the requested skip and then for the device's size limit, and the upload starts where it
 * stops.
 */
#include "Runtime/Graphics/Texture/TextureImageUpload.h"

#include <algorithm>

#include "Runtime/GfxDevice/DeviceCapabilities.h"
#include "Runtime/GfxDevice/GfxDevice.h"
#include "Runtime/Image/ImageByteSize.h"

namespace
{
// Skipping never makes the first uploaded level smaller than this in either dimension.
constexpr int kMinimumSkippedSize = 8;
constexpr uint8_t kFallbackPixel[4] = {0xFF, 0x80, 0x80, 0xFF};

struct LevelCursor
{
    const uint8_t* data;
    int width;
    int height;
    int skipped = 0;

    void Skip(TextureFormat format)
    {
        // The byte size must be taken before the halving, as it belongs to the level being left.
        data += ComputeImageByteSize(width, height, format);
        width = std::max(1, width >> 1);
        height = std::max(1, height >> 1);
        ++skipped;
    }
};
}

void UploadTextureImage(GfxDevice& device, const TextureImageUpload& upload)
{
    // At least one level remains. A 64x16 image with 7 levels and skipLevels 3 backs off to 1,
    // because 16 >> 2 is 4 but 16 >> 1 is 8, and uploads from 32x8.
    int skip = std::min(upload.skipLevels, upload.levelCount - 1);
    while (skip >= 1 && ((upload.width >> skip) < kMinimumSkippedSize || (upload.height >> skip) < kMinimumSkippedSize))
        --skip;
    LevelCursor cursor{upload.data, upload.width, upload.height};
    for (int i = 0; i < skip; ++i)
        cursor.Skip(upload.format);
    const int maxSize = GetDeviceCapabilities().maxTextureSize;
    while (upload.levelCount - cursor.skipped > 1 && (cursor.width > maxSize || cursor.height > maxSize))
        cursor.Skip(upload.format);
    if (cursor.width > maxSize || cursor.height > maxSize)
    {
        device.UploadTexture2D(upload.id, kTexDim2D, kFallbackPixel, sizeof(kFallbackPixel), 1, 1, kTexFormatARGB32, 1,
                               upload.flags, upload.sRGB);
        return;
    }
    // Capping at dataSize keeps the unsigned subtraction below from wrapping.
    const size_t consumed = std::min(size_t(cursor.data - upload.data), upload.dataSize);
    const size_t remaining = upload.dataSize - consumed;
    device.UploadTexture2D(upload.id, kTexDim2D, cursor.data, remaining, cursor.width, cursor.height, upload.format,
                           upload.levelCount - cursor.skipped, upload.flags, upload.sRGB);
}

/*
 * Free helpers behind BlockTexture, which passes its own fields in. The two bool references are
 * the caller's flags, updated here so that a delete or an error report is not repeated.
 */
#include "Runtime/Graphics/Texture/BlockTextureSupport.h"

#include <string>

#include "Runtime/Core/Logging/LogAssert.h"
#include "Runtime/GfxDevice/GfxDevice.h"
#include "Runtime/GfxDevice/MainGfxDevice.h"
#include "Runtime/Image/BlitImage.h"
#include "Runtime/Image/ImageBuffer.h"
#include "Runtime/Graphics/Texture/Texture.h"

namespace
{
// After-load mode bit of objects made at run time.
constexpr int kPostLoadMadeAtRunTime = 4;
}

bool ExtractFirstSlice(ImageBuffer& destination, int blitMode, const uint8_t* data, int width, int height, TextureFormat format)
{
    if (data == nullptr)
        return false;
    // Rows are taken as tightly packed: 64 pixels of 4 bytes make a 256-byte row.
    BlitImage(destination, PixelImageView(width, height, width * GetBytesPerPixel(format), format, data), blitMode);
    return true;
}

void UnloadBlockTexture(GpuTextureId id, bool force, bool cpuDataDiscarded, bool& uploaded)
{
    if ((!force && cpuDataDiscarded) || !uploaded)
        return;
    if (GfxDevice* device = GetMainGfxDeviceUnchecked())
        device->DeleteTexture(id);
    // Cleared even without a device, so the next upload creates the texture.
    uploaded = false;
}

void ReportShortTextureData(const Texture& texture, bool& reported)
{
    if (reported)
        return;
    reported = true;
    ErrorStringObject("Texture '" + std::string(texture.GetName()) + "' has less image data than its size and format need",
                      texture.GetInstanceID());
}

bool BlockTextureUploadsAfterLoad(int mode, bool hasBlock)
{
    // Mode 4 masks to 0, so only a block triggers the upload; mode 5 leaves 1 and uploads
    // regardless.
    return (mode & ~kPostLoadMadeAtRunTime) != 0 || hasBlock;
}

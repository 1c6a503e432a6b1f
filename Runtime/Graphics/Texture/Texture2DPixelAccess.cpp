/*
 * Reads and writes the CPU pixels of a texture and fills them from the active render target.
 * SetPixels and GetPixels32 check the data, level and image before FindLevel turns them into a raw
 * pointer, which is good only while the texture keeps the same data block. SetPixel,
 * GetLevelPixels32 and ReadPixels work through an image view instead and stop when the texture
 * cannot give one.
 */
#include "Runtime/Graphics/Texture/Texture2DPixelAccess.h"

#include "Runtime/Core/Logging/LogAssert.h"
#include "Runtime/Core/Utilities/StringUtilities.h"
#include "Runtime/GfxDevice/GfxDevice.h"
#include "Runtime/GfxDevice/MainGfxDevice.h"
#include "Runtime/GfxDevice/RenderSurface.h"
#include "Runtime/Image/BlitImage.h"
#include "Runtime/Image/ImageByteSize.h"
#include "Runtime/Image/ImagePixels.h"
#include "Runtime/Image/PixelColor.h"
#include "Runtime/Graphics/Texture/Texture2D.h"

namespace
{
const char kNotReadable[] = "Texture '%s' is not readable, the texture memory can not be accessed from scripts. You can "
                            "make the texture readable in the Texture Import Settings.";

void ReportError(const Texture2D& texture, const std::string& message)
{
    ErrorStringObject(message, texture.GetInstanceID());
}

// Zero without CPU data, so the index checks below then refuse every image and the data is never
// dereferenced.
int ImageCount(const Texture2D& texture)
{
    return texture.GetCPUData() != nullptr ? texture.GetCPUData()->GetImageCount() : 0;
}

// The mip and image checks shared by the rectangle reads and writes.
bool CheckLevelAndImage(const Texture2D& texture, int mipLevel, int imageIndex, const char* operation)
{
    // Levels count from 0: a texture with 9 levels takes 0 to 8. Both checks must pass before
    // FindLevel, which tests nothing itself.
    if (mipLevel < 0 || mipLevel >= texture.GetMipmapCount())
    {
        ReportError(texture, "Invalid mip level");
        return false;
    }
    if (imageIndex < 0 || imageIndex >= ImageCount(texture))
    {
        ReportError(texture, FormatString("%s called on an undefined image (valid values are 0 - %d", operation,
                                          ImageCount(texture) - 1));
        return false;
    }
    return true;
}

// The level's pixels inside the image: level 0's size halved mipLevel times.
struct LevelPixels
{
    uint8_t* data;
    int width;
    int height;
    TextureFormat format;
};

// Needs CPU data and a level and image that were already checked. The levels of an image lie one
// after another, so the offset is the size of the levels before this one: for level 2 of an 8x8
// RGBA32 image it is 256 + 64 = 320 bytes, and the level is 2x2.
LevelPixels FindLevel(Texture2D& texture, int imageIndex, int mipLevel)
{
    SharedTextureData& data = *texture.GetCPUData();
    const int width = data.GetWidth(), height = data.GetHeight();
    const int64_t offset = ComputeMipChainByteSize(width, height, data.GetFormat(), mipLevel);
    return {data.GetImage(imageIndex) + offset, std::max(1, width >> mipLevel), std::max(1, height >> mipLevel),
            data.GetFormat()};
}

bool IsReadPixelsFormat(TextureFormat format, GfxRendererKind renderer)
{
    switch (format)
    {
    case kTexFormatRGB24: case kTexFormatARGB32: case kTexFormatARGBFloat: case kTexFormatRGBAHalf: case kTexFormatRGBAFloat:
        return true;
    // Alpha8 is accepted on these three renderers only; elsewhere ReadPixels reports the format as
    // unsupported.
    case kTexFormatAlpha8:
        return renderer == kGfxRendererOpenGLES20 || renderer == kGfxRendererOpenGLES3x || renderer == kGfxRendererMetal;
    default:
        return false;
    }
}

bool IsReadingSystemFrameBufferOutsideFrame(GfxDevice& device)
{
    const RenderSurfaceRef* color = device.GetActiveRenderColorSurface(0);
    return !device.IsInsideFrame() && color != nullptr && color->isBackBuffer;
}
} // namespace

bool CheckCanAccessPixels(Texture2D& texture)
{
    const SharedTextureData* data = texture.GetCPUData();
    // A block with a zero side counts as unusable even if it has a buffer. It gets its own
    // message, so the user is not told to change the readable setting when the size is the cause.
    const bool degenerate = data != nullptr && (data->GetWidth() == 0 || data->GetHeight() == 0);
    if (data != nullptr && data->HasBuffer() && !degenerate)
        return true;
    std::string message;
    if (degenerate)
        message = FormatString("Texture '%s' is degenerate (dimensions %dx%d)", texture.GetName(), data->GetWidth(),
                               data->GetHeight());
    else if (texture.IsReadable())
        message = FormatString("Texture '%s' has no data", texture.GetName());
    else
        message = FormatString(kNotReadable, texture.GetName());
    PostLogMessageOnce(message.c_str(), kLogModeScriptingError, texture.GetInstanceID());
    return false;
}

void SetPixel(Texture2D& texture, int imageIndex, int x, int y, const ColorRGBAf& color)
{
    if (!CheckCanAccessPixels(texture))
        return;
    // Checked by hand rather than through CheckLevelAndImage because this call has no level
    // argument; it writes level 0.
    if (imageIndex < 0 || imageIndex >= ImageCount(texture))
        return ReportError(texture, FormatString("SetPixel called on an undefined image (valid values are 0 - %d",
                                                 ImageCount(texture) - 1));
    PixelImageView view;
    // Compressed formats have no per-pixel view, so the message names the format as the cause in
    // that case.
    if (!texture.GetImageView(view, imageIndex, 0))
        return ReportError(texture, IsCompressedTextureFormat(texture.GetTextureFormat()) ? kUnsupportedPixelWriteFormatMessage
                                                                                          : "Unable to retrieve image reference");
    // The flag asks for clamping and is true for every wrap mode but repeat. On a texture 64 wide,
    // x = 64 lands on column 0 with repeat and on column 63 otherwise.
    SetImagePixel(view, x, y, texture.GetSettings().m_WrapMode != kTexWrapRepeat, color);
}

void SetPixels(Texture2D& texture, int x, int y, int width, int height, int colorCount, const ColorRGBAf* colors,
               int mipLevel, int imageIndex)
{
    // An empty rectangle returns before the access check, so it logs nothing even on an unreadable
    // texture.
    if (width == 0 || height == 0 || !CheckCanAccessPixels(texture))
        return;
    if (!CheckLevelAndImage(texture, mipLevel, imageIndex, "SetPixels"))
        return;
    // Must come before FindLevel: the block may be shared, and a pointer taken earlier could lead
    // into the shared copy instead of this texture's own.
    texture.MakeDataUnique();
    const LevelPixels level = FindLevel(texture, imageIndex, mipLevel);
    SetImagePixels(level.data, level.width, level.height, level.format, x, y, width, height, colorCount, colors);
}

bool GetPixels32(Texture2D& texture, int x, int y, int width, int height, int mipLevel, ColorRGBA32* colors,
                 int imageIndex)
{
    // Nothing to read counts as success, whatever the state of the texture. A refused texture,
    // level or image returns false with colors untouched.
    if (width == 0 || height == 0)
        return true;
    if (!CheckCanAccessPixels(texture) || !CheckLevelAndImage(texture, mipLevel, imageIndex, "GetPixels"))
        return false;
    const LevelPixels level = FindLevel(texture, imageIndex, mipLevel);
    return GetImagePixels32(level.data, level.width, level.height, level.format, x, y, width, height, colors);
}

void GetLevelPixels32(Texture2D& texture, int mipLevel, ColorRGBA32* colors, int colorCount)
{
    PixelImageView level;
    // Refuses without logging. The product is taken in 64 bits, so a large level cannot wrap round
    // to match colorCount.
    if (!texture.GetImageView(level, 0, mipLevel) || int64_t(level.width) * level.height != colorCount)
        return;
    // Wraps the caller's array as an image, 4 bytes to a pixel with no gap between rows, so the
    // blit writes straight into it and converts the format on the way.
    const PixelImageView destination(level.width, level.height, level.width * 4, kTexFormatRGBA32, colors);
    BlitImage(destination, level, kBlitCopy);
}

void ReadPixels(Texture2D& texture, int imageIndex, int sourceX, int sourceY, int width, int height, int destX,
                int destY, bool flipVertically, bool rebuildMips)
{
    // The destination corner must lie inside level 0; only then does the clipping below leave at
    // least one column and row of room.
    if (destX < 0 || destY < 0 || destX >= texture.GetDataWidth() || destY >= texture.GetDataHeight())
        return ReportError(texture, "Trying to read pixels out of bounds");
    if (width < 0 || height < 0)
        return ReportError(texture, "Negative read pixels rectangle width|height");
    GfxDevice& device = GetMainGfxDevice();
    // Logged as an error, but the read still goes on.
    if (IsReadingSystemFrameBufferOutsideFrame(device))
        ReportError(texture, "ReadPixels was called to read pixels from system frame buffer, while not inside drawing frame.");
    if (imageIndex < 0 || imageIndex >= ImageCount(texture))
        return ReportError(texture, FormatString("ReadPixels called on undefined image %d (valid values are 0 - %d",
                                                 imageIndex, ImageCount(texture) - 1));
    if (!IsReadPixelsFormat(texture.GetTextureFormat(), device.GetRenderer()))
        return ReportError(texture, "Unsupported texture format for ReadPixels - needs to be ARGB32, RGB24, RGBAFloat or "
                                    "RGBAHalf");
    PixelImageView view;
    if (!texture.GetImageView(view, imageIndex, 0))
        return ReportError(texture, "Unable to retrieve image reference");
    // A negative start takes the missing part off the size: 10 pixels from -3 become 7 pixels from
    // 0.
    if (sourceX < 0)
        width += sourceX, sourceX = 0;
    if (sourceY < 0)
        height += sourceY, sourceY = 0;
    // Keeps the copy inside the texture: 100 pixels at destX 200 of a 256-wide texture are cut to
    // 56.
    width = std::min(width, texture.GetDataWidth() - destX);
    height = std::min(height, texture.GetDataHeight() - destY);
    // A rectangle that clipping left empty has nothing to read.
    if (width <= 0 || height <= 0)
        return;
    device.ReadbackImage(view, sourceX, sourceY, width, height, destX, destY);
    // Flips just the rectangle that was read. It comes before the mip rebuild, so the smaller
    // levels are made from the flipped pixels.
    if (flipVertically)
        FlipImageVertical(view.SubView(destX, destY, width, height));
    if (rebuildMips)
        texture.RebuildMipMap();
}

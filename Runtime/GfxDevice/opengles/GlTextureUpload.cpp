/*
 * Uploads engine texture data to GL, converting or decompressing it on the CPU when the context
 * cannot take the source format. UploadFallbackFormat chooses the format that is sent; if it
 * differs from the source, each level passes through a temporary buffer filled by DecompressLevel
 * or ConvertImages. UploadTexture fills a whole texture, walking elements and then mip levels, and
 * updates the texture's record. UploadTextureSubRect replaces a region of one 2D level and touches
 * no record. Both bind the texture on unit 0.
 */
#include "Runtime/GfxDevice/opengles/GlTextureUpload.h"

#include <algorithm>

#include "Runtime/Core/Logging/LogAssert.h"
#include "Runtime/Core/Utilities/StringUtilities.h"
#include "Runtime/GfxDevice/DeviceCapabilities.h"
#include "Runtime/GfxDevice/opengles/GlApi.h"
#include "Runtime/GfxDevice/opengles/GlTextureTable.h"
#include "Runtime/Image/BlitImage.h"
#include "Runtime/Image/DecompressImage.h"
#include "Runtime/Image/DxtBlockDecoder.h"
#include "Runtime/Image/ImageByteSize.h"
#include "Runtime/Image/TempPixelBlock.h"

namespace
{
bool IsSupported(TextureFormat format)
{
    return GetDeviceCapabilities().textureFormatSupported[format];
}

// What one upload does with its source: send it, convert it or decompress it.
struct UploadPlan
{
    TextureFormat source;
    TextureFormat target;
    bool decompress;
    // False means the source bytes are sent as they are, without a temporary buffer.
    bool Transforms() const { return decompress || source != target; }
};

// The buffer a converted or decompressed level goes through: large enough for the biggest level,
// and at least one of the target's blocks in each direction.
size_t UploadBufferBytes(const UploadPlan& plan, int width, int height, int depth)
{
    const int least = GetMinimumUploadDimension(plan.target);
    // One buffer serves every level in turn, since levels only shrink from the first. The product
    // is formed in size_t so that many slices do not overflow an int.
    return size_t(ComputeImageByteSize(std::max(width, least), std::max(height, least), plan.target)) * size_t(depth);
}

// Decompresses every slice of a level into tightly packed RGBA32 pixels. DXT, which the engine's
// software decoding leaves out, has a decoder of its own here; a format without any decoder
// uploads as transparent black.
void DecompressLevel(TextureFormat format, int width, int height, int depth, const uint8_t* source, uint8_t* buffer)
{
    const size_t sourceBytes = size_t(ComputeImageByteSize(width, height, format));
    const int least = GetMinimumUploadDimension(format);
    const int paddedWidth = std::max(width, least), paddedHeight = std::max(height, least);
    // The decoders write whole blocks, so a level smaller than a block needs a padded target. With
    // a least dimension of 4, a 2x1 level decodes into 4x4 texels, 64 bytes, of which the copy
    // below keeps 8.
    TempPixelBlock padded(size_t(paddedWidth) * size_t(paddedHeight) * 4);
    for (int slice = 0; slice < depth; ++slice)
    {
        const uint8_t* image = source + slice * sourceBytes;
        // The second decoder runs only if the first declines the format, and the zero fill only if
        // both do, so stale buffer contents are never uploaded.
        if (!DecompressNativeTextureFormat(format, width, height, image, paddedWidth, paddedHeight, padded.Data()) &&
            !DecodeDXTImage(format, width, height, image, paddedWidth, paddedHeight, padded.Data()))
            std::fill_n(padded.Data(), size_t(paddedWidth) * size_t(paddedHeight) * 4, uint8_t(0));
        // Keep the level's own texels, row by row, so the upload reads a tightly packed image.
        uint8_t* out = buffer + size_t(slice) * size_t(width) * size_t(height) * 4;
        for (int row = 0; row < height; ++row)
            std::copy_n(padded.Data() + size_t(row) * paddedWidth * 4, size_t(width) * 4, out + size_t(row) * width * 4);
    }
}

void ReportTruncatedUpload(size_t dataSize, int element, int level)
{
    ErrorString(FormatString("Texture upload: %zu bytes of data end before mip %d of element %d; the texture stays "
                             "incomplete", dataSize, level, element));
}
} // namespace

// Returns the format itself when it can be sent unchanged; callers compare the two to decide
// whether to convert. Unsupported compressed formats are settled first and always become RGBA32,
// which is the layout DecompressLevel writes.
TextureFormat UploadFallbackFormat(TextureFormat format)
{
    if (IsUnsupportedCompressedFormat(format))
        return kTexFormatRGBA32;
    const GlesCaps& gles = GetDeviceCapabilities().gles;
    switch (format)
    {
    case kTexFormatAlpha8:
        return gles.bgraMode != 2 && gles.isDesktopLevel ? kTexFormatRGBA32 : format;
    case kTexFormatARGB4444: return kTexFormatRGBA4444;
    case kTexFormatARGB32: return kTexFormatRGBA32;
    case kTexFormatBGR24: return kTexFormatRGB24;
    case kTexFormatARGBFloat:
        if (IsSupported(format))
            return format;
        // Falls back to the other float order first, which keeps the range and precision; RGBA32
        // is the last resort.
        return IsSupported(kTexFormatRGBAFloat) ? kTexFormatRGBAFloat : kTexFormatRGBA32;
    case kTexFormatBGRA32: return IsSupported(format) ? format : kTexFormatRGBA32;
    default: return format;
    }
}

void ConvertImages(TextureFormat sourceFormat, TextureFormat destinationFormat, int width, int height, int count,
                   const uint8_t* source, uint8_t* destination)
{
    const size_t sourceBytes = size_t(ComputeImageByteSize(width, height, sourceFormat));
    const size_t destinationBytes = size_t(ComputeImageByteSize(width, height, destinationFormat));
    // Images lie back to back on both sides, but each side advances by its own size because the
    // two formats may differ in bytes per texel.
    for (int image = 0; image < count; ++image, source += sourceBytes, destination += destinationBytes)
    {
        const PixelImageView from(width, height, ComputeRowBytes(width, sourceFormat), sourceFormat, source);
        const PixelImageView to(width, height, ComputeRowBytes(width, destinationFormat), destinationFormat, destination);
        BlitImage(to, from, kBlitCopy);
    }
}

size_t UploadTexture(GlApi& api, GlTextureRecord& record, TextureFormat format, const uint8_t* data, size_t dataSize,
                     size_t elementStride, int width, int height, int depth, int mipCount, bool srgb)
{
    const GlesCaps& gles = GetDeviceCapabilities().gles;
    // The swizzle set below applies to whichever texture is bound, so the bind has to come first.
    api.BindTextureOnUnit(0, record.name, record.dimension);
    const GlTranslation& translation = api.Translation();
    if (gles.bgraMode == 2 && (format == kTexFormatAlpha8 || format == kTexFormatBGR24 || format == kTexFormatR16 ||
                               format == kTexFormatBGRA32))
        api.SetTextureSwizzle(record.dimension, translation.Describe(translation.FormatOfTexture(format, srgb)).swizzle);

    const UploadPlan plan{format, UploadFallbackFormat(format), IsUnsupportedCompressedFormat(format)};
    record.format = translation.FormatOfTexture(plan.target, srgb);
    record.width = width;
    record.height = height;
    record.depth = depth;
    // With no GL format nothing is uploaded and 0 is returned. The record already carries the new
    // size and kGlFormatNone by then, but its mip count is still the old one.
    if (record.format == kGlFormatNone)
        return 0;
    if (plan.decompress)
        PrintDecompressionWarning(format);

    const bool cube = record.dimension == kGlTexDimCube;
    const bool array = record.dimension == kGlTexDim2DArray;
    // Layers of an array do not shrink with the mip level, so they are walked as elements of depth
    // 1. A 3D texture of depth 4 instead has levels of 4, 2 and 1 slices in a single element.
    const int levelDepth = array ? 1 : depth;
    mipCount = std::max(1, mipCount);
    // Array layers are sub-images of storage allocated up front, whatever the format.
    if ((translation.Describe(record.format).flags & kGlFormatImmutableStorage) || array)
        mipCount = api.AllocateTexture(record.name, record.dimension, record.format, mipCount, width, height, depth);
    record.mipCount = mipCount;

    const int elements = cube ? 6 : array ? depth : 1;
    // The faces are recorded as depth only now, after levelDepth and the allocation have used the
    // depth passed in.
    if (cube)
        record.depth = 6;
    TempPixelBlock buffer(plan.Transforms() ? UploadBufferBytes(plan, width, height, levelDepth) : 0);
    size_t total = 0;
    for (int element = 0; element < elements; ++element)
    {
        // Each element starts at its own stride rather than where the last one ended, so levels
        // left out at the end of one element do not shift the next.
        size_t offset = elementStride * size_t(element);
        for (int level = 0; level < mipCount; ++level)
        {
            // Sizes halve and round down but never reach 0: a width of 5 gives 5, 2, 1, 1.
            const int w = std::max(1, width >> level), h = std::max(1, height >> level);
            const int d = std::max(1, levelDepth >> level);
            const size_t sourceBytes = size_t(ComputeImageByteSize(w, h, format)) * size_t(d);
            // The offset is checked before the subtraction, which would otherwise wrap around in
            // unsigned arithmetic. With 100 bytes of data, offset 90 and a level of 16, only 10
            // remain and the upload stops. Null data ends here too, after any storage was
            // allocated.
            if (data == nullptr || offset > dataSize || dataSize - offset < sourceBytes)
            {
                ReportTruncatedUpload(dataSize, element, level);
                return total;
            }
            const uint8_t* source = data + offset;
            const size_t targetBytes = size_t(ComputeImageByteSize(w, h, plan.target)) * size_t(d);
            if (plan.decompress)
                DecompressLevel(format, w, h, d, source, buffer.Data());
            else if (plan.Transforms())
                ConvertImages(format, plan.target, w, h, d, source, buffer.Data());
            // The size passed is that of one slice. The buffer is overwritten by the next level,
            // so its contents must have been consumed when this call returns.
            api.UploadTextureLevel(record.name, record.dimension, element, record.format, level, w, h, d,
                                   int(targetBytes / size_t(d)), plan.Transforms() ? buffer.Data() : source);
            // The offset moves by source bytes and the total by bytes sent: a 4x4 DXT1 level
            // expanded to RGBA32 advances them by 8 and 64.
            offset += sourceBytes;
            total += targetBytes;
        }
    }
    return total;
}

// There is no size parameter, so data must hold the complete region in the source format.
void UploadTextureSubRect(GlApi& api, uint32_t textureName, TextureFormat format, const uint8_t* data, int mip, int x,
                          int y, int width, int height, bool srgb)
{
    const TextureFormat target = UploadFallbackFormat(format);
    api.BindTextureOnUnit(0, textureName, kGlTexDim2D);
    const GlTranslation& translation = api.Translation();
    if (target == format)
    {
        api.UploadTextureRegion(textureName, kGlTexDim2D, translation.FormatOfTexture(format, srgb), mip, x, y, 0,
                                width, height, 1, int(ComputeImageByteSize(width, height, format)), data);
        return;
    }
    const int least = GetMinimumUploadDimension(format);
    // The size is rounded up to the source format's least dimension but measured in the target
    // format, because the buffer holds the result.
    TempPixelBlock buffer(size_t(ComputeImageByteSize(std::max(width, least), std::max(height, least), target)));
    // Tested on the source format, as in UploadTexture. The target is RGBA32 in that case,
    // matching the four bytes per texel that DecompressLevel writes.
    if (IsUnsupportedCompressedFormat(format))
        DecompressLevel(format, width, height, 1, data, buffer.Data());
    else
        ConvertImages(format, target, width, height, 1, data, buffer.Data());
    api.UploadTextureRegion(textureName, kGlTexDim2D, translation.FormatOfTexture(target, srgb), mip, x, y, 0, width,
                            height, 1, int(ComputeImageByteSize(width, height, target)), buffer.Data());
}

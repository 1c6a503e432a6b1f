/*
 * Resizes an image through the stb resize library, which handles only some of the pixel formats.
 * HighQualityResizeFormat picks one working format for both sides, and ResizeImageHighQuality
 * converts the source into it, resizes, and converts the result out again. Either conversion is
 * skipped when that side already has the working format.
 */
#include "Runtime/Image/HighQualityResize.h"

#include "Runtime/Core/Allocator/MemoryManager.h"
#include "Runtime/Image/BlitImage.h"
#include "Runtime/Image/ImageBuffer.h"

// The library's implementation is compiled here, once, with its scratch memory on TempAlloc.
#define STBIR_MALLOC(size, context) ((void)(context), QUORL_MALLOC(kMemTempAlloc, (size)))
// Both macros must be defined before the include below, which compiles the library with them.
#define STBIR_FREE(pointer, context) ((void)(context), QUORL_FREE(kMemTempAlloc, (pointer)))
#define STB_IMAGE_RESIZE_IMPLEMENTATION
#define STB_IMAGE_RESIZE_STATIC
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wunused-parameter"
#pragma GCC diagnostic ignored "-Wunused-function"
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"
#include <stb/stb_image_resize.h>
#pragma GCC diagnostic pop

namespace
{
struct ResizeChannels
{
    stbir_datatype type;
    int channels;
    // Index of alpha within a pixel, which depends on the channel order: 3 for RGBA, 0 for ARGB.
    int alphaChannel;
};

// The default case stands for RGBFloat alone, so a format added to kResizable needs its own case
// here.
ResizeChannels ChannelsOf(TextureFormat format)
{
    switch (format)
    {
    case kTexFormatAlpha8: return {STBIR_TYPE_UINT8, 1, 0};
    case kTexFormatRGB24: case kTexFormatBGR24: return {STBIR_TYPE_UINT8, 3, STBIR_ALPHA_CHANNEL_NONE};
    case kTexFormatRGBA32: case kTexFormatBGRA32: return {STBIR_TYPE_UINT8, 4, 3};
    case kTexFormatARGB32: return {STBIR_TYPE_UINT8, 4, 0};
    case kTexFormatARGBFloat: return {STBIR_TYPE_FLOAT, 4, 0};
    case kTexFormatRGBAFloat: return {STBIR_TYPE_FLOAT, 4, 3};
    default: return {STBIR_TYPE_FLOAT, 3, STBIR_ALPHA_CHANNEL_NONE};  // RGBFloat
    }
}

// Chosen for each axis separately; an axis of unchanged size counts as growing and is still
// filtered.
stbir_filter FilterFor(int sourceSize, int destinationSize)
{
    return destinationSize < sourceSize ? STBIR_FILTER_MITCHELL : STBIR_FILTER_CUBICBSPLINE;
}

void Resize(const PixelImageView& destination, const PixelImageView& source, bool sRGB)
{
    // One layout describes both images, so they must share a format. The premultiplied flag makes
    // the library filter colours as they are, without weighting them by alpha.
    const ResizeChannels channels = ChannelsOf(source.format);
    stbir_resize(source.data, source.width, source.height, source.rowBytes, destination.data, destination.width, destination.height,
                 destination.rowBytes, channels.type, channels.channels, channels.alphaChannel, STBIR_FLAG_ALPHA_PREMULTIPLIED,
                 STBIR_EDGE_CLAMP, STBIR_EDGE_CLAMP, FilterFor(source.width, destination.width), FilterFor(source.height, destination.height),
                 sRGB ? STBIR_COLORSPACE_SRGB : STBIR_COLORSPACE_LINEAR, nullptr);
}
}

TextureFormat HighQualityResizeFormat(TextureFormat source, TextureFormat destination)
{
    static constexpr TextureFormat kResizable[] = {kTexFormatAlpha8, kTexFormatRGB24,    kTexFormatBGR24,     kTexFormatRGBA32,   kTexFormatBGRA32,
                                                   kTexFormatARGB32, kTexFormatRGBFloat, kTexFormatARGBFloat, kTexFormatRGBAFloat};
    // A destination without alpha is not used as the working format for a source that has it:
    // RGBA32 to RGB24 resizes in RGBA32, and the alpha is dropped only by the final blit.
    const bool alphaSurvives = !HasAlphaTextureFormat(source) || HasAlphaTextureFormat(destination);
    for (TextureFormat format : kResizable)
        if (format == source || (alphaSurvives && format == destination))
            return format;
    // The packed 16-bit formats widen to 8 bits a channel. RGB565 is tested last, so that paired
    // with a 4444 format it still gets a working format with alpha.
    if (source == kTexFormatARGB4444 || destination == kTexFormatARGB4444)
        return kTexFormatARGB32;
    if (source == kTexFormatRGBA4444 || destination == kTexFormatRGBA4444)
        return kTexFormatRGBA32;
    if (source == kTexFormatRGB565 || destination == kTexFormatRGB565)
        return kTexFormatRGB24;
    return kTexFormatNone;
}

void ResizeImageHighQuality(const PixelImageView& destination, const PixelImageView& source, bool sRGB)
{
    const TextureFormat working = HighQualityResizeFormat(source.format, destination.format);
    // Without a working format the destination keeps its pixels, and no error is logged here.
    if (working == kTexFormatNone)
        return;
    const bool sourceIsWorking = source.format == working;
    const bool destinationIsWorking = destination.format == working;
    if (sourceIsWorking && destinationIsWorking)
    {
        Resize(destination, source, sRGB);
        return;
    }
    // Declared at function scope because resizeSource may refer to its view until the resize is
    // done.
    ImageBuffer sourceInWorking;
    if (!sourceIsWorking)
        sourceInWorking.ConvertFrom(source, source.width, source.height, working, kBlitCopy);
    const PixelImageView& resizeSource = sourceIsWorking ? source : sourceInWorking.View();
    if (destinationIsWorking)
    {
        Resize(destination, resizeSource, sRGB);
        return;
    }
    // Already has the destination's size, so the last blit only converts the format.
    ImageBuffer resized(destination.width, destination.height, working);
    Resize(resized, resizeSource, sRGB);
    BlitImage(destination, resized, kBlitCopy);
}

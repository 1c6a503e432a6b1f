/*
 * Answers fixed questions about a pixel format from its number alone, without shared state or
 * allocation. Most tests are ranges over the constants, so they depend on the numeric order of the
 * formats: a constant renumbered or added inside a range changes the answers here. Numbers that
 * match no range or table entry fall through to 0, 1 or false, so callers may pass unassigned
 * values.
 */
#include "Runtime/Image/TextureFormat.h"

namespace
{
bool InRange(TextureFormat format, TextureFormat first, TextureFormat last)
{
    return format >= first && format <= last;
}

bool IsFourByFourBlockFormat(TextureFormat format)
{
    return InRange(format, kTexFormatDXT1, kTexFormatDXT5) || InRange(format, kTexFormatETC_RGB4, kTexFormatATC_RGBA8) ||
           InRange(format, kTexFormatEAC_R, kTexFormatETC2_RGBA8);
}
}

int GetBytesPerPixel(TextureFormat format)
{
    // Bytes per pixel of the formats 0 .. 23 (0: compressed, unsized or unassigned).
    static constexpr int kBytes[] = {0, 1, 2, 3, 4, 4, 16, 2, 3, 2, 0, 0, 0, 2, 4, 2, 4, 8, 4, 8, 16, 2, 0, 12};
    // 1000 lies far beyond the table, so it is answered before the lookup.
    if (format == kTexFormatABGR32)
        return 4;
    // The range test keeps the index within 0 to 23; negative and larger numbers get 0.
    if (InRange(format, 0, kTexFormatRGBFloat))
        return kBytes[format];
    return 0;
}

int ComputeRowBytes(int width, TextureFormat format)
{
    // Rows are tightly packed: 5 pixels of RGB24 take 15 bytes. A format without a pixel size
    // gives 0.
    return width * GetBytesPerPixel(format);
}

bool IsValidTextureFormat(TextureFormat format)
{
    // Being valid does not imply a pixel size: format 22 passes here, yet GetBytesPerPixel gives 0
    // for it.
    return InRange(format, kTexFormatAlpha8, kTexFormatUnsized22) || InRange(format, kTexFormatPVRTC_RGB2, kTexFormatATC_RGBA8) ||
           InRange(format, kTexFormatEAC_R, kTexFormatCompressed61);
}

bool IsCompressedTextureFormat(TextureFormat format)
{
    return InRange(format, kTexFormatDXT1, kTexFormatDXT5) || InRange(format, kTexFormatCrunch28, kTexFormatATC_RGBA8) ||
           InRange(format, kTexFormatEAC_R, kTexFormatASTC_RGBA_12x12);
}

int GetTextureFormatBlockSize(TextureFormat format)
{
    return IsFourByFourBlockFormat(format) || format == kTexFormatCrunch28 || format == kTexFormatCrunch29 ? 4 : 1;
}

int GetASTCBlockSize(TextureFormat format)
{
    static constexpr int kSizes[] = {4, 5, 6, 8, 10, 12};
    // The RGB and RGBA runs list the same six sizes in the same order, hence the remainder. Format
    // 57 gives (57 - 48) % 6 = 3, which selects 8.
    return InRange(format, kTexFormatASTC_RGB_4x4, kTexFormatASTC_RGBA_12x12) ? kSizes[(format - kTexFormatASTC_RGB_4x4) % 6] : 0;
}

int GetCompressedBlockDimension(TextureFormat format)
{
    const int astc = GetASTCBlockSize(format);
    // The two Crunch formats give 1 here, although GetTextureFormatBlockSize gives 4 for them.
    return astc != 0 ? astc : IsFourByFourBlockFormat(format) ? 4 : 1;
}

int GetMinimumUploadDimension(TextureFormat format)
{
    if (format == kTexFormatPVRTC_RGB2 || format == kTexFormatPVRTC_RGBA2)
        return 16;
    if (format == kTexFormatPVRTC_RGB4 || format == kTexFormatPVRTC_RGBA4 || format == kTexFormatCompressed60 ||
        format == kTexFormatCompressed61)
        return 8;
    return IsFourByFourBlockFormat(format) ? 4 : 1;
}

bool HasAlphaTextureFormat(TextureFormat format)
{
    switch (format)
    {
    case kTexFormatAlpha8: case kTexFormatARGB4444: case kTexFormatRGBA32: case kTexFormatARGB32:
    case kTexFormatARGBFloat: case kTexFormatR16: case kTexFormatDXT3: case kTexFormatDXT5:
    case kTexFormatRGBA4444: case kTexFormatBGRA32: case kTexFormatRGBAHalf: case kTexFormatRGBAFloat:
    case kTexFormatPVRTC_RGBA2: case kTexFormatPVRTC_RGBA4: case kTexFormatATC_RGBA8: case kTexFormatETC2_RGBA1:
    case kTexFormatETC2_RGBA8: case kTexFormatCompressed61: case kTexFormatABGR32:
        return true;
    default:
        return InRange(format, kTexFormatASTC_RGBA_4x4, kTexFormatASTC_RGBA_12x12);
    }
}

bool IsHalfFloatFormat(TextureFormat format)
{
    return InRange(format, kTexFormatRHalf, kTexFormatRGBAHalf);
}

bool IsFloatFormat(TextureFormat format)
{
    return format == kTexFormatARGBFloat || InRange(format, kTexFormatRFloat, kTexFormatRGBAFloat) || format == kTexFormatRGBFloat;
}

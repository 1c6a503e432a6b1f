#pragma once
#include <cstdint>

// The pixel formats of textures as asset files store them (values 0-61; 1000 is an image-only
// format). The numbers are stored in files and passed by scripts, so they are plain integer
// constants; values outside the named ones are unassigned and answer every query with "no size".
using TextureFormat = int32_t;
constexpr TextureFormat kTexFormatNone = 0;
constexpr TextureFormat kTexFormatAlpha8 = 1;
constexpr TextureFormat kTexFormatARGB4444 = 2;
constexpr TextureFormat kTexFormatRGB24 = 3;
constexpr TextureFormat kTexFormatRGBA32 = 4;
constexpr TextureFormat kTexFormatARGB32 = 5;
constexpr TextureFormat kTexFormatARGBFloat = 6;
constexpr TextureFormat kTexFormatRGB565 = 7;
constexpr TextureFormat kTexFormatBGR24 = 8;
constexpr TextureFormat kTexFormatR16 = 9;
constexpr TextureFormat kTexFormatDXT1 = 10;
constexpr TextureFormat kTexFormatDXT3 = 11;
constexpr TextureFormat kTexFormatDXT5 = 12;
constexpr TextureFormat kTexFormatRGBA4444 = 13;
constexpr TextureFormat kTexFormatBGRA32 = 14;
constexpr TextureFormat kTexFormatRHalf = 15;
constexpr TextureFormat kTexFormatRGHalf = 16;
constexpr TextureFormat kTexFormatRGBAHalf = 17;
constexpr TextureFormat kTexFormatRFloat = 18;
constexpr TextureFormat kTexFormatRGFloat = 19;
constexpr TextureFormat kTexFormatRGBAFloat = 20;
constexpr TextureFormat kTexFormatRaw16 = 21;
constexpr TextureFormat kTexFormatUnsized22 = 22;
constexpr TextureFormat kTexFormatRGBFloat = 23;
constexpr TextureFormat kTexFormatCrunch28 = 28;
constexpr TextureFormat kTexFormatCrunch29 = 29;
constexpr TextureFormat kTexFormatPVRTC_RGB2 = 30;
constexpr TextureFormat kTexFormatPVRTC_RGBA2 = 31;
constexpr TextureFormat kTexFormatPVRTC_RGB4 = 32;
constexpr TextureFormat kTexFormatPVRTC_RGBA4 = 33;
constexpr TextureFormat kTexFormatETC_RGB4 = 34;
constexpr TextureFormat kTexFormatATC_RGB4 = 35;
constexpr TextureFormat kTexFormatATC_RGBA8 = 36;
constexpr TextureFormat kTexFormatEAC_R = 41;
constexpr TextureFormat kTexFormatEAC_R_SIGNED = 42;
constexpr TextureFormat kTexFormatEAC_RG = 43;
constexpr TextureFormat kTexFormatEAC_RG_SIGNED = 44;
constexpr TextureFormat kTexFormatETC2_RGB = 45;
constexpr TextureFormat kTexFormatETC2_RGBA1 = 46;
constexpr TextureFormat kTexFormatETC2_RGBA8 = 47;
constexpr TextureFormat kTexFormatASTC_RGB_4x4 = 48;
constexpr TextureFormat kTexFormatASTC_RGB_5x5 = 49;
constexpr TextureFormat kTexFormatASTC_RGB_6x6 = 50;
constexpr TextureFormat kTexFormatASTC_RGB_8x8 = 51;
constexpr TextureFormat kTexFormatASTC_RGB_10x10 = 52;
constexpr TextureFormat kTexFormatASTC_RGB_12x12 = 53;
constexpr TextureFormat kTexFormatASTC_RGBA_4x4 = 54;
constexpr TextureFormat kTexFormatASTC_RGBA_5x5 = 55;
constexpr TextureFormat kTexFormatASTC_RGBA_6x6 = 56;
constexpr TextureFormat kTexFormatASTC_RGBA_8x8 = 57;
constexpr TextureFormat kTexFormatASTC_RGBA_10x10 = 58;
constexpr TextureFormat kTexFormatASTC_RGBA_12x12 = 59;
constexpr TextureFormat kTexFormatCompressed60 = 60;
constexpr TextureFormat kTexFormatCompressed61 = 61;
constexpr TextureFormat kTexFormatABGR32 = 1000;

// The texture formats are 0 .. kTextureFormatCount - 1.
constexpr int32_t kTextureFormatCount = 62;

// Fixed facts about a format. All are total: unassigned values give the "no size" answers.
int GetBytesPerPixel(TextureFormat format);
int ComputeRowBytes(int width, TextureFormat format);
bool IsValidTextureFormat(TextureFormat format);
// Formats a PixelImageView keeps data for (the uncompressed ones with a channel layout, and Raw16).
inline bool IsImageViewFormat(TextureFormat format)
{
    return (format >= kTexFormatAlpha8 && format <= kTexFormatBGR24) || (format >= kTexFormatRGBA4444 && format <= kTexFormatRaw16) ||
           format == kTexFormatRGBFloat || format == kTexFormatABGR32;
}
bool IsCompressedTextureFormat(TextureFormat format);
// Sub-rectangle sizes are rounded to this (4 for the 4x4 block formats, else 1).
int GetTextureFormatBlockSize(TextureFormat format);
// The side of an ASTC format's square blocks (4, 5, 6, 8, 10 or 12); 0 for other formats.
int GetASTCBlockSize(TextureFormat format);
// The side of the blocks a compressed image is stored in: 4 for the 4x4 block formats, N for ASTC
// N x N, 1 for everything else.
int GetCompressedBlockDimension(TextureFormat format);
// The least width and height a device sizes one mip level's conversion buffer to.
int GetMinimumUploadDimension(TextureFormat format);
bool HasAlphaTextureFormat(TextureFormat format);
bool IsHalfFloatFormat(TextureFormat format);
bool IsFloatFormat(TextureFormat format);
inline bool IsHalfOrFloatFormat(TextureFormat format) { return IsHalfFloatFormat(format) || IsFloatFormat(format); }

#pragma once
#include <cstddef>
#include <cstdint>

// The GL layer's pixel formats (0..73): one GL internal format, pixel format and type each, with
// the engine's texture and render-texture formats mapped onto them. 0 is no format.
using GlFormat = uint32_t;
constexpr GlFormat kGlFormatNone = 0;
constexpr GlFormat kGlFormatRGB8 = 1;
constexpr GlFormat kGlFormatRGBA8 = 3;
constexpr GlFormat kGlFormatR8 = 12;
constexpr GlFormat kGlFormatAlpha8 = 13;
constexpr GlFormat kGlFormatRGBA16F = 21;
constexpr GlFormat kGlFormatDepth16 = 30;
constexpr GlFormat kGlFormatDepth24 = 31;
constexpr GlFormat kGlFormatPVRTC_RGB2 = 40;
constexpr GlFormat kGlFormatPVRTC_RGB4 = 42;
constexpr GlFormat kGlFormatETC1_RGB8 = 50;
constexpr GlFormat kGlFormatETC1_SRGB8 = 51;
constexpr uint32_t kGlFormatCount = 74;
// A render-texture format that no GL format serves.
constexpr GlFormat kGlFormatUnavailable = 0xFFFFFFFFu;

enum GlFormatFlags : uint32_t
{
    kGlFormatCompressed = 0x1,
    kGlFormatCompressed4x4Blocks = 0x2, // the ETC and EAC family
    kGlFormatImmutableStorage = 0x4,    // allocated with glTexStorage2D/3D
    kGlFormatDepth = 0x8,
    kGlFormatStencil = 0x10,
    kGlFormatFloat32 = 0x20,
    kGlFormatFloat16 = 0x40,
    kGlFormatInteger = 0x80,
};

// Channel sources for GL_TEXTURE_SWIZZLE_R/G/B/A (0..8).
using GlSwizzleMode = uint32_t;

struct GlFormatDesc
{
    uint32_t internalFormat;
    uint32_t externalFormat;
    uint32_t type;
    uint32_t flags;
    GlSwizzleMode swizzle;
    uint32_t blockBytes; // per pixel, or per block of a compressed format
};

// Bytes of width x height x depth texels of a GL format; compressed formats store 4x4 blocks.
inline size_t GlImageBytes(const GlFormatDesc& desc, int width, int height, int depth)
{
    if (desc.flags & kGlFormatCompressed)
        return size_t((width + 3) / 4) * size_t((height + 3) / 4) * desc.blockBytes * size_t(depth);
    return size_t(width) * size_t(height) * size_t(depth) * desc.blockBytes;
}

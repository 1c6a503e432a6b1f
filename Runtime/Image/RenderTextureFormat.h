#pragma once
#include <cstdint>

// Formats of render-texture colour surfaces (0..22): 1 is the depth format and 3 the shadow-map
// format; 7 stands for the device's default format and 9 for its default HDR format.
using RenderTextureFormat = int32_t;
constexpr RenderTextureFormat kRTFormatARGB32 = 0;
constexpr RenderTextureFormat kRTFormatDepth = 1;
constexpr RenderTextureFormat kRTFormatARGBHalf = 2;
constexpr RenderTextureFormat kRTFormatShadowMap = 3;
constexpr RenderTextureFormat kRTFormatRGB565 = 4;
constexpr RenderTextureFormat kRTFormatDefault = 7;
constexpr RenderTextureFormat kRTFormatARGB2101010 = 8;
constexpr RenderTextureFormat kRTFormatDefaultHDR = 9;
constexpr RenderTextureFormat kRTFormatRGHalf = 13;
constexpr int32_t kRenderTextureFormatCount = 23;

// Depth-buffer formats of render surfaces.
enum DepthBufferFormat : int32_t
{
    kDepthFormatNone = 0,
    kDepthFormat16 = 1,
    kDepthFormat24 = 2,
};
constexpr int32_t kDepthFormatCount = 3;

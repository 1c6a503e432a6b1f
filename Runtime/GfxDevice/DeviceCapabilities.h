#pragma once
#include <cstdint>
#include <string>

#include "Runtime/GfxDevice/opengles/GlesCaps.h"

// What the graphics device can do: driver strings, shader level, limits, feature flags and format
// support. One process-wide record with conservative defaults until the device's detection
// overwrites it while the device is created; read everywhere afterwards.
struct DeviceCapabilities
{
    std::string rendererName;
    std::string vendorName;
    std::string versionName;
    std::string driverVersionName;
    std::string driverDescriptionName;
    int32_t shaderLevel = 20;
    int32_t graphicsTier = 2;
    int32_t vertexChannelMask = 4;
    float videoMemoryMB = 16.0f;
    int32_t maxAnisotropy = 1;
    int32_t maxTextureUnits = 8;
    int32_t maxTextureUnitsA = 1;
    int32_t maxTextureUnitsB = 1;
    int32_t maxTextureSize = 256;
    int32_t maxCubeMapSize = 64;
    int32_t maxRenderBufferSize = 128;
    int32_t maxTextureArrayLayers = 1;
    int32_t maxRenderTargets = 1;
    bool hasAnisoFilter = false;
    bool hasTextureMaxLevel = false;
    bool hasStereo = false;
    bool hasMultisampledRenderbuffers = false;
    bool hasMultisampledRenderToTexture = false;
    bool hasBlendMinMax = false;
    bool hasBlendAdvanced = false;
    bool hasBlendAdvancedCoherent = false;
    bool hasS3tc = false;
    bool hasTimerQuery = false;
    bool hasRenderToTextureCopy = false;
    bool hasHalfFloatFilter = true;
    bool hasFloatFilter = true;
    bool has3DTexture = false;
    bool has2DArrayTexture = false;
    int32_t npotSupport = 0;
    int32_t npotRenderTargets = 0;
    bool hasCompute = false;
    bool hasInstancing = false;
    bool hasRenderToTexture = true;
    bool hasRenderTo3DTexture = false;
    bool hasShadowSamplers = true;
    bool hasStencil = false;
    bool hasDepthTexture = false;
    bool hasDepthStencilTexture = false;
    bool hasTransformFeedback = false;
    bool hasVertexHalfFloat = false;
    int32_t hasSparseTextures = 0;
    int32_t copyTextureSupport = 0;
    GlesCaps gles{};
};

// The process's record (never null, the same object for the life of the process).
DeviceCapabilities& GetDeviceCapabilities();

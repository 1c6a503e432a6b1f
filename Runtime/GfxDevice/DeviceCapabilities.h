#pragma once
#include <cstdint>
#include <string>

#include "Runtime/Core/Callbacks/CallbackArray.h"
#include "Runtime/GfxDevice/opengles/GlesCaps.h"
#include "Runtime/Image/TextureFormat.h"
#include "Runtime/Image/RenderTextureFormat.h"

constexpr int kMsaaSampleMaskCount = 49;  // by render-texture format, the same read as sRGB, by depth format

// What the graphics device can do: one process-wide record with conservative defaults from static
// initialisation on, filled by the backend while the device is created and read everywhere after.
struct DeviceCapabilities
{
    DeviceCapabilities();
    // Zeroes the record and applies the defaults.
    void Reset();

    std::string rendererName;
    std::string vendorName;
    std::string versionName;
    std::string driverVersionName;
    std::string driverDescriptionName;
    uint64_t driverValue;
    int32_t shaderLevel;
    int32_t graphicsTier;
    int32_t vertexChannelMask;
    float videoMemoryMB;
    bool hasDetectedDevice;
    bool reservedFlag0;
    int32_t detectedDeviceValue;
    int32_t maxAnisotropy;
    int32_t maxTextureUnits;
    int32_t maxTextureUnitsA;
    int32_t maxTextureUnitsB;
    int32_t maxTextureSize;
    int32_t maxCubeMapSize;
    int32_t maxRenderBufferSize;
    int32_t maxTextureArrayLayers;
    int32_t maxRenderTargets;
    bool isNotEs20Level;
    bool hasAnisoFilter;
    bool isDesktopLevel;
    bool hasTextureMaxLevel;
    bool hasStereo;
    bool hasMultisampledRenderbuffers;
    bool hasMultisampledRenderToTexture;
    bool reservedFlag1;
    bool reservedFlag2;  // default true
    bool detectedFlag0;
    bool detectedFlag1;
    bool hasBlendMinMax;
    bool reservedFlag3;
    bool hasBlendAdvanced;
    bool hasBlendAdvancedCoherent;
    bool hasS3TC;
    bool reservedFlag4;  // default true
    bool hasTimerQuery;
    bool hasRenderToTextureCopy;
    bool textureFormatSupported[kTextureFormatCount];
    bool renderTextureFormatSupported[kRenderTextureFormatCount];
    bool randomWriteFormatSupported[kRenderTextureFormatCount];
    int32_t msaaSampleMasks[kMsaaSampleMaskCount];
    bool hasHalfFloatFilter;
    bool hasFloatFilter;
    bool isNotEsLevel;
    bool isEsLevel;
    bool reservedFlag5;
    bool has3DTexture;
    bool has2DArrayTexture;
    int32_t npotSupport;  // 0 none, 1 restricted, 2 full
    int32_t npotRenderTargets;
    bool reservedFlag6;
    bool reservedFlag7;
    bool hasCompute;
    bool hasInstancing;
    bool reservedFlag8;  // default true; detection clears it
    bool reservedFlag9;
    bool hasRenderToTexture;
    bool reservedFlag10;  // default true
    bool hasRenderTo3DTexture;
    bool reservedFlag11;  // default true
    bool hasShadowSamplers;
    bool hasShadowSamplersCopy;
    bool reservedFlag12;
    bool hasStencil;
    bool hasDepthTexture;
    bool hasDepthStencilTexture;
    bool hasShadowSamplersSecondCopy;
    bool detectedFlag2;
    bool detectedFlag3;
    bool reservedFlag13;
    bool prepassRequirement;
    bool isDesktopLevelFlag;  // default true
    bool hasTransformFeedback;
    bool hasVertexHalfFloat;
    bool reservedFlags14[4];
    bool reservedFlag15;  // default true
    bool reservedFlag16;
    bool hasPrepassRendering;
    bool hasDeferredShading;
    bool reservedFlags17[4];
    int32_t hasSparseTextures;
    int32_t copyTextureSupport;
    bool isEs20Level;
    // Clip space of OpenGL (depth from -w to +w); set by the OpenGL ES detection.
    bool usesGLClipSpace;
    // Textures are changed by writing their CPU image and applying it, not by sub-rectangle
    // uploads; set by the OpenGL ES detection.
    bool updatesTexturesThroughImages;
    // Vertex channels in SNorm8 can be read (default true); meshes convert them to float otherwise.
    bool hasVertexSNorm8;
    // The device draws quads itself; without, dynamic vertex buffers turn them into triangles.
    bool hasNativeQuads;
    // The dynamic vertex buffer fills a ring of growing buffers instead of one buffer per chunk.
    bool usesDynamicVBORing;
    // Immediate-mode vertices go through the DynamicVBO (default true), else through the
    // recorder's own buffer.
    bool usesImmediateDynamicVBO;
    // Vertex inputs are numbered from 12 (position 12, normal 13, colour 14, texture sets 15-18).
    bool usesAlternativeVertexInputSlots;
    GlesCaps gles;
};

DeviceCapabilities& GetDeviceCapabilities();

// A block-compressed format whose entry in the device's texture-format support table is false:
// its uploads and pixel reads decode it in software.
bool IsUnsupportedCompressedFormat(TextureFormat format);

// Empty when the GPU can run the player, else the reason it cannot. Reads the main device's
// renderer kind.
std::string CheckGpuRequirements(const DeviceCapabilities& caps);
// The same for a given renderer kind.
std::string CheckGpuRequirementsFor(const DeviceCapabilities& caps, int32_t rendererKind);

// Derives the capabilities that depend on others once the device exists, then tells the
// capabilities-ready listeners.
void FinishDeviceCapabilities(DeviceCapabilities& caps);

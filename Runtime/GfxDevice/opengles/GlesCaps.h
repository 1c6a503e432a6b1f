#pragma once
#include <cstdint>

#include "Runtime/GfxDevice/opengles/GlContextLevel.h"

// What the OpenGL ES (or desktop GL) driver of the current context can do, beyond the general
// device capabilities. Embedded at the end of DeviceCapabilities and written once per
// GlApi::Init by DetectGlesCaps; the rest of the GL layer decides its paths from these fields.
struct GlesCaps
{
    int32_t level;
    bool forceClamped;
    int32_t maxVertexAttribs;
    int32_t maxSamples;
    int32_t hasVertexTextureUnits;
    int32_t maxUniformBufferBindings;
    int32_t maxTransformFeedbackBuffers;
    int32_t maxShaderStorageBufferBindings;
    int32_t maxAtomicCounterBufferBindings;
    int32_t maxUniformBlockSize;
    int32_t maxVertexUniformComponents;
    int32_t esVersionFromString;
    const char* shaderApiPrefixes[10];
    int32_t shaderApiPrefixCount;
    int32_t defaultColorFormat;
    int32_t defaultBufferTarget;
    bool isPowerVR, isMali, isAdreno, isTegra, isIntel, isNvidia, isAmd, isVivante;
    bool isLegacyEs2Gpu;
    bool invalidateDiscardedAttachments;
    bool clearDiscardedAttachments;
    bool hasSRGB;
    bool hasSRGBDecode;
    bool hasSRGBDxt;
    bool hasSRGBPvrtc;
    bool hasEs2ShaderCompatibility;
    bool hasEs3ShaderCompatibility;
    bool hasEs31ShaderCompatibility;
    bool hasGeometryShader;
    bool hasTessellationShader;
    bool hasUniformBuffer;
    bool hasBufferStorage;
    bool hasDebugLabel;
    bool hasBlitFramebuffer;
    bool hasMultisampleBlit;
    int32_t drawFramebufferTarget;
    bool hasSRGBWriteControl;
    bool hasBlitScaled;
    bool hasInvalidateFramebuffer;
    bool hasDrawBuffers;
    bool lacksEs2Compatibility;
    bool hasDepth24;
    int32_t bgraMode; // 2 texture swizzle, 1 a BGRA8888 format, 0 neither
    bool hasTextureStorage;
    bool isNotDesktop;
    bool hasTextureMultisample;
    bool hasTextureBaseLevel;
    bool hasCopyImage;
    bool isDesktopGlContext;
    bool hasEs2TextureStorage;
    bool hasSamplerObjects;
    bool hasMapBuffer;
    bool hasMapBufferRange;
    bool hasQueryBufferObject;
    bool hasCopyBuffer;
    bool hasIndirectParameters;
    bool hasClearBufferData;
    bool hasVertexArrayObject;
    bool hasDrawIndirect;
    bool hasMultiDrawIndirect;
    bool hasBaseVertex;
    bool hasPackedDepthStencil;
    bool hasStencilTexturing;
    bool hasFenceSync;
    bool needsProgramPointSize;
    bool amdGl45BlitQuirk;
    bool hasHighpFragment;
    bool hasShaderTextureLod;
    bool vivanteQuirk;
    bool bindBuffersToUsageTarget;
    bool clearBeforePresent;
    bool isDesktopLevel;
    bool hasClearDepthf;
    bool hasDisjointTimerQuery;
    bool hasImplementationColorRead;
    bool hasInternalFormatQuery;
    bool hasDirectStateAccess;
    bool hasDepthNonlinear;
    bool hasCoverageSample;
    bool hasRenderToMipLevel;
    int32_t glMajorVersion, glMinorVersion;
};

// The GL part of the process's capabilities record; detection points it there first thing.
extern GlesCaps* CurrentGlesCaps;

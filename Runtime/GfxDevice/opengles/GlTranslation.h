#pragma once
#include <array>
#include <cstdint>

#include "Runtime/GfxDevice/opengles/GlFormat.h"
#include "Runtime/Image/TextureFormat.h"
#include "Runtime/Image/RenderTextureFormat.h"

struct DeviceCapabilities;

// Engine enumerations turned into GL values. The constant tables are the same for every context;
// GlTranslation holds the tables that depend on the context level and the capabilities, filled by
// GlApi::Init after detection.

// A table entry that GL cannot serve; callers consult the capabilities before asking for it.
constexpr uint32_t kGlNotAvailable = 0xBEEFBEEFu;

enum GlCap : uint32_t
{
    kGlCapBlend, kGlCapColorLogicOp, kGlCapCullFace, kGlCapDebugOutput, kGlCapDebugOutputSynchronous,
    kGlCapDepthClamp, kGlCapDepthTest, kGlCapDither, kGlCapFramebufferSRGB, kGlCapLineSmooth,
    kGlCapMultisample, kGlCapPolygonOffsetFill, kGlCapPolygonOffsetLine, kGlCapPolygonOffsetPoint,
    kGlCapPolygonSmooth, kGlCapPrimitiveRestart, kGlCapPrimitiveRestartFixedIndex, kGlCapRasterizerDiscard,
    kGlCapSampleAlphaToCoverage, kGlCapSampleAlphaToOne, kGlCapSampleCoverage, kGlCapSampleShading,
    kGlCapSampleMask, kGlCapScissorTest, kGlCapStencilTest, kGlCapTextureCubeMapSeamless, kGlCapProgramPointSize,
    kGlCapCount
};

enum GlBufferTarget : uint32_t
{
    kGlBufferElementArray, kGlBufferArray, kGlBufferCopyWrite, kGlBufferCopyRead, kGlBufferPixelPack,
    kGlBufferPixelUnpack, kGlBufferDispatchIndirect, kGlBufferDrawIndirect, kGlBufferParameter, kGlBufferQuery,
    kGlBufferUniform, kGlBufferTransformFeedback, kGlBufferShaderStorage, kGlBufferAtomicCounter,
    kGlBufferTargetCount
};

// Kinds of GL objects, for labels.
enum GlObjectKind : uint32_t
{
    kGlObjectBuffer, kGlObjectShader, kGlObjectProgram, kGlObjectVertexArray, kGlObjectQuery,
    kGlObjectProgramPipeline, kGlObjectTransformFeedback, kGlObjectSampler, kGlObjectTexture,
    kGlObjectRenderbuffer, kGlObjectFramebuffer, kGlObjectKindCount
};

// Shader stages by the index every caller uses.
enum GlShaderStage : uint32_t
{
    kGlShaderVertex, kGlShaderTessControl, kGlShaderTessEvaluation, kGlShaderGeometry, kGlShaderFragment,
    kGlShaderCompute, kGlShaderStageCount
};

// Texture dimensions of the engine.
enum GlTextureDimension : int32_t
{
    kGlTexDim2D = 2, kGlTexDim3D = 3, kGlTexDimCube = 4, kGlTexDim2DArray = 5,
};

// Filter modes of the engine: point, bilinear, trilinear.
enum GlFilterMode : int32_t { kGlFilterPoint, kGlFilterBilinear, kGlFilterTrilinear };

// Constant tables. Each takes only the indices it lists.
uint32_t GlCompareFunction(uint32_t engineCompare);       // 0..8
uint32_t GlStencilOperation(uint32_t engineOperation);    // 0..7
uint32_t GlBlendFactor(uint32_t engineFactor);            // 0..10
uint32_t GlBlendEquation(uint32_t engineOperation);       // 0..35
uint32_t GlShaderType(GlShaderStage stage);
// The stage of a GL shader type, or kGlNotAvailable.
uint32_t GlShaderStageOfType(uint32_t glShaderType);
uint32_t GlPrimitiveMode(uint32_t topology);              // 0..5
uint32_t GlReadDrawBuffer(uint32_t index);                // 0..10
uint32_t GlMinFilter(GlFilterMode filter, bool mipmapped);
uint32_t GlMagFilter(GlFilterMode filter);
uint32_t GlWrapMode(uint32_t wrap);                       // 0..1
uint32_t GlBlitMask(uint32_t maskIndex);                  // 0..3
uint32_t GlCapability(GlCap cap);
uint32_t GlMemoryBarrierBit(uint32_t barrier);            // 0..12
uint32_t GlSRGBDecode(bool decode);
const std::array<uint32_t, 4>& GlSwizzleSources(GlSwizzleMode mode); // 0..8
GlFormat GlFormatToSRGB(GlFormat format);
// The attribute cache code of an attribute kind (0..3), component count (1..4) and type (0..4).
uint32_t GlVertexAttributeCode(uint32_t kind, uint32_t componentCount, uint32_t componentType);
// The GlFormat of a GL internal format the driver reports (RGBA8 for every unlisted one).
GlFormat GlFormatOfInternalFormat(uint32_t internalFormat);

// The tables of one context.
struct GlTranslation
{
    uint32_t framebufferTargets[2];       // by binding index: 0 draw, 1 read
    uint32_t textureTargets[6];           // by texture dimension (2..5)
    GlFormatDesc formats[kGlFormatCount];
    GlFormat textureFormats[kTextureFormatCount];
    GlFormat renderTextureFormats[kRenderTextureFormatCount];
    GlFormat depthFormats[kDepthFormatCount];
    uint32_t vertexComponentTypes[5];
    uint32_t bufferTargets[kGlBufferTargetCount];
    uint32_t objectLabelNamespaces[kGlObjectKindCount];

    // Fills every table for the context level from the detected capabilities.
    void Fill(const DeviceCapabilities& caps, int level);

    // The descriptor of a GL format; row 0 (no format) for a value outside the table.
    const GlFormatDesc& Describe(GlFormat format) const;
    // The GL format of an engine texture format, its sRGB twin when asked. The value comes from
    // asset files: one outside the table logs an error and reads as no format.
    GlFormat FormatOfTexture(TextureFormat format, bool sRGB) const;
    GlFormat FormatOfRenderTexture(RenderTextureFormat format, bool sRGB) const;
    GlFormat FormatOfDepth(DepthBufferFormat format) const;
    bool IsDepthStencilFormat(GlFormat format) const;
    bool IsFloatFormat(GlFormat format) const;
    bool IsIntegerFormat(GlFormat format) const;
    uint32_t TextureTarget(int dimension) const { return textureTargets[dimension]; }
};

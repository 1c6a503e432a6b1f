#pragma once
#include <cstdint>

// Small value types that cross the graphics device interface.

// Which backend a device is. Engine code compares against these values directly.
enum GfxRendererKind : int32_t
{
    kGfxRendererNone = 4,  // nothing can be created for it
    kGfxRendererOpenGLES20 = 8,
    kGfxRendererOpenGLES3x = 11,
    kGfxRendererMetal = 16,
    kGfxRendererOpenGLCore = 17,  // desktop OpenGL through the OpenGL ES device's level table
};

// How engine code on the main thread reaches the device that executes rendering.
enum GfxThreadingKind : int32_t
{
    kGfxThreadingDirect = 0,
    kGfxThreadingClientThreaded = 1,   // recording client with a worker thread
    kGfxThreadingClientNoThread = 2,   // recording client without a worker thread
};

// When a device presents the frame it rendered (slot 197's answer).
enum GfxPresentMode : int32_t
{
    kGfxPresentDeferred = 0,  // at the start of the next frame
    kGfxPresentEndOfFrame = 1,
};

// Topology of a draw range, in the engine's numbering.
enum GfxPrimitiveType : int32_t
{
    kPrimitiveTriangles = 0,
    kPrimitiveTriangleStrip = 1,
    kPrimitiveQuads = 2,
    kPrimitiveLines = 3,
    kPrimitiveLineStrip = 4,
    kPrimitivePoints = 5,
};

enum TextureDimension : int32_t
{
    kTexDimNone = 0,
    kTexDim2D = 2,
    kTexDim3D = 3,
    kTexDimCube = 4,
    kTexDim2DArray = 5,
    kTexDimAny = 6,
};

enum ShaderStage : int32_t
{
    kShaderStageVertex = 0,
    kShaderStageFragment = 1,
    kShaderStageHull = 2,
    kShaderStageDomain = 3,
    kShaderStageGeometry = 4,
    kShaderStageCount = 5,
};

// Bits of slot 8's clear flags.
enum GfxClearFlags : uint32_t
{
    kGfxClearColor = 1,
    kGfxClearDepth = 2,
    kGfxClearStencil = 4,
    kGfxClearAll = 7,
};

// Id of a texture on the device: 0 is no texture; ids are never reused.
using GpuTextureId = int32_t;
// Id of a compute buffer on the device: 0 is none.
using ComputeBufferId = uint32_t;

// Viewport and scissor rectangles, in pixels.
struct GfxRectInt
{
    int32_t x = 0;
    int32_t y = 0;
    int32_t width = 0;
    int32_t height = 0;

    bool operator==(const GfxRectInt&) const = default;
};

// One unit of a texture batch bound by slot 44.
struct GfxTextureBinding
{
    int32_t unit = 0;
    int32_t samplerIndex = 0;
    GpuTextureId textureId = 0;
};

// One range of slot 61's draw call.
struct DrawBuffersRange
{
    GfxPrimitiveType topology = kPrimitiveTriangles;
    uint32_t indexByteOffset = 0;
    uint32_t indexCount = 0;
    uint32_t baseVertex = 0;
    uint32_t firstVertex = 0;
    uint32_t vertexCount = 0;
    uint32_t instanceCount = 0;
    uint32_t reserved = 0;
};
static_assert(sizeof(DrawBuffersRange) == 32);

class GfxBuffer;

// A vertex stream of a draw: its buffer and the byte distance between vertices.
struct VertexStreamSource
{
    GfxBuffer* buffer = nullptr;
    uint32_t stride = 0;
};

// A compute uniform as slot 186 sets it.
struct ComputeUniformDesc
{
    int32_t type = 0;  // 0 float, 1 signed int, 2 unsigned int
    int32_t location = 0;
    int32_t arraySize = 1;
    int32_t rows = 1;
    int32_t columns = 1;
};

#pragma once
#include <cstdint>

#include "Runtime/Core/Math/ColorRGBAf.h"
#include "Runtime/GfxDevice/DynamicVBO.h"
#include "Runtime/GfxDevice/GfxDeviceTypes.h"
#include "Runtime/GfxDevice/RenderSurface.h"

class ComputeProgram;
class GfxBuffer;
class GPUSkinPoseBuffer;
class ThreadedBuffer;
class VertexDeclaration;
struct ComputeKernelConstantBuffers;
struct ComputeKernelResources;
struct ComputeKernelUniforms;
struct PixelImageView;

// The fixed parts of the command records that carry several values: the client writes each as
// one item and the worker reads it back whole. Records that hold a pointer start at a multiple of
// 8, the others at a multiple of 4.

// Bit of the present record's flags: the worker signals the present after it.
constexpr uint32_t kPresentRecordSignal = 1;

struct ClearRecord
{
    uint32_t flags;
    ColorRGBAf color;
    float depth;
    uint32_t stencil;
};
static_assert(sizeof(ClearRecord) == 28);

struct TextureParamsRecord
{
    GpuTextureId textureId;
    TextureDimension dimension;
    int32_t filterMode, wrapMode, anisoLevel;
    float mipBias;
    uint32_t hasMipMap;
    int32_t colorSpace;
    int32_t compareMode;
};

struct UpdateBufferRecord
{
    ThreadedBuffer* buffer;
    int32_t usage, mode;
    uint32_t size, flags, hasData, byPointer;
};

struct EndBufferWriteRecord
{
    ThreadedBuffer* buffer;
    uint32_t offset, size;
};

struct DrawBuffersRecord
{
    GfxBuffer* indexBuffer;
    VertexDeclaration* declaration;
    uint32_t streamCount, rangeCount, channelMask;
};

struct SkinRecord
{
    VertexStreamSource source;
    GfxBuffer* skinBuffer;
    GPUSkinPoseBuffer* poseBuffer;
    GfxBuffer* destination;
    int32_t vertexCount, bonesPerVertex;
    uint32_t channelMask, flush;
};

struct GrabRecord
{
    RenderSurfaceRef* surface;
    int32_t x, y, width, height;
};

struct ScreenshotRecord
{
    uint8_t* destination;
    bool* result;
    int32_t x, y, width, height;
};

struct ReadbackRecord
{
    PixelImageView* image;
    bool* result;
    int32_t x, y, width, height, destX, destY;
};

struct Upload2DRecord
{
    GpuTextureId id;
    TextureDimension dimension;
    uint32_t dataSize;
    int32_t width, height, format, mipCount;
    uint32_t uploadFlags;
    int32_t colorSpace;
};

struct UploadSubRecord
{
    GpuTextureId id;
    uint32_t dataSize;
    int32_t mipLevel, x, y, width, height, format, colorSpace;
};

struct UploadCubeRecord
{
    GpuTextureId id;
    uint32_t elementSize;
    int32_t size, format, mipCount;
    uint32_t uploadFlags;
    int32_t colorSpace;
};

struct Upload3DRecord
{
    GpuTextureId id;
    uint32_t dataSize;
    int32_t width, height, depth, format, mipCount;
    uint32_t uploadFlags;
};

struct UploadArrayRecord
{
    GpuTextureId id;
    uint32_t elementSize;
    int32_t width, height, layerCount, format, mipCount;
    uint32_t uploadFlags;
    int32_t colorSpace;
};

struct CopyElementRecord
{
    GpuTextureId source;
    int32_t sourceElement, sourceMip;
    GpuTextureId destination;
    int32_t destinationElement, destinationMip;
};

struct CopyRegionRecord
{
    GpuTextureId source;
    int32_t sourceElement, sourceMip, sourceX, sourceY, width, height;
    GpuTextureId destination;
    int32_t destinationElement, destinationMip, destinationX, destinationY;
};

struct ChunkEndRecord
{
    uint32_t stride, vertexCount, indexCount;
    GfxPrimitiveType primitive;
    DynamicVBOChunkHandle handle;
};

struct ChunkDrawRecord
{
    DynamicVBOChunkHandle handle;
    VertexDeclaration* declaration;
    uint32_t requestedChannels, chunkChannels, rangeCount;
};

// One constant buffer of an update: the client's id, where its bytes lie in the data and the
// binding point.
struct ConstantBufferUpdateRecord
{
    ComputeBufferId id;
    uint32_t size;
    uint32_t offset;
    int32_t bindPoint;
};

// The caller's result structures, filled by the worker while the client waits.
struct ResolveComputeRecord
{
    ComputeProgram* program;
    ComputeKernelResources* resources;
    ComputeKernelConstantBuffers* constantBuffers;
    ComputeKernelUniforms* uniforms;
    uint8_t update;
};

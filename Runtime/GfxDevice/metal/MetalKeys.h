/*
 * Gathers the state that a pipeline, a depth-stencil state, a sampler or the drawn clear depends
 * on into plain structs that can order a map. The shared base is templated on the derived key, so
 * it knows the full size and covers padding as well as fields. Pointers count by address: two
 * equal state objects at different addresses give different keys.
 */
#pragma once
#include <cstdint>
#include <cstring>

#include "Platform/Metal/MTLTypes.h"
#include "Runtime/GfxDevice/DeviceStateObjects.h"
#include "Runtime/GfxDevice/VertexChannelBinding.h"

class GpuProgramMetal;
class VertexDeclarationMetal;

// Keys of the device's caches: zero-filled, then their fields written, and compared bytewise.
template<class Key>
struct MetalBytewiseKey
{
    // Clears the padding between fields too; leftover bytes there would make keys with equal
    // fields compare as different.
    MetalBytewiseKey() { std::memset(static_cast<void*>(this), 0, sizeof(Key)); }
    // Orders by bytes in memory, not by numeric value, which is consistent enough for an ordered
    // container.
    bool operator<(const Key& other) const { return std::memcmp(this, &other, sizeof(Key)) < 0; }
    bool operator==(const Key& other) const { return std::memcmp(this, &other, sizeof(Key)) == 0; }
};

struct MetalPipelineKey : MetalBytewiseKey<MetalPipelineKey>
{
    const GpuProgramMetal* vertexProgram;
    const GpuProgramMetal* fragmentProgram;
    const VertexDeclarationMetal* declaration;
    const DeviceBlendState* blendState;
    VertexChannelBinding binding;
    uint8_t streamStrides[4];
    uint64_t colorFormats[8];
    uint64_t depthFormat;
    uint64_t stencilFormat;
    int32_t sampleCount;
    uint8_t depthWrite;
    uint8_t hasStencil;
    uint8_t needsDefaultAttribute;
};

struct MetalDepthStencilKey : MetalBytewiseKey<MetalDepthStencilKey>
{
    const DeviceDepthState* depthState;
    const DeviceStencilState* stencilState;
    uint8_t flipped;
    uint8_t hasDepth;
    uint8_t hasStencil;
};

// Filter 0 point, 1 bilinear, 2 trilinear; wrap 0 repeat, 1 clamp.
struct MetalSamplerKey : MetalBytewiseKey<MetalSamplerKey>
{
    uint8_t filter;
    uint8_t wrap;
    uint8_t anisotropy;
    uint8_t flags;
};

// What the drawn clear's pipeline depends on.
struct MetalClearPipelineKey : MetalBytewiseKey<MetalClearPipelineKey>
{
    uint64_t colorFormats[8];
    uint64_t depthFormat;
    uint64_t stencilFormat;
    int32_t sampleCount;
    uint32_t colorWriteMask;
};

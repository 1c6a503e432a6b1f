#pragma once
#include <cstdint>
#include <vector>

#include "Runtime/GfxDevice/GfxDeviceTypes.h"

// What one compute kernel reads and writes, as the device reflects it from the kernel's program.
// Names are property name ids. The device fills the lists of a new kernel and updates them when
// the program is rebuilt; the shader system binds the kernel's resources by them.

struct ComputeKernelConstantBufferBinding
{
    int32_t nameId;
    int32_t bindIndex;
};

struct ComputeKernelTexture
{
    int32_t nameId;
    int32_t unit;
};

// Parallel to the kernel's texture list: the built-in sampler and the unit it goes to.
struct ComputeKernelSampler
{
    // No built-in sampler: the texture's own sampling state.
    static constexpr int32_t kNoBuiltinSampler = 4;

    int32_t builtinSampler;
    int32_t unit;
};

struct ComputeKernelBuffer
{
    int32_t nameId;
    int32_t binding;
    int32_t counterBinding;  // -1: no counter
    int32_t counterOffset;   // -1: no counter
};

struct ComputeKernelImage
{
    int32_t nameId;
    int32_t unit;
};

struct ComputeKernelResources
{
    std::vector<ComputeKernelConstantBufferBinding> constantBuffers;
    std::vector<ComputeKernelTexture> textures;
    std::vector<ComputeKernelSampler> samplers;
    std::vector<ComputeKernelBuffer> buffers;
    std::vector<ComputeKernelImage> images;
    int32_t threadGroupSize[3] = { 0, 0, 0 };
};

// A member of a constant buffer: `desc.location` is its byte offset in the buffer.
struct ComputeKernelValue
{
    int32_t nameId;
    ComputeUniformDesc desc;
    bool isMatrix;
};

// A constant buffer the kernels of one compute shader share, known by name and size.
struct ComputeKernelConstantBufferDesc
{
    int32_t nameId;
    int32_t size;
    std::vector<ComputeKernelValue> members;
};

struct ComputeKernelConstantBuffers
{
    std::vector<ComputeKernelConstantBufferDesc> buffers;

    // The description of that name and size, added without members when there is none.
    ComputeKernelConstantBufferDesc& FindOrAdd(int32_t nameId, int32_t size)
    {
        for (ComputeKernelConstantBufferDesc& buffer : buffers)
            if (buffer.nameId == nameId && buffer.size == size)
                return buffer;
        return buffers.emplace_back(ComputeKernelConstantBufferDesc { nameId, size, {} });
    }
};

// The kernel's uniforms outside constant buffers: `desc.location` is the GL location.
struct ComputeKernelUniforms
{
    std::vector<ComputeKernelValue> values;
};

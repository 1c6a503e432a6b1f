#pragma once
#include <cstdint>

#include "Runtime/Core/Containers/dynamic_array.h"
#include "Runtime/GfxDevice/GfxDeviceTypes.h"

// A compute kernel's program on the device; each backend derives its own.
class ComputeProgram
{
public:
    virtual ~ComputeProgram() = default;
};

// Bits of a compute buffer's flags.
enum ComputeBufferFlags : uint32_t
{
    kComputeBufferAppend = 1u << 1,
    kComputeBufferCounter = 1u << 2,
    kComputeBufferIndirectArguments = 1u << 8,
};

// A written resource's binding with this bit set is an image unit, else a storage-buffer binding.
constexpr uint32_t kComputeBindingImageBit = 0x80000000u;
// A storage buffer bound for its counter only.
constexpr uint32_t kComputeNoBindingPoint = 2147483647u;

struct ComputeTextureBinding
{
    GpuTextureId texture = 0;
    TextureDimension dimension = kTexDim2D;
    int32_t unit = 0;
    int32_t builtinSampler = 0;
};

struct ComputeBufferBinding
{
    // A compute buffer id, or a texture id for image bindings.
    uint32_t resource = 0;
    uint32_t binding = 0;
    int32_t counterBinding = -1;
    int32_t counterOffset = -1;
};

// What a dispatch reads and writes (slot 188).
struct ComputeResourceBindings
{
    dynamic_array<ComputeTextureBinding> textures { kMemGfxDevice };
    dynamic_array<ComputeBufferBinding> readBuffers { kMemGfxDevice };
    dynamic_array<ComputeBufferBinding> written { kMemGfxDevice };
};

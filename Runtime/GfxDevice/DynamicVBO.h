#pragma once
#include <cstdint>

#include "Runtime/GfxDevice/GfxDeviceTypes.h"

struct VertexChannelBinding;
class VertexDeclaration;

// A chunk of per-frame vertex and index space handed out by a DynamicVBO.
struct DynamicVBOChunkHandle
{
    uint32_t index = 0xFFFFFFFFu;  // none
    void* vertexData = nullptr;
    uint16_t* indexData = nullptr;
};

// Per-frame allocator of dynamic vertex and index space; the mesh system implements it over the
// device's buffers, and the device creates it through slot 206.
class DynamicVBO
{
public:
    virtual ~DynamicVBO() = default;

    // True when a chunk of the given size was handed out into `handle`.
    virtual bool GetChunk(uint32_t stride, uint32_t vertexCount, uint32_t indexCount, GfxPrimitiveType primitive,
                          DynamicVBOChunkHandle& handle) = 0;
    virtual void ReleaseChunk(DynamicVBOChunkHandle& handle, uint32_t verticesWritten, uint32_t indicesWritten) = 0;
    virtual void DrawChunk(const DynamicVBOChunkHandle& handle, const VertexChannelBinding& binding, uint32_t channelMask,
                           VertexDeclaration* declaration) = 0;
    // The per-frame step: space handed out before may be reused once the GPU is done with it.
    virtual void NextFrame(uint16_t frame) = 0;
};

#pragma once
#include <cstdint>

#include "Runtime/Core/Containers/dynamic_array.h"
#include "Runtime/GfxDevice/DynamicVBO.h"

class GfxCommandReader;
class GfxDevice;
class GfxDeviceClient;

// The DynamicVBO of the device client. While recording it hands the caller plain memory; ending
// the chunk copies what was written into the command stream and the worker replays it into the
// real device's DynamicVBO. While the main thread owns the device every call goes straight to the
// real device's DynamicVBO.
class ThreadedDynamicVBO : public DynamicVBO
{
public:
    explicit ThreadedDynamicVBO(GfxDeviceClient& client) : m_Client(client) {}

    bool BeginChunk(uint32_t stride, uint32_t vertexCount, uint32_t indexCount, GfxPrimitiveType primitive,
                    DynamicVBOChunkHandle& handle) override;
    void EndChunk(DynamicVBOChunkHandle& handle, uint32_t vertexCount, uint32_t indexCount) override;
    void DrawChunk(const DynamicVBOChunkHandle& handle, uint32_t requestedChannels, uint32_t chunkChannels,
                   VertexDeclaration* declaration, const ChunkDrawRange* ranges, uint32_t rangeCount) override;

    // Worker side: the two records' handlers.
    static void ReplayChunkEnd(GfxDevice& real, GfxCommandReader& reader);
    static void ReplayChunkDraw(GfxDevice& real, GfxCommandReader& reader);

protected:
    void* AllocateVertexSpace(uint32_t, const DynamicVBOChunkHandle&) override { return nullptr; }
    void* AllocateIndexSpace(uint32_t, const DynamicVBOChunkHandle&) override { return nullptr; }
    void DrawChunkRanges(const DynamicVBOChunkHandle&, uint32_t, uint32_t, VertexDeclaration*, DrawBuffersRange*, uint32_t,
                         uint32_t) override
    {
    }
    void CommitChunk(const DynamicVBOChunkHandle&, uint32_t, uint32_t) override {}

private:
    DynamicVBO& RealVBO() const;

    GfxDeviceClient& m_Client;
    dynamic_array<uint8_t> m_VertexStaging = dynamic_array<uint8_t>(kMemTempAlloc);
    dynamic_array<uint16_t> m_IndexStaging = dynamic_array<uint16_t>(kMemTempAlloc);
    uint32_t m_ReleasedVertexCount = 0;
    uint32_t m_ReleasedIndexCount = 0;
    uint32_t m_Stride = 0;
    GfxPrimitiveType m_Primitive = kPrimitiveTriangles;
    bool m_IndicesRequested = false;
};

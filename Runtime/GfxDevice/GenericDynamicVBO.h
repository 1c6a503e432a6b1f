#pragma once
#include "Runtime/GfxDevice/DynamicVBO.h"

class GfxDevice;

// A DynamicVBO over ordinary device buffers. Mode 1 (and 4) gives every chunk a buffer of its own,
// resized to fit; mode 2 fills a ring of buffers front to back, each grown to a power of two.
class GenericDynamicVBO : public DynamicVBO
{
public:
    enum BufferMode : int32_t
    {
        kBufferPerChunk = 1,
        kBufferRing = 2,
        kBufferPerChunkAlternate = 4,
    };

    GenericDynamicVBO(GfxDevice& device, int32_t mode, uint32_t minimumVertexBufferSize, uint32_t minimumIndexBufferSize);
    ~GenericDynamicVBO() override;

    void NewFrame(uint16_t endedFrame) override;
    DynamicVBOChunk* GetChunk(const DynamicVBOChunkHandle& handle, bool create) override;

    size_t GetVertexBufferCount() const { return m_Vertex.buffers.size(); }
    GfxBuffer* GetVertexBuffer(size_t index) const { return m_Vertex.buffers[index]; }

protected:
    void* AllocateVertexSpace(uint32_t bytes, const DynamicVBOChunkHandle& handle) override;
    void* AllocateIndexSpace(uint32_t bytes, const DynamicVBOChunkHandle& handle) override;
    void DrawChunkRanges(const DynamicVBOChunkHandle& handle, uint32_t requestedChannels, uint32_t chunkChannels,
                         VertexDeclaration* declaration, DrawBuffersRange* ranges, uint32_t rangeCount,
                         uint32_t stride) override;
    void CommitChunk(const DynamicVBOChunkHandle& handle, uint32_t vertexCount, uint32_t indexCount) override;

private:
    // One side (vertices or indices): its buffers and the write cursor.
    struct BufferList
    {
        dynamic_array<GfxBuffer*> buffers { kMemRenderer };
        uint32_t offset = 0;
        int32_t current = -1;
        uint32_t minimumSize = 0;
        // The buffer mapped since the chunk's allocation, until the commit unmaps it.
        GfxBuffer* mapped = nullptr;
    };

    void* AllocateSpace(BufferList& side, bool indices, uint32_t bytes, const DynamicVBOChunkHandle& handle);
    void Unmap(BufferList& side, uint32_t bytesWritten);

    GfxDevice& m_Device;
    int32_t m_Mode;
    BufferList m_Vertex;
    BufferList m_Index;
    // Chunk records by frame parity, and those of handles bound to no frame.
    dynamic_array<DynamicVBOChunk> m_FrameChunks[2] = { dynamic_array<DynamicVBOChunk>(kMemRenderer),
                                                        dynamic_array<DynamicVBOChunk>(kMemRenderer) };
    dynamic_array<DynamicVBOChunk> m_UnboundChunks { kMemRenderer };
};

#pragma once
#include <cstdint>

#include "Runtime/Core/Threads/ThreadSharedObject.h"
#include "Runtime/Meshes/SharedGfxBuffer.h"
#include "Runtime/GfxDevice/VertexFormats.h"

class GfxBuffer;
class GfxDevice;
class MeshVertexFormat;
struct MeshBuffers;

// The GPU side of a mesh: its 16-bit index buffer, one vertex buffer per non-empty stream and the
// format of the uploaded layout. Render nodes hold it by reference while the mesh changes; every
// buffer is a counted handle, so a copy made while others hold the record shares the buffers and
// each is deleted once, when its last holder lets go.
class SharedMeshRenderingData : public ThreadSharedObject
{
public:
    struct Stream
    {
        SharedGfxBuffer* buffer = nullptr;
        uint32_t stride = 0;
    };

    static SharedMeshRenderingData* Create();
    // A new record (one reference) holding further references to this one's buffers.
    SharedMeshRenderingData* Clone() const;
    void Release() override;

    // Creates the device index buffer when there is none.
    GfxBuffer* CreateIndexBuffer(GfxDevice& device);
    // Creates stream i's vertex buffer when it has none.
    GfxBuffer* CreateStreamBuffer(GfxDevice& device, int stream);
    void ReleaseIndexBuffer() { ReleaseSharedReference(m_IndexBuffer); }
    void ReleaseStream(int stream);
    void ReleaseAll();

    GfxBuffer* GetIndexBuffer() const { return m_IndexBuffer != nullptr ? m_IndexBuffer->GetBuffer() : nullptr; }
    GfxBuffer* GetStreamBuffer(int stream) const;
    uint32_t GetStreamStride(int stream) const { return m_Streams[stream].stride; }
    void SetStreamStride(int stream, uint32_t stride) { m_Streams[stream].stride = stride; }
    // Appends the streams in order to a draw's buffers, up to the first stream without a buffer
    // (or a full record); the number appended.
    uint32_t AppendStreams(MeshBuffers& buffers) const;
    const Stream& GetStream(int stream) const { return m_Streams[stream]; }
    MeshVertexFormat* GetFormat() const { return m_Format; }
    void SetFormat(MeshVertexFormat* format) { m_Format = format; }

private:
    SharedMeshRenderingData() = default;
    ~SharedMeshRenderingData() override;

    SharedGfxBuffer* m_IndexBuffer = nullptr;
    Stream m_Streams[kMaxVertexStreams];
    MeshVertexFormat* m_Format = nullptr;
};

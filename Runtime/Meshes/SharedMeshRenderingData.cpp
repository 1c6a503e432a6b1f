/*
 * Creates, shares and frees the device buffers behind one mesh. Buffers are made lazily: the
 * create calls fill an empty slot and otherwise hand back the buffer already there, so they can be
 * repeated. Clone adds references instead of copying data, and AppendStreams feeds the stream
 * buffers to a draw.
 */
#include "Runtime/Meshes/SharedMeshRenderingData.h"

#include <new>

#include "Runtime/Core/Allocator/MemoryManager.h"
#include "Runtime/GfxDevice/GfxDevice.h"
#include "Runtime/GfxDevice/MeshBuffers.h"

namespace
{
// Taking the slot by reference stores the new handle in the record itself. If the device returns
// no buffer the slot stays null, so the next call tries again.
GfxBuffer* CreateShared(SharedGfxBuffer*& slot, GfxDevice& device, GfxBuffer* (GfxDevice::*create)())
{
    if (slot == nullptr)
        if (GfxBuffer* buffer = (device.*create)())
            slot = SharedGfxBuffer::Create(device, buffer);
    return slot != nullptr ? slot->GetBuffer() : nullptr;
}
}

SharedMeshRenderingData* SharedMeshRenderingData::Create()
{
    void* memory = QUORL_MALLOC_ALIGNED(kMemVertexData, sizeof(SharedMeshRenderingData), 16);
    // Placement new into labelled memory means plain delete must not be used; Release undoes both
    // steps by hand.
    return new (memory) SharedMeshRenderingData();
}

SharedMeshRenderingData* SharedMeshRenderingData::Clone() const
{
    SharedMeshRenderingData* copy = Create();
    copy->m_IndexBuffer = m_IndexBuffer;
    // Both records now point at the same handle and each will release it, so the copy needs its
    // own reference.
    RetainSharedReference(m_IndexBuffer);
    for (int stream = 0; stream < kMaxVertexStreams; ++stream)
    {
        copy->m_Streams[stream] = m_Streams[stream];
        RetainSharedReference(m_Streams[stream].buffer);
    }
    copy->m_Format = m_Format;
    return copy;
}

SharedMeshRenderingData::~SharedMeshRenderingData()
{
    ReleaseAll();
}

void SharedMeshRenderingData::Release()
{
    if (!DropReference())
        return;
    this->~SharedMeshRenderingData();
    QUORL_FREE(kMemVertexData, this);
}

GfxBuffer* SharedMeshRenderingData::CreateIndexBuffer(GfxDevice& device)
{
    return CreateShared(m_IndexBuffer, device, &GfxDevice::CreateIndexBuffer);
}

GfxBuffer* SharedMeshRenderingData::CreateStreamBuffer(GfxDevice& device, int stream)
{
    return CreateShared(m_Streams[stream].buffer, device, &GfxDevice::CreateVertexBuffer);
}

GfxBuffer* SharedMeshRenderingData::GetStreamBuffer(int stream) const
{
    const SharedGfxBuffer* buffer = m_Streams[stream].buffer;
    return buffer != nullptr ? buffer->GetBuffer() : nullptr;
}

void SharedMeshRenderingData::ReleaseStream(int stream)
{
    ReleaseSharedReference(m_Streams[stream].buffer);
    // The stride goes with its buffer, so an emptied stream does not keep an old vertex size.
    m_Streams[stream].stride = 0;
}

void SharedMeshRenderingData::ReleaseAll()
{
    ReleaseIndexBuffer();
    for (int stream = 0; stream < kMaxVertexStreams; ++stream)
        ReleaseStream(stream);
    // The format is not counted: it is only forgotten here, and Clone copies the bare pointer.
    m_Format = nullptr;
}

uint32_t SharedMeshRenderingData::AppendStreams(MeshBuffers& buffers) const
{
    uint32_t appended = 0;
    // The count goes up in the loop header, which a break skips, so a refused stream is not
    // counted. With buffers in streams 0 and 1 but not 2, the result is 2 and stream 3 is not
    // looked at.
    for (int stream = 0; stream < kMaxVertexStreams; ++stream, ++appended)
    {
        GfxBuffer* buffer = GetStreamBuffer(stream);
        if (buffer == nullptr || !buffers.AppendStream(buffer, m_Streams[stream].stride))
            break;
    }
    return appended;
}

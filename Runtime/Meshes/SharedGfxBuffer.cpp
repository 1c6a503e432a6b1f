/*
 * Manages the lifetime of a reference-counted device buffer, from placement in aligned geometry
 * memory to deletion with the last reference.
 */
#include "Runtime/Meshes/SharedGfxBuffer.h"

#include <new>

#include "Runtime/Core/Allocator/MemoryManager.h"
#include "Runtime/GfxDevice/GfxBuffer.h"
#include "Runtime/GfxDevice/GfxDevice.h"

SharedGfxBuffer* SharedGfxBuffer::Create(GfxDevice& device, GfxBuffer* buffer)
{
    void* memory = QUORL_MALLOC_ALIGNED(kMemGeometry, sizeof(SharedGfxBuffer), alignof(SharedGfxBuffer));
    return new (memory) SharedGfxBuffer(device, buffer);
}

void SharedGfxBuffer::Release()
{
    if (!DropReference())
        return;
    // The device buffer goes first, while the record still holds both pointers.
    if (m_Buffer != nullptr)
        m_Device->DeleteBuffer(m_Buffer);
    this->~SharedGfxBuffer();
    QUORL_FREE(kMemGeometry, this);
}

SharedGfxBuffer* SharedGfxBuffer::MakeUnique(SharedGfxBuffer* buffer)
{
    if (buffer->GetRefCount() == 1)
        return buffer;
    // The device and the buffer kind are read before Release, which may destroy the record. A
    // record without a buffer gets a vertex buffer.
    GfxDevice& device = buffer->GetDevice();
    const bool index = buffer->m_Buffer != nullptr && buffer->m_Buffer->GetKind() == kGfxBufferKindIndex;
    GfxBuffer* fresh = index ? device.CreateIndexBuffer() : device.CreateVertexBuffer();
    buffer->Release();
    return Create(device, fresh);
}

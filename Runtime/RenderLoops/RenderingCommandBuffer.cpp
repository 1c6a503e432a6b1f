/*
 * Stores packed rendering commands and the per-event lists that reference them. A command buffer
 * owns one aligned block that SetData fills, while the event lists hold counted references that
 * Clear releases.
 */
#include "Runtime/RenderLoops/RenderingCommandBuffer.h"

#include <cstring>

#include "Runtime/Core/Allocator/MemoryManager.h"

namespace
{
constexpr size_t kCommandDataAlignment = 64;
}

// The block pointer starts as null, so SetData allocates separate storage for the copy. The
// built-in textures stay null too.
RenderingCommandBuffer::RenderingCommandBuffer(const RenderingCommandBuffer& other)
    : nodeCount(other.nodeCount), shadowPassFlag(other.shadowPassFlag), temporaries(other.temporaries), name(other.name)
{
    SetData(other.m_Data, other.m_Size);
}

RenderingCommandBuffer::~RenderingCommandBuffer()
{
    if (m_Data != nullptr)
        QUORL_FREE(kMemUtility, m_Data);
}

void RenderingCommandBuffer::Release()
{
    if (DropReference())
        QUORL_DELETE(this, kMemRenderer);
}

// The block only grows: after 256 bytes, a call with 100 reuses it. Old contents are not kept, and
// the source must not lie inside this block, which is freed before the copy when it grows.
void RenderingCommandBuffer::SetData(const void* data, size_t size)
{
    if (size > m_Capacity)
    {
        if (m_Data != nullptr)
            QUORL_FREE(kMemUtility, m_Data);
        m_Data = static_cast<uint8_t*>(QUORL_MALLOC_ALIGNED(kMemUtility, size, kCommandDataAlignment));
        m_Capacity = size;
    }
    if (size != 0)
        std::memcpy(m_Data, data, size);
    m_Size = size;
}

CommandBufferEventLists::CommandBufferEventLists(int eventCount) : m_EventCount(eventCount)
{
    m_Lists = static_cast<List*>(QUORL_MALLOC(kMemDynamicArray, sizeof(List) * size_t(eventCount)));
    for (int event = 0; event < eventCount; ++event)
        new (&m_Lists[event]) List(kMemDynamicArray);
}

CommandBufferEventLists::CommandBufferEventLists(const CommandBufferEventLists& other) : CommandBufferEventLists(other.m_EventCount)
{
    // Each duplicate's initial reference passes to the list, so there is no Retain as in
    // AddCommandBuffer.
    for (int event = 0; event < m_EventCount; ++event)
        for (RenderingCommandBuffer* buffer : other.m_Lists[event])
            m_Lists[event].push_back(QUORL_NEW(RenderingCommandBuffer, kMemRenderer, *buffer));
}

CommandBufferEventLists::~CommandBufferEventLists()
{
    Clear();
    // The lists were constructed in place in raw memory, so they need explicit destructor calls
    // before it is freed.
    for (int event = 0; event < m_EventCount; ++event)
        m_Lists[event].~List();
    QUORL_FREE(kMemDynamicArray, m_Lists);
}

void CommandBufferEventLists::AddCommandBuffer(int event, RenderingCommandBuffer& buffer)
{
    buffer.Retain();
    m_Lists[event].push_back(&buffer);
}

void CommandBufferEventLists::Clear()
{
    for (int event = 0; event < m_EventCount; ++event)
    {
        for (RenderingCommandBuffer* buffer : m_Lists[event])
            buffer->Release();
        m_Lists[event].clear_dealloc();
    }
}

#include "Runtime/Objects/EventCallbackNodePool.h"

#include "Runtime/Core/Allocator/MemoryManager.h"

struct EventCallbackNodePool::Bubble
{
    Bubble* next;
};

static constexpr size_t kFirstNodeOffset = 16; // keeps every node 16-byte aligned after the bubble link
static constexpr size_t kNodesPerBubble = (EventCallbackNodePool::kBubbleSize - kFirstNodeOffset) / sizeof(ObjectEventCallbackNode);

EventCallbackNodePool::~EventCallbackNodePool()
{
    while (m_Bubbles != nullptr)
    {
        Bubble* next = m_Bubbles->next;
        QUORL_FREE(kMemPoolAlloc, m_Bubbles);
        m_Bubbles = next;
    }
}

void EventCallbackNodePool::AddBubble()
{
    char* memory = static_cast<char*>(QUORL_MALLOC_ALIGNED(kMemPoolAlloc, kBubbleSize, 16));
    Bubble* bubble = reinterpret_cast<Bubble*>(memory);
    bubble->next = m_Bubbles;
    m_Bubbles = bubble;
    ObjectEventCallbackNode* nodes = reinterpret_cast<ObjectEventCallbackNode*>(memory + kFirstNodeOffset);
    for (size_t i = 0; i < kNodesPerBubble; ++i)
        Deallocate(&nodes[i]);
}

ObjectEventCallbackNode* EventCallbackNodePool::Allocate()
{
    if (m_FreeList == nullptr)
        AddBubble();
    ObjectEventCallbackNode* node = m_FreeList;
    m_FreeList = node->next;
    return node;
}

void EventCallbackNodePool::Deallocate(ObjectEventCallbackNode* node)
{
    node->next = m_FreeList;
    m_FreeList = node;
}

EventCallbackNodePool& GetEventCallbackNodePool()
{
    static EventCallbackNodePool pool;
    return pool;
}

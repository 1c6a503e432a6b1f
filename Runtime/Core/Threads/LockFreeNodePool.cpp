#include "Runtime/Core/Threads/LockFreeNodePool.h"

#include <atomic>
#include <new>

#include "Runtime/Core/Allocator/MemoryManager.h"

namespace
{
// Threads are numbered in the order they first use a pool; the number picks their free stack.
int NodePoolThreadIndex()
{
    static std::atomic<int> s_NextIndex { 0 };
    thread_local int index = s_NextIndex.fetch_add(1, std::memory_order_relaxed);
    return index;
}
}

void LockFreeNodePool::Create(int nodeCount, MemoryLabel label)
{
    m_Label = label;
    for (int i = 0; i < nodeCount; ++i)
        m_Free[i % kStackCount].nodes.Push(AllocateNode());
}

void LockFreeNodePool::Destroy()
{
    for (FreeStack& stack : m_Free)
        while (LockFreeNode* node = stack.nodes.Pop())
            QUORL_FREE(m_Label, node);
}

LockFreeQueueNode* LockFreeNodePool::Take()
{
    int first = NodePoolThreadIndex();
    for (int i = 0; i < kStackCount; ++i)
        if (LockFreeNode* node = m_Free[(first + i) % kStackCount].nodes.Pop())
            return static_cast<LockFreeQueueNode*>(node);
    return AllocateNode();
}

void LockFreeNodePool::Give(LockFreeQueueNode* node)
{
    m_Free[NodePoolThreadIndex() % kStackCount].nodes.Push(node);
}

LockFreeQueueNode* LockFreeNodePool::AllocateNode() const
{
    return new (QUORL_MALLOC_ALIGNED(m_Label, sizeof(LockFreeQueueNode), 16)) LockFreeQueueNode();
}

#include "Runtime/Core/Threads/LockFreeNodePool.h"

#include <new>

#include "Runtime/Core/Allocator/MemoryManager.h"

void LockFreeNodePool::Create(int nodeCount, MemoryLabel label)
{
    m_Label = label;
    m_Free = CreateLockFreeStack();
    for (int i = 0; i < nodeCount; ++i)
        m_Free->Push(AllocateNode());
}

void LockFreeNodePool::Destroy()
{
    if (m_Free == nullptr)
        return;
    while (LockFreeNode* node = m_Free->Pop())
        QUORL_FREE(m_Label, node);
    DestroyLockFreeStack(m_Free);
    m_Free = nullptr;
}

LockFreeQueueNode* LockFreeNodePool::Take()
{
    if (LockFreeNode* node = m_Free->Pop())
        return static_cast<LockFreeQueueNode*>(node);
    return AllocateNode();
}

LockFreeQueueNode* LockFreeNodePool::AllocateNode() const
{
    return new (QUORL_MALLOC_ALIGNED(m_Label, sizeof(LockFreeQueueNode), 16)) LockFreeQueueNode();
}

#pragma once
#include "Runtime/Core/Allocator/MemoryLabel.h"
#include "Runtime/Core/Threads/LockFreeNode.h"
#include "Runtime/Core/Threads/LockFreeStack.h"

// Free 32-byte queue nodes kept on a lock-free stack, so queues can take and return nodes from
// any thread without the heap. Nodes go back to the heap only when the pool is destroyed.
class LockFreeNodePool
{
public:
    void Create(int nodeCount, MemoryLabel label);
    void Destroy();

    // A free node, or a new one when the pool is empty.
    LockFreeQueueNode* Take();
    void Give(LockFreeQueueNode* node) { m_Free->Push(node); }

private:
    LockFreeQueueNode* AllocateNode() const;

    LockFreeStack* m_Free = nullptr;
    MemoryLabel m_Label = kMemThread;
};

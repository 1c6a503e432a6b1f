#pragma once
#include <cstddef>

#include "Runtime/Core/Allocator/MemoryLabel.h"
#include "Runtime/Core/Threads/LockFreeNode.h"
#include "Runtime/Core/Threads/LockFreeStack.h"

// Free 32-byte queue nodes kept on lock-free stacks, so queues can take and return nodes from
// any thread without the heap. Nodes go back to the heap only when the pool is destroyed.
//
// The free nodes are spread over a few stacks, each on its own cache line, and every thread
// takes from and returns to the stack its thread index picks: with one shared stack, every take
// and every return of every thread fought over one cache line, and the pool cost more than the
// queue it feeds. A thread whose stack is empty takes from the others before it allocates.
class LockFreeNodePool
{
public:
    void Create(int nodeCount, MemoryLabel label);
    void Destroy();

    // A free node, or a new one when the pool is empty.
    LockFreeQueueNode* Take();
    void Give(LockFreeQueueNode* node);

private:
    static constexpr int kStackCount = 8;
    static constexpr size_t kCacheLineSize = 64;
    struct alignas(kCacheLineSize) FreeStack
    {
        LockFreeStack nodes;
    };

    LockFreeQueueNode* AllocateNode() const;

    FreeStack m_Free[kStackCount];
    MemoryLabel m_Label = kMemThread;
};

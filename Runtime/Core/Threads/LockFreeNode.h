#pragma once
#include <cstdint>

// The head of every node the lock-free stack and queue link. Other threads may read `next` of a
// node they lost a race for, so it is always accessed atomically: use the helpers below.
struct LockFreeNode
{
    LockFreeNode* next;
};

inline LockFreeNode* GetNext(const LockFreeNode* node) { return __atomic_load_n(&node->next, __ATOMIC_ACQUIRE); }
inline void SetNext(LockFreeNode* node, LockFreeNode* next) { __atomic_store_n(&node->next, next, __ATOMIC_RELEASE); }

// A queue node: the link and three words of payload (32 bytes).
struct LockFreeQueueNode : LockFreeNode
{
    uint64_t payload[3];
};

static_assert(sizeof(LockFreeQueueNode) == 32, "queue nodes are 32 bytes");

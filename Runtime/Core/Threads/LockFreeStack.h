#pragma once
#include "Runtime/Core/Threads/AtomicPair.h"
#include "Runtime/Core/Threads/LockFreeNode.h"

// A last-in first-out stack shared by any number of threads without locks. The head travels with
// a change counter that every change increments, so a node popped and pushed back between another
// thread's read and its compare-and-swap cannot pass for the unchanged state (no ABA).
// Nodes must stay allocated while any stack may hold them; recycle them through free stacks.
class LockFreeStack
{
public:
    void Push(LockFreeNode* node) { PushChain(node, node); }
    // Pushes an already linked chain first..last in one step.
    void PushChain(LockFreeNode* first, LockFreeNode* last);
    LockFreeNode* Pop();
    // Takes the whole stack as a chain.
    LockFreeNode* PopAll();
    bool IsEmpty() const { return m_Head.LoadPointer() == nullptr; }
    uint64_t GetChangeCount() const { return m_Head.LoadCounter(); }

private:
    AtomicPair m_Head;
};

LockFreeStack* CreateLockFreeStack();
void DestroyLockFreeStack(LockFreeStack* stack);

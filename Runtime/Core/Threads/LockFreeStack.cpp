#include "Runtime/Core/Threads/LockFreeStack.h"

#include "Runtime/Core/Allocator/MemoryManager.h"

void LockFreeStack::PushChain(LockFreeNode* first, LockFreeNode* last)
{
    PointerAndCounter head = m_Head.LoadGuess();
    do
        SetNext(last, static_cast<LockFreeNode*>(head.pointer));
    while (!m_Head.CompareExchange(head, { first, head.counter + 1 }));
}

LockFreeNode* LockFreeStack::Pop()
{
    PointerAndCounter head = m_Head.LoadGuess();
    for (;;)
    {
        LockFreeNode* node = static_cast<LockFreeNode*>(head.pointer);
        if (node == nullptr)
            return nullptr;
        if (m_Head.CompareExchange(head, { GetNext(node), head.counter + 1 }))
            return node;
    }
}

LockFreeNode* LockFreeStack::PopAll()
{
    PointerAndCounter head = m_Head.LoadGuess();
    while (head.pointer != nullptr && !m_Head.CompareExchange(head, { nullptr, head.counter + 1 })) {}
    return static_cast<LockFreeNode*>(head.pointer);
}

LockFreeStack* CreateLockFreeStack()
{
    return QUORL_NEW(LockFreeStack, kMemThread);
}

void DestroyLockFreeStack(LockFreeStack* stack)
{
    QUORL_DELETE(stack, kMemThread);
}

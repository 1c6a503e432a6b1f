#include "Runtime/Core/Threads/LockFreeStack.h"

#include "Runtime/Core/Allocator/MemoryManager.h"
#include "Runtime/Core/Threads/SpinPause.h"

void LockFreeStack::PushChain(LockFreeNode* first, LockFreeNode* last)
{
    PointerAndCounter head = m_Head.LoadGuess();
    ContentionBackOff backOff;
    for (;;)
    {
        SetNext(last, static_cast<LockFreeNode*>(head.pointer));
        if (m_Head.CompareExchange(head, { first, head.counter + 1 }))
            return;
        backOff.Wait();
    }
}

LockFreeNode* LockFreeStack::Pop()
{
    PointerAndCounter head = m_Head.LoadGuess();
    ContentionBackOff backOff;
    for (;;)
    {
        LockFreeNode* node = static_cast<LockFreeNode*>(head.pointer);
        if (node == nullptr)
            return nullptr;
        if (m_Head.CompareExchange(head, { GetNext(node), head.counter + 1 }))
            return node;
        backOff.Wait();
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

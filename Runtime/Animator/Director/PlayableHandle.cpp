#include "Runtime/Animator/Director/PlayableHandle.h"

#include "Runtime/Core/Allocator/MemoryManager.h"

namespace
{
PlayableHandleNode* NewHandleNode(int32_t version)
{
    PlayableHandleNode* node = QUORL_NEW(PlayableHandleNode, kMemDirector);
    node->next = nullptr;
    node->version = version;
    node->playable = nullptr;
    return node;
}
}

PlayableHandleNodePool::PlayableHandleNodePool()
{
    for (int32_t i = 0; i < kInitialNodeCount; ++i)
        m_FreeNodes.Push(NewHandleNode(kInitialVersion));
}

PlayableHandleNodePool::~PlayableHandleNodePool()
{
    LockFreeNode* node = m_FreeNodes.PopAll();
    while (node != nullptr)
    {
        LockFreeNode* next = GetNext(node);
        QUORL_DELETE(static_cast<PlayableHandleNode*>(node), kMemDirector);
        node = next;
    }
}

PlayableHandleNode* PlayableHandleNodePool::Take()
{
    if (LockFreeNode* node = m_FreeNodes.Pop())
        return static_cast<PlayableHandleNode*>(node);
    return NewHandleNode(kOnDemandVersion);
}

/*
 * Keeps an object's event listeners in a linked list whose nodes come from a shared pool. Adding,
 * removing and clearing take and return pool blocks, while invoking walks the list without
 * changing it itself.
 */
#include "Runtime/Objects/ObjectEventCallbackList.h"

#include <new>

#include "Runtime/Core/Pools/FixedBlockPool.h"
#include "Runtime/Objects/EventCallbackNodePool.h"

void ObjectEventCallbackList::Add(ObjectEventCallback callback, void* userData)
{
    void* block = GetEventCallbackNodePool().Allocate();
    if (block == nullptr)
        return; // out of memory, logged by the pool
    ObjectEventCallbackNode* node = new (block) ObjectEventCallbackNode{userData, m_Head, callback};
    m_Head = node;
}

// Following the link rather than the node lets the head be removed like any other: from C, B, A,
// removing B makes C's link point to A. An unknown pair changes nothing.
void ObjectEventCallbackList::Remove(ObjectEventCallback callback, void* userData)
{
    for (ObjectEventCallbackNode** link = &m_Head; *link != nullptr; link = &(*link)->next)
    {
        ObjectEventCallbackNode* node = *link;
        if (node->callback == callback && node->userData == userData)
        {
            *link = node->next;
            GetEventCallbackNodePool().Deallocate(node);
            return;
        }
    }
}

bool ObjectEventCallbackList::Contains(ObjectEventCallback callback, void* userData) const
{
    for (const ObjectEventCallbackNode* node = m_Head; node != nullptr; node = node->next)
    {
        if (node->callback == callback && node->userData == userData)
            return true;
    }
    return false;
}

void ObjectEventCallbackList::Invoke(Object* sender, int kind) const
{
    ObjectEventCallbackNode* node = m_Head;
    while (node != nullptr)
    {
        // Read before the call, because a callback that removes its own node gives the block back
        // to the pool.
        ObjectEventCallbackNode* next = node->next;
        node->callback(node->userData, sender, kind);
        node = next;
    }
}

void ObjectEventCallbackList::Clear()
{
    while (m_Head != nullptr)
    {
        ObjectEventCallbackNode* next = m_Head->next;
        GetEventCallbackNodePool().Deallocate(m_Head);
        m_Head = next;
    }
}

#include "Runtime/Objects/ActiveGameObjectLists.h"

#include <memory>

namespace
{
std::unique_ptr<ActiveGameObjectLists>& Lists()
{
    static std::unique_ptr<ActiveGameObjectLists> lists;
    return lists;
}
}

void ActiveGameObjectNode::Unlink()
{
    if (!IsLinked())
        return;
    previous->next = next;
    next->previous = previous;
    previous = nullptr;
    next = nullptr;
}

ActiveGameObjectList::ActiveGameObjectList()
{
    m_Root.previous = &m_Root;
    m_Root.next = &m_Root;
}

ActiveGameObjectList::~ActiveGameObjectList()
{
    while (!IsEmpty())
        m_Root.next->Unlink();
}

void ActiveGameObjectList::PushBack(ActiveGameObjectNode& node)
{
    node.Unlink();
    node.previous = m_Root.previous;
    node.next = &m_Root;
    m_Root.previous->next = &node;
    m_Root.previous = &node;
}

ActiveGameObjectLists* GetActiveGameObjectLists()
{
    return Lists().get();
}

void CreateActiveGameObjectLists()
{
    if (!Lists())
        Lists() = std::make_unique<ActiveGameObjectLists>();
}

void DestroyActiveGameObjectLists()
{
    Lists().reset();
}

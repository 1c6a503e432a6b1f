#pragma once

class Behaviour;

// A behaviour's place in one update queue: a link of a circular, doubly linked list whose head is
// a node without a behaviour. A node is in at most one list; unlinked, both links are null.
// Leaving a list is the node's own business and needs no manager.
class BehaviourListNode
{
public:
    explicit BehaviourListNode(Behaviour* behaviour = nullptr) : m_Behaviour(behaviour) {}
    BehaviourListNode(const BehaviourListNode&) = delete;
    BehaviourListNode& operator=(const BehaviourListNode&) = delete;
    // A node never outlives its place: one that dies linked leaves its list first.
    ~BehaviourListNode() { RemoveFromList(); }

    Behaviour* GetBehaviour() const { return m_Behaviour; }
    bool IsInList() const { return m_Next != nullptr; }

    void RemoveFromList()
    {
        if (!IsInList())
            return;
        m_Previous->m_Next = m_Next;
        m_Next->m_Previous = m_Previous;
        m_Previous = m_Next = nullptr;
    }

private:
    friend class BehaviourList;

    BehaviourListNode* m_Previous = nullptr;
    BehaviourListNode* m_Next = nullptr;
    Behaviour* m_Behaviour;
};

// The head of one circular list; it must not move while nodes are linked to it.
class BehaviourList
{
public:
    BehaviourList() { m_Head.m_Previous = m_Head.m_Next = &m_Head; }
    BehaviourList(const BehaviourList&) = delete;
    BehaviourList& operator=(const BehaviourList&) = delete;
    // Nodes still linked (only at shutdown) are let go unlinked, so that none is left pointing at
    // the freed head.
    ~BehaviourList()
    {
        while (!IsEmpty())
            m_Head.m_Next->RemoveFromList();
        m_Head.m_Previous = m_Head.m_Next = nullptr;
    }

    bool IsEmpty() const { return m_Head.m_Next == &m_Head; }
    BehaviourListNode* First() const { return IsEmpty() ? nullptr : m_Head.m_Next; }

    // Unlinks the node from wherever it is, then appends it.
    void PushBack(BehaviourListNode& node)
    {
        node.RemoveFromList();
        node.m_Previous = m_Head.m_Previous;
        node.m_Next = &m_Head;
        m_Head.m_Previous->m_Next = &node;
        m_Head.m_Previous = &node;
    }

    // Moves every node of the other list to the end of this one, in order.
    void SpliceBack(BehaviourList& other)
    {
        if (other.IsEmpty())
            return;
        BehaviourListNode* first = other.m_Head.m_Next;
        BehaviourListNode* last = other.m_Head.m_Previous;
        other.m_Head.m_Previous = other.m_Head.m_Next = &other.m_Head;
        first->m_Previous = m_Head.m_Previous;
        last->m_Next = &m_Head;
        m_Head.m_Previous->m_Next = first;
        m_Head.m_Previous = last;
    }

private:
    BehaviourListNode m_Head;
};

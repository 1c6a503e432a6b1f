#pragma once

template<class T>
class IntrusiveList;

// An owner's place in one intrusive list: a link of a circular, doubly linked list whose head is a
// node without an owner. A node is in at most one list; unlinked, both links are null. Leaving a
// list is the node's own business and needs no access to the list.
template<class T>
class IntrusiveListNode
{
public:
    explicit IntrusiveListNode(T* owner = nullptr) : m_Owner(owner) {}
    IntrusiveListNode(const IntrusiveListNode&) = delete;
    IntrusiveListNode& operator=(const IntrusiveListNode&) = delete;
    // A node never outlives its place: one that dies linked leaves its list first.
    ~IntrusiveListNode() { RemoveFromList(); }

    T* GetOwner() const { return m_Owner; }
    bool IsInList() const { return m_Next != nullptr; }

    void RemoveFromList()
    {
        if (IsInList())
            Unlink();
    }
    // RemoveFromList of a node known to be in a list, as the first node of one is.
    void Unlink()
    {
        m_Previous->m_Next = m_Next;
        m_Next->m_Previous = m_Previous;
        m_Previous = m_Next = nullptr;
    }

private:
    friend class IntrusiveList<T>;

    IntrusiveListNode* m_Previous = nullptr;
    IntrusiveListNode* m_Next = nullptr;
    T* m_Owner;
};

// The head of one circular list; it must not move while nodes are linked to it.
template<class T>
class IntrusiveList
{
public:
    using Node = IntrusiveListNode<T>;

    IntrusiveList() { m_Head.m_Previous = m_Head.m_Next = &m_Head; }
    IntrusiveList(const IntrusiveList&) = delete;
    IntrusiveList& operator=(const IntrusiveList&) = delete;
    // Nodes still linked are let go unlinked, so that none is left pointing at the freed head.
    ~IntrusiveList()
    {
        while (!IsEmpty())
            m_Head.m_Next->RemoveFromList();
        m_Head.m_Previous = m_Head.m_Next = nullptr;
    }

    bool IsEmpty() const { return m_Head.m_Next == &m_Head; }
    Node* First() const { return IsEmpty() ? nullptr : m_Head.m_Next; }
    // The first node of a list known not to be empty.
    Node& Front() const { return *m_Head.m_Next; }

    // Unlinks the node from wherever it is, then appends it.
    void PushBack(Node& node) { InsertBefore(m_Head, node); }

    // Unlinks the node from wherever it is, then links it just before the position, which must be
    // linked into this list. Each of the node's links is stored between the neighbours' stores, so
    // the compiler writes them as two plain stores rather than one packed in a vector register.
    void InsertBefore(Node& position, Node& node)
    {
        node.RemoveFromList();
        Node* previous = position.m_Previous;
        node.m_Previous = previous;
        previous->m_Next = &node;
        node.m_Next = &position;
        position.m_Previous = &node;
    }

    // Unlinks the first node of a list known not to be empty, whose previous link is the head.
    Node& PopFront()
    {
        Node& first = *m_Head.m_Next;
        m_Head.m_Next = first.m_Next;
        first.m_Next->m_Previous = &m_Head;
        first.m_Previous = first.m_Next = nullptr;
        return first;
    }

    // Moves every node of the other list to the end of this one, in order.
    void SpliceBack(IntrusiveList& other)
    {
        if (other.IsEmpty())
            return;
        Node* first = other.m_Head.m_Next;
        Node* last = other.m_Head.m_Previous;
        other.m_Head.m_Previous = other.m_Head.m_Next = &other.m_Head;
        first->m_Previous = m_Head.m_Previous;
        last->m_Next = &m_Head;
        m_Head.m_Previous->m_Next = first;
        m_Head.m_Previous = last;
    }

    // Calls visit(T&) with each owner from the first to the last; stops early when visit answers
    // false. The visited node may leave the list during its call; no other node may.
    template<class Visit>
    void ForEach(Visit visit) const
    {
        for (const Node* node = m_Head.m_Next; node != &m_Head;)
        {
            const Node* next = node->m_Next;
            if (!visit(*node->m_Owner))
                return;
            node = next;
        }
    }

private:
    Node m_Head;
};

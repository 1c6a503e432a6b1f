/*
 * Finds a node's relatives by scanning the flat pre-order node list and comparing depths, so no
 * links are stored and a sibling or parent search takes time linear in the nodes passed.
 */
#include "Runtime/Serialize/TypeTree/TypeTreeCursor.h"

TypeTreeCursor TypeTreeCursor::FirstChild() const
{
    size_t next = m_Index + 1;
    if (next < m_Tree->GetNodeCount() && m_Tree->GetNode(next).m_Depth == GetNode().m_Depth + 1)
        return TypeTreeCursor(m_Tree, next);
    return TypeTreeCursor();
}

TypeTreeCursor TypeTreeCursor::NextSibling() const
{
    int depth = GetNode().m_Depth;
    // Deeper nodes are descendants and are passed over: with depths 0, 1, 2, 1, the sibling of
    // node 1 is node 3.
    for (size_t next = m_Index + 1; next < m_Tree->GetNodeCount(); ++next)
    {
        int nextDepth = m_Tree->GetNode(next).m_Depth;
        if (nextDepth < depth)
            break;
        if (nextDepth == depth)
            return TypeTreeCursor(m_Tree, next);
    }
    return TypeTreeCursor();
}

TypeTreeCursor TypeTreeCursor::Parent() const
{
    int depth = GetNode().m_Depth;
    // Testing before the decrement ends the search at index 0 without wrapping.
    for (size_t previous = m_Index; previous-- > 0;)
        if (m_Tree->GetNode(previous).m_Depth == depth - 1)
            return TypeTreeCursor(m_Tree, previous);
    return TypeTreeCursor();
}

TypeTreeCursor TypeTreeCursor::LastChild() const
{
    TypeTreeCursor child = FirstChild();
    if (!child)
        return child;
    for (TypeTreeCursor next = child.NextSibling(); next; next = next.NextSibling())
        child = next;
    return child;
}

#include "Runtime/Serialize/TypeTree/TypeTreeComparison.h"

#include <cstring>

#include "Runtime/Serialize/Transfer/TransferOptions.h"

namespace
{
bool IsEqualNode(const TypeTreeCursor& a, const TypeTreeCursor& b)
{
    const TypeTreeEntry& x = a.GetNode();
    const TypeTreeEntry& y = b.GetNode();
    return x.m_ByteSize == y.m_ByteSize && x.m_Version == y.m_Version &&
           ((x.m_MetaFlag ^ y.m_MetaFlag) & kTransferAlignAfter) == 0 && std::strcmp(a.GetName(), b.GetName()) == 0 &&
           std::strcmp(a.GetType(), b.GetType()) == 0;
}
}

// Both trees are walked in pre-order side by side, so no recursion is needed: the subtrees are
// equal when every node pair is equal at the same relative depth and both end together.
bool IsEqualTypeTree(const TypeTreeCursor& a, const TypeTreeCursor& b)
{
    const TypeTree& treeA = a.GetTree();
    const TypeTree& treeB = b.GetTree();
    int baseA = a->m_Depth;
    int baseB = b->m_Depth;
    size_t i = a.GetIndex();
    size_t j = b.GetIndex();
    for (;; ++i, ++j)
    {
        bool inA = i < treeA.GetNodeCount() && (i == a.GetIndex() || treeA.GetNode(i).m_Depth > baseA);
        bool inB = j < treeB.GetNodeCount() && (j == b.GetIndex() || treeB.GetNode(j).m_Depth > baseB);
        if (!inA || !inB)
            return inA == inB;
        if (treeA.GetNode(i).m_Depth - baseA != treeB.GetNode(j).m_Depth - baseB)
            return false;
        if (!IsEqualNode(TypeTreeCursor(&treeA, i), TypeTreeCursor(&treeB, j)))
            return false;
    }
}

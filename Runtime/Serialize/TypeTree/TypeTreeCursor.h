#pragma once
#include <cstddef>

#include "Runtime/Serialize/TypeTree/TypeTree.h"

// A node of a tree. Relations follow from pre-order and depth alone: the first child is the next
// node when it is one level deeper; the next sibling is the first later node of the same depth met
// before any shallower one; the parent is the nearest earlier node one level up.
class TypeTreeCursor
{
public:
    TypeTreeCursor() = default;
    TypeTreeCursor(const TypeTree* tree, size_t index) : m_Tree(tree), m_Index(index) {}

    bool IsValid() const { return m_Tree != nullptr; }
    explicit operator bool() const { return IsValid(); }
    const TypeTree& GetTree() const { return *m_Tree; }
    size_t GetIndex() const { return m_Index; }
    const TypeTreeEntry& GetNode() const { return m_Tree->GetNode(m_Index); }
    const TypeTreeEntry* operator->() const { return &GetNode(); }
    const char* GetName() const { return m_Tree->GetNameText(m_Index); }
    const char* GetType() const { return m_Tree->GetTypeText(m_Index); }

    // Each answers an invalid cursor when there is no such node.
    TypeTreeCursor FirstChild() const;
    TypeTreeCursor NextSibling() const;
    TypeTreeCursor Parent() const;
    TypeTreeCursor LastChild() const;

    bool operator==(const TypeTreeCursor& other) const { return m_Tree == other.m_Tree && m_Index == other.m_Index; }

private:
    const TypeTree* m_Tree = nullptr;
    size_t m_Index = 0;
};

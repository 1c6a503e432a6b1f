#pragma once
#include <cstddef>
#include <cstdint>

#include "Runtime/Core/Containers/dynamic_array.h"
#include "Runtime/Serialize/TypeTree/TypeTreeEntry.h"

// The stored layout of one class: its fields as nodes in pre-order (a node, then all its
// descendants, then its next sibling), their names interned in the tree's own string buffer or
// named by common type string, and, for trees built from a live object, each field's byte offset
// inside the object.
class TypeTree
{
public:
    // A new tree: just the root, unnamed.
    TypeTree();

    // Back to the new-tree state.
    void Reset();

    size_t GetNodeCount() const { return m_Nodes.size(); }
    const TypeTreeEntry& GetNode(size_t index) const { return m_Nodes[index]; }
    TypeTreeEntry& GetNode(size_t index) { return m_Nodes[index]; }

    // Appends a child under parent at the end of the node list (correct only while building in
    // pre-order); answers its index.
    size_t AppendChild(size_t parent);

    // Interns text: a common type string by its offset, else an equal string of the own buffer,
    // else a new copy at the end of the buffer.
    void SetType(size_t index, const char* text) { m_Nodes[index].m_Type = InternString(text); }
    void SetName(size_t index, const char* text) { m_Nodes[index].m_Name = InternString(text); }
    // The text a string offset names; "" for an offset that lies outside its block.
    const char* GetString(uint32_t offset) const;
    const char* GetTypeText(size_t index) const { return GetString(m_Nodes[index].m_Type); }
    const char* GetNameText(size_t index) const { return GetString(m_Nodes[index].m_Name); }

    // Byte offsets of fields inside the live object the tree was built from; -1 when unknown.
    void RecordByteOffset(size_t index, int32_t offset);
    int32_t GetByteOffset(size_t index) const;

    // The stored forms replace the node list and buffer as a whole.
    dynamic_array<TypeTreeEntry>& GetNodes() { return m_Nodes; }
    const dynamic_array<TypeTreeEntry>& GetNodes() const { return m_Nodes; }
    dynamic_array<char>& GetStringBuffer() { return m_Strings; }
    const dynamic_array<char>& GetStringBuffer() const { return m_Strings; }

private:
    uint32_t InternString(const char* text);

    dynamic_array<TypeTreeEntry> m_Nodes;
    dynamic_array<char> m_Strings;
    dynamic_array<int32_t> m_ByteOffsets;
};

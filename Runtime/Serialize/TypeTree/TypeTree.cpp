/*
 * Stores a layout as a flat node list in which an appended node's place is told by its depth and
 * position, while its texts are offsets into one of two string blocks. A flag bit in the offset
 * selects the block: the shared common strings or the tree's own buffer.
 */
#include "Runtime/Serialize/TypeTree/TypeTree.h"

#include <cstring>

#include "Runtime/Core/Strings/CommonTypeStrings.h"

TypeTree::TypeTree()
    : m_Nodes(kMemTypeTree)
    , m_Strings(kMemTypeTree)
    , m_ByteOffsets(kMemTypeTree)
{
    Reset();
}

void TypeTree::Reset()
{
    m_Nodes.clear();
    m_Strings.clear();
    m_ByteOffsets.clear();
    // The root must exist at once, because the builder fills node 0 for its first field instead of
    // appending one.
    m_Nodes.push_back(TypeTreeEntry());
}

size_t TypeTree::AppendChild(size_t parent)
{
    TypeTreeEntry child;
    child.m_Depth = static_cast<uint8_t>(m_Nodes[parent].m_Depth + 1);
    m_Nodes.push_back(child);
    return m_Nodes.size() - 1;
}

uint32_t TypeTree::InternString(const char* text)
{
    if (const char* common = FindCommonString(text))
        return static_cast<uint32_t>(common - CommonTypeStrings) | TypeTreeEntry::kCommonStringBit;
    size_t offset = 0;
    // With "Foo" and "Bar" stored, the walk visits offsets 0 and 4; "Bar" answers 4, and a new
    // "Baz" is appended at 8.
    while (offset < m_Strings.size())
    {
        const char* candidate = m_Strings.data() + offset;
        size_t length = std::strlen(candidate);
        if (std::strcmp(candidate, text) == 0)
            return static_cast<uint32_t>(offset);
        offset += length + 1;
    }
    offset = m_Strings.size();
    // The terminator is copied too, since the walk above and GetString rely on it.
    m_Strings.insert(m_Strings.end(), text, text + std::strlen(text) + 1);
    return static_cast<uint32_t>(offset);
}

const char* TypeTree::GetString(uint32_t offset) const
{
    if ((offset & TypeTreeEntry::kCommonStringBit) != 0)
    {
        uint32_t common = offset & ~TypeTreeEntry::kCommonStringBit;
        return common < kCommonTypeStringsSize ? CommonTypeStrings + common : "";
    }
    // The buffer ends with a NUL whenever it is not empty (the readers refuse others).
    return offset < m_Strings.size() ? m_Strings.data() + offset : "";
}

void TypeTree::RecordByteOffset(size_t index, int32_t offset)
{
    // Nodes skipped so far are filled with -1: recording node 3 first leaves 0 to 2 unknown.
    if (m_ByteOffsets.size() <= index)
        m_ByteOffsets.resize_initialized(index + 1, -1);
    m_ByteOffsets[index] = offset;
}

int32_t TypeTree::GetByteOffset(size_t index) const
{
    return index < m_ByteOffsets.size() ? m_ByteOffsets[index] : -1;
}

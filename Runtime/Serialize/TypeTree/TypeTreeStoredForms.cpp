/*
 * Converts a type tree between memory and its two stored layouts. The block reader checks the
 * sizes against the bytes left, copies nodes and strings in bulk and swaps the nodes when asked,
 * while the node-by-node reader rebuilds the tree recursively. Both then pass the result through
 * the same structure check and reset the tree if it fails. The writer emits only the block layout,
 * in the machine's own byte order.
 */
#include "Runtime/Serialize/TypeTree/TypeTreeStoredForms.h"

#include <cstring>

#include "Runtime/Core/Logging/LogAssert.h"
#include "Runtime/Core/Strings/CommonTypeStrings.h"
#include "Runtime/Core/Strings/EngineString.h"
#include "Runtime/Serialize/Transfer/ByteSwap.h"
#include "Runtime/Serialize/TypeTree/TypeTreeCursor.h"

namespace
{
constexpr size_t kNodeBlockHeaderSize = 2 * sizeof(int32_t);
// Limit for one node's direct children, not for the whole tree.
constexpr uint32_t kMaxChildCount = 5000;
constexpr int kMaxNodeByNodeDepth = 50;
const char* const kHeaderInvalidMessage = "Fatal error while reading file. Header is invalid!";

// Depth and the array flag are single bytes, so they need no swap.
void SwapNode(TypeTreeEntry& node)
{
    node.m_Version = SwapEndianBytes(node.m_Version);
    node.m_Type = SwapEndianBytes(node.m_Type);
    node.m_Name = SwapEndianBytes(node.m_Name);
    node.m_ByteSize = SwapEndianBytes(node.m_ByteSize);
    node.m_Index = SwapEndianBytes(node.m_Index);
    node.m_MetaFlag = SwapEndianBytes(node.m_MetaFlag);
}

bool IsValidStringOffset(const TypeTree& tree, uint32_t offset)
{
    // The top bit picks the table and the rest is the offset: 0x80000005 is offset 5 of the common
    // strings.
    if ((offset & TypeTreeEntry::kCommonStringBit) != 0)
        return (offset & ~TypeTreeEntry::kCommonStringBit) < kCommonTypeStringsSize;
    return offset < tree.GetStringBuffer().size();
}

// True only for exactly two children in this order; a missing child or a third one fails.
bool HasSizeThenData(const TypeTreeCursor& array)
{
    TypeTreeCursor size = array.FirstChild();
    TypeTreeCursor data = size ? size.NextSibling() : TypeTreeCursor();
    return data && !data.NextSibling() && std::strcmp(size.GetName(), "size") == 0 &&
           std::strcmp(data.GetName(), "data") == 0;
}

// Reads the int32 fields of the node-by-node form, bounded by the metadata.
class NodeByNodeReader
{
public:
    NodeByNodeReader(TypeTree& tree, const uint8_t* data, size_t size, size_t& position, int fileVersion, bool swapBytes)
        : m_Tree(tree), m_Data(data), m_Size(size), m_Position(position), m_FileVersion(fileVersion), m_Swap(swapBytes)
    {
    }

    // Reads the node's fields into index, then its children; depth counts levels of this read.
    bool ReadNode(size_t index, int depth)
    {
        // Bounds the recursion, and so the stack, whatever the file says: levels 0 to 49 are read,
        // level 50 is refused.
        if (depth >= kMaxNodeByNodeDepth)
            return Invalid();
        EngineString type = ReadName();
        EngineString name = ReadName();
        m_Tree.SetType(index, NormalizedType(type.c_str()));
        m_Tree.SetName(index, name.c_str());
        TypeTreeEntry& node = m_Tree.GetNode(index);
        int32_t values[7] = {};
        // Version 3 stores size, array flag, version and child count only, so index and meta flag
        // keep the values the node already had.
        int count = m_FileVersion == 3 ? 4 : m_FileVersion == 2 ? 7 : 6;
        for (int i = 0; i < count; ++i)
            if (!ReadInt32(values[i]))
                return false;
        uint32_t childCount;
        if (m_FileVersion == 3)
        {
            node.m_ByteSize = values[0];
            node.m_IsArray = static_cast<uint8_t>(values[1]);
            node.m_Version = static_cast<int16_t>(values[2]);
            childCount = static_cast<uint32_t>(values[3]);
        }
        else
        {
            int first = m_FileVersion == 2 ? 2 : 1; // version 2 stores one value more, skipped
            node.m_ByteSize = values[0];
            node.m_Index = values[first];
            node.m_IsArray = static_cast<uint8_t>(values[first + 1]);
            node.m_Version = static_cast<int16_t>(values[first + 2]);
            node.m_MetaFlag = static_cast<uint32_t>(values[first + 3]);
            childCount = static_cast<uint32_t>(values[first + 4]);
        }
        // The count was cast to unsigned, so a stored -1 becomes 4294967295 and is refused here
        // too.
        if (childCount > kMaxChildCount)
            return Invalid();
        // A child's whole subtree is read before its next sibling is appended, matching the stored
        // order. The node reference is not used from here on, so appending may move the entries.
        for (uint32_t i = 0; i < childCount; ++i)
            if (!ReadNode(m_Tree.AppendChild(index), depth + 1))
                return false;
        return true;
    }

private:
    // Returns a literal or the argument itself, so the caller's string must outlive the result's
    // use.
    static const char* NormalizedType(const char* type)
    {
        const char* common = FindCommonString(type);
        if (common != nullptr && std::strcmp(common, "SInt32") == 0)
            return "int";
        if (common != nullptr && std::strcmp(common, "UInt32") == 0)
            return "unsigned int";
        return type;
    }
    bool Invalid()
    {
        ErrorString(kHeaderInvalidMessage);
        return false;
    }
    // Up to the NUL or the end of the metadata.
    EngineString ReadName()
    {
        // An exhausted buffer gives an empty name rather than an error; the integer read that
        // follows then fails for lack of bytes.
        if (m_Position >= m_Size)
            return EngineString();
        const char* start = reinterpret_cast<const char*>(m_Data) + m_Position;
        size_t left = m_Size - m_Position;
        const void* nul = std::memchr(start, 0, left);
        size_t length = nul != nullptr ? static_cast<size_t>(static_cast<const char*>(nul) - start) : left;
        // Steps over the NUL when there is one: "abc" with its NUL moves the position by 4. An
        // unterminated name uses up the rest.
        m_Position += nul != nullptr ? length + 1 : length;
        return EngineString(start, length);
    }
    bool ReadInt32(int32_t& value)
    {
        // The subtraction cannot wrap, because the position starts within the size and neither
        // read moves it beyond.
        if (m_Size - m_Position < sizeof(int32_t))
            return false;
        // Copied bytewise since names of any length leave the integers unaligned.
        std::memcpy(&value, m_Data + m_Position, sizeof(int32_t));
        m_Position += sizeof(int32_t);
        if (m_Swap)
            value = SwapEndianBytes(value);
        return true;
    }

    TypeTree& m_Tree;
    const uint8_t* m_Data;
    size_t m_Size;
    // The caller's own position, advanced in place, so it may have moved even when the read fails.
    size_t& m_Position;
    int m_FileVersion;
    bool m_Swap;
};
}

bool IsWellFormedTypeTree(const TypeTree& tree)
{
    const dynamic_array<char>& strings = tree.GetStringBuffer();
    // With a final NUL, a string starting at any offset inside the buffer also ends inside it.
    if (!strings.empty() && strings.back() != '\0')
        return false;
    size_t count = tree.GetNodeCount();
    if (count == 0 || tree.GetNode(0).m_Depth != 0)
        return false;
    for (size_t i = 0; i < count; ++i)
    {
        const TypeTreeEntry& node = tree.GetNode(i);
        // Only the first node may have depth 0, and depth may grow by one at a time but drop by
        // any amount: 0 1 2 1 passes, 0 2 does not.
        if (i > 0 && (node.m_Depth == 0 || node.m_Depth > tree.GetNode(i - 1).m_Depth + 1))
            return false;
        if (!IsValidStringOffset(tree, node.m_Type) || !IsValidStringOffset(tree, node.m_Name))
            return false;
    }
    // A second pass, because the child check walks later nodes and reads their names, which must
    // have been validated first.
    for (size_t i = 0; i < count; ++i)
        if (tree.GetNode(i).IsArray() && !HasSizeThenData(TypeTreeCursor(&tree, i)))
            return false;
    return true;
}

bool ReadTypeTreeBlob(TypeTree& tree, const uint8_t* data, size_t size, size_t& position, bool swapBytes)
{
    if (position > size || size - position < kNodeBlockHeaderSize)
        return false;
    uint32_t counts[2];
    std::memcpy(counts, data + position, sizeof(counts));
    // Held in 64 bits so that the largest 32-bit counts cannot wrap the sum. Two nodes and 10
    // string bytes need 8 + 48 + 10 = 66.
    uint64_t nodeCount = swapBytes ? SwapEndianBytes(counts[0]) : counts[0];
    uint64_t stringSize = swapBytes ? SwapEndianBytes(counts[1]) : counts[1];
    uint64_t needed = kNodeBlockHeaderSize + nodeCount * sizeof(TypeTreeEntry) + stringSize;
    if (needed > size - position)
        return false;

    const uint8_t* nodes = data + position + kNodeBlockHeaderSize;
    const uint8_t* strings = nodes + nodeCount * sizeof(TypeTreeEntry);
    // Reached only once the sizes fit; a refusal before this point leaves the tree as it was.
    tree.Reset();
    tree.GetNodes().resize_uninitialized(static_cast<size_t>(nodeCount), false);
    std::memcpy(tree.GetNodes().data(), nodes, static_cast<size_t>(nodeCount) * sizeof(TypeTreeEntry));
    tree.GetStringBuffer().assign(reinterpret_cast<const char*>(strings), reinterpret_cast<const char*>(strings) + stringSize);
    // Must come before the structure check, which reads the string offsets.
    if (swapBytes)
        for (TypeTreeEntry& node : tree.GetNodes())
            SwapNode(node);
    if (!IsWellFormedTypeTree(tree))
    {
        tree.Reset();
        return false;
    }
    // Moves only on success, so after a refusal the caller still has the block's start.
    position += static_cast<size_t>(needed);
    return true;
}

// Appends to what out already holds. Nothing is swapped, so reading it back on a machine of the
// same byte order takes swapBytes false.
void WriteTypeTreeBlob(const TypeTree& tree, dynamic_array<uint8_t>& out)
{
    uint32_t counts[2] = {static_cast<uint32_t>(tree.GetNodeCount()), static_cast<uint32_t>(tree.GetStringBuffer().size())};
    const uint8_t* header = reinterpret_cast<const uint8_t*>(counts);
    const uint8_t* nodes = reinterpret_cast<const uint8_t*>(tree.GetNodes().data());
    const uint8_t* strings = reinterpret_cast<const uint8_t*>(tree.GetStringBuffer().data());
    out.insert(out.end(), header, header + sizeof(counts));
    out.insert(out.end(), nodes, nodes + tree.GetNodeCount() * sizeof(TypeTreeEntry));
    out.insert(out.end(), strings, strings + tree.GetStringBuffer().size());
}

bool ReadTypeTreeNodeByNode(TypeTree& tree, const uint8_t* data, size_t size, size_t& position, int fileVersion,
                            bool swapBytes)
{
    if (position > size)
        return false;
    tree.Reset();
    NodeByNodeReader reader(tree, data, size, position, fileVersion, swapBytes);
    if (!reader.ReadNode(0, 0) || !IsWellFormedTypeTree(tree))
    {
        tree.Reset();
        return false;
    }
    return true;
}

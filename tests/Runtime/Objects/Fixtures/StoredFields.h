#pragma once
// An object's stored form through the real transfer backends: its type tree, its bytes, and a
// read through a stored tree.
#include <cstdint>
#include <string>
#include <vector>

#include "Runtime/Core/Containers/dynamic_array.h"
#include "Runtime/Objects/Object.h"
#include "Runtime/Serialize/Transfer/MemoryBlockReader.h"
#include "Runtime/Serialize/Transfer/ObjectBytes.h"
#include "Runtime/Serialize/TypeTree/TypeTree.h"
#include "Runtime/Serialize/TypeTree/TypeTreeBuilder.h"
#include "Runtime/Serialize/TypeTree/TypeTreeCheckedReader.h"

namespace storedtest
{
inline TypeTree BuildTree(Object& object)
{
    TypeTree tree;
    BuildTypeTree(object, tree, kTransferNoOptions);
    return tree;
}

// "name:type" of the children of a node, in order.
inline std::vector<std::string> ChildFields(const TypeTree& tree, size_t parent = 0)
{
    std::vector<std::string> fields;
    const int childDepth = tree.GetNode(parent).m_Depth + 1;
    for (size_t index = parent + 1; index < tree.GetNodeCount() && tree.GetNode(index).m_Depth >= childDepth; ++index)
    {
        if (tree.GetNode(index).m_Depth == childDepth)
            fields.push_back(std::string(tree.GetNameText(index)) + ":" + tree.GetTypeText(index));
    }
    return fields;
}

// The first node with that name and type; the node count when there is none.
inline size_t FindNode(const TypeTree& tree, const char* name, const char* type)
{
    for (size_t index = 0; index < tree.GetNodeCount(); ++index)
    {
        if (std::string(tree.GetNameText(index)) == name && std::string(tree.GetTypeText(index)) == type)
            return index;
    }
    return tree.GetNodeCount();
}

inline dynamic_array<uint8_t> WriteBytes(Object& object)
{
    dynamic_array<uint8_t> bytes;
    WriteObjectToBytes(object, bytes, kTransferNoOptions);
    return bytes;
}

inline bool ReadBytes(Object& object, const dynamic_array<uint8_t>& bytes)
{
    return ReadObjectFromBytes(object, bytes, kTransferNoOptions);
}

// Reads the object from bytes stored with the given layout.
inline bool ReadWithStoredLayout(Object& object, const TypeTree& tree, const dynamic_array<uint8_t>& bytes)
{
    MemoryBlockReader stream(bytes.data(), bytes.size());
    TypeTreeCheckedReader reader(stream, kTransferNoOptions, kMemBaseObject);
    reader.SetStoredLayout(tree, 0);
    object.VirtualTransfer(reader);
    return !stream.HasFailed();
}
}

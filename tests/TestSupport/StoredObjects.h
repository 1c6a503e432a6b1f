#pragma once
// Objects as the data builder stores them, for tests of stored forms: describe a class's fields in
// JSON, alter the stored layout (older versions, former names), read it back through the checked
// reader.
#include <cstring>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <rapidjson/document.h>

#include "Runtime/Objects/Object.h"
#include "Runtime/Serialize/Transfer/MemoryBlockReader.h"
#include "Runtime/Serialize/TypeTree/TypeTree.h"
#include "Runtime/Serialize/TypeTree/TypeTreeCheckedReader.h"
#include "Tools/DataBuilder/DataBuilder.h"

// An object as stored: the type tree and bytes the data builder makes from JSON fields.
struct StoredObject
{
    TypeTree tree;
    std::vector<uint8_t> bytes;
};

// className names the class as the data builder does; fieldsJson is the "fields" object of the
// description (absent fields keep a new object's values); bigEndian selects the byte order.
inline StoredObject DescribeStored(const char* className, const std::string& fieldsJson, bool bigEndian = false)
{
    const std::string text = std::string("{\"bigEndian\": ") + (bigEndian ? "true" : "false") +
                             ", \"objects\": [{\"pathID\": 1, \"class\": \"" + className + "\", \"fields\": " + fieldsJson + "}]}";
    rapidjson::Document json;
    json.Parse(text.c_str());
    SerializedFileDescription description;
    std::string error;
    EXPECT_TRUE(DataBuilder::Describe(json, description, error)) << error;
    StoredObject stored;
    if (description.objects.empty())
        return stored;
    stored.tree = description.types.begin()->second;
    stored.bytes = description.objects[0].bytes;
    return stored;
}

// The index of the tree's node with the name; the node count when there is none.
inline size_t FindStoredField(const TypeTree& tree, const char* name)
{
    for (size_t i = 0; i < tree.GetNodeCount(); ++i)
        if (std::strcmp(tree.GetNameText(i), name) == 0)
            return i;
    return tree.GetNodeCount();
}

inline void RenameStoredField(TypeTree& tree, const char* current, const char* former)
{
    for (size_t i = 0; i < tree.GetNodeCount(); ++i)
        if (std::strcmp(tree.GetNameText(i), current) == 0)
            tree.SetName(i, former);
}

// Reads through the stored layout (names, versions and former names apply).
inline bool ReadStored(Object& object, const StoredObject& stored)
{
    MemoryBlockReader stream(stored.bytes.data(), stored.bytes.size());
    TypeTreeCheckedReader reader(stream, kTransferNoOptions, kMemBaseObject);
    reader.SetStoredLayout(stored.tree, 0);
    object.VirtualTransfer(reader);
    return !stream.HasFailed();
}

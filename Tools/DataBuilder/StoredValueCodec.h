#pragma once
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include <rapidjson/document.h>

#include "Runtime/Serialize/TypeTree/TypeTreeCursor.h"
#include "Tools/DataBuilder/EmbeddedFiles.h"

// Converts an object's stored bytes to and from a JSON value, guided by the object's type tree.
// A field with children is a JSON object keyed by child name; an array is a JSON array; a field
// whose only child is an array (vectors, maps, sets) is that array; a "string" is a JSON string;
// scalars are numbers (bool: true/false). Alignment follows the tree's align-after marks.
class StoredValueCodec
{
public:
    using Allocator = rapidjson::MemoryPoolAllocator<>;

    // The value of the bytes; false with a message when they do not match the tree.
    static bool Decode(const TypeTreeCursor& root, const uint8_t* data, size_t size, rapidjson::Value& out,
                       Allocator& allocator, std::string& error);
    // The bytes of the value in the chosen byte order; false with a message on a missing field, a
    // value that does not fit its type or a {"file": PATH} byte array that files do not allow.
    static bool Encode(const TypeTreeCursor& root, const rapidjson::Value& value, bool bigEndian, std::vector<uint8_t>& out,
                       std::string& error, const EmbeddedFiles& files = EmbeddedFiles::None());
    // Overwrites target with the fields given in overrides; array elements given as objects start
    // from zeroed elements. False with a message on a field the tree does not have.
    static bool Merge(const TypeTreeCursor& node, rapidjson::Value& target, const rapidjson::Value& overrides,
                      Allocator& allocator, std::string& error);
    // A zero value of the field: zeros, empty strings and arrays.
    static void MakeZero(const TypeTreeCursor& node, rapidjson::Value& out, Allocator& allocator);

    // How a node is represented in JSON.
    enum class Shape
    {
        kScalar,
        kArray,     // the node itself is an array
        kCollapsed, // a node whose only child is an array
        kString,
        kStruct,
    };
    static Shape ShapeOf(const TypeTreeCursor& node);
};

#pragma once
#include <cstddef>
#include <cstdint>

#include "Runtime/Core/Containers/dynamic_array.h"
#include "Runtime/Serialize/TypeTree/TypeTree.h"

// The two forms in which serialized files store type trees. Both readers start at position inside
// [data, data + size) (the metadata), move position past what they read, and refuse a tree whose
// counts, names or structure do not fit the bytes or the node rules (see IsWellFormedTypeTree).

// File versions 10 and 12 on: node count, string-buffer size, the nodes as stored records, the buffer.
bool ReadTypeTreeBlob(TypeTree& tree, const uint8_t* data, size_t size, size_t& position, bool swapBytes);
void WriteTypeTreeBlob(const TypeTree& tree, dynamic_array<uint8_t>& out);

// File versions up to 9, and 11: each node's names and numbers, then its children, recursively.
bool ReadTypeTreeNodeByNode(TypeTree& tree, const uint8_t* data, size_t size, size_t& position, int fileVersion,
                            bool swapBytes);

// Refuses trees that cannot be walked safely: depths that break pre-order, names outside their
// buffers, an own buffer that does not end with a NUL, array nodes whose children are not "size"
// then "data".
bool IsWellFormedTypeTree(const TypeTree& tree);

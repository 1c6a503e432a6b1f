#pragma once
#include <string_view>

#include "Runtime/Serialize/TypeTree/TypeTreeCursor.h"

// The node reached from start by a path of field names separated by "." (each name the first child
// with exactly that name); invalid when a name is not found.
TypeTreeCursor FindTypeTreeNodeByPath(const TypeTreeCursor& start, std::string_view path);

#pragma once
#include "Runtime/Serialize/TypeTree/TypeTreeCursor.h"

// True when two subtrees describe the same stored layout: equal byte sizes, versions, names and
// types, the same alignment-after bit, and pairwise equal children ending together. Indexes,
// depths, the array mark and the other meta bits do not count.
bool IsEqualTypeTree(const TypeTreeCursor& a, const TypeTreeCursor& b);

#pragma once
#include <cstdint>

#include "Runtime/Core/Containers/dynamic_array.h"
#include "Runtime/Core/Math/Vector3f.h"

// Merges vertices whose three position floats are bit-for-bit equal, keeping the first of each in
// order: the vertex array shrinks, the 16-bit index list is rewritten and remap holds old index ->
// new index. Answers whether anything was merged.
bool WeldVertices(dynamic_array<Vector3f>& vertices, dynamic_array<uint16_t>& indices, dynamic_array<uint16_t>& remap);

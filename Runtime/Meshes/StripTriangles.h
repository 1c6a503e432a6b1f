#pragma once
#include <cstdint>

#include "Runtime/Core/Containers/dynamic_array.h"
#include "Runtime/Meshes/SubMesh.h"

// Triangle strips of 16-bit indices as triangle lists. Strip position p makes the triangle
// (i[p], i[p+1], i[p+2]), with its first two indices swapped at odd p so every triangle keeps
// the strip's winding; positions with two equal indices are degenerate and skipped.

uint32_t CountStripTriangles(const uint16_t* indices, uint32_t count);
// Writes 3 x CountStripTriangles values.
void StripToTriangles(const uint16_t* indices, uint32_t count, uint32_t* triangles);
void StripToTriangles16(const uint16_t* indices, uint32_t count, uint16_t* triangles);
// Grows the array by the strip's triangles.
void AppendStripTriangles(const uint16_t* indices, uint32_t count, dynamic_array<uint32_t>& triangles);

// Appends a triangle list for every strip and quads sub-mesh to the index copy (which holds the
// mesh's whole index buffer) and records where each list lives; the sub-meshes' own ranges stay.
void ConvertStripsAndQuads(SubMesh* subMeshes, size_t subMeshCount, dynamic_array<uint16_t>& indices);

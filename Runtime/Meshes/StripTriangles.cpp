/*
 * Turns 16-bit triangle strips and quads into plain triangle lists. One walk over a strip serves
 * both counting and writing, so the output is sized from the count and the writer fills exactly
 * that much without checking bounds. For sub-meshes the triangles are appended behind the existing
 * indices, which keep their values, and each sub-mesh records where its converted range lies.
 */
#include "Runtime/Meshes/StripTriangles.h"

namespace
{
bool IsDegenerate(uint16_t a, uint16_t b, uint16_t c)
{
    return a == b || b == c || a == c;
}

template<class Output>
void ForEachStripTriangle(const uint16_t* indices, uint32_t count, Output output)
{
    for (uint32_t p = 0; p + 2 < count; ++p)
    {
        const uint16_t a = indices[p], b = indices[p + 1], c = indices[p + 2];
        if (IsDegenerate(a, b, c))
            continue;
        // Winding alternates along a strip, so odd positions swap their first two indices: 0 1 2 3
        // gives 0 1 2 and 2 1 3. Skipped degenerate positions still count towards the parity.
        if (p % 2 == 0)
            output(a, b, c);
        else
            output(b, a, c);
    }
}

template<class T>
void WriteStripTriangles(const uint16_t* indices, uint32_t count, T* triangles)
{
    ForEachStripTriangle(indices, count, [&](uint16_t a, uint16_t b, uint16_t c) {
        *triangles++ = a;
        *triangles++ = b;
        *triangles++ = c;
    });
}
}

uint32_t CountStripTriangles(const uint16_t* indices, uint32_t count)
{
    uint32_t triangles = 0;
    ForEachStripTriangle(indices, count, [&](uint16_t, uint16_t, uint16_t) { ++triangles; });
    return triangles;
}

void StripToTriangles(const uint16_t* indices, uint32_t count, uint32_t* triangles)
{
    WriteStripTriangles(indices, count, triangles);
}

void StripToTriangles16(const uint16_t* indices, uint32_t count, uint16_t* triangles)
{
    WriteStripTriangles(indices, count, triangles);
}

void AppendStripTriangles(const uint16_t* indices, uint32_t count, dynamic_array<uint32_t>& triangles)
{
    const size_t start = triangles.size();
    triangles.resize_uninitialized(start + 3 * size_t(CountStripTriangles(indices, count)));
    StripToTriangles(indices, count, triangles.data() + start);
}

void ConvertStripsAndQuads(SubMesh* subMeshes, size_t subMeshCount, dynamic_array<uint16_t>& indices)
{
    for (size_t s = 0; s < subMeshCount; ++s)
    {
        SubMesh& subMesh = subMeshes[s];
        const size_t start = indices.size();
        // The sub-mesh's own indices, clamped to the copy (appending may move its storage).
        const size_t first = std::min<size_t>(subMesh.firstByte / 2, start);
        // With 120 indices in the copy, a sub-mesh at byte 200 with 50 indices gets first 100 and
        // count 20.
        const uint32_t count = uint32_t(std::min<size_t>(subMesh.indexCount, start - first));
        if (subMesh.topology == kPrimitiveTriangleStrip && count > 2)
        {
            indices.resize_uninitialized(start + 3 * size_t(CountStripTriangles(indices.data() + first, count)));
            StripToTriangles16(indices.data() + first, count, indices.data() + start);
        }
        else if (subMesh.topology == kPrimitiveQuads && count > 3)
        {
            // Leftover indices are dropped: 10 indices make 2 quads and 12 output indices.
            const uint32_t quads = count / 4;
            indices.resize_uninitialized(start + 6 * size_t(quads));
            for (uint32_t q = 0; q < quads; ++q)
            {
                const uint16_t* quad = indices.data() + first + 4 * q;
                uint16_t* out = indices.data() + start + 6 * q;
                const uint16_t a = quad[0], b = quad[1], c = quad[2], d = quad[3];
                out[0] = a, out[1] = b, out[2] = c, out[3] = a, out[4] = c, out[5] = d;
            }
        }
        // The start is in bytes, two per index. Where nothing was appended, the converted count is
        // 0.
        subMesh.convertedFirstByte = uint32_t(2 * start);
        subMesh.convertedIndexCount = uint32_t(indices.size() - start);
    }
}

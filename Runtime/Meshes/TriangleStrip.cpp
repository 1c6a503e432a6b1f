/*
 * Unrolls 16-bit strips into triangle lists, counting first so that the output is reserved once.
 */
#include "Runtime/Meshes/TriangleStrip.h"

namespace
{
bool IsDegenerateTriangle(uint16_t a, uint16_t b, uint16_t c) { return a == b || b == c || a == c; }
}

uint32_t CountTrianglesInStrip(const uint16_t* strip, uint32_t indexCount)
{
    uint32_t count = 0;
    for (uint32_t i = 2; i < indexCount; ++i)
        count += IsDegenerateTriangle(strip[i - 2], strip[i - 1], strip[i]) ? 0 : 1;
    return count;
}

void AppendStripAsTriangles(const uint16_t* strip, uint32_t indexCount, dynamic_array<uint16_t>& triangles)
{
    triangles.reserve(triangles.size() + 3 * CountTrianglesInStrip(strip, indexCount));
    for (uint32_t i = 2; i < indexCount; ++i)
    {
        const uint16_t a = strip[i - 2], b = strip[i - 1], c = strip[i];
        if (IsDegenerateTriangle(a, b, c))
            continue;
        // Parity follows the strip position, so skipped triangles count too. Strip 0 1 2 3 gives 0
        // 1 2, then 2 1 3, which keeps both facing the same way.
        const bool odd = (i & 1) != 0;
        triangles.push_back(odd ? b : a);
        triangles.push_back(odd ? a : b);
        triangles.push_back(c);
    }
}

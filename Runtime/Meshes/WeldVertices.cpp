/*
 * Finds duplicates through a hash table of chained vertex numbers and compacts the vertex array in
 * place during the same pass. The remap table filled on the way then rewrites the index list.
 */
#include "Runtime/Meshes/WeldVertices.h"

#include <bit>
#include <cstring>

namespace
{
constexpr uint32_t kNoVertex = 0xFFFFFFFFu;

uint32_t HashBits(const Vector3f& v)
{
    uint32_t bits[3];
    std::memcpy(bits, &v, sizeof(bits));
    return bits[0] * 73856093u ^ bits[1] * 19349663u ^ bits[2] * 83492791u;
}

// Comparing bits agrees with the hash: 0.0 and -0.0 stay separate, while NaNs of identical bits
// merge.
bool SameBits(const Vector3f& a, const Vector3f& b) { return std::memcmp(&a, &b, sizeof(Vector3f)) == 0; }
}

bool WeldVertices(dynamic_array<Vector3f>& vertices, dynamic_array<uint16_t>& indices, dynamic_array<uint16_t>& remap)
{
    const uint32_t count = static_cast<uint32_t>(vertices.size());
    // A power of two lets a mask pick the bucket: 5 vertices give 8 buckets and mask 7.
    const uint32_t tableSize = std::bit_ceil(count > 0 ? count : 1u);
    // Chains of kept vertices: the head per bucket, then the next kept vertex of the same bucket.
    dynamic_array<uint32_t> heads(tableSize, kNoVertex, kMemTempAlloc);
    dynamic_array<uint32_t> next(count, kNoVertex, kMemTempAlloc);
    remap.resize_uninitialized(count);
    uint32_t kept = 0;
    for (uint32_t i = 0; i < count; ++i)
    {
        const Vector3f position = vertices[i];
        uint32_t& head = heads[HashBits(position) & (tableSize - 1)];
        uint32_t found = head;
        while (found != kNoVertex && !SameBits(vertices[found], position))
            found = next[found];
        if (found == kNoVertex)
        {
            found = kept++;
            // Overwrites nothing unread, because found never exceeds i.
            vertices[found] = position;
            next[found] = head;
            head = found;
        }
        remap[i] = static_cast<uint16_t>(found);
    }
    for (uint16_t& index : indices)
        index = index < count ? remap[index] : index;
    const bool merged = kept != count;
    vertices.resize_uninitialized(kept);
    return merged;
}

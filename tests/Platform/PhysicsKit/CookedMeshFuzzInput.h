#pragma once
// The cooked-mesh reader's fuzz input, shared by the libFuzzer target and its mutation test: the
// first byte picks the kind read (convex or triangle mesh), the rest is the stream. Both need a
// kit foundation to exist.
#include <cstdint>
#include <cstring>
#include <vector>

#include "Platform/PhysicsKit/Cooking.h"
#include "Platform/PhysicsKit/Meshes.h"

namespace cookedmeshfuzz
{
class ByteStream : public PhysicsKit::InputStream, public PhysicsKit::OutputStream
{
public:
    ByteStream() = default;
    ByteStream(const uint8_t* data, size_t size) : bytes(data, data + size) {}

    uint32_t read(void* destination, uint32_t count) override
    {
        const size_t available = bytes.size() - position;
        const uint32_t n = count < available ? count : static_cast<uint32_t>(available);
        if (n != 0) // an empty stream has no bytes to point at
            std::memcpy(destination, bytes.data() + position, n);
        position += n;
        return n;
    }
    uint32_t write(const void* source, uint32_t count) override
    {
        bytes.insert(bytes.end(), static_cast<const uint8_t*>(source), static_cast<const uint8_t*>(source) + count);
        return count;
    }

    std::vector<uint8_t> bytes;
    size_t position = 0;
};

inline void RunCookedMeshInput(const uint8_t* data, size_t size)
{
    if (size == 0)
        return;
    ByteStream stream(data + 1, size - 1);
    if (data[0] % 2 == 0)
    {
        if (PhysicsKit::ConvexMesh* mesh = PhysicsKit::ReadConvexMesh(stream))
            mesh->release();
        return;
    }
    if (PhysicsKit::TriangleMesh* mesh = PhysicsKit::ReadTriangleMesh(stream))
        mesh->release();
}

// A cube cooked as a hull (kind byte 0) and as triangles (kind byte 1).
inline std::vector<std::vector<uint8_t>> MakeCookedMeshSeeds()
{
    std::vector<PhysicsKit::Vec3> corners;
    for (int i = 0; i < 8; ++i)
        corners.push_back({i & 1 ? 0.5f : -0.5f, i & 2 ? 0.5f : -0.5f, i & 4 ? 0.5f : -0.5f});
    const uint16_t triangles[] = {0, 2, 1, 1, 2, 3, 4, 5, 6, 5, 7, 6, 0, 1, 4, 1, 5, 4, 2, 6, 3, 3, 6, 7, 0, 4, 2, 2, 4, 6, 1, 3, 5, 3, 7, 5};
    ByteStream hull, mesh;
    hull.bytes.push_back(0);
    mesh.bytes.push_back(1);
    PhysicsKit::ConvexMeshDesc convex;
    convex.points = {8, sizeof(PhysicsKit::Vec3), corners.data()};
    convex.flags = PhysicsKit::kConvexComputeHull;
    PhysicsKit::WriteConvexMesh(convex, hull);
    PhysicsKit::TriangleMeshDesc triangleDesc;
    triangleDesc.points = convex.points;
    triangleDesc.triangles = {12, 3 * sizeof(uint16_t), triangles};
    triangleDesc.flags = PhysicsKit::kMesh16BitIndices;
    PhysicsKit::WriteTriangleMesh(triangleDesc, mesh);
    return {hull.bytes, mesh.bytes};
}
}

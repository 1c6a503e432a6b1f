#include "Platform/PhysicsKit/Meshes.h"

#include <algorithm>
#include <cstring>

#include <BulletCollision/CollisionShapes/btTriangleIndexVertexArray.h>
#include <LinearMath/btConvexHullComputer.h>

#include "Platform/PhysicsKit/Foundation.h"
#include "Platform/PhysicsKit/KitMemory.h"

namespace PhysicsKit
{
namespace
{
// Cooked form: four magic bytes, the vertex count, the index count, the vertices (three floats
// each) and the indices (32-bit), all in the machine's byte order.
constexpr char kConvexMagic[4] = {'Q', 'C', 'V', 'X'};
constexpr char kTriangleMagic[4] = {'Q', 'T', 'R', 'I'};
// Bounds a corrupt header before anything is allocated for it.
constexpr uint32_t kMaxMeshElements = 1u << 24;

struct CookedHeader
{
    char magic[4];
    uint32_t vertexCount;
    uint32_t indexCount;
};

bool WriteAll(OutputStream& stream, const void* data, size_t size)
{
    return size == 0 || stream.write(data, static_cast<uint32_t>(size)) == size;
}

bool ReadAll(InputStream& stream, void* data, size_t size)
{
    return size == 0 || stream.read(data, static_cast<uint32_t>(size)) == size;
}

Vec3 PointAt(const BoundedData& points, uint32_t i)
{
    Vec3 point;
    std::memcpy(&point, static_cast<const char*>(points.data) + static_cast<size_t>(i) * points.stride, sizeof(Vec3));
    return point;
}

bool IsReadable(const BoundedData& data, uint32_t elementSize)
{
    return data.count > 0 && data.count <= kMaxMeshElements && data.data != nullptr && data.stride >= elementSize;
}

bool WriteCooked(const char (&magic)[4], const std::vector<Vec3>& vertices, const std::vector<int32_t>& indices, OutputStream& stream)
{
    CookedHeader header;
    std::memcpy(header.magic, magic, 4);
    header.vertexCount = static_cast<uint32_t>(vertices.size());
    header.indexCount = static_cast<uint32_t>(indices.size());
    return WriteAll(stream, &header, sizeof(header)) && WriteAll(stream, vertices.data(), vertices.size() * sizeof(Vec3)) &&
           WriteAll(stream, indices.data(), indices.size() * sizeof(int32_t));
}

bool ReadCooked(const char (&magic)[4], InputStream& stream, std::vector<Vec3>& vertices, std::vector<int32_t>& indices)
{
    CookedHeader header;
    if (!ReadAll(stream, &header, sizeof(header)) || std::memcmp(header.magic, magic, 4) != 0 ||
        header.vertexCount == 0 || header.vertexCount > kMaxMeshElements || header.indexCount > kMaxMeshElements)
        return false;
    vertices.resize(header.vertexCount);
    indices.resize(header.indexCount);
    if (!ReadAll(stream, vertices.data(), vertices.size() * sizeof(Vec3)) || !ReadAll(stream, indices.data(), indices.size() * sizeof(int32_t)))
        return false;
    for (const Vec3& vertex : vertices)
    {
        if (!vertex.IsFinite())
            return false;
    }
    for (int32_t index : indices)
    {
        if (index < 0 || static_cast<uint32_t>(index) >= header.vertexCount)
            return false;
    }
    return true;
}
}

bool WriteConvexMesh(const ConvexMeshDesc& desc, OutputStream& stream)
{
    if (!IsReadable(desc.points, sizeof(Vec3)))
    {
        PHYSICSKIT_REPORT(kErrorInvalidParameter, "Cooking::cookConvexMesh: the points are not valid");
        return false;
    }
    std::vector<Vec3> points(desc.points.count);
    for (uint32_t i = 0; i < desc.points.count; ++i)
        points[i] = PointAt(desc.points, i);
    if (desc.flags & kConvexComputeHull)
    {
        btConvexHullComputer hull;
        hull.compute(&points[0].x, sizeof(Vec3), static_cast<int>(points.size()), 0.0f, 0.0f);
        points.resize(static_cast<size_t>(hull.vertices.size()));
        for (int i = 0; i < hull.vertices.size(); ++i)
            points[i] = {hull.vertices[i].x(), hull.vertices[i].y(), hull.vertices[i].z()};
    }
    if (points.size() < 4 || points.size() > desc.vertexLimit)
    {
        PHYSICSKIT_REPORT(kErrorInvalidParameter, "Cooking::cookConvexMesh: the hull has fewer than 4 or more than the limit of vertices");
        return false;
    }
    return WriteCooked(kConvexMagic, points, {}, stream);
}

bool WriteTriangleMesh(const TriangleMeshDesc& desc, OutputStream& stream)
{
    const uint32_t indexSize = (desc.flags & kMesh16BitIndices) ? 2 : 4;
    if (!IsReadable(desc.points, sizeof(Vec3)) || !IsReadable(desc.triangles, 3 * indexSize))
    {
        PHYSICSKIT_REPORT(kErrorInvalidParameter, "Cooking::cookTriangleMesh: the points or triangles are not valid");
        return false;
    }
    std::vector<Vec3> vertices(desc.points.count);
    for (uint32_t i = 0; i < desc.points.count; ++i)
        vertices[i] = PointAt(desc.points, i);
    std::vector<int32_t> indices;
    indices.reserve(static_cast<size_t>(desc.triangles.count) * 3);
    for (uint32_t t = 0; t < desc.triangles.count; ++t)
    {
        const char* triangle = static_cast<const char*>(desc.triangles.data) + static_cast<size_t>(t) * desc.triangles.stride;
        int32_t corner[3];
        for (int c = 0; c < 3; ++c)
        {
            uint32_t index = 0;
            std::memcpy(&index, triangle + c * indexSize, indexSize);
            if (index >= desc.points.count)
            {
                PHYSICSKIT_REPORT(kErrorInvalidParameter, "Cooking::cookTriangleMesh: a triangle names a point that does not exist");
                return false;
            }
            corner[c] = static_cast<int32_t>(index);
        }
        if (desc.flags & kMeshFlipNormals)
            std::swap(corner[1], corner[2]);
        indices.insert(indices.end(), corner, corner + 3);
    }
    return WriteCooked(kTriangleMagic, vertices, indices, stream);
}

ConvexMesh* ReadConvexMesh(InputStream& stream)
{
    std::vector<Vec3> vertices;
    std::vector<int32_t> indices;
    if (!ReadCooked(kConvexMagic, stream, vertices, indices) || !indices.empty())
    {
        PHYSICSKIT_REPORT(kErrorInvalidParameter, "Physics::createConvexMesh: the stream holds no cooked convex mesh");
        return nullptr;
    }
    return KitNew<ConvexMesh>(std::move(vertices));
}

TriangleMesh* ReadTriangleMesh(InputStream& stream)
{
    std::vector<Vec3> vertices;
    std::vector<int32_t> indices;
    if (!ReadCooked(kTriangleMagic, stream, vertices, indices) || indices.empty() || indices.size() % 3 != 0)
    {
        PHYSICSKIT_REPORT(kErrorInvalidParameter, "Physics::createTriangleMesh: the stream holds no cooked triangle mesh");
        return nullptr;
    }
    return KitNew<TriangleMesh>(std::move(vertices), std::move(indices));
}

void ConvexMesh::release() { KitDelete(this); }

HeightField::HeightField(uint32_t rows, uint32_t columns, std::vector<int16_t> heights)
    : m_Rows(rows)
    , m_Columns(columns)
    , m_Heights(std::move(heights))
    , m_Minimum(*std::min_element(m_Heights.begin(), m_Heights.end()))
    , m_Maximum(*std::max_element(m_Heights.begin(), m_Heights.end()))
{
}

void HeightField::release() { KitDelete(this); }

HeightField* CreateHeightField(const HeightFieldDesc& desc)
{
    const uint64_t count = static_cast<uint64_t>(desc.nbRows) * desc.nbColumns;
    if (desc.nbRows < 2 || desc.nbColumns < 2 || count > kMaxMeshElements || desc.samples.count < count ||
        desc.samples.data == nullptr || desc.samples.stride < sizeof(HeightFieldSample))
    {
        PHYSICSKIT_REPORT(kErrorInvalidParameter, "Physics::createHeightField: the descriptor is not valid");
        return nullptr;
    }
    std::vector<int16_t> heights(static_cast<size_t>(count));
    for (uint32_t row = 0; row < desc.nbRows; ++row)
    {
        for (uint32_t column = 0; column < desc.nbColumns; ++column)
        {
            HeightFieldSample sample;
            const size_t index = static_cast<size_t>(row) * desc.nbColumns + column;
            std::memcpy(&sample, static_cast<const char*>(desc.samples.data) + index * desc.samples.stride, sizeof(sample));
            heights[static_cast<size_t>(column) * desc.nbRows + row] = sample.height;
        }
    }
    return KitNew<HeightField>(desc.nbRows, desc.nbColumns, std::move(heights));
}

TriangleMesh::TriangleMesh(std::vector<Vec3> vertices, std::vector<int32_t> indices)
    : m_Vertices(std::move(vertices))
    , m_Indices(std::move(indices))
    , m_BulletArray(new btTriangleIndexVertexArray(static_cast<int>(m_Indices.size() / 3), m_Indices.data(), 3 * sizeof(int32_t),
                                                   static_cast<int>(m_Vertices.size()), &m_Vertices[0].x, sizeof(Vec3)))
{
}

TriangleMesh::~TriangleMesh() { delete m_BulletArray; }

void TriangleMesh::release() { KitDelete(this); }
}

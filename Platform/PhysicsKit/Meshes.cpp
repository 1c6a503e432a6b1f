/*
 * Checks a caller's geometry, cooks it into a binary stream and builds collision meshes back from
 * such streams; height fields skip the stream and are made straight from their samples. Both
 * directions meet in CookedMesh: the cooking functions fill one and store it with WriteCooked,
 * while the loading functions have ReadCooked fill and check one, then move its arrays into the
 * finished object. Refused input is reported and answered with false or null. The objects come
 * from KitNew, so they end through release, which calls KitDelete.
 */
#include "Platform/PhysicsKit/Meshes.h"

#include <algorithm>
#include <cstring>

#include <limits>

#include <BulletCollision/CollisionShapes/btBvhTriangleMeshShape.h>
#include <BulletCollision/CollisionShapes/btTriangleIndexVertexArray.h>
#include <LinearMath/btConvexHullComputer.h>

#include "Platform/PhysicsKit/Foundation.h"
#include "Platform/PhysicsKit/KitMemory.h"

namespace PhysicsKit
{
namespace
{
// Cooked form: four magic bytes naming the kind, the format version, the vertex and triangle
// counts, the vertices (three floats each), the triangles (three 16-bit indices each) and the
// triangle remap (the source triangle of each cooked one, 32-bit), in the machine's byte order.
// A convex mesh has no triangles.
constexpr char kConvexMagic[4] = {'Q', 'C', 'V', 'X'};
constexpr char kTriangleMagic[4] = {'Q', 'T', 'R', 'I'};
// ReadCooked accepts this exact number alone, so a change of layout needs a new one to turn older
// streams away.
constexpr uint32_t kCookedVersion = 1;
// 16-bit indices reach this many vertices.
constexpr uint32_t kMaxCookedVertices = 65536;
// Bounds a corrupt header before anything is allocated for it.
constexpr uint32_t kMaxMeshElements = 1u << 24;

// Four fields of four bytes leave no padding, so the struct is written and read as one raw block
// of 16 bytes.
struct CookedHeader
{
    char magic[4];
    uint32_t version;
    uint32_t vertexCount;
    uint32_t triangleCount;
};

// Each remap entry goes with three entries of triangles. The header's triangle count is taken from
// remap, so the two must grow together.
struct CookedMesh
{
    std::vector<Vec3> vertices;
    std::vector<uint16_t> triangles;
    std::vector<uint32_t> remap;
};

// An empty array counts as written without a call to the stream, and a short write counts as
// failure. The largest array, three 16-bit indices for each of 2^24 triangles, is 96 MiB, so the
// size fits the 32-bit count.
template<class T>
bool WriteAll(OutputStream& stream, const std::vector<T>& data)
{
    const size_t size = data.size() * sizeof(T);
    return size == 0 || stream.write(data.data(), static_cast<uint32_t>(size)) == size;
}

// Reads count elements, growing the array only as the bytes arrive: a count larger than the
// stream allocates no more than one chunk past its end.
template<class T>
bool ReadArray(InputStream& stream, std::vector<T>& data, size_t count)
{
    constexpr size_t kChunk = 4096;
    data.clear();
    while (data.size() < count)
    {
        const size_t start = data.size();
        // A count of 10000 is read as 4096, 4096 and 1808 elements.
        const size_t n = std::min(kChunk, count - start);
        data.resize(start + n);
        if (stream.read(data.data() + start, static_cast<uint32_t>(n * sizeof(T))) != n * sizeof(T))
            return false;
    }
    return true;
}

// Copies the bytes because a caller's stride may leave a point unaligned for float. The offset is
// computed in size_t, so a large index times the stride does not wrap at 32 bits.
Vec3 PointAt(const BoundedData& points, uint32_t i)
{
    Vec3 point;
    std::memcpy(&point, static_cast<const char*>(points.data) + static_cast<size_t>(i) * points.stride, sizeof(Vec3));
    return point;
}

// The stride may exceed the element, for points inside larger vertices, but not fall short of it,
// which also refuses zero. That the buffer really holds count elements is the caller's duty.
bool IsReadable(const BoundedData& data, uint32_t elementSize)
{
    return data.count > 0 && data.count <= kMaxMeshElements && data.data != nullptr && data.stride >= elementSize;
}

std::vector<Vec3> ReadPoints(const BoundedData& points)
{
    std::vector<Vec3> out(points.count);
    for (uint32_t i = 0; i < points.count; ++i)
        out[i] = PointAt(points, i);
    return out;
}

bool WriteCooked(const char (&magic)[4], const CookedMesh& mesh, OutputStream& stream)
{
    CookedHeader header;
    std::memcpy(header.magic, magic, 4);
    header.version = kCookedVersion;
    header.vertexCount = static_cast<uint32_t>(mesh.vertices.size());
    header.triangleCount = static_cast<uint32_t>(mesh.remap.size());
    // The chain stops at the first short write; whatever the stream took before that stays in it.
    return stream.write(&header, sizeof(header)) == sizeof(header) && WriteAll(stream, mesh.vertices) && WriteAll(stream, mesh.triangles) &&
           WriteAll(stream, mesh.remap);
}

// Checks the header before sizing anything by it, then the contents: finite vertices, and indices
// that name an existing vertex, since Bullet will later follow them into the vertex array. On
// false the mesh may be partly filled, and the callers drop it.
bool ReadCooked(const char (&magic)[4], InputStream& stream, CookedMesh& mesh)
{
    CookedHeader header;
    if (stream.read(&header, sizeof(header)) != sizeof(header) || std::memcmp(header.magic, magic, 4) != 0 || header.version != kCookedVersion ||
        header.vertexCount == 0 || header.vertexCount > kMaxCookedVertices || header.triangleCount > kMaxMeshElements)
        return false;
    if (!ReadArray(stream, mesh.vertices, header.vertexCount) || !ReadArray(stream, mesh.triangles, static_cast<size_t>(header.triangleCount) * 3) ||
        !ReadArray(stream, mesh.remap, header.triangleCount))
        return false;
    for (const Vec3& vertex : mesh.vertices)
    {
        if (!vertex.IsFinite())
            return false;
    }
    for (uint16_t index : mesh.triangles)
    {
        if (index >= header.vertexCount)
            return false;
    }
    return true;
}

float DistanceSquared(const Vec3& a, const Vec3& b)
{
    const float x = a.x - b.x, y = a.y - b.y, z = a.z - b.z;
    return x * x + y * y + z * z;
}

// Farthest-point picks: the first point, then each time the point farthest from those kept.
std::vector<Vec3> SpreadSubset(const std::vector<Vec3>& points, size_t count)
{
    std::vector<Vec3> kept{points[0]};
    // Starting at the largest float lets the first pass replace every entry with the distance to
    // the first point.
    std::vector<float> nearest(points.size(), std::numeric_limits<float>::max());
    while (kept.size() < count)
    {
        size_t farthest = 0;
        for (size_t i = 0; i < points.size(); ++i)
        {
            // Only the newest kept point needs measuring, as nearest already holds the minimum
            // over the earlier ones. For x values 0, 1, 10, 4 and a count of 3, the first pass
            // gives 0, 1, 100, 16 and keeps 10; the second gives 0, 1, 0, 16 and keeps 4.
            nearest[i] = std::min(nearest[i], DistanceSquared(points[i], kept.back()));
            if (nearest[i] > nearest[farthest])
                farthest = i;
        }
        kept.push_back(points[farthest]);
    }
    return kept;
}

// Keeps just the corner points of Bullet's hull, since the cooked convex form stores no faces. The
// two zeros ask for no shrinking, so the hull stays at the outermost points. The input must not be
// empty, because its first element's address is taken.
std::vector<Vec3> HullOf(const std::vector<Vec3>& points)
{
    btConvexHullComputer hull;
    hull.compute(&points[0].x, sizeof(Vec3), static_cast<int>(points.size()), 0.0f, 0.0f);
    std::vector<Vec3> out(static_cast<size_t>(hull.vertices.size()));
    for (int i = 0; i < hull.vertices.size(); ++i)
        out[i] = {hull.vertices[i].x(), hull.vertices[i].y(), hull.vertices[i].z()};
    return out;
}

// The cross product of two edges has twice the triangle's area as its length, so it is zero for
// repeated corners or corners in a line, such as x = 0, 1, 2 on one axis. Thin triangles pass, but
// edges around 1e-12 long count as degenerate because the squared length underflows to zero.
bool IsDegenerate(const std::vector<Vec3>& vertices, const uint32_t (&corner)[3])
{
    const Vec3& a = vertices[corner[0]];
    const Vec3& b = vertices[corner[1]];
    const Vec3& c = vertices[corner[2]];
    const btVector3 normal = (btVector3(b.x, b.y, b.z) - btVector3(a.x, a.y, a.z)).cross(btVector3(c.x, c.y, c.z) - btVector3(a.x, a.y, a.z));
    return normal.length2() == 0.0f;
}
}

bool WriteConvexMesh(const ConvexMeshDesc& desc, OutputStream& stream)
{
    if (!IsReadable(desc.points, sizeof(Vec3)))
    {
        PHYSICSKIT_REPORT(kErrorInvalidParameter, "Cooking::cookConvexMesh: the points are not valid");
        return false;
    }
    CookedMesh mesh;
    mesh.vertices = ReadPoints(desc.points);
    // Without this flag the points are stored as given, neither reduced nor checked for being
    // convex.
    if (desc.flags & kConvexComputeHull)
    {
        mesh.vertices = HullOf(mesh.vertices);
        // Too many hull points: the hull of a spread-out subset of them.
        if (mesh.vertices.size() > desc.vertexLimit && desc.vertexLimit >= 4)
            mesh.vertices = HullOf(SpreadSubset(mesh.vertices, desc.vertexLimit));
    }
    // Catches what the reduction did not handle: 300 points without the hull flag fail the default
    // limit of 256. A limit below 4 can never pass, as any count is then either under 4 or over
    // the limit.
    if (mesh.vertices.size() < 4 || mesh.vertices.size() > desc.vertexLimit)
    {
        PHYSICSKIT_REPORT(kErrorInvalidParameter, "Cooking::cookConvexMesh: the hull has fewer than 4 or more than the limit of vertices");
        return false;
    }
    return WriteCooked(kConvexMagic, mesh, stream);
}

bool WriteTriangleMesh(const TriangleMeshDesc& desc, OutputStream& stream)
{
    const uint32_t indexSize = (desc.flags & kMesh16BitIndices) ? 2 : 4;
    // A triangle's stride must cover three indices, 6 or 12 bytes. The cap on points is what lets
    // the indices be stored in 16 bits.
    if (!IsReadable(desc.points, sizeof(Vec3)) || !IsReadable(desc.triangles, 3 * indexSize) || desc.points.count > kMaxCookedVertices)
    {
        PHYSICSKIT_REPORT(kErrorInvalidParameter, "Cooking::cookTriangleMesh: the points or triangles are not valid");
        return false;
    }
    CookedMesh mesh;
    mesh.vertices = ReadPoints(desc.points);
    for (uint32_t t = 0; t < desc.triangles.count; ++t)
    {
        const char* triangle = static_cast<const char*>(desc.triangles.data) + static_cast<size_t>(t) * desc.triangles.stride;
        uint32_t corner[3];
        for (int c = 0; c < 3; ++c)
        {
            // Cleared first because a 16-bit index fills only two of the four bytes, which are the
            // low half on a little-endian machine.
            corner[c] = 0;
            std::memcpy(&corner[c], triangle + c * indexSize, indexSize);
            if (corner[c] >= desc.points.count)
            {
                PHYSICSKIT_REPORT(kErrorInvalidParameter, "Cooking::cookTriangleMesh: a triangle names a point that does not exist");
                // Nothing has been written yet, so a bad index leaves the stream untouched.
                return false;
            }
        }
        // Triangles without area take no part in collisions; the remap keeps the others' sources.
        if (IsDegenerate(mesh.vertices, corner))
            continue;
        // Swapping two corners reverses the winding, and with it the side the normal points to: 0,
        // 1, 2 becomes 0, 2, 1.
        if (desc.flags & kMeshFlipNormals)
            std::swap(corner[1], corner[2]);
        // Each index was checked to be below a point count of at most 65536, so the narrowing
        // loses nothing.
        for (uint32_t index : corner)
            mesh.triangles.push_back(static_cast<uint16_t>(index));
        // If triangle 1 of three is dropped, remap holds 0 and 2.
        mesh.remap.push_back(t);
    }
    if (mesh.remap.empty())
    {
        PHYSICSKIT_REPORT(kErrorInvalidParameter, "Cooking::cookTriangleMesh: every triangle is degenerate");
        return false;
    }
    return WriteCooked(kTriangleMagic, mesh, stream);
}

ConvexMesh* ReadConvexMesh(InputStream& stream)
{
    CookedMesh mesh;
    // A convex stream that declares triangles is refused even when its magic matches.
    if (!ReadCooked(kConvexMagic, stream, mesh) || !mesh.remap.empty())
    {
        PHYSICSKIT_REPORT(kErrorInvalidParameter, "Physics::createConvexMesh: the stream holds no cooked convex mesh");
        return nullptr;
    }
    return KitNew<ConvexMesh>(std::move(mesh.vertices));
}

TriangleMesh* ReadTriangleMesh(InputStream& stream)
{
    CookedMesh mesh;
    // At least one triangle and one vertex are assured past this point, which the TriangleMesh
    // constructor relies on when it takes the first vertex's address.
    if (!ReadCooked(kTriangleMagic, stream, mesh) || mesh.remap.empty())
    {
        PHYSICSKIT_REPORT(kErrorInvalidParameter, "Physics::createTriangleMesh: the stream holds no cooked triangle mesh");
        return nullptr;
    }
    // Widened to 32 bits because the Bullet array is given int32_t indices with a matching stride.
    std::vector<int32_t> indices(mesh.triangles.begin(), mesh.triangles.end());
    return KitNew<TriangleMesh>(std::move(mesh.vertices), std::move(indices), std::move(mesh.remap));
}

// The object is gone when this returns, so the pointer must not be used again.
void ConvexMesh::release() { KitDelete(this); }

// The extremes are read from m_Heights, not from the moved-out parameter, so m_Heights must stay
// declared before them. The heights must not be empty, as the found elements are dereferenced;
// CreateHeightField passes at least four.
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
    // Multiplied in 64 bits: 65536 rows by 65536 columns would wrap to 0 in 32 and pass the size
    // limit.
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
            // Turns row-by-row samples into column-by-column heights. With 2 rows and 3 columns,
            // sample (1, 0) is read at index 3 and stored at index 1. Only the height is kept; the
            // material indices are dropped.
            heights[static_cast<size_t>(column) * desc.nbRows + row] = sample.height;
        }
    }
    return KitNew<HeightField>(desc.nbRows, desc.nbColumns, std::move(heights));
}

// Bullet's array keeps pointers into m_Vertices and m_Indices instead of copying them, so both
// must be filled before it is made and never resized afterwards. The member order in the class
// ensures the first, and also that the array exists before the shape builds its tree from it.
TriangleMesh::TriangleMesh(std::vector<Vec3> vertices, std::vector<int32_t> indices, std::vector<uint32_t> remap)
    : m_Vertices(std::move(vertices))
    , m_Indices(std::move(indices))
    , m_Remap(std::move(remap))
    , m_BulletArray(new btTriangleIndexVertexArray(static_cast<int>(m_Indices.size() / 3), m_Indices.data(), 3 * sizeof(int32_t),
                                                   static_cast<int>(m_Vertices.size()), &m_Vertices[0].x, sizeof(Vec3)))
    , m_BulletShape(new btBvhTriangleMeshShape(m_BulletArray, true))
{
}

TriangleMesh::~TriangleMesh()
{
    // The shape refers to the array and the array to the vectors, so they go in that order; the
    // vectors are destroyed after this body.
    delete m_BulletShape;
    delete m_BulletArray;
}

void TriangleMesh::release() { KitDelete(this); }
}

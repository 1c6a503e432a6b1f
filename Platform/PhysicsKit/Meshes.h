#pragma once
#include <cstdint>
#include <vector>

#include "Platform/PhysicsKit/PhysicsKitTypes.h"

class btBvhTriangleMeshShape;
class btTriangleIndexVertexArray;

// Collision meshes: cooked into a byte stream by Cooking, made from such a stream by Physics.
namespace PhysicsKit
{
class InputStream
{
public:
    virtual ~InputStream() = default;
    // Copies up to count bytes; answers how many were copied.
    virtual uint32_t read(void* destination, uint32_t count) = 0;
};

class OutputStream
{
public:
    virtual ~OutputStream() = default;
    virtual uint32_t write(const void* source, uint32_t count) = 0;
};

// A kit object the engine may hold without knowing its kind; release frees it.
class KitObject
{
public:
    virtual void release() = 0;

protected:
    virtual ~KitObject() = default;
};

struct BoundedData
{
    uint32_t count = 0;
    uint32_t stride = 0;
    const void* data = nullptr;
};

enum ConvexFlag : uint32_t { kConvexComputeHull = 4 };
enum MeshFlag : uint32_t { kMeshFlipNormals = 1, kMesh16BitIndices = 2 };

struct ConvexMeshDesc
{
    BoundedData points;
    uint32_t flags = 0;
    uint16_t vertexLimit = 256;
};

struct TriangleMeshDesc
{
    BoundedData points;
    BoundedData triangles; // three indices per triangle, 16-bit with kMesh16BitIndices
    uint32_t flags = 0;
};

// The points of a convex hull.
class ConvexMesh : public KitObject
{
public:
    explicit ConvexMesh(std::vector<Vec3> vertices) : m_Vertices(std::move(vertices)) {}
    uint32_t getNbVertices() const { return static_cast<uint32_t>(m_Vertices.size()); }
    const Vec3* getVertices() const { return m_Vertices.data(); }
    void release() override;

private:
    std::vector<Vec3> m_Vertices;
};

// Triangles over shared vertices; must outlive the shapes that use it.
class TriangleMesh : public KitObject
{
public:
    TriangleMesh(std::vector<Vec3> vertices, std::vector<int32_t> indices, std::vector<uint32_t> remap);
    ~TriangleMesh() override;
    uint32_t getNbVertices() const { return static_cast<uint32_t>(m_Vertices.size()); }
    uint32_t getNbTriangles() const { return static_cast<uint32_t>(m_Indices.size() / 3); }
    const Vec3* getVertices() const { return m_Vertices.data(); }
    const int32_t* getTriangles() const { return m_Indices.data(); }
    // The source triangle of each cooked one (cooking drops triangles without area).
    const uint32_t* getTrianglesRemap() const { return m_Remap.data(); }
    void release() override;

    // Kit internals: Bullet's tree over the triangles, shared by every shape under its own scale.
    btBvhTriangleMeshShape* GetBulletShape() const { return m_BulletShape; }

private:
    std::vector<Vec3> m_Vertices;
    std::vector<int32_t> m_Indices;
    std::vector<uint32_t> m_Remap;
    btTriangleIndexVertexArray* m_BulletArray;
    btBvhTriangleMeshShape* m_BulletShape;
};

struct HeightFieldSample
{
    int16_t height = 0;
    uint8_t materialIndex0 = 0;
    uint8_t materialIndex1 = 0;
};

// Rows run along X, columns along Z; sample (row, column) is at index row * nbColumns + column.
struct HeightFieldDesc
{
    uint32_t nbRows = 0;
    uint32_t nbColumns = 0;
    BoundedData samples;
};

// A grid of heights from its corner at the origin; must outlive the shapes that use it.
class HeightField : public KitObject
{
public:
    HeightField(uint32_t rows, uint32_t columns, std::vector<int16_t> heights);
    uint32_t getNbRows() const { return m_Rows; }
    uint32_t getNbColumns() const { return m_Columns; }
    float getHeight(uint32_t row, uint32_t column) const { return m_Heights[static_cast<size_t>(column) * m_Rows + row]; }
    int16_t GetMinimum() const { return m_Minimum; }
    int16_t GetMaximum() const { return m_Maximum; }
    void release() override;

    // Kit internals: heights column by column, as Bullet walks them.
    const int16_t* GetBulletHeights() const { return m_Heights.data(); }

private:
    uint32_t m_Rows;
    uint32_t m_Columns;
    std::vector<int16_t> m_Heights;
    int16_t m_Minimum = 0;
    int16_t m_Maximum = 0;
};

// Null (with an invalid-parameter report) for fewer than 2 x 2 samples or unreadable ones.
HeightField* CreateHeightField(const HeightFieldDesc& desc);

// Reads what Cooking wrote; null (with an invalid-parameter report) for anything else.
ConvexMesh* ReadConvexMesh(InputStream& stream);
TriangleMesh* ReadTriangleMesh(InputStream& stream);
bool WriteConvexMesh(const ConvexMeshDesc& desc, OutputStream& stream);
bool WriteTriangleMesh(const TriangleMeshDesc& desc, OutputStream& stream);
}

#pragma once
#include <cstdint>

#include "Runtime/Core/Containers/dynamic_array.h"
#include "Runtime/Core/Math/AABB.h"
#include "Runtime/Core/Math/ColorRGBA32.h"
#include "Runtime/Core/Math/Matrix4x4f.h"
#include "Runtime/Core/Math/Vector3f.h"

class Mesh;
class SharedMeshData;
class SkinnedMeshRenderer;
class XorShift128;

// One triangle of an emitting mesh: the colour of its sub-mesh, its area and its corners.
struct ShapeMeshTriangle
{
    ColorRGBA32 color;
    float area;
    uint16_t i0, i1, i2;
};

// Where on an emitting mesh one particle starts: the point, its (unnormalised) normal and colour.
struct ShapeMeshSample
{
    Vector3f position;
    Vector3f normal;
    ColorRGBA32 color;
};

// The pose of a skinned source for one update: each vertex's bone influences (1, 2 or 4 bones)
// and the bones' matrices into the emitter's space.
struct ShapeSkinningSnapshot
{
    int32_t bonesPerVertex = 0;
    const void* influences = nullptr;
    dynamic_array<Matrix4x4f> boneMatrices;

    // The vertex's matrix: its bones' matrices weighted.
    Matrix4x4f VertexMatrix(uint32_t index) const;
};

// The mesh a shape emits from: its triangles sorted by area (largest first) and, for the length
// of one update, a reference to the mesh's geometry (and a skinned source's pose) so emission
// never reads a mesh being changed. Copies take their own reference to the geometry.
class ShapeMeshSource
{
public:
    enum Placement : int32_t
    {
        kVertex = 0,
        kEdge = 1,
        kTriangle = 2,
    };

    ShapeMeshSource() = default;
    ShapeMeshSource(const ShapeMeshSource& other);
    ShapeMeshSource& operator=(const ShapeMeshSource& other);
    ~ShapeMeshSource();

    // The triangles of the selected sub-meshes (all, or only materialIndex), each coloured by its
    // sub-mesh's entry of colors (white past its end); a mesh whose positions are not three
    // floats, or a sub-mesh that is neither a list nor a strip, leaves no mesh and no triangles.
    void Build(Mesh* mesh, bool onlyMaterialIndex, int32_t materialIndex, const dynamic_array<ColorRGBA32>& colors);
    void Forget();
    // With a skinned source, its pose too, into the space of worldToLocal (none when it has no
    // bones or influences, or an influence names a missing bone: the mesh is used as it is).
    void TakeSnapshot(SkinnedMeshRenderer* skinned, const Matrix4x4f& worldToLocal);
    void ReleaseSnapshot();

    // One draw: false (nothing placed) without a snapshot or triangles.
    bool Sample(XorShift128& random, int32_t placement, bool useVertexColors, ShapeMeshSample& out) const;

    Mesh* GetMesh() const { return m_Mesh; }
    const AABB& GetBounds() const { return m_Bounds; }
    void SetBounds(const AABB& bounds) { m_Bounds = bounds; }
    const dynamic_array<ShapeMeshTriangle>& GetTriangles() const { return m_Triangles; }
    float GetTotalArea() const { return m_TotalArea; }

private:
    ShapeMeshSample Vertex(uint32_t index, bool useVertexColors, ColorRGBA32 triangleColor) const;
    const ShapeMeshTriangle& TriangleByArea(float u) const;

    dynamic_array<ShapeMeshTriangle> m_Triangles;
    float m_TotalArea = 0.0f;
    Mesh* m_Mesh = nullptr;
    AABB m_Bounds;
    SharedMeshData* m_Snapshot = nullptr;
    ShapeSkinningSnapshot m_Skinning;
};

/*
 * Picks random start points on a mesh, at its vertices, on its edges or across its triangles.
 * Build turns the chosen sub-meshes into a triangle list sorted by area, which lasts until the
 * next Build. TakeSnapshot then holds a reference to the geometry and, for a skinned source, the
 * bone matrices; Sample reads vertices only through that snapshot, and ReleaseSnapshot lets it go.
 * The order is therefore Build, TakeSnapshot, any number of Sample calls, ReleaseSnapshot. Sample
 * places nothing when a step before it is missing.
 */
#include "Runtime/Particles/Modules/ShapeMeshSource.h"

#include <algorithm>

#include "Runtime/Meshes/Mesh.h"
#include "Runtime/Core/Math/BoneInfluence.h"
#include "Runtime/Meshes/SharedMeshData.h"
#include "Runtime/Meshes/SkinnedMeshRenderer.h"
#include "Runtime/Meshes/StripTriangles.h"
#include "Runtime/Particles/XorShift128.h"

namespace
{
// Gives an empty view for a channel that does not have three components; callers test the view
// before indexing it.
StridedView<const Vector3f> MeshSourceVectors(const SharedMeshData& data, VertexChannel channel)
{
    const ChannelInfo& info = data.vertexData.GetChannel(channel);
    if (info.dimension != 3)
        return {};
    return data.vertexData.GetChannelView<const Vector3f>(channel, kChannelFormatFloat, 3);
}

// The corners of the sub-mesh's triangles, appended as a triangle list; false for topologies
// that are not triangles and for indices outside the index buffer.
bool AppendSubMeshCorners(const SharedMeshData& data, const SubMesh& subMesh, dynamic_array<uint32_t>& corners)
{
    if (subMesh.topology != kPrimitiveTriangles && subMesh.topology != kPrimitiveTriangleStrip)
        return false;
    // firstByte counts bytes and indices are 16-bit, hence the halving. firstByte 600 with 300
    // indices needs a buffer of at least 600 indices. The 64-bit sum cannot wrap round and pass
    // the test.
    if (subMesh.firstByte / 2 + uint64_t(subMesh.indexCount) > data.GetIndexCount())
        return false;
    const uint16_t* indices = data.GetIndices() + subMesh.firstByte / 2;
    if (subMesh.topology == kPrimitiveTriangleStrip)
    {
        AppendStripTriangles(indices, subMesh.indexCount, corners);
        return true;
    }
    // Leftover indices that do not fill a triangle are dropped: 8 indices give 2 triangles.
    for (uint32_t i = 0; i + 2 < subMesh.indexCount; i += 3)
        for (uint32_t corner = 0; corner < 3; ++corner)
            corners.push_back(indices[i + corner]);
    return true;
}

// Blends each channel by the corner weights. The clamp absorbs weights that rounding leaves
// slightly outside 0 to 1, and adding 0.5 rounds to nearest: half of 255 and half of 0 gives 128.
ColorRGBA32 BlendMeshColors(ColorRGBA32 c0, ColorRGBA32 c1, ColorRGBA32 c2, float a, float b, float c)
{
    auto channel = [a, b, c](uint8_t x, uint8_t y, uint8_t z) {
        const float value = (a * x + b * y + c * z) / 255.0f;
        return static_cast<uint8_t>(std::clamp(value, 0.0f, 1.0f) * 255.0f + 0.5f);
    };
    return ColorRGBA32(channel(c0.r, c1.r, c2.r), channel(c0.g, c1.g, c2.g), channel(c0.b, c1.b, c2.b), channel(c0.a, c1.a, c2.a));
}
}

ShapeMeshSource::ShapeMeshSource(const ShapeMeshSource& other)
    : m_Triangles(other.m_Triangles), m_TotalArea(other.m_TotalArea), m_Mesh(other.m_Mesh), m_Bounds(other.m_Bounds), m_Snapshot(other.m_Snapshot),
      m_Skinning(other.m_Skinning)
{
    // The initializer copied only the pointer; this object needs its own reference because its
    // destructor releases one.
    if (m_Snapshot != nullptr)
        m_Snapshot->Retain();
}

ShapeMeshSource& ShapeMeshSource::operator=(const ShapeMeshSource& other)
{
    if (this == &other)
        return *this;
    if (other.m_Snapshot != nullptr)
        other.m_Snapshot->Retain();
    // Resets both m_Snapshot and m_Skinning, so it has to come before they are assigned below.
    ReleaseSnapshot();
    m_Triangles = other.m_Triangles;
    m_TotalArea = other.m_TotalArea;
    m_Mesh = other.m_Mesh;
    m_Bounds = other.m_Bounds;
    m_Snapshot = other.m_Snapshot;
    m_Skinning = other.m_Skinning;
    return *this;
}

ShapeMeshSource::~ShapeMeshSource()
{
    ReleaseSnapshot();
}

// Clears the old result first and sets m_Mesh last, so each early return leaves the source empty.
// A snapshot already held is not touched, and TakeSnapshot keeps it until ReleaseSnapshot is
// called.
void ShapeMeshSource::Build(Mesh* mesh, bool onlyMaterialIndex, int32_t materialIndex, const dynamic_array<ColorRGBA32>& colors)
{
    m_Triangles.clear();
    m_TotalArea = 0.0f;
    m_Mesh = nullptr;
    if (mesh == nullptr)
        return;
    const SharedMeshData& data = mesh->GetSharedData();
    const StridedView<const Vector3f> positions = MeshSourceVectors(data, kVertexChannelPosition);
    if (!positions)
        return;
    dynamic_array<uint32_t> corners(kMemTempAlloc);
    const uint32_t vertexCount = data.vertexData.GetVertexCount();
    for (size_t s = 0; s < data.subMeshes.size(); ++s)
    {
        // A materialIndex that matches no sub-mesh still sets m_Mesh but leaves no triangles, and
        // Sample then returns false.
        if (onlyMaterialIndex && int32_t(s) != materialIndex)
            continue;
        corners.clear();
        if (!AppendSubMeshCorners(data, data.subMeshes[s], corners))
        {
            // One unusable sub-mesh among those selected also discards the triangles gathered from
            // earlier ones.
            m_Triangles.clear();
            m_TotalArea = 0.0f;
            return;
        }
        const ColorRGBA32 color = s < colors.size() ? colors[s] : ColorRGBA32(255, 255, 255, 255);
        for (size_t i = 0; i + 2 < corners.size(); i += 3)
        {
            // A corner beyond the vertex data drops just this triangle. Vertex relies on this, as
            // it indexes without a check.
            if (corners[i] >= vertexCount || corners[i + 1] >= vertexCount || corners[i + 2] >= vertexCount)
                continue;
            const Vector3f p0 = positions[corners[i]], p1 = positions[corners[i + 1]], p2 = positions[corners[i + 2]];
            // Half the cross product's length: perpendicular sides of 3 and 4 give 6. Triangles of
            // zero area stay in the list and can still be drawn by vertex placement.
            const float area = 0.5f * Magnitude(Cross(p1 - p0, p2 - p0));
            m_Triangles.push_back(ShapeMeshTriangle {color, area, uint16_t(corners[i]), uint16_t(corners[i + 1]), uint16_t(corners[i + 2])});
            m_TotalArea += area;
        }
    }
    // Largest first lets TriangleByArea usually stop early. The stable sort keeps equal areas in
    // mesh order, so the same random draws pick the same triangles.
    std::stable_sort(m_Triangles.begin(), m_Triangles.end(), [](const ShapeMeshTriangle& a, const ShapeMeshTriangle& b) { return a.area > b.area; });
    m_Mesh = mesh;
}

// Nulling m_Mesh is enough to make Sample return false. The triangles and any snapshot stay, so
// the reference still has to be released.
void ShapeMeshSource::Forget()
{
    m_Mesh = nullptr;
    m_Bounds = AABB();
}

void ShapeMeshSource::TakeSnapshot(SkinnedMeshRenderer* skinned, const Matrix4x4f& worldToLocal)
{
    // A snapshot already held wins: a second call before ReleaseSnapshot refreshes neither
    // geometry nor pose.
    if (m_Snapshot != nullptr || m_Mesh == nullptr)
        return;
    m_Snapshot = const_cast<SharedMeshData*>(&m_Mesh->GetSharedData());
    m_Snapshot->Retain();
    // A renderer showing another mesh has no pose for these vertices, so the geometry is used
    // unposed.
    if (skinned == nullptr || skinned->GetCachedMesh() != m_Mesh)
        return;
    const int boneCount = static_cast<int>(skinned->GetBones().size());
    const int bonesPerVertex = skinned->GetBonesPerVertex();
    const void* influences = m_Mesh->GetBoneInfluences(bonesPerVertex);
    m_Skinning.boneMatrices.resize_uninitialized(size_t(boneCount));
    // VertexMatrix looks up influences by vertex index without a bounds check, so there must be an
    // entry for every vertex.
    const bool everyVertexInfluenced = m_Snapshot->skin.size() >= m_Snapshot->vertexData.GetVertexCount();
    // The matrices are calculated last, only once the cheaper conditions hold. Any failure resets
    // the whole pose, including the array that was resized without being filled.
    if (boneCount == 0 || influences == nullptr || !everyVertexInfluenced || !m_Mesh->BoneIndicesInRange(boneCount) ||
        !skinned->CalculateSkinMatrices(worldToLocal, m_Skinning.boneMatrices.data(), boneCount))
    {
        m_Skinning = ShapeSkinningSnapshot();
        return;
    }
    // A nonzero count is what tells Vertex to apply the pose, so it is set only after everything
    // else has succeeded.
    m_Skinning.bonesPerVertex = bonesPerVertex;
    m_Skinning.influences = influences;
}

void ShapeMeshSource::ReleaseSnapshot()
{
    if (m_Snapshot != nullptr)
        m_Snapshot->Release();
    // Cleared so that a repeated call releases nothing and the next TakeSnapshot can take fresh
    // geometry.
    m_Snapshot = nullptr;
    m_Skinning = ShapeSkinningSnapshot();
}

// The count decides how influences is read: bare bone indices for 1, BoneWeights2 for 2,
// BoneInfluence otherwise. Call it only with a pose present, since a count of 0 would land in the
// last layout.
Matrix4x4f ShapeSkinningSnapshot::VertexMatrix(uint32_t index) const
{
    if (bonesPerVertex == 1)
        return boneMatrices[static_cast<const int32_t*>(influences)[index]];
    const float* weights;
    const int32_t* bones;
    if (bonesPerVertex == 2)
    {
        const BoneWeights2& influence = static_cast<const BoneWeights2*>(influences)[index];
        weights = influence.weight, bones = influence.boneIndex;
    }
    else
    {
        const BoneInfluence& influence = static_cast<const BoneInfluence*>(influences)[index];
        weights = influence.weight, bones = influence.boneIndex;
    }
    Matrix4x4f blended;
    for (int row = 0; row < 4; ++row)
        for (int column = 0; column < 4; ++column)
        {
            float sum = 0.0f;
            // Weights are used as stored, without normalizing. Elements of 4 and 0 weighted 0.75
            // and 0.25 give 3.
            for (int k = 0; k < bonesPerVertex; ++k)
                sum += weights[k] * boneMatrices[bones[k]].Get(row, column);
            blended.Get(row, column) = sum;
        }
    return blended;
}

// Reads one vertex from the snapshot, which must be held. Missing normals become zero vectors, and
// missing or unwanted vertex colours fall back to the triangle's colour.
ShapeMeshSample ShapeMeshSource::Vertex(uint32_t index, bool useVertexColors, ColorRGBA32 triangleColor) const
{
    const StridedView<const Vector3f> normals = MeshSourceVectors(*m_Snapshot, kVertexChannelNormal);
    const StridedView<const ColorRGBA32> colors =
        useVertexColors ? m_Snapshot->vertexData.GetChannelView<const ColorRGBA32>(kVertexChannelColor, kChannelFormatUNorm8, 4)
                        : StridedView<const ColorRGBA32> {};
    ShapeMeshSample sample;
    sample.position = MeshSourceVectors(*m_Snapshot, kVertexChannelPosition)[index];
    sample.normal = normals ? normals[index] : Vector3f(0.0f, 0.0f, 0.0f);
    sample.color = colors ? colors[index] : triangleColor;
    if (m_Skinning.bonesPerVertex != 0)
    {
        const Matrix4x4f pose = m_Skinning.VertexMatrix(index);
        sample.position = pose.MultiplyPoint3(sample.position);
        // The normal is not rescaled after posing, so its length can change with the bones' scale.
        sample.normal = pose.MultiplyVector3(sample.normal);
    }
    return sample;
}

// The records are walked from the largest: the first whose running area reaches u × total.
const ShapeMeshTriangle& ShapeMeshSource::TriangleByArea(float u) const
{
    // A low u aims at the far end of the list, where the small triangles are. With areas 6, 3, 1
    // and u = 0.2 the target is 8: the running sum goes 6, 9 and the second triangle is returned.
    const float target = (1.0f - u) * m_TotalArea;
    float sum = 0.0f;
    for (const ShapeMeshTriangle& triangle : m_Triangles)
    {
        sum += triangle.area;
        if (sum >= target)
            return triangle;
    }
    // m_TotalArea was summed in mesh order and sum in sorted order, so rounding can leave sum just
    // short of the target. The largest triangle then stands in; the list must not be empty.
    return m_Triangles[0];
}

bool ShapeMeshSource::Sample(XorShift128& random, int32_t placement, bool useVertexColors, ShapeMeshSample& out) const
{
    if (m_Mesh == nullptr || m_Snapshot == nullptr || m_Triangles.empty() || !MeshSourceVectors(*m_Snapshot, kVertexChannelPosition))
        return false;
    if (placement == kVertex)
    {
        // One draw picks triangle and corner together: 7 means triangle 2, corner 1. Area plays no
        // part, and a vertex shared by several triangles comes up more often.
        const uint32_t m = random.Get() % (3u * static_cast<uint32_t>(m_Triangles.size()));
        const ShapeMeshTriangle& triangle = m_Triangles[m / 3];
        const uint16_t corners[3] = {triangle.i0, triangle.i1, triangle.i2};
        out = Vertex(corners[m % 3], useVertexColors, triangle.color);
        return true;
    }
    const ShapeMeshTriangle& triangle = TriangleByArea(random.GetFloat());
    float a = random.GetFloat(), b = random.GetFloat();
    // Folds the half of the unit square outside the triangle back inside, which keeps the points
    // evenly spread: (0.8, 0.6) becomes (0.2, 0.4), leaving c = 0.4.
    if (a + b > 1.0f)
    {
        a = 1.0f - a;
        b = 1.0f - b;
    }
    float c = 1.0f - a - b;
    // Edge placement takes one more draw than triangle placement. Values other than kVertex and
    // kEdge are treated as a triangle.
    if (placement == kEdge)
    {
        // Only the two edges meeting at the third corner.
        if ((random.Get() & 1u) != 0)
        {
            // The dropped weight is shared equally so the sum stays 1: (0.2, 0.4, 0.4) becomes
            // (0.4, 0, 0.6), on the edge from i0 to i2.
            a += b * 0.5f;
            c += b * 0.5f;
            b = 0.0f;
        }
        else
        {
            // The same for the edge from i1 to i2: (0.2, 0.4, 0.4) becomes (0, 0.5, 0.5).
            b += a * 0.5f;
            c += a * 0.5f;
            a = 0.0f;
        }
    }
    // Each corner is posed before blending, so the point lies on the deformed triangle.
    const ShapeMeshSample v0 = Vertex(triangle.i0, useVertexColors, triangle.color);
    const ShapeMeshSample v1 = Vertex(triangle.i1, useVertexColors, triangle.color);
    const ShapeMeshSample v2 = Vertex(triangle.i2, useVertexColors, triangle.color);
    out.position = a * v0.position + b * v1.position + c * v2.position;
    out.normal = a * v0.normal + b * v1.normal + c * v2.normal;
    out.color = BlendMeshColors(v0.color, v1.color, v2.color, a, b, c);
    return true;
}

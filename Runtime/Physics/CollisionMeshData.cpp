/*
 * Turns a mesh into the welded positions and triangle list that collision cooking needs.
 * ExtractCollisionMesh copies the positions, rejects non-finite ones, gathers the submeshes into
 * one list and welds last. Failures after the empty-mesh check go through Fail, which logs against
 * the mesh and returns false so that callers can return its result directly.
 */
#include "Runtime/Physics/CollisionMeshData.h"

#include <cmath>
#include <string>

#include "Runtime/Core/Logging/LogAssert.h"
#include "Runtime/Core/Utilities/StringUtilities.h"
#include "Runtime/Meshes/Mesh.h"
#include "Runtime/Meshes/TriangleStrip.h"
#include "Runtime/Meshes/WeldVertices.h"
#include "Runtime/Objects/PPtr.h"
#include "Runtime/Objects/Services/SceneQueries.h"

namespace
{
// Indexed by the topology value itself, so the order must match the primitive type enumeration.
const char* const kTopologyNames[] = {"Triangles", "TriangleStrip", "Quads", "Lines", "LineStrip", "Points"};

const char* TopologyName(int32_t topology)
{
    // Values outside 0 to 5 never reach the array: both -1 and 6 give "Unknown type".
    return topology >= 0 && topology < 6 ? kTopologyNames[topology] : "Unknown type";
}

bool Fail(const Mesh& mesh, const std::string& text)
{
    ErrorStringObject((text + " " + DescribeMeshForMessage(mesh)).c_str(), mesh.GetInstanceID());
    return false;
}

bool IsFinite(const Vector3f& v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }

bool AppendSubMeshTriangles(const Mesh& mesh, int subMeshIndex, dynamic_array<uint16_t>& triangles)
{
    const SubMesh& subMesh = mesh.GetSubMesh(subMeshIndex);
    const uint16_t* indices = mesh.GetSubMeshIndices(subMeshIndex);
    if (indices == nullptr)
        return Fail(mesh, FormatString("Failed getting triangles. Submesh %u has no indices.", static_cast<unsigned>(subMeshIndex)));
    switch (subMesh.topology)
    {
    // Appends rather than assigns, so submeshes accumulate in one list; an index count of zero
    // adds nothing and still succeeds.
    case kPrimitiveTriangles: triangles.insert(triangles.end(), indices, indices + subMesh.indexCount); return true;
    case kPrimitiveTriangleStrip: AppendStripAsTriangles(indices, subMesh.indexCount, triangles); return true;
    default:
    {
        std::string text = FormatString("Failed to extract collision data: Submesh %u uses unsupported primitive type \"%s\". Please use either \"%s\" or \"%s\".",
                                        static_cast<unsigned>(subMeshIndex), TopologyName(subMesh.topology), "TriangleStrip", "Triangles");
        if (subMesh.topology == kPrimitiveQuads)
            text += " Please make sure you have unchecked \"Keep Quads\" on your model's Import Settings.";
        return Fail(mesh, text);
    }
    }
}
}

std::string DescribeMeshForMessage(const Mesh& mesh)
{
    std::string owner;
    // The owner text stays empty when the id resolves to no object.
    if (const Object* instantiator = PPtrBase::Dereference(mesh.GetOwnerID()))
        owner = FormatHierarchyPathForMessage(*instantiator).c_str();
    return owner + ", Mesh asset path \"\" Mesh name \"" + mesh.GetName() + "\"";
}

bool ExtractCollisionMesh(const Mesh& mesh, dynamic_array<Vector3f>& vertices, dynamic_array<uint16_t>& triangles,
                          dynamic_array<uint16_t>& remap)
{
    const uint32_t vertexCount = mesh.GetVertexCount();
    if (vertexCount == 0)
        return false;
    vertices.resize_uninitialized(vertexCount);
    if (!mesh.CopyPositions(vertices.data()))
        return Fail(mesh, "CollisionMeshData couldn't be created because the mesh has been marked as non-accessible.");
    // One NaN or infinite component rejects the whole mesh, even if no triangle uses that vertex.
    for (uint32_t i = 0; i < vertexCount; ++i)
    {
        const Vector3f& v = vertices[i];
        if (!IsFinite(v))
            return Fail(mesh, FormatString("Failed extracting collision mesh because vertex at index %i contains a non-finite value (%f, %f, %f).",
                                           static_cast<int>(i), v.x, v.y, v.z));
    }
    triangles.clear();
    for (int subMesh = 0; subMesh < mesh.GetSubMeshCount(); ++subMesh)
    {
        // One unusable submesh fails the mesh, and the output arrays then keep what was gathered
        // so far; callers must not use them after false.
        if (!AppendSubMeshTriangles(mesh, subMesh, triangles))
            return false;
    }
    // Welding comes after the last submesh because the triangles gathered above still index the
    // unwelded vertices.
    WeldVertices(vertices, triangles, remap);
    return true;
}

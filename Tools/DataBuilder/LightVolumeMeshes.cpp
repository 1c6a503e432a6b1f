/*
 * Generates four convex meshes and adds them to a description as Mesh objects. The icosphere is
 * subdivided from the icosahedron while that still lies on the unit sphere, and only then are both
 * scaled up until their faces clear the sphere; the pyramid and the cube are built at their final
 * size. The generators list triangles in any handy order and leave the winding to WindOutwards.
 * The meshes are added only when the document asks for them, and one whose path ID is already
 * described is skipped.
 */
#include "Tools/DataBuilder/LightVolumeMeshes.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <set>
#include <string>
#include <utility>

namespace
{
// Winds every triangle so that its normal (b - a) x (c - a) points away from the interior point.
void WindOutwards(LightVolumeMesh& mesh, const Vector3f& interior)
{
    // This holds for a convex mesh with the point strictly inside, where each face has the point
    // on its inner side.
    for (size_t i = 0; i + 2 < mesh.indices.size(); i += 3)
    {
        const Vector3f& a = mesh.vertices[mesh.indices[i]];
        const Vector3f& b = mesh.vertices[mesh.indices[i + 1]];
        const Vector3f& c = mesh.vertices[mesh.indices[i + 2]];
        // The vector from the interior point to a corner of the face leads outwards, so a negative
        // product means that the normal points inwards. Swapping two corners reverses it.
        if (Dot(Cross(b - a, c - a), a - interior) < 0.0f)
            std::swap(mesh.indices[i + 1], mesh.indices[i + 2]);
    }
}

// Scales a mesh around the origin so that its nearest face plane lies at distance 1.
void ScaleToContainUnitSphere(LightVolumeMesh& mesh)
{
    float nearest = 1e30f;
    for (size_t i = 0; i + 2 < mesh.indices.size(); i += 3)
    {
        const Vector3f& a = mesh.vertices[mesh.indices[i]];
        const Vector3f normal = Normalize(Cross(mesh.vertices[mesh.indices[i + 1]] - a, mesh.vertices[mesh.indices[i + 2]] - a));
        // The product is the distance from the origin to the face's plane, and fabs makes it
        // independent of the winding. With corners at distance 1, an icosahedron's faces lie at
        // about 0.795, so its corners move out to about 1.258.
        nearest = std::min(nearest, std::fabs(Dot(normal, a)));
    }
    for (Vector3f& v : mesh.vertices)
        v = v / nearest;
}

// The twelve corners (+-1, +-phi, 0) and their cyclic permutations on the unit sphere; the faces
// are the triples of corners at edge length 2 from each other.
LightVolumeMesh MakeIcosahedron()
{
    const float phi = (1.0f + std::sqrt(5.0f)) * 0.5f;
    LightVolumeMesh mesh{10212, "icosahedron", {}, {}};
    // Four sign pairs with three corners each give the twelve.
    for (float a : {-1.0f, 1.0f})
        for (float b : {-phi, phi})
        {
            mesh.vertices.push_back(Vector3f(a, b, 0.0f));
            mesh.vertices.push_back(Vector3f(0.0f, a, b));
            mesh.vertices.push_back(Vector3f(b, 0.0f, a));
        }
    const auto adjacent = [&](size_t i, size_t j) {
        // Neighbours are 2 apart, so 4 squared; the next larger squared distance is about 10.5, so
        // the tolerance only has to absorb rounding.
        return std::fabs(SqrMagnitude(mesh.vertices[i] - mesh.vertices[j]) - 4.0f) < 1e-3f;
    };
    const size_t count = mesh.vertices.size();
    // Requiring i < j < k finds each of the twenty faces exactly once, in no particular winding.
    for (size_t i = 0; i < count; ++i)
        for (size_t j = i + 1; j < count; ++j)
            for (size_t k = j + 1; k < count; ++k)
                if (adjacent(i, j) && adjacent(j, k) && adjacent(i, k))
                    mesh.indices.insert(mesh.indices.end(), {uint16_t(i), uint16_t(j), uint16_t(k)});
    // Normalizing has to wait until the faces are found, because it changes the edge length of 2
    // that the adjacency test expects.
    for (Vector3f& v : mesh.vertices)
        v = Normalize(v);
    WindOutwards(mesh, Vector3f(0.0f, 0.0f, 0.0f));
    return mesh;
}

// Each triangle split in four at its edge midpoints, pushed out onto the sphere.
LightVolumeMesh MakeIcosphere(const LightVolumeMesh& icosahedron)
{
    LightVolumeMesh mesh{10211, "icosphere", icosahedron.vertices, {}};
    std::map<std::pair<uint16_t, uint16_t>, uint16_t> midpoints;
    const auto midpoint = [&](uint16_t a, uint16_t b) {
        // Ordering the pair gives (a, b) and (b, a) the same key, so the two faces at an edge
        // share one midpoint. The result has 12 + 30 = 42 vertices instead of duplicates along
        // each edge.
        const auto key = std::minmax(a, b);
        auto found = midpoints.find(key);
        if (found != midpoints.end())
            return found->second;
        const Vector3f& p = mesh.vertices[a];
        const Vector3f& q = mesh.vertices[b];
        // For two unit vectors the normalized sum is the edge's midpoint moved onto the sphere.
        // The references p and q point into this array and must not be used after push_back, which
        // may move it.
        mesh.vertices.push_back(Normalize(p + q));
        const uint16_t index = uint16_t(mesh.vertices.size() - 1);
        midpoints.emplace(key, index);
        return index;
    };
    const std::vector<uint16_t>& faces = icosahedron.indices;
    for (size_t i = 0; i + 2 < faces.size(); i += 3)
    {
        const uint16_t a = faces[i], b = faces[i + 1], c = faces[i + 2];
        const uint16_t ab = midpoint(a, b), bc = midpoint(b, c), ca = midpoint(c, a);
        // Three triangles at the corners and one in the middle: 20 faces become 80.
        mesh.indices.insert(mesh.indices.end(), {a, ab, ca, ab, b, bc, ca, bc, c, ab, bc, ca});
    }
    WindOutwards(mesh, Vector3f(0.0f, 0.0f, 0.0f));
    return mesh;
}

LightVolumeMesh MakePyramid()
{
    LightVolumeMesh mesh{10213, "pyramid", {Vector3f(0, 0, 0), Vector3f(-1, -1, 1), Vector3f(1, -1, 1), Vector3f(1, 1, 1), Vector3f(-1, 1, 1)}, {}};
    // The first four triangles are the sides around the tip at vertex 0, the last two the square
    // base at z = 1.
    mesh.indices = {0, 1, 2, 0, 2, 3, 0, 3, 4, 0, 4, 1, 1, 2, 3, 1, 3, 4};
    // The origin would not do as the interior point: it is the tip and lies in the plane of every
    // side, where the winding test gives 0 and flips nothing.
    WindOutwards(mesh, Vector3f(0.0f, 0.0f, 0.5f));
    return mesh;
}

LightVolumeMesh MakeCube()
{
    LightVolumeMesh mesh{10202, "Cube", {}, {}};
    // Bits 0, 1 and 2 of the corner number choose the sign of x, y and z: corner 5 is (0.5, -0.5,
    // 0.5).
    for (int corner = 0; corner < 8; ++corner)
        mesh.vertices.push_back(Vector3f((corner & 1) ? 0.5f : -0.5f, (corner & 2) ? 0.5f : -0.5f, (corner & 4) ? 0.5f : -0.5f));
    for (int axis = 0; axis < 3; ++axis)
        for (int side = 0; side < 2; ++side)
        {
            // The face's corners in order around it: walk the other two axes' bits as a Gray code.
            const int u = 1 << ((axis + 1) % 3), v = 1 << ((axis + 2) % 3), fixed = side << axis;
            // For axis 0 and side 1, fixed is 1, u is 2 and v is 4, giving the corners 1, 3, 7, 5
            // of the face at x = 0.5. Neighbours differ in one bit, so the quad does not cross
            // itself.
            const uint16_t quad[4] = {uint16_t(fixed), uint16_t(fixed | u), uint16_t(fixed | u | v), uint16_t(fixed | v)};
            mesh.indices.insert(mesh.indices.end(), {quad[0], quad[1], quad[2], quad[0], quad[2], quad[3]});
        }
    WindOutwards(mesh, Vector3f(0.0f, 0.0f, 0.0f));
    return mesh;
}

// Writes one number per byte in memory order, so indices and floats appear in the byte order of
// the machine that runs this.
rapidjson::Value ByteList(const void* data, size_t size, rapidjson::Document::AllocatorType& allocator)
{
    rapidjson::Value list(rapidjson::kArrayType);
    const auto* bytes = static_cast<const unsigned char*>(data);
    for (size_t i = 0; i < size; ++i)
        list.PushBack(unsigned(bytes[i]), allocator);
    return list;
}

rapidjson::Value JsonVector(const Vector3f& v, rapidjson::Document::AllocatorType& allocator)
{
    rapidjson::Value value(rapidjson::kObjectType);
    value.AddMember("x", v.x, allocator).AddMember("y", v.y, allocator).AddMember("z", v.z, allocator);
    return value;
}

rapidjson::Value Bounds(const LightVolumeMesh& mesh, rapidjson::Document::AllocatorType& allocator)
{
    // Starting from inverted extremes lets the first vertex set both. The extent is half the size:
    // the pyramid gets the centre (0, 0, 0.5) and the extent (1, 1, 0.5).
    Vector3f low(1e30f, 1e30f, 1e30f), high(-1e30f, -1e30f, -1e30f);
    for (const Vector3f& v : mesh.vertices)
    {
        low = Vector3f(std::min(low.x, v.x), std::min(low.y, v.y), std::min(low.z, v.z));
        high = Vector3f(std::max(high.x, v.x), std::max(high.y, v.y), std::max(high.z, v.z));
    }
    rapidjson::Value bounds(rapidjson::kObjectType);
    bounds.AddMember("m_Center", JsonVector((low + high) * 0.5f, allocator), allocator);
    bounds.AddMember("m_Extent", JsonVector((high - low) * 0.5f, allocator), allocator);
    return bounds;
}

// One sub-mesh of triangles over one stream of positions (the device feeds the other channels).
rapidjson::Value MeshObject(const LightVolumeMesh& mesh, rapidjson::Document::AllocatorType& allocator)
{
    rapidjson::Value subMesh(rapidjson::kObjectType);
    subMesh.AddMember("firstByte", 0, allocator).AddMember("indexCount", unsigned(mesh.indices.size()), allocator);
    subMesh.AddMember("topology", 0, allocator).AddMember("firstVertex", 0, allocator);
    subMesh.AddMember("vertexCount", unsigned(mesh.vertices.size()), allocator);
    subMesh.AddMember("localAABB", Bounds(mesh, allocator), allocator);
    rapidjson::Value subMeshes(rapidjson::kArrayType);
    subMeshes.PushBack(subMesh, allocator);

    rapidjson::Value channels(rapidjson::kArrayType);
    for (int i = 0; i < 8; ++i)
    {
        rapidjson::Value channel(rapidjson::kObjectType);
        channel.AddMember("stream", 0, allocator).AddMember("offset", 0, allocator).AddMember("format", 0, allocator);
        // Only the first channel has components, the three of a position; the other seven are
        // listed with dimension 0.
        channel.AddMember("dimension", i == 0 ? 3 : 0, allocator);
        channels.PushBack(channel, allocator);
    }
    rapidjson::Value vertexData(rapidjson::kObjectType);
    vertexData.AddMember("m_CurrentChannels", 1, allocator).AddMember("m_VertexCount", unsigned(mesh.vertices.size()), allocator);
    vertexData.AddMember("m_Channels", channels, allocator);
    // The vertices are written as raw memory, which relies on Vector3f being exactly its x, y and
    // z floats.
    vertexData.AddMember("m_DataSize", ByteList(mesh.vertices.data(), mesh.vertices.size() * sizeof(Vector3f), allocator), allocator);

    rapidjson::Value fields(rapidjson::kObjectType);
    // StringRef keeps a pointer instead of copying the text, which works because the generators
    // name their meshes with string literals.
    fields.AddMember("m_Name", rapidjson::StringRef(mesh.name), allocator);
    fields.AddMember("m_SubMeshes", subMeshes, allocator);
    fields.AddMember("m_IndexBuffer", ByteList(mesh.indices.data(), mesh.indices.size() * sizeof(uint16_t), allocator), allocator);
    fields.AddMember("m_VertexData", vertexData, allocator);
    fields.AddMember("m_LocalAABB", Bounds(mesh, allocator), allocator);
    rapidjson::Value object(rapidjson::kObjectType);
    object.AddMember("pathID", mesh.pathID, allocator).AddMember("class", "Mesh", allocator).AddMember("fields", fields, allocator);
    return object;
}
}

std::vector<LightVolumeMesh> MakeLightVolumeMeshes()
{
    LightVolumeMesh icosahedron = MakeIcosahedron();
    // This has to precede the scaling: new midpoints are placed at distance 1, so the corners they
    // join must be at distance 1 too.
    LightVolumeMesh icosphere = MakeIcosphere(icosahedron);
    ScaleToContainUnitSphere(icosahedron);
    ScaleToContainUnitSphere(icosphere);
    std::vector<LightVolumeMesh> meshes;
    meshes.push_back(std::move(icosahedron));
    meshes.push_back(std::move(icosphere));
    meshes.push_back(MakePyramid());
    meshes.push_back(MakeCube());
    return meshes;
}

void AddMissingLightVolumeMeshes(rapidjson::Document& document)
{
    // The member has to be the literal true; with false, a number or a string there the document
    // stays as it is.
    if (!document.IsObject() || !document.HasMember("lightVolumeMeshes") || !document["lightVolumeMeshes"].IsTrue() ||
        !document.HasMember("objects") || !document["objects"].IsArray())
        return;
    rapidjson::Value& objects = document["objects"];
    std::set<int64_t> described;
    // Objects of any class count, so a description can replace a generated mesh by using its path
    // ID. Entries without an integer path ID are passed over.
    for (const rapidjson::Value& object : objects.GetArray())
        if (object.IsObject() && object.HasMember("pathID") && object["pathID"].IsInt64())
            described.insert(object["pathID"].GetInt64());
    for (const LightVolumeMesh& mesh : MakeLightVolumeMeshes())
        if (described.count(mesh.pathID) == 0)
            objects.PushBack(MeshObject(mesh, document.GetAllocator()), document.GetAllocator());
}

/*
 * Checks the geometry of the built-in meshes from MakeLightVolumeMeshes, then which of them
 * AddMissingLightVolumeMeshes puts into a parsed description. The shape tests look a mesh up by
 * name and pass it to one shared check, which records its own failures and returns a distance the
 * caller may compare. The last test works on JSON alone.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <utility>

#include "Tools/DataBuilder/LightVolumeMeshes.h"

namespace
{
// The result refers into the caller's vector, so the vector must outlive it; the tests keep it in
// a local. An unknown name records a failure and yields the first mesh, which needs a non-empty
// list.
const LightVolumeMesh& Named(const std::vector<LightVolumeMesh>& meshes, const std::string& name)
{
    for (const LightVolumeMesh& mesh : meshes)
        if (name == mesh.name)
            return mesh;
    ADD_FAILURE() << name;
    return meshes.front();
}

// Closed: every edge is walked once each way by the triangles around it. Outward: each face's
// winding normal points away from the interior point; the nearest face plane's distance.
float CheckClosedAndOutward(const LightVolumeMesh& mesh, const Vector3f& interior)
{
    std::map<std::pair<int, int>, int> edges;
    float nearest = 1e30f;
    for (size_t i = 0; i < mesh.indices.size(); i += 3)
    {
        const Vector3f& a = mesh.vertices[mesh.indices[i]];
        const Vector3f normal = Cross(mesh.vertices[mesh.indices[i + 1]] - a, mesh.vertices[mesh.indices[i + 2]] - a);
        const float length = Magnitude(normal);
        EXPECT_GT(Dot(normal, a - interior), 0.0f) << mesh.name << " triangle " << i / 3 << " faces inwards";
        // Measured from the origin, while the interior point only decides which way is outward.
        // The normal is not unit length, hence the division.
        nearest = std::min(nearest, std::fabs(Dot(normal, a)) / length);
        for (int corner = 0; corner < 3; ++corner)
            ++edges[{mesh.indices[i + corner], mesh.indices[i + (corner + 1) % 3]}];
    }
    for (const auto& [edge, count] : edges)
    {
        EXPECT_EQ(count, 1) << mesh.name;
        // Edges are compared by vertex index, so two vertices at the same position would count as
        // an open seam.
        EXPECT_EQ(edges.count({edge.second, edge.first}), 1u) << mesh.name << " is open at " << edge.first << "-" << edge.second;
    }
    return nearest;
}

TEST(LightVolumeMeshes, TheSpheresContainTheUnitSphereAndTouchIt)
{
    const std::vector<LightVolumeMesh> meshes = MakeLightVolumeMeshes();
    const LightVolumeMesh& icosahedron = Named(meshes, "icosahedron");
    const LightVolumeMesh& icosphere = Named(meshes, "icosphere");
    EXPECT_EQ(icosahedron.indices.size(), 20u * 3);
    EXPECT_EQ(icosphere.indices.size(), 80u * 3);
    // A nearest face plane at distance 1 means the unit sphere fits inside and touches a face.
    EXPECT_NEAR(CheckClosedAndOutward(icosahedron, Vector3f(0, 0, 0)), 1.0f, 1e-4f);
    EXPECT_NEAR(CheckClosedAndOutward(icosphere, Vector3f(0, 0, 0)), 1.0f, 1e-4f);
    EXPECT_EQ(icosahedron.pathID, 10212);
    EXPECT_EQ(icosphere.pathID, 10211);
}

TEST(LightVolumeMeshes, ThePyramidHasItsApexAtTheOriginAndItsBaseAtZOne)
{
    const std::vector<LightVolumeMesh> meshes = MakeLightVolumeMeshes();
    const LightVolumeMesh& pyramid = Named(meshes, "pyramid");
    // The origin is the apex and lies on the side faces, where the outward test would give 0 and
    // fail, so a point halfway up serves as the interior. The returned distance says nothing here
    // and is dropped.
    CheckClosedAndOutward(pyramid, Vector3f(0, 0, 0.5f));
    EXPECT_EQ(pyramid.vertices[0], Vector3f(0, 0, 0));
    for (size_t i = 1; i < pyramid.vertices.size(); ++i)
    {
        EXPECT_EQ(std::fabs(pyramid.vertices[i].x), 1.0f);
        EXPECT_EQ(std::fabs(pyramid.vertices[i].y), 1.0f);
        EXPECT_EQ(pyramid.vertices[i].z, 1.0f);
    }
    const LightVolumeMesh& cube = Named(meshes, "Cube");
    EXPECT_NEAR(CheckClosedAndOutward(cube, Vector3f(0, 0, 0)), 0.5f, 1e-6f);
    EXPECT_EQ(cube.indices.size(), 12u * 3);
}

TEST(LightVolumeMeshes, OnlyMeshesTheDescriptionLacksAreAdded)
{
    rapidjson::Document asked;
    asked.Parse(R"({"lightVolumeMeshes": true, "objects": [{"pathID": 10202, "class": "Mesh"}]})");
    AddMissingLightVolumeMeshes(asked);
    // The one object given plus three added; the cube is recognised by its pathID, as it has no
    // name here.
    ASSERT_EQ(asked["objects"].Size(), 4u);
    EXPECT_STREQ(asked["objects"][1]["fields"]["m_Name"].GetString(), "icosahedron");
    EXPECT_FALSE(asked["objects"][0].HasMember("fields")) << "the description's own cube stays as it is";

    // Without the "lightVolumeMeshes" member nothing is added, even to an empty object list.
    rapidjson::Document plain;
    plain.Parse(R"({"objects": []})");
    AddMissingLightVolumeMeshes(plain);
    EXPECT_EQ(plain["objects"].Size(), 0u);
}
}

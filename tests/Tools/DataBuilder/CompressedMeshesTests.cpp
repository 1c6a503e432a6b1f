/*
 * Builds a quad mesh as a JSON description, turns it into stored object bytes with
 * DataBuilder::Describe and reads those bytes into a live Mesh, so compression is judged by what a
 * reader gets back. QuadMesh supplies the text, DescribeMesh runs both halves, and a ReadBackMesh
 * owns the result for one pass of a loop. Accepted levels are checked for their geometry, refused
 * descriptions for their message.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "Runtime/Core/Math/Vector3f.h"
#include "Runtime/Meshes/Mesh.h"
#include "Runtime/Objects/Object.h"
#include "Runtime/Serialize/Transfer/ObjectBytes.h"
#include "Tools/DataBuilder/DataBuilder.h"

namespace
{
// A quad of positions and normals, its top two corners at y 0.5 and an odd 0.3 off the grid.
std::string QuadMesh(int compression, bool bigEndian = false)
{
    // The vertex data is the array's memory written as decimal byte values: 4 vertices of 6 floats
    // give 96 numbers.
    std::string bytes;
    const float vertices[4][6] = {{-0.5f, -0.5f, 0, 0, 0, -1}, {0.5f, -0.5f, 0, 0, 0, -1}, {-0.5f, 0.5f, 0.3f, 0, 0, -1}, {0.5f, 0.5f, 0.3f, 0, 0, -1}};
    const auto* raw = reinterpret_cast<const uint8_t*>(vertices);
    for (size_t i = 0; i < sizeof(vertices); ++i)
        bytes += (i == 0 ? "" : ",") + std::to_string(raw[i]);
    const std::string none = R"({"stream": 0, "offset": 0, "format": 0, "dimension": 0})";
    // A vertex is 24 bytes, three floats of position and three of normal, so the normal starts at
    // offset 12. Six empty entries fill the list up to eight channels, and m_CurrentChannels 3 has
    // the two lowest bits set for the two in use.
    std::string channels = R"({"stream": 0, "offset": 0, "format": 0, "dimension": 3}, {"stream": 0, "offset": 12, "format": 0, "dimension": 3})";
    for (int i = 0; i < 6; ++i)
        channels += ", " + none;
    return std::string("{\"bigEndian\": ") + (bigEndian ? "true" : "false") +
           R"(, "objects": [{"pathID": 1, "class": "Mesh", "fields": {"m_Name": "Quad", "m_MeshCompression": )" + std::to_string(compression) +
           R"(, "m_SubMeshes": [{"firstByte": 0, "indexCount": 6, "topology": 0, "firstVertex": 0, "vertexCount": 4}],
              "m_IndexBuffer": [0, 0, 2, 0, 1, 0, 1, 0, 2, 0, 3, 0],
              "m_VertexData": {"m_CurrentChannels": 3, "m_VertexCount": 4, "m_Channels": [)" +
           channels + R"(], "m_DataSize": [)" + bytes + "]}}}]}";
}

// Owns the Mesh the bytes are read into. The destructor frees it even when a failed ASSERT leaves
// the test early.
struct ReadBackMesh
{
    Mesh* mesh = static_cast<Mesh*>(Object::Produce(Mesh::kClassID, kInstanceIDNone, kMemBaseObject, kCreateObjectDefault));
    ~ReadBackMesh() { Object::DestroyAndFree(mesh); }
};

// False can come from either half: a refused description fills error, while a failed read shows in
// the return value alone.
bool DescribeMesh(const std::string& json, ReadBackMesh& readBack, std::string& error)
{
    rapidjson::Document document;
    document.Parse(json.c_str());
    SerializedFileDescription description;
    if (!DataBuilder::Describe(document, description, error))
        return false;
    dynamic_array<uint8_t> stored;
    stored.assign(description.objects.at(0).bytes.begin(), description.objects.at(0).bytes.end());
    return ReadObjectFromBytes(*readBack.mesh, stored, kTransferReadWriteFromSerializedFile);
}

// The geometry of a mesh described with a compression level is what the player reads back from
// the compressed form alone: the triangles exactly, the positions within the level's quantisation
// and the normals within a degree or so; uncompressed, the positions are exact.
TEST(DataBuilderCompressedMeshes, ACompressedMeshReadsBackAsItsDescribedGeometry)
{
    for (int level = 0; level <= 3; ++level)
    {
        ReadBackMesh readBack;
        std::string error;
        ASSERT_TRUE(DescribeMesh(QuadMesh(level), readBack, error)) << level << ": " << error;
        Mesh& mesh = *readBack.mesh;
        EXPECT_EQ(mesh.GetMeshCompression(), level);
        ASSERT_EQ(mesh.GetVertexCount(), 4u) << level;
        const dynamic_array<uint8_t>& indices = mesh.GetSharedData().indexBuffer;
        // The description's index bytes are little-endian pairs, so 0, 0, 2, 0, 1, 0 is the first
        // triangle 0, 2, 1. Indices must survive every level unchanged, hence the byte comparison.
        const uint16_t expected[6] = {0, 2, 1, 1, 2, 3};
        ASSERT_EQ(indices.size(), sizeof(expected)) << level;
        EXPECT_EQ(std::memcmp(indices.data(), expected, sizeof(expected)), 0) << level;
        std::vector<Vector3f> positions(4), normals(4);
        ASSERT_TRUE(mesh.CopyChannel(kVertexChannelPosition, {kChannelFormatFloat, 3}, positions.data()));
        ASSERT_TRUE(mesh.CopyChannel(kVertexChannelNormal, {kChannelFormatFloat, 3}, normals.data()));
        // A tolerance of 0 makes EXPECT_NEAR demand equality at level 0. The other levels may be
        // off by 1/64, about 0.0156, on a quad one unit wide.
        const float tolerance = level == 0 ? 0.0f : 1.0f / 64.0f;
        EXPECT_NEAR(positions[3].x, 0.5f, tolerance) << level;
        EXPECT_NEAR(positions[3].z, 0.3f, tolerance) << level;
        EXPECT_NEAR(positions[0].y, -0.5f, tolerance) << level;
        EXPECT_NEAR(normals[2].z, -1.0f, 0.01f) << level;
    }
}

// Each description breaks one rule: level 4 is little-endian, and the big-endian one has the valid
// level 2, so neither message can hide the other.
TEST(DataBuilderCompressedMeshes, LevelsPastHighAndBigEndianFilesAreRefused)
{
    const struct
    {
        std::string json;
        const char* message;
    } cases[] = {{QuadMesh(4), "\"m_MeshCompression\" must be 0 to 3, not 4"}, {QuadMesh(2, true), "a compressed mesh is written little-endian only"}};
    for (const auto& c : cases)
    {
        ReadBackMesh readBack;
        std::string error;
        EXPECT_FALSE(DescribeMesh(c.json, readBack, error));
        EXPECT_NE(error.find(c.message), std::string::npos) << error;
    }
}
}

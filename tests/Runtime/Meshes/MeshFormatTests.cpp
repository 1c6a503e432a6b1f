/*
 * Checks that a mesh keeps its content through its stored form, whichever reader loads it. Bytes
 * and a type tree are made from a filled mesh, loaded into fresh meshes by the native,
 * byte-swapping and stored-layout readers, and written out again for comparison. A second path
 * starts from JSON: DescribeOne passes one object through the data builder, and the tree and bytes
 * it returns are held against the runtime's own layout or read into a mesh. FindNode and the JSON
 * helpers only serve these tests and keep no state between them.
 */
#include <cstring>
#include <fstream>
#include <sstream>

#include <gtest/gtest.h>
#include <rapidjson/document.h>
#include <rapidjson/stringbuffer.h>
#include <rapidjson/writer.h>

#include "MeshTestSupport.h"
#include "Runtime/Meshes/CompressedMesh.h"
#include "Runtime/Serialize/Transfer/TransferSlots.h"
#include "Tools/DataBuilder/DataBuilder.h"

using namespace meshtest;

namespace
{
class MeshFormatTest : public MeshTest
{
};

// The node of the tree with that name, or -1.
int FindNode(const TypeTree& tree, const char* name)
{
    // The first match in node order wins, so a name that occurs at several places gives the
    // earliest one.
    for (size_t i = 0; i < tree.GetNodeCount(); ++i)
        if (std::strcmp(tree.GetNameText(i), name) == 0)
            return int(i);
    return -1;
}

// The stored bytes of the object described by the JSON of one object entry.
DescribedObject DescribeOne(const std::string& objectJson, TypeTree& tree)
{
    // Describe takes the description of a whole file, so the lone entry is wrapped in an objects
    // array first.
    rapidjson::Document json;
    json.Parse(("{\"objects\": [" + objectJson + "]}").c_str());
    SerializedFileDescription description;
    std::string error;
    EXPECT_TRUE(DataBuilder::Describe(json, description, error)) << error;
    // The expectation above does not stop the function. Without this return a failed description
    // would go on to take the first type and the first object of empty containers; the caller's
    // tree stays as it was.
    if (description.objects.empty())
        return {};
    tree = description.types.begin()->second;
    return description.objects[0];
}

// Finds the first object of class "Mesh" in the demo level and writes it back to JSON text, so
// that DescribeOne can parse it on its own. An empty string means there was none.
std::string DemoMeshJson()
{
    std::ifstream file(std::string(QUORL_TEST_SOURCE_DIR) + "/Tools/DemoBundle/level0.json");
    std::stringstream text;
    text << file.rdbuf();
    rapidjson::Document json;
    json.Parse(text.str().c_str());
    // The string test has to come before GetString, which is valid only on a string value; a class
    // given as another JSON type is passed over.
    for (const rapidjson::Value& object : json["objects"].GetArray())
        if (object["class"].IsString() && std::string(object["class"].GetString()) == "Mesh")
        {
            rapidjson::StringBuffer buffer;
            rapidjson::Writer<rapidjson::StringBuffer> writer(buffer);
            object.Accept(writer);
            return buffer.GetString();
        }
    return "";
}
}

TEST_F(MeshFormatTest, WriteThenReadIsByteIdenticalInEveryBackend)
{
    Mesh& original = Make();
    FillRichMesh(original);
    const TypeTree tree = BuildTree(original);
    const dynamic_array<uint8_t> native = WriteNative(original);
    // The big-endian form: the codec reverses the fields; the index and vertex bytes, which it
    // carries as bytes, are reversed beforehand.
    Mesh& reversedGeometry = Make();
    FillRichMesh(reversedGeometry);
    SharedMeshData& reversed = reversedGeometry.GetWritableSharedData();
    reversed.vertexData.SwapByteOrder();
    // Indices are 16 bits wide, so the bytes are swapped in pairs. Writing the bound as i + 1 <
    // size also holds for an empty buffer, where size() - 1 would wrap around.
    for (size_t i = 0; i + 1 < reversed.indexBuffer.size(); i += 2)
        std::swap(reversed.indexBuffer[i], reversed.indexBuffer[i + 1]);
    const std::vector<uint8_t> big = ReencodeBigEndian(tree, WriteNative(reversedGeometry));
    ASSERT_EQ(big.size(), native.size());
    // Shows that the swapped bytes really differ; otherwise the two big-endian reads below would
    // prove nothing.
    ASSERT_NE(std::memcmp(big.data(), native.data(), native.size()), 0);

    Mesh& fromNative = Make();
    ASSERT_TRUE(ReadNative(fromNative, native.data(), native.size()));
    Mesh& fromSwapped = Make();
    ASSERT_TRUE(ReadSwapped(fromSwapped, big.data(), big.size()));
    Mesh& fromChecked = Make();
    ASSERT_TRUE(ReadChecked(fromChecked, tree, native.data(), native.size()));
    Mesh& fromCheckedBig = Make();
    ASSERT_TRUE(ReadChecked(fromCheckedBig, tree, big.data(), big.size(), true));
    for (Mesh* read : {&fromNative, &fromSwapped, &fromChecked, &fromCheckedBig})
    {
        // Each mesh is written in native order again, so one comparison serves all four readers.
        // The two value checks after it catch a loss that writing and reading might share.
        const dynamic_array<uint8_t> again = WriteNative(*read);
        ASSERT_EQ(again.size(), native.size());
        EXPECT_EQ(std::memcmp(again.data(), native.data(), native.size()), 0);
        EXPECT_EQ(read->GetBlendShapes().channels[0].name.view(), "Smile");
        EXPECT_EQ(read->GetSharedData().bindPoses[1].Get(0, 3), 2.0f);
    }
    // The message is evaluated only when the expectation fails, which is when the log has an
    // entry, so front() is valid there.
    EXPECT_TRUE(Logged().empty()) << Logged().front();
}

TEST_F(MeshFormatTest, StoredTreeMarksTheLayout)
{
    Mesh& mesh = Make();
    const TypeTree tree = BuildTree(mesh);
    EXPECT_STREQ(tree.GetTypeText(0), "Mesh");
    EXPECT_EQ(tree.GetNode(0).m_Version, 8);
    const int dataSize = FindNode(tree, "m_DataSize");
    ASSERT_GE(dataSize, 0);
    EXPECT_STREQ(tree.GetTypeText(dataSize), "TypelessData");
    EXPECT_NE(tree.GetNode(dataSize).m_MetaFlag & kTransferAlignAfter, 0u);
    EXPECT_NE(tree.GetNode(FindNode(tree, "m_VertexData")).m_MetaFlag & kTransferAnyChildAligns, 0u);
    EXPECT_NE(tree.GetNode(FindNode(tree, "vertex")).m_MetaFlag & 0x200000u, 0u);
    EXPECT_EQ(tree.GetNode(FindNode(tree, "m_SubMeshes") + 3).m_Version, 2);  // the SubMesh element
    EXPECT_STREQ(tree.GetTypeText(FindNode(tree, "m_CompressedMesh")), "CompressedMesh");
    EXPECT_STREQ(tree.GetTypeText(FindNode(tree, "m_Triangles")), "PackedBitVector");
    EXPECT_EQ(FindNode(tree, "e00") + 1, FindNode(tree, "e01"));
    // The data builder describes meshes with the same tree.
    TypeTree described;
    // An ID and a class are enough here, since only the layout is compared and the returned bytes
    // are dropped.
    DescribeOne(R"({"pathID": 1, "class": "Mesh"})", described);
    // Asserted so that the loop below cannot index past the end of a shorter tree.
    ASSERT_EQ(described.GetNodeCount(), tree.GetNodeCount());
    for (size_t i = 0; i < tree.GetNodeCount(); ++i)
    {
        EXPECT_STREQ(described.GetNameText(i), tree.GetNameText(i));
        EXPECT_EQ(described.GetNode(i).m_MetaFlag, tree.GetNode(i).m_MetaFlag);
    }
}

TEST_F(MeshFormatTest, DemoBundleMeshReadsBackWithItsGeometry)
{
    const std::string json = DemoMeshJson();
    ASSERT_FALSE(json.empty());
    TypeTree tree;
    const DescribedObject described = DescribeOne(json, tree);
    Mesh& mesh = Make();
    // The tree comes from the same description as the bytes, so they are read by the layout they
    // were written in.
    ASSERT_TRUE(ReadChecked(mesh, tree, described.bytes.data(), described.bytes.size()));
    EXPECT_TRUE(Logged().empty()) << Logged().front();
    EXPECT_STREQ(mesh.GetName(), "Ground Quad");
    ASSERT_EQ(mesh.GetVertexCount(), 4u);
    EXPECT_EQ(Positions(mesh)[3], Vector3f(1, 0, 1));
    ASSERT_EQ(mesh.GetSubMeshCount(), 1);
    EXPECT_EQ(mesh.GetSubMesh(0).indexCount, 6u);
    EXPECT_EQ(mesh.GetSubMeshIndices(0)[5], 3);
    // Four vertices of two floats fill the array, and uv[6] is the first coordinate of vertex 3.
    float uv[8];
    ASSERT_TRUE(mesh.CopyTexCoords(0, uv, 2));
    EXPECT_EQ(uv[6], 1.0f);
}

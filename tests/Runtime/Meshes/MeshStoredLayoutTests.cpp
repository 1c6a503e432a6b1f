/*
 * Checks that meshes stored in older layouts, in compressed form or with broken geometry load as
 * expected. The version structs reproduce old field lists, and StoreStruct turns one into a type
 * tree and matching bytes, which a checked reader then maps onto today's SubMesh or Mesh. The
 * later tests write a current mesh with the native writer and read it back. In those, the options
 * given to the write must also be given to the read.
 */
#include <cstring>

#include <gtest/gtest.h>

#include "MeshTestSupport.h"
#include "Runtime/Core/Math/ColorRGBA32.h"
#include "Runtime/Meshes/CompressedMesh.h"
#include "Runtime/Serialize/Transfer/MemoryBlockReader.h"
#include "Runtime/Serialize/Transfer/MemoryBlockWriter.h"
#include "Runtime/Serialize/Transfer/TransferSlots.h"

using namespace meshtest;

namespace
{
// A sub-mesh as version 1 stored it, with or without the strip flag.
struct SubMeshVersion1
{
    uint32_t indexCount = 3;
    uint32_t isTriStrip = 0;
    // Not stored itself: it decides whether isTriStrip appears at all, in the tree as well as in
    // the bytes.
    bool withFlag = true;

    static const char* GetTypeString() { return "SubMesh"; }
    template<class TransferVisitor>
    void TransferFields(TransferVisitor& transfer)
    {
        // The version goes in before the fields, so the reader can tell that this layout needs
        // converting.
        transfer.SetVersion(1);
        uint32_t firstByte = 0;
        transfer.Transfer(firstByte, "firstByte");
        transfer.Transfer(indexCount, "indexCount");
        if (withFlag)
            transfer.Transfer(isTriStrip, "isTriStrip");
    }
};

// A mesh as version 5 stored it: vertex arrays in place of the vertex data.
struct MeshVersion5
{
    std::vector<Vector3f> vertices;
    std::vector<Vector2f> uv;
    std::vector<ColorRGBA32> colors;

    static const char* GetTypeString() { return "Mesh"; }
    template<class TransferVisitor>
    void TransferFields(TransferVisitor& transfer)
    {
        transfer.SetVersion(5);
        EngineString name("Old");
        transfer.Transfer(name, "m_Name");
        transfer.Align();
        dynamic_array<SubMesh> subMeshes(1, SubMesh());
        transfer.Transfer(subMeshes, "m_SubMeshes");
        uint8_t compression = 0;
        transfer.Transfer(compression, "m_MeshCompression");
        // The single compression byte would leave the next field at an odd offset, so padding
        // follows it.
        transfer.Align();
        dynamic_array<uint8_t> indices;
        transfer.Transfer(indices, "m_IndexBuffer");
        transfer.Align();
        // Channels this mesh lacks are still stored, as empty arrays, because the old layout has a
        // field for them.
        std::vector<Vector2f> none2;
        std::vector<Vector3f> none3;
        std::vector<Vector4f> none4;
        transfer.Transfer(vertices, "m_Vertices");
        transfer.Transfer(uv, "m_UV");
        transfer.Transfer(none2, "m_UV1");
        transfer.Transfer(none4, "m_Tangents");
        transfer.Transfer(none3, "m_Normals");
        transfer.Transfer(colors, "m_Colors");
    }
};

template<class T>
void StoreStruct(T& value, TypeTree& tree, dynamic_array<uint8_t>& bytes)
{
    // The same TransferFields runs twice, first to describe the layout and then to write the
    // values. Sharing one field list keeps the tree and the bytes in step.
    TypeTreeBuilder builder(tree, kTransferNoOptions);
    builder.Transfer(value, "Base");
    MemoryBlockWriter stream(bytes);
    StreamWriteTransfer writer(stream, kTransferNoOptions);
    writer.Transfer(value, "Base");
    // The stream has to be completed before the caller measures or reads the bytes.
    stream.Complete();
}

class MeshStoredLayoutTest : public MeshTest
{
};
}

TEST_F(MeshStoredLayoutTest, Version1SubMeshTopologyFromTheStripFlag)
{
    struct Case
    {
        bool withFlag;
        uint32_t isTriStrip;
        int32_t topology;
    };
    for (const Case& c : {Case{true, 1, kPrimitiveTriangleStrip}, Case{true, 0, kPrimitiveTriangles}, Case{false, 0, kPrimitiveTriangles}})
    {
        SubMeshVersion1 stored;
        stored.withFlag = c.withFlag;
        stored.isTriStrip = c.isTriStrip;
        TypeTree tree;
        dynamic_array<uint8_t> bytes(kMemTempAlloc);
        StoreStruct(stored, tree, bytes);
        MemoryBlockReader stream(bytes.data(), bytes.size());
        TypeTreeCheckedReader reader(stream, kTransferNoOptions, kMemTempAlloc);
        reader.SetStoredLayout(tree, 0);
        SubMesh subMesh;
        // Points is not an expected result in these cases, so a reader that leaves the topology
        // alone fails, including when the flag is absent.
        subMesh.topology = kPrimitivePoints;
        reader.Transfer(subMesh, "Base");
        EXPECT_EQ(subMesh.topology, c.topology) << c.withFlag << c.isTriStrip;
        EXPECT_EQ(subMesh.indexCount, 3u);
    }
}

TEST_F(MeshStoredLayoutTest, Version5ArraysBecomeTheVertexData)
{
    MeshVersion5 stored;
    stored.vertices = {{1, 2, 3}, {4, 5, 6}, {7, 8, 9}};
    stored.uv = {{0.5f, 0.25f}};  // shorter: fills only the first vertex
    stored.colors = {{1, 2, 3, 4}, {5, 6, 7, 8}, {9, 10, 11, 12}};
    TypeTree tree;
    dynamic_array<uint8_t> bytes(kMemTempAlloc);
    StoreStruct(stored, tree, bytes);
    Mesh& mesh = Make();
    ASSERT_TRUE(ReadChecked(mesh, tree, bytes.data(), bytes.size()));
    EXPECT_STREQ(mesh.GetName(), "Old");
    ASSERT_EQ(mesh.GetVertexCount(), 3u);
    // The empty UV1, tangent and normal arrays must not create channels.
    EXPECT_EQ(mesh.GetVertexData().GetChannelMask(),
              ChannelBit(kVertexChannelPosition) | ChannelBit(kVertexChannelColor) | ChannelBit(kVertexChannelTexCoord0));
    EXPECT_EQ(Positions(mesh)[2], Vector3f(7, 8, 9));
    ColorRGBA32 colors[3];
    mesh.CopyColors32(colors);
    EXPECT_EQ(colors[1], ColorRGBA32(5, 6, 7, 8));
    float uv[6];
    mesh.CopyTexCoords(0, uv, 2);
    // Two floats per vertex: uv[1] is the stored v of vertex 0, and uv[2] is the u of vertex 1,
    // which had no stored value and reads as zero.
    EXPECT_EQ(uv[1], 0.25f);
    EXPECT_EQ(uv[2], 0.0f);
    EXPECT_TRUE(Logged().empty());
}

TEST_F(MeshStoredLayoutTest, CompressedMeshesStoreOnlyTheCompressedForm)
{
    Mesh& original = Make();
    FillRandomSkinnedMesh(original, 200, 5);
    original.SetMeshCompression(2);
    const dynamic_array<uint8_t> compressedBytes = WriteNative(original);
    // The same mesh, compression setting included, is written again for a copy through memory.
    // That form must come out larger because its geometry is not compressed.
    const dynamic_array<uint8_t> copyBytes = WriteNative(original, kTransferCopyThroughMemory);
    EXPECT_LT(compressedBytes.size(), copyBytes.size());

    Mesh& decoded = Make();
    ASSERT_TRUE(ReadNative(decoded, compressedBytes.data(), compressedBytes.size()));
    EXPECT_EQ(decoded.GetVertexCount(), 200u);
    EXPECT_EQ(decoded.GetSharedData().skin.size(), 200u);
    // Compression is lossy, so the decoded position is compared within a tolerance, unlike the
    // exact comparison for the memory copy below.
    EXPECT_NEAR(Positions(decoded)[17].x, Positions(original)[17].x, 1e-3f);

    // Through memory the geometry travels as it is.
    Mesh& copied = Make();
    ASSERT_TRUE(ReadNative(copied, copyBytes.data(), copyBytes.size(), kTransferCopyThroughMemory));
    EXPECT_EQ(Positions(copied)[17], Positions(original)[17]);
    EXPECT_EQ(copied.GetSharedData().skin[3], original.GetSharedData().skin[3]);
    EXPECT_TRUE(Logged().empty());
}

TEST_F(MeshStoredLayoutTest, LoadedGeometryOutsideItsBuffersIsEmptiedWithOneError)
{
    Mesh& original = Make();
    FillRichMesh(original);
    original.SetName("Broken");
    SharedMeshData& data = original.GetWritableSharedData();
    data.subMeshes.push_back(SubMesh());
    data.subMeshes.push_back(SubMesh());
    data.subMeshes[1].firstByte = 13;   // odd
    // 50 indices of two bytes need 100 bytes, while the buffer holds 8 indices, or 16 bytes.
    data.subMeshes[2].indexCount = 50;  // leaves the index buffer
    data.subMeshes[3].indexCount = 1;
    // Byte 14 is index slot 7, the one set to 40 below in a mesh of four vertices. Sub-mesh 0
    // reads slots 0 to 5 and therefore stays valid.
    data.subMeshes[3].firstByte = 14;
    reinterpret_cast<uint16_t*>(data.indexBuffer.data())[7] = 40;  // reaches past the vertices
    // The channel claims three frames where one shape exists, and the blend shape entry names
    // vertex 9 of four.
    original.GetBlendShapes().channels[0].frameCount = 3;
    original.GetBlendShapes().vertices[0].index = 9;
    const dynamic_array<uint8_t> bytes = WriteNative(original);

    Mesh& loaded = Make();
    // Broken geometry does not fail the load: the read succeeds and the offending parts are reset
    // to empty.
    ASSERT_TRUE(ReadNative(loaded, bytes.data(), bytes.size()));
    ASSERT_EQ(loaded.GetSubMeshCount(), 4);
    EXPECT_EQ(loaded.GetSubMesh(0).indexCount, 6u);
    for (int i = 1; i < 4; ++i)
        EXPECT_EQ(loaded.GetSubMesh(i), SubMesh()) << i;
    EXPECT_TRUE(loaded.GetBlendShapes().channels.empty());
    EXPECT_EQ(loaded.GetBlendShapes().shapes[0].vertexCount, 0u);
    // Several separate faults are reported together in one message that names the mesh.
    ASSERT_EQ(Logged().size(), 1u);
    EXPECT_NE(Logged()[0].find("'Broken'"), std::string::npos);
}

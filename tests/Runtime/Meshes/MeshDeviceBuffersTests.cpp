/*
 * Checks what meshes hand to a graphics device: buffer uploads, vertex declarations, default
 * streams, draw ranges and format conversion. A recording device keeps the bytes, flags and update
 * and delete counts of its buffers, and the tests read these back through casts. Much of it
 * concerns lifetime. Rendering data is reference-counted and shared by the mesh and render nodes,
 * so a test that acquires a record or initialises a node also releases it, and buffers go away
 * with the last holder.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "MeshDeviceFixture.h"
#include "Runtime/Meshes/MeshRenderNodeData.h"
#include "Runtime/GfxDevice/MeshVertexFormat.h"
#include "Runtime/Meshes/StripTriangles.h"
#include "TestSupport/RecordingTestDevice.h"

using namespace meshtest;

namespace
{
using TestBuffer = RecordingTestDevice::TestBuffer;

// What the recording device was handed.
class MeshDeviceTest : public MeshOnRecordingDeviceTest
{
protected:
    // The cast is unchecked. It holds because the buffers in these tests come from the
    // RecordingTestDevice that the fixture installs.
    static const TestBuffer* AsTest(const GfxBuffer* buffer) { return static_cast<const TestBuffer*>(buffer); }
    static std::vector<uint16_t> IndicesOf(const GfxBuffer* buffer)
    {
        const std::vector<uint8_t>& bytes = AsTest(buffer)->bytes;
        // The buffer is read as 16-bit indices, two bytes each, and the pointer must not be null.
        std::vector<uint16_t> indices(bytes.size() / 2);
        std::memcpy(indices.data(), bytes.data(), bytes.size());
        return indices;
    }
    const VertexChannelLayout& DeclaredLayout(const MeshBuffers& buffers) const
    {
        return static_cast<RecordingTestDevice::TestDeclaration*>(buffers.vertexDeclaration)->layout;
    }
};
}

// A first upload fills both buffers, a repeated one leaves them alone, and one after a position
// change rewrites the vertices but not the indices.
TEST_F(MeshDeviceTest, UploadSendsOnlyChangedPartsAndASecondUploadOnlyHandsOverItsReference)
{
    Mesh& mesh = Make();
    FillQuad(mesh);
    mesh.SetName("Quad");
    mesh.UploadToDevice();
    // This takes a reference of its own, given back by Release at the end. Holding it is what
    // forces the mesh onto a new record further down.
    SharedMeshRenderingData* gpu = mesh.AcquireRenderingData();
    const TestBuffer* vertices = AsTest(gpu->GetStreamBuffer(0));
    const TestBuffer* indices = AsTest(gpu->GetIndexBuffer());
    ASSERT_NE(vertices, nullptr);
    ASSERT_NE(indices, nullptr);
    // Four vertices of 20 bytes: three floats of position and two of texture coordinates.
    EXPECT_EQ(vertices->bytes.size(), 4u * 20u);
    // The mesh keeps its vertex data after the upload, so the device is told that the memory stays
    // valid.
    EXPECT_EQ(vertices->flags, uint32_t(kGfxBufferDataStaysValid));
    EXPECT_EQ(vertices->name, "Quad");
    EXPECT_EQ(IndicesOf(indices), (std::vector<uint16_t>{0, 1, 2, 2, 1, 3}));
    EXPECT_EQ(mesh.GetChangeBits() & (Mesh::kVerticesChanged | Mesh::kIndicesChanged), 0);
    // The upload must not leave an extra reference on the shared data, neither the first time nor
    // when nothing has changed.
    EXPECT_EQ(mesh.GetSharedData().GetRefCount(), 1);

    mesh.UploadToDevice();
    EXPECT_EQ(vertices->updateCount, 1);
    EXPECT_EQ(indices->updateCount, 1);
    EXPECT_EQ(mesh.GetSharedData().GetRefCount(), 1);

    // A node still holds the record: the mesh continues with a copy sharing the same buffers.
    const Vector3f moved[4] = {{0, 1, 0}, {1, 1, 0}, {0, 2, 0}, {1, 2, 0}};
    mesh.AssignPositions(moved, 4);
    mesh.UploadToDevice();
    SharedMeshRenderingData* current = mesh.AcquireRenderingData();
    EXPECT_NE(current, gpu);
    // The record is new but the buffers are the same objects, so the old holder also draws from
    // the updated vertices.
    EXPECT_EQ(current->GetStreamBuffer(0), vertices);
    EXPECT_EQ(current->GetIndexBuffer(), indices);
    EXPECT_EQ(vertices->updateCount, 2);
    EXPECT_EQ(indices->updateCount, 1);
    current->Release();
    gpu->Release();
    // Both references taken here are gone, yet the mesh itself still holds the buffers.
    EXPECT_EQ(vertices->deleteCount, 0);
}

TEST_F(MeshDeviceTest, EveryBufferIsDeletedOnceAfterTheLastHolderLetsGo)
{
    // Created with NewMesh because the test destroys this mesh itself, partway through.
    Mesh* mesh = NewMesh();
    FillQuad(*mesh);
    mesh->UploadToDevice();
    MeshRenderNodeData node;
    // Init takes a reference to the rendering data, which lets the node go on drawing after the
    // mesh is destroyed.
    node.Init(*mesh, nullptr, 7, nullptr, nullptr);
    const TestBuffer* vertices = AsTest(node.renderingData->GetStreamBuffer(0));
    DestroyMesh(mesh);
    EXPECT_EQ(vertices->deleteCount, 0);
    MeshBuffers buffers;
    EXPECT_TRUE(node.GetMeshBuffers(ChannelBit(kVertexChannelPosition), buffers, false));
    EXPECT_EQ(buffers.streams[0].buffer, vertices);
    node.Release();
    EXPECT_EQ(vertices->deleteCount, 1);
    // With the node released no holder is left, so no buffer may stay alive, the index buffer
    // included.
    EXPECT_EQ(device->GetLiveBufferCount(), 0u);
}

TEST_F(MeshDeviceTest, QuadsAndStripsGetTriangleListsAfterTheMeshsOwnIndices)
{
    Mesh& mesh = Make();
    const Vector3f positions[8] = {};
    mesh.AssignPositions(positions, 8);
    mesh.ChangeSubMeshCount(2, false);
    // Ten indices make two quads, and the two left over are ignored in the conversion: 2 * 6 = 12
    // converted indices.
    const uint16_t quads[10] = {0, 1, 2, 3, 4, 5, 6, 7, 0, 1};
    // The strip spans the triangles (0, 1, 1), (1, 1, 2) and (1, 2, 3). The first two repeat a
    // vertex and are dropped, which leaves one triangle.
    const uint16_t strip[5] = {0, 1, 1, 2, 3};
    ASSERT_TRUE(mesh.AssignSubMeshIndices(quads, 10, 0, kPrimitiveQuads, Mesh::kIndices16Bit));
    ASSERT_TRUE(mesh.AssignSubMeshIndices(strip, 5, 1, kPrimitiveTriangleStrip, Mesh::kIndices16Bit));
    mesh.UploadToDevice();
    SharedMeshRenderingData* gpu = mesh.AcquireRenderingData();
    const std::vector<uint16_t> uploaded = IndicesOf(gpu->GetIndexBuffer());
    // The converted copy is temporary: the device must copy it at once.
    EXPECT_EQ(AsTest(gpu->GetIndexBuffer())->flags, 0u);
    gpu->Release();
    // The mesh's own 10 + 5 indices come first, so their offsets do not move. The 12 from the
    // quads and the 3 from the strip follow.
    ASSERT_EQ(uploaded.size(), 15u + 12u + 3u);
    EXPECT_EQ(std::vector<uint16_t>(uploaded.begin() + 15, uploaded.begin() + 27),
              (std::vector<uint16_t>{0, 1, 2, 0, 2, 3, 4, 5, 6, 4, 6, 7}));
    EXPECT_EQ(std::vector<uint16_t>(uploaded.begin() + 27, uploaded.end()), (std::vector<uint16_t>{1, 2, 3}));
    // The converted list begins after 15 indices of 2 bytes, at byte 30.
    EXPECT_EQ(mesh.GetSubMesh(0).convertedFirstByte, 30u);
    EXPECT_EQ(mesh.GetSubMesh(0).convertedIndexCount, 12u);
    EXPECT_EQ(CountStripTriangles(strip, 5), 1u);

    // Quads draw from the converted list without tessellation, strips with it.
    const DrawBuffersRange quadsPlain = mesh.GetDrawRange(0, false);
    EXPECT_EQ(quadsPlain.topology, kPrimitiveTriangles);
    EXPECT_EQ(quadsPlain.indexByteOffset, 30u);
    EXPECT_EQ(quadsPlain.indexCount, 12u);
    EXPECT_EQ(mesh.GetDrawRange(0, true).topology, kPrimitiveQuads);
    const DrawBuffersRange stripPlain = mesh.GetDrawRange(1, false);
    EXPECT_EQ(stripPlain.topology, kPrimitiveTriangleStrip);
    // The strip's own indices follow the 10 quad indices, 10 * 2 = 20 bytes in.
    EXPECT_EQ(stripPlain.indexByteOffset, 20u);
    const DrawBuffersRange stripTessellated = mesh.GetDrawRange(1, true);
    EXPECT_EQ(stripTessellated.topology, kPrimitiveTriangles);
    // Byte 30 plus the 12 converted quad indices of 2 bytes: 30 + 24 = 54.
    EXPECT_EQ(stripTessellated.indexByteOffset, 54u);
    EXPECT_EQ(stripTessellated.indexCount, 3u);
}

TEST_F(MeshDeviceTest, DefaultStreamsFillWhatTheMeshLacks)
{
    Mesh& mesh = Make();
    FillQuad(mesh);
    // The quad has positions and TexCoord0. The other channels asked for have to come from default
    // streams or be borrowed.
    const uint32_t requested = ChannelBit(kVertexChannelPosition) | ChannelBit(kVertexChannelNormal) |
                               ChannelBit(kVertexChannelColor) | ChannelBit(kVertexChannelTexCoord1) |
                               ChannelBit(kVertexChannelTexCoord2) | ChannelBit(kVertexChannelTangent);
    MeshBuffers buffers;
    // No upload was asked for beforehand, so the call has to provide the device buffers by itself.
    ASSERT_TRUE(mesh.FillDrawBuffers(buffers, requested));
    // Stream 0 the mesh; then kind 1 (normal and tangent) and kind 0 (colour), in channel order.
    ASSERT_EQ(buffers.streamCount, 3u);
    const VertexChannelLayout& layout = DeclaredLayout(buffers);
    const VertexChannelInfo& normal = layout.channels[kVertexChannelNormal];
    const VertexChannelInfo& tangent = layout.channels[kVertexChannelTangent];
    const VertexChannelInfo& color = layout.channels[kVertexChannelColor];
    // Normal and tangent share stream 1, at byte offsets 0 and 4, and colour has stream 2 to
    // itself.
    EXPECT_EQ((std::vector<int>{normal.stream, normal.offset, tangent.stream, tangent.offset, color.stream, color.offset}),
              (std::vector<int>{1, 0, 1, 4, 2, 0}));
    EXPECT_EQ(normal.format, kChannelFormatUNorm8);
    const std::vector<uint8_t>& directions = AsTest(buffers.streams[1].buffer)->bytes;
    // Eight bytes per vertex: the normal (0, 0, 1) and then the tangent (1, 0, 0), with 255
    // standing for 1 in UNorm8.
    EXPECT_EQ(std::vector<uint8_t>(directions.begin(), directions.begin() + 8), (std::vector<uint8_t>{0, 0, 255, 0, 255, 0, 0, 0}));
    const std::vector<uint8_t>& white = AsTest(buffers.streams[2].buffer)->bytes;
    EXPECT_EQ(std::vector<uint8_t>(white.begin(), white.begin() + 4), (std::vector<uint8_t>{255, 255, 255, 255}));
    // TexCoord1 borrows TexCoord0; TexCoord2 stays unbound once the texture sets leave the default mask.
    const VertexChannelInfo& borrowed = layout.channels[kVertexChannelTexCoord1];
    const ChannelInfo& own = mesh.GetVertexData().GetChannel(kVertexChannelTexCoord0);
    EXPECT_EQ((std::vector<int>{borrowed.stream, borrowed.offset, borrowed.format, borrowed.dimension}),
              (std::vector<int>{own.stream, own.offset, own.format, own.dimension}));
    // Under this mask normals get no default either. The mesh's own stream and a single default
    // one remain, hence a stream count of 2.
    GetDeviceCapabilities().vertexChannelMask = 4;
    Mesh& bare = Make();
    const Vector3f positions[3] = {};
    bare.AssignPositions(positions, 3);
    ASSERT_TRUE(bare.FillDrawBuffers(buffers, requested));
    EXPECT_EQ(buffers.streamCount, 2u);
    EXPECT_EQ(DeclaredLayout(buffers).channels[kVertexChannelTexCoord2].dimension, 0);
    EXPECT_EQ(DeclaredLayout(buffers).channels[kVertexChannelNormal].dimension, 0);
}

TEST_F(MeshDeviceTest, StreamsStopAtTheFirstMissingBuffer)
{
    Mesh& mesh = Make();
    const Vector3f positions[3] = {};
    mesh.AssignPositions(positions, 3);
    mesh.UploadToDevice();
    SharedMeshRenderingData* gpu = mesh.AcquireRenderingData();
    // Creates stream 2 while stream 1 does not exist. Appending ends at that gap, so stream 2 is
    // left out even though it has a buffer.
    gpu->CreateStreamBuffer(*device, 2);
    MeshBuffers buffers;
    EXPECT_EQ(gpu->AppendStreams(buffers), 1u);
    EXPECT_EQ(buffers.streamCount, 1u);
    gpu->Release();
}

TEST_F(MeshDeviceTest, EqualLayoutsShareOneFormatAndADifferentStreamMakesANewOne)
{
    // The manager lives for the whole process: a layout no other test interns keeps this one apart.
    MeshVertexFormatManager& formats = *MeshVertexFormatManager::Get();
    ChannelInfo layout[kVertexChannelCount] = {};
    BuildChannelLayout(ChannelBit(kVertexChannelPosition) | ChannelBit(kVertexChannelTexCoord3), kDefaultChannelFormats, layout);
    MeshVertexFormat& first = formats.GetFormat(layout);
    // Comparing addresses is the point: an equal layout must give back the same object, not an
    // equal copy.
    EXPECT_EQ(&formats.GetFormat(layout), &first);
    layout[kVertexChannelTexCoord3].stream = 1;
    MeshVertexFormat& split = formats.GetFormat(layout);
    EXPECT_NE(&split, &first);
    // A new format takes the next id, so no other format may be created between the two calls.
    EXPECT_EQ(split.GetId(), first.GetId() + 1);
    EXPECT_EQ(split.GetStreamCount(), 2u);
    // The declaration of a channel set is made once.
    VertexDeclaration* declaration = first.GetVertexDeclaration(ChannelBit(kVertexChannelPosition));
    EXPECT_EQ(first.GetVertexDeclaration(ChannelBit(kVertexChannelPosition)), declaration);
    // The repeated request was answered from the cache and added no second entry.
    EXPECT_EQ(first.GetCachedDeclarationCount(), 1u);
}

TEST_F(MeshDeviceTest, AFormatHandsOutOnlyDeclarationsOfTheCurrentDevice)
{
    // The formats outlive the device: a replaced device must not leave its declarations in use.
    ChannelInfo channels[kVertexChannelCount] = {};
    BuildChannelLayout(ChannelBit(kVertexChannelPosition) | ChannelBit(kVertexChannelTexCoord2), kDefaultChannelFormats, channels);
    MeshVertexFormat& format = MeshVertexFormatManager::Get()->GetFormat(channels);
    const uint32_t position = ChannelBit(kVertexChannelPosition);
    VertexDeclaration* first = format.GetVertexDeclaration(position);
    // Copied by value, because the layout is needed again after the device has been replaced.
    const VertexChannelLayout layout = static_cast<RecordingTestDevice::TestDeclaration*>(first)->layout;
    RecordingTestDevice* replaced = device;
    // The old device stays alive until the end of the test, so the new one cannot get its address
    // and pass for it. Storing the new one in the fixture's pointer keeps that pointer on the main
    // device.
    device = QUORL_NEW(RecordingTestDevice, kMemGfxDevice);
    SetMainGfxDevice(device);
    EXPECT_EQ(format.GetVertexDeclaration(position), device->GetVertexDeclaration(layout));
    // The entry for the old device was replaced, not kept beside the new one.
    EXPECT_EQ(format.GetCachedDeclarationCount(), 1u);
    // The fixture destroys just the current main device, so the replaced one has to be deleted
    // here.
    QUORL_DELETE(replaced, kMemGfxDevice);
}

TEST_F(MeshDeviceTest, UnsupportedFormatsBecomeFloatOnlyWhereTheDeviceLacksThem)
{
    for (const bool supported : {false, true})
    {
        // The capabilities are global. The fixture resets them after the test, so these settings
        // do not reach other tests.
        GetDeviceCapabilities().hasVertexHalfFloat = supported;
        GetDeviceCapabilities().hasVertexSNorm8 = supported;
        Mesh& mesh = Make();
        ChannelFormatTable formats = kDefaultChannelFormats;
        formats[kVertexChannelPosition] = {kChannelFormatFloat16, 3};
        formats[kVertexChannelNormal] = {kChannelFormatSNorm8, 4};
        mesh.ResizeVertices(2, ChannelBit(kVertexChannelPosition) | ChannelBit(kVertexChannelNormal), formats);
        mesh.ConvertUnsupportedFormats();
        const ChannelInfo& position = mesh.GetVertexData().GetChannel(kVertexChannelPosition);
        const ChannelInfo& normal = mesh.GetVertexData().GetChannel(kVertexChannelNormal);
        EXPECT_EQ(position.format, supported ? kChannelFormatFloat16 : kChannelFormatFloat);
        EXPECT_EQ(normal.format, supported ? kChannelFormatSNorm8 : kChannelFormatFloat);
        // The normal's fourth SNorm8 component is dropped on conversion, as a float normal needs
        // three. A position already has three and keeps them.
        EXPECT_EQ(normal.dimension, supported ? 4 : 3);
    }
}

// Incomplete primitives do not count: 7 triangle indices give 2 and 5 line indices give 2. A
// triangle strip gives its index count less 2, but 0 for a single index rather than a negative
// number. Quads count as two triangles, so 10 indices give 2 * 2 = 4.
TEST_F(MeshDeviceTest, PrimitiveCountsFollowEachTopology)
{
    struct Case
    {
        GfxPrimitiveType topology;
        uint32_t indexCount;
        int32_t primitives;
    };
    for (const Case& c : {Case {kPrimitiveTriangles, 7, 2}, Case {kPrimitiveTriangleStrip, 5, 3}, Case {kPrimitiveTriangleStrip, 1, 0},
                          Case {kPrimitiveQuads, 10, 4}, Case {kPrimitiveLines, 5, 2}, Case {kPrimitiveLineStrip, 4, 3},
                          Case {kPrimitivePoints, 4, 4}})
    {
        Mesh& mesh = Make();
        // Topology and index count are written directly, without any indices, since the count is
        // worked out from these two fields.
        mesh.GetWritableSharedData().subMeshes[0].topology = c.topology;
        mesh.GetWritableSharedData().subMeshes[0].indexCount = c.indexCount;
        EXPECT_EQ(mesh.GetPrimitiveCount(), c.primitives) << c.topology << " " << c.indexCount;
    }
}

TEST_F(MeshDeviceTest, RenderNodeRangesClampTheSubMeshAndFailWithoutSubMeshes)
{
    Mesh& mesh = Make();
    FillQuad(mesh);
    mesh.UploadToDevice();
    MeshRenderNodeData node;
    node.Init(mesh, nullptr, 1, nullptr, nullptr);
    MeshBuffers buffers;
    DrawBuffersRange range;
    // Sub-mesh 5 is brought down to 0, the one the quad has, whose range holds 6 indices.
    ASSERT_TRUE(node.GetMeshBuffersAndRange(ChannelBit(kVertexChannelPosition), 5, buffers, range, false));
    EXPECT_EQ(range.indexCount, 6u);
    // Each Init is paired with a Release, also before the node is initialised again.
    node.Release();

    mesh.ChangeSubMeshCount(0, false);
    node.Init(mesh, nullptr, 1, nullptr, nullptr);
    EXPECT_FALSE(node.GetMeshBuffersAndRange(ChannelBit(kVertexChannelPosition), 0, buffers, range, false));
    // The successful call above left a stream in buffers, so a count of 0 shows that the failing
    // call resets it.
    EXPECT_EQ(buffers.streamCount, 0u);
    node.Release();
}

TEST_F(MeshDeviceTest, UnreadableMeshesFreeTheirCopiesAfterTheFirstUpload)
{
    Mesh& mesh = Make();
    FillQuad(mesh);
    mesh.SetIsReadable(false);
    // For a mesh that is not readable, finishing the load uploads it and then frees the vertex and
    // index copies in main memory.
    mesh.OnPostLoad(0);
    EXPECT_EQ(mesh.GetVertexData().GetData(), nullptr);
    // The vertex count outlives the data, and the mesh can still be drawn from its device buffers.
    EXPECT_EQ(mesh.GetVertexCount(), 4u);
    EXPECT_EQ(mesh.GetSharedData().GetIndexCount(), 0u);
    MeshBuffers buffers;
    EXPECT_TRUE(mesh.FillDrawBuffers(buffers, ChannelBit(kVertexChannelPosition)));
}

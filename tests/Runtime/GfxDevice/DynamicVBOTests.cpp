/*
 * Exercises the dynamic vertex buffer through its chunk cycle: BeginChunk reserves space and fills
 * a handle, the caller writes, EndChunk commits the counts and DrawChunk issues the draw. A
 * recording device keeps the buffers and draw calls for inspection. Most tests use one buffer per
 * chunk; the ring test shows how chunks share a buffer and when another is created. Handles last
 * for one frame, so a chunk must be begun again after the frame advances.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "Runtime/GfxDevice/DeviceCapabilities.h"
#include "Runtime/GfxDevice/GenericDynamicVBO.h"
#include "TestSupport/RecordingTestDevice.h"

namespace
{
using RecordedBuffer = RecordingTestDevice::TestBuffer;

class DynamicVBOTest : public ::testing::Test
{
protected:
    void SetUp() override { GetDeviceCapabilities().Reset(); }
    void TearDown() override { GetDeviceCapabilities().Reset(); }

    // Ends the frame as the player loop does.
    static void EndFrame(DynamicVBO& vbo) { vbo.NewFrame(uint16_t(DynamicVBO::AdvanceFrame())); }
    static std::vector<uint16_t> Indices(const GfxBuffer* buffer, uint32_t byteOffset, uint32_t count)
    {
        std::vector<uint16_t> indices(count);
        // Reads from the recorded buffer contents; the offset is in bytes while the count is in
        // 16-bit indices, hence the factor of 2.
        std::memcpy(indices.data(), static_cast<const RecordedBuffer*>(buffer)->bytes.data() + byteOffset, 2 * count);
        return indices;
    }
    static void WriteIndices(DynamicVBOChunkHandle& handle, const std::vector<uint16_t>& indices)
    {
        // Has to run between BeginChunk, which sets indexData, and EndChunk, which commits what
        // was written there. The list must not be longer than the index count begun.
        std::memcpy(handle.indexData, indices.data(), 2 * indices.size());
    }

    RecordingTestDevice device;
};
}

TEST_F(DynamicVBOTest, QuadsBecomeTrianglePairsAndPartialQuadsAreDropped)
{
    GenericDynamicVBO vbo(device, GenericDynamicVBO::kBufferPerChunk, 0, 0);
    DynamicVBOChunkHandle handle;
    ASSERT_TRUE(vbo.BeginChunk(12, 4, 6, kPrimitiveQuads, handle));
    // Six indices hold one quad and two left over. The 9s must vanish: 6 / 4 = 1 quad, drawn as 6
    // triangle indices.
    WriteIndices(handle, {0, 1, 2, 3, 9, 9});
    vbo.EndChunk(handle, 4, 6);
    vbo.DrawChunk(handle, 1, 1, nullptr, nullptr, 0);
    ASSERT_EQ(device.draws.size(), 1u);
    const RecordingTestDevice::DrawCall& draw = device.draws[0];
    ASSERT_EQ(draw.ranges.size(), 1u);
    EXPECT_EQ(draw.ranges[0].topology, kPrimitiveTriangles);
    EXPECT_EQ(draw.ranges[0].indexCount, 6u);
    EXPECT_EQ(Indices(draw.indexBuffer, draw.ranges[0].indexByteOffset, 6), (std::vector<uint16_t>{0, 1, 2, 0, 2, 3}));

    // Without indices the vertices themselves are the quads.
    DynamicVBOChunkHandle plain;
    // With an index count of 0 the quads are taken from the vertices in order: 8 vertices make 2
    // quads and 12 generated indices.
    ASSERT_TRUE(vbo.BeginChunk(12, 8, 0, kPrimitiveQuads, plain));
    vbo.EndChunk(plain, 8, 0);
    vbo.DrawChunk(plain, 1, 1, nullptr, nullptr, 0);
    ASSERT_EQ(device.draws.size(), 2u);
    EXPECT_EQ(Indices(device.draws[1].indexBuffer, 0, 12), (std::vector<uint16_t>{0, 1, 2, 0, 2, 3, 4, 5, 6, 4, 6, 7}));
}

TEST_F(DynamicVBOTest, EmptyChunksDrawNothing)
{
    GenericDynamicVBO vbo(device, GenericDynamicVBO::kBufferPerChunk, 0, 0);
    DynamicVBOChunkHandle noVertices;
    ASSERT_TRUE(vbo.BeginChunk(12, 0, 0, kPrimitiveTriangles, noVertices));
    vbo.EndChunk(noVertices, 0, 0);
    vbo.DrawChunk(noVertices, 1, 1, nullptr, nullptr, 0);
    DynamicVBOChunkHandle noIndices;
    ASSERT_TRUE(vbo.BeginChunk(12, 3, 3, kPrimitiveTriangles, noIndices));
    // An indexed chunk that ends with no indices is empty; it must not fall back to drawing its 3
    // vertices unindexed.
    vbo.EndChunk(noIndices, 3, 0);
    vbo.DrawChunk(noIndices, 1, 1, nullptr, nullptr, 0);
    DynamicVBOChunkHandle tooFewQuadIndices;
    ASSERT_TRUE(vbo.BeginChunk(12, 3, 3, kPrimitiveQuads, tooFewQuadIndices));
    // Three indices don't complete a quad, so the conversion leaves 0 indices and there is nothing
    // to draw.
    vbo.EndChunk(tooFewQuadIndices, 3, 3);
    vbo.DrawChunk(tooFewQuadIndices, 1, 1, nullptr, nullptr, 0);
    EXPECT_TRUE(device.draws.empty());
}

TEST_F(DynamicVBOTest, AHandleOfTheLastFrameIsInvalidAndGetsANewChunk)
{
    GenericDynamicVBO vbo(device, GenericDynamicVBO::kBufferPerChunk, 0, 0);
    DynamicVBOChunkHandle handle;
    ASSERT_TRUE(vbo.BeginChunk(12, 3, 0, kPrimitiveTriangles, handle));
    vbo.EndChunk(handle, 3, 0);
    EXPECT_TRUE(vbo.IsHandleValid(handle));
    // Saved now because the next BeginChunk overwrites the handle.
    const int32_t oldFrame = handle.frame;
    EndFrame(vbo);
    EXPECT_FALSE(vbo.IsHandleValid(handle));
    // Drawing with an expired handle is ignored rather than drawing old data.
    vbo.DrawChunk(handle, 1, 1, nullptr, nullptr, 0);
    EXPECT_TRUE(device.draws.empty());
    ASSERT_TRUE(vbo.BeginChunk(12, 3, 0, kPrimitiveTriangles, handle));
    EXPECT_NE(handle.frame, oldFrame);
    // Ids start again at 0 in a new frame, so an id alone doesn't identify a chunk; the frame
    // number has to match too.
    EXPECT_EQ(handle.id, 0);
    vbo.EndChunk(handle, 3, 0);
}

TEST_F(DynamicVBOTest, TheRingMovesToTheNextBufferAndGrowsToAPowerOfTwo)
{
    GenericDynamicVBO vbo(device, GenericDynamicVBO::kBufferRing, 64, 16);
    DynamicVBOChunkHandle first, second, third, large;
    // Two vertices of 12 bytes take 24 bytes, so the first two chunks fill 48 of the 64 bytes in
    // one buffer.
    ASSERT_TRUE(vbo.BeginChunk(12, 2, 0, kPrimitiveTriangles, first));
    vbo.EndChunk(first, 2, 0);
    ASSERT_TRUE(vbo.BeginChunk(12, 2, 0, kPrimitiveTriangles, second));
    vbo.EndChunk(second, 2, 0);
    EXPECT_EQ(vbo.GetVertexBufferCount(), 1u);
    // 48 bytes do not fit behind the first 48 of a 64-byte buffer.
    ASSERT_TRUE(vbo.BeginChunk(12, 4, 0, kPrimitiveTriangles, third));
    vbo.EndChunk(third, 4, 0);
    EXPECT_EQ(vbo.GetVertexBufferCount(), 2u);
    // The 120 bytes exceed the default size of 64, so the new buffer gets the next power of two,
    // 128.
    ASSERT_TRUE(vbo.BeginChunk(12, 10, 0, kPrimitiveTriangles, large));
    vbo.EndChunk(large, 10, 0);
    ASSERT_EQ(vbo.GetVertexBufferCount(), 3u);
    EXPECT_EQ(vbo.GetVertexBuffer(2)->GetBufferSize(), 128u);

    // The second chunk sits behind the first: its vertices start at 24 bytes, vertex 2.
    vbo.DrawChunk(second, 1, 1, nullptr, nullptr, 0);
    ASSERT_EQ(device.draws.size(), 1u);
    // The byte offset is turned into a vertex number, 24 / 12 = 2, and this works only if a chunk
    // starts at a multiple of its stride.
    EXPECT_EQ(device.draws[0].ranges[0].firstVertex, 2u);
    EXPECT_EQ(device.draws[0].streams[0].buffer, vbo.GetVertexBuffer(0));
    EndFrame(vbo);
}

TEST_F(DynamicVBOTest, EndChunkNeverCommitsMoreThanWasBegun)
{
    GenericDynamicVBO vbo(device, GenericDynamicVBO::kBufferPerChunk, 0, 0);
    DynamicVBOChunkHandle handle;
    ASSERT_TRUE(vbo.BeginChunk(12, 4, 6, kPrimitiveTriangles, handle));
    WriteIndices(handle, {0, 1, 2, 2, 1, 3});
    // Both counts are far above what was begun and are cut to 4 vertices and 6 indices, so 4 * 12
    // = 48 and 6 * 2 = 12 bytes are written.
    vbo.EndChunk(handle, 400, 600);
    const DynamicVBOChunk* chunk = vbo.GetChunk(handle, false);
    ASSERT_NE(chunk, nullptr);
    EXPECT_EQ(chunk->vertexCount, 4u);
    EXPECT_EQ(chunk->indexCount, 6u);
    EXPECT_EQ(static_cast<RecordedBuffer*>(chunk->vertexBuffer)->lastBytesWritten, 48u);
    EXPECT_EQ(static_cast<RecordedBuffer*>(chunk->indexBuffer)->lastBytesWritten, 12u);

    DynamicVBOChunkHandle quads;
    ASSERT_TRUE(vbo.BeginChunk(12, 4, 4, kPrimitiveQuads, quads));
    WriteIndices(quads, {0, 1, 2, 3});
    // The limit applies to the quad indices before conversion: 4000 is cut to 4, one quad, which
    // is stored as 6 triangle indices.
    vbo.EndChunk(quads, 4, 4000);
    EXPECT_EQ(vbo.GetChunk(quads, false)->indexCount, 6u);
}

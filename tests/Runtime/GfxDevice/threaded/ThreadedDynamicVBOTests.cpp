/*
 * Writes vertex and index chunks through the client's dynamic VBO and checks which of them reach
 * the real one behind it. WriteChunk does the begin, fill and end steps, and the handle it returns
 * is then passed to DrawChunk. The cases cover a normal chunk, one whose indices were never
 * written, a device that reports itself invalid, and a main thread that owns the device.
 */
#include <gtest/gtest.h>

#include <cstring>

#include "Runtime/GfxDevice/threaded/ThreadedDynamicVBO.h"
#include "ThreadedTestDevice.h"

namespace
{
// Writes a chunk of `vertices` 8-byte vertices and `indices` indices through the client's VBO.
DynamicVBOChunkHandle WriteChunk(GfxDeviceClient& client, uint32_t vertices, uint32_t indices, uint32_t indicesWritten)
{
    DynamicVBO& vbo = client.GetDynamicVBO();
    DynamicVBOChunkHandle handle;
    EXPECT_TRUE(vbo.BeginChunk(8, vertices, indices, kPrimitiveTriangles, handle));
    // The byte pattern wraps at 256, so byte 4799 of a 600-vertex chunk holds 191.
    for (uint32_t i = 0; i < vertices * 8; ++i)
        static_cast<uint8_t*>(handle.vertexData)[i] = uint8_t(i);
    for (uint32_t i = 0; i < indicesWritten; ++i)
        handle.indexData[i] = uint16_t(i);
    // The index count given here may be lower than the one requested in BeginChunk; passing 0
    // after asking for 6 is how a test makes an empty release.
    vbo.EndChunk(handle, vertices, indicesWritten);
    return handle;
}

struct ThreadedVBO : ::testing::Test
{
    FakeClient fake { true };
};
}

TEST_F(ThreadedVBO, AChunkTravelsToTheRealDynamicVBOAndIsDrawn)
{
    const DynamicVBOChunkHandle handle = WriteChunk(*fake.client, 600, 0, 0);
    fake.client->GetDynamicVBO().DrawChunk(handle, 1, 1, nullptr, nullptr, 0);
    EXPECT_EQ(fake.Count("CommitChunk(600,0)"), 1u);
    EXPECT_EQ(fake.Count("DrawChunk(1)"), 1u);
    auto& real = static_cast<LoggingDynamicVBO&>(fake.fake->GetDynamicVBO());
    // 600 vertices of 8 bytes. Checking the size and the last byte shows that the end of the data
    // arrived too.
    ASSERT_EQ(real.vertices.size(), 4800u);
    EXPECT_EQ(real.vertices[4799], uint8_t(4799));
}

TEST_F(ThreadedVBO, AChunkWithRequestedButUnwrittenIndicesIsNotRecorded)
{
    const DynamicVBOChunkHandle handle = WriteChunk(*fake.client, 4, 6, 0);
    fake.client->GetDynamicVBO().DrawChunk(handle, 1, 1, nullptr, nullptr, 0);
    EXPECT_EQ(fake.Count("CommitChunk(4,0)"), 0u);
    EXPECT_EQ(fake.Count("DrawChunk(1)"), 0u) << "a draw after an empty release records nothing";
}

TEST_F(ThreadedVBO, ALostDeviceConsumesTheDataAndTheNextRecordReadsRight)
{
    // The flag below is a plain bool that the device side reads, so the worker must be idle before
    // it changes.
    fake.client->Finish();
    fake.fake->valid = false;
    const DynamicVBOChunkHandle handle = WriteChunk(*fake.client, 1000, 12, 12);
    fake.client->GetDynamicVBO().DrawChunk(handle, 1, 1, nullptr, nullptr, 0);
    // Follows the dropped chunk in the command stream. If the chunk's vertex and index bytes were
    // left unread, this command would be decoded from the wrong place and Clear(2) would not
    // appear.
    fake.client->Clear(kGfxClearDepth, ColorRGBAf(0, 0, 0, 0), 1.0f, 0);
    EXPECT_EQ(fake.Count("Clear(2)"), 1u);
    EXPECT_EQ(fake.Count("CommitChunk(1000,12)"), 0u);
    fake.fake->valid = true;
}

TEST(ThreadedVBOOwned, WhileTheMainThreadOwnsTheDeviceChunksGoStraightToTheRealVBO)
{
    FakeClient fake(true);
    // From here until the release, the chunk calls run on this thread against the real VBO, and
    // the log must show the same commit and draw as the threaded path.
    fake.client->AcquireThreadOwnership();
    const DynamicVBOChunkHandle handle = WriteChunk(*fake.client, 3, 3, 3);
    ChunkDrawRange range;
    range.vertexCount = 3;
    range.indexCount = 3;
    fake.client->GetDynamicVBO().DrawChunk(handle, 1, 1, nullptr, &range, 1);
    fake.client->ReleaseThreadOwnership();
    EXPECT_EQ(fake.Count("CommitChunk(3,3)"), 1u);
    EXPECT_EQ(fake.Count("DrawChunk(1)"), 1u);
}

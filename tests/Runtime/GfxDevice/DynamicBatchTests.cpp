/*
 * Drives the device's dynamic batching from begin to end and inspects the single draw that comes
 * out. Begin opens a batch with fixed capacities, Item describes a small mesh over shared
 * positions, and DynamicBatchMesh appends it with its matrix applied and its indices rebased.
 * EndDynamicBatch then issues the draw and updates the frame statistics. The tests cover quad
 * conversion, strip joining, capacity overflow and calls made outside a batch.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ImmediateDrawingDevice.h"
#include "RecordingGfxDevice.h"
#include "Runtime/GfxDevice/MeshBatchItem.h"

namespace
{
// Position-only meshes: vertex i sits at (i, 0, 0).
class DynamicBatchTest : public ::testing::Test
{
protected:
    void SetUp() override { GetDeviceCapabilities().Reset(); }
    void TearDown() override { GetDeviceCapabilities().Reset(); }

    void Begin(GfxPrimitiveType primitive, uint32_t vertexCapacity, uint32_t indexCapacity)
    {
        VertexChannelBinding binding;
        binding.Clear();
        binding.Bind(kVertexChannelPosition, 0);
        // The 12 matches the position stride in Item: three floats for a vertex.
        device->BeginDynamicBatch(binding, 1, 12, nullptr, vertexCapacity, indexCapacity, primitive);
    }
    MeshBatchItem Item(const std::vector<uint16_t>& indices, uint32_t firstVertex, uint32_t vertexCount,
                       const Matrix4x4f& matrix = Matrix4x4f::Identity())
    {
        // The size is the same on every call, so the array isn't reallocated after the first one
        // and position pointers in earlier items stay valid.
        m_Positions.resize(256 * 3);
        for (size_t i = 0; i < 256; ++i)
            m_Positions[3 * i] = float(i);
        // The fixture keeps its own copy because the item stores a raw pointer, while the caller's
        // list is a temporary.
        m_Indices.push_back(indices);
        MeshBatchItem item;
        item.worldMatrix = matrix;
        // Positions start at firstVertex but indices keep their absolute values, so the batch has
        // to subtract firstVertex. In the strip test index 10 with firstVertex 10 becomes 3,
        // behind three earlier vertices.
        item.vertices.positions = reinterpret_cast<const uint8_t*>(m_Positions.data() + 3 * firstVertex);
        item.vertices.positionStride = 12;
        item.firstVertex = firstVertex;
        item.vertexCount = vertexCount;
        item.indices = m_Indices.back().data();
        item.indexCount = uint32_t(indices.size());
        return item;
    }
    const ImmediateDrawingDevice::DrawnRange& OnlyDraw()
    {
        EXPECT_EQ(device->drawnRanges.size(), 1u);
        return device->drawnRanges.at(0);
    }

    MainImmediateDrawingDevice device;

private:
    std::vector<float> m_Positions;
    std::vector<std::vector<uint16_t>> m_Indices;
};
}

TEST_F(DynamicBatchTest, TwoQuadsBecomeFourTrianglesUnderAnIdentityWorldMatrix)
{
    // The index capacity counts quad indices as submitted: 8 are enough although 12 triangle
    // indices are drawn.
    Begin(kPrimitiveQuads, 8, 8);
    Matrix4x4f moved = Matrix4x4f::Identity();
    moved.SetTranslate(Vector3f(10.0f, 0.0f, 0.0f));
    device->DynamicBatchMesh(Item({ 0, 1, 2, 3 }, 0, 4));
    device->DynamicBatchMesh(Item({ 4, 5, 6, 7 }, 4, 4, moved));
    // A non-identity world matrix is set on purpose, so that the zero translation read after the
    // draw shows that the batch replaced it.
    device->SetWorldMatrix(moved);
    device->EndDynamicBatch(0);
    const ImmediateDrawingDevice::DrawnRange& drawn = OnlyDraw();
    EXPECT_EQ(drawn.indices, (std::vector<uint16_t> { 0, 1, 2, 0, 2, 3, 4, 5, 6, 4, 6, 7 }));
    // Drawn vertices follow index order: entry 6 uses index 4, whose x of 4 is moved by 10 to 14.
    EXPECT_EQ(FloatsAt(drawn.vertices[6], 0)[0], 14.0f);
    EXPECT_EQ(device->GetWorldMatrix().m_Data[12], 0.0f);
    const GfxDeviceStats& stats = device->GetFrameStats();
    EXPECT_EQ(stats.dynamicBatches, 1);
    EXPECT_EQ(stats.dynamicBatchedDraws, 2);
    EXPECT_EQ(stats.dynamicBatchedPrimitives, 4);
    EXPECT_EQ(stats.dynamicBatchedVertices, 8);
}

TEST_F(DynamicBatchTest, StripJoinsKeepEveryStripStartingOnAnEvenIndex)
{
    // The sum is the exact need, 16 indices: strips of 3, 4 and 3, one closing repeat for each odd
    // strip and two indices for each join. The second strip then starts at 6 and the third at 12,
    // and an even start preserves the triangle winding.
    Begin(kPrimitiveTriangleStrip, 10, 3 + 1 + 2 + 4 + 2 + 3 + 1);
    device->DynamicBatchMesh(Item({ 0, 1, 2 }, 0, 3));
    device->DynamicBatchMesh(Item({ 10, 11, 12, 13 }, 10, 4));
    device->DynamicBatchMesh(Item({ 20, 21, 22 }, 20, 2 + 1));
    device->EndDynamicBatch(0);
    // Odd strips repeat their last index; joins repeat the previous last and the next first.
    EXPECT_EQ(OnlyDraw().indices, (std::vector<uint16_t> { 0, 1, 2, 2, 2, 3, 3, 4, 5, 6, 6, 7, 7, 8, 9, 9 }));
    EXPECT_EQ(OnlyDraw().topology, kPrimitiveTriangleStrip);
}

TEST_F(DynamicBatchTest, AMeshPastEitherCapacityIsSkippedWithOneError)
{
    LogRecorder log;
    Begin(kPrimitiveTriangles, 6, 6);
    device->DynamicBatchMesh(Item({ 0, 1, 2 }, 0, 3));
    // Three vertices are in use, so four more would make 7 of 6. A skipped mesh takes no space,
    // which is why the last mesh still fits exactly.
    device->DynamicBatchMesh(Item({ 0, 1, 2, 0, 2, 3 }, 0, 4));  // vertices overflow
    device->DynamicBatchMesh(Item({ 3, 4, 5, 3, 4, 5 }, 3, 3));  // indices overflow
    device->DynamicBatchMesh(Item({ 3, 4, 5 }, 3, 3));
    device->EndDynamicBatch(0);
    EXPECT_EQ(log.Get().size(), 2u);
    EXPECT_EQ(OnlyDraw().indices, (std::vector<uint16_t> { 0, 1, 2, 3, 4, 5 }));
    EXPECT_EQ(device->GetFrameStats().dynamicBatchedDraws, 2);
}

TEST_F(DynamicBatchTest, MeshesAndEndsOutsideAnActiveBatchDoNothing)
{
    device->DynamicBatchMesh(Item({ 0, 1, 2 }, 0, 3));
    device->EndDynamicBatch(0);
    EXPECT_TRUE(device->draws.empty());
    EXPECT_EQ(device->GetFrameStats().dynamicBatches, 0);
}

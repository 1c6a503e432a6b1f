/*
 * Draws runs of quad render nodes through RenderBatchedNodes and checks how they are merged. The
 * fixture swaps the main device for one that records draws and can build dynamic geometry.
 * AddNodes fills a queue together with a matching item list, and RenderAll submits that list in a
 * single call. The recorded draws and the frame statistics then show whether the run became one
 * static batch, one dynamic batch or separate draws. The last test asks for the size limits of
 * dynamic batching directly.
 */
#include <gtest/gtest.h>

#include <vector>

#include "MeshDeviceFixture.h"
#include "Runtime/RenderNodes/RenderNodeQueue.h"
#include "Runtime/Meshes/BatchedNodeRenderer.h"
#include "Runtime/GfxDevice/GenericDynamicVBO.h"
#include "Runtime/Meshes/Mesh.h"
#include "Runtime/Meshes/MeshRenderNodeData.h"
#include "Runtime/Meshes/MeshRenderNodeDraw.h"
#include "Runtime/Meshes/SharedMeshData.h"

using namespace meshtest;

namespace
{
// A recording device with a working DynamicVBO, so dynamic batches reach its draws.
class BatchingRecordingDevice : public RecordingTestDevice
{
public:
    DynamicVBO* CreateDynamicVBO() override
    {
        return QUORL_NEW(GenericDynamicVBO, kMemGfxDevice, *this, GenericDynamicVBO::kBufferPerChunk, 0, 0);
    }
};

// Render nodes of quad meshes, drawn as one run of items of one pass.
class BatchedNodeRendererTest : public MeshOnRecordingDeviceTest
{
protected:
    void SetUp() override
    {
        MeshOnRecordingDeviceTest::SetUp();
        // The base fixture has already set a main device, so it is destroyed before the batching
        // one takes its place. Meshes must be uploaded after this point to have their buffers on
        // the new device.
        DestroyMainGfxDevice();
        device = QUORL_NEW(BatchingRecordingDevice, kMemGfxDevice);
        SetMainGfxDevice(device);
        m_Pass.Clear();
        m_Pass.Bind(kVertexChannelPosition, 0);
        m_Pass.Bind(kVertexChannelTexCoord0, 4);
    }
    void TearDown() override
    {
        // The nodes in the queue point into m_NodeData, so the queue goes first. Both are released
        // before the base fixture is torn down.
        m_Queue.reset();
        for (MeshRenderNodeData& data : m_NodeData)
            data.Release();
        MeshOnRecordingDeviceTest::TearDown();
    }
    Mesh& Quad()
    {
        Mesh& mesh = Make();
        FillQuad(mesh);
        mesh.UploadToDevice();
        return mesh;
    }
    // count nodes of the mesh, with a static-batch id (0: none) and the batchable flag.
    void AddNodes(Mesh& mesh, int count, InstanceID staticBatch, bool batchable)
    {
        // Nodes keep pointers to elements of this vector, so it must not reallocate while they are
        // in use. The reservation holds for up to 512 nodes per test.
        m_NodeData.reserve(512);
        for (int i = 0; i < count; ++i)
        {
            m_NodeData.emplace_back();
            m_NodeData.back().Init(mesh, nullptr, 1, nullptr, nullptr);
            RenderNode node;
            node.customData = &m_NodeData.back();
            node.draw = &DrawMeshNode;
            node.staticBatchMeshID = staticBatch;
            node.nodeFlags = batchable ? RenderNode::kNodeFlagBatchable : 0;
            // Node i is moved i units along x, which lets a test recognise each node's vertices in
            // a merged buffer.
            node.rendererData.worldMatrix.SetTranslate(Vector3f(float(i), 0.0f, 0.0f));
            m_Queue->GetNodes().push_back(node);
            // The item names the node just added by its position in the queue, with 0 as its
            // subset.
            m_Items.push_back(RenderNodeSubset { int32_t(m_Queue->GetNodes().size()) - 1, 0 });
        }
    }
    void RenderAll() { RenderBatchedNodes(*m_Queue, m_Items.data(), int(m_Items.size()), m_Pass); }

    std::optional<RenderNodeQueue> m_Queue { std::in_place, kMemRenderer };

private:
    VertexChannelBinding m_Pass;
    std::vector<MeshRenderNodeData> m_NodeData;
    std::vector<RenderNodeSubset> m_Items;
};
}

TEST_F(BatchedNodeRendererTest, AStaticBatchRunIsOneDrawWithARangePerItemBeyondTheStackRanges)
{
    Mesh& mesh = Quad();
    AddNodes(mesh, 70, 7, true);
    RenderAll();
    ASSERT_EQ(device->draws.size(), 1u);
    // The 70 nodes share batch ID 7, so they end up in one draw call, yet each keeps its own range
    // of 6 indices, the two triangles of a quad.
    EXPECT_EQ(device->draws[0].ranges.size(), 70u);
    EXPECT_EQ(device->draws[0].ranges[69].indexCount, 6u);
}

TEST_F(BatchedNodeRendererTest, SmallBatchableMeshesBecomeOneDynamicBatchInWorldSpace)
{
    Mesh& mesh = Quad();
    AddNodes(mesh, 3, kInstanceIDNone, true);
    RenderAll();
    ASSERT_EQ(device->draws.size(), 1u);
    const GfxDeviceStats& stats = device->GetFrameStats();
    // Three quads of 4 vertices and 2 triangles add up to 12 vertices and 6 primitives in one
    // batch.
    EXPECT_EQ(stats.dynamicBatches, 1);
    EXPECT_EQ(stats.dynamicBatchedDraws, 3);
    EXPECT_EQ(stats.dynamicBatchedVertices, 12);
    EXPECT_EQ(stats.dynamicBatchedPrimitives, 6);
    // The third quad's first vertex moved by its node's translation.
    const auto& bytes = static_cast<const RecordingTestDevice::TestBuffer*>(device->draws[0].streams[0].buffer)->bytes;
    const uint32_t stride = device->draws[0].streams[0].stride;
    float third[3];
    // Each quad adds 4 vertices, so the third starts at vertex 8. Position comes first in the
    // vertex, so its three floats lie at the start of the stride.
    std::memcpy(third, bytes.data() + size_t(8) * stride, sizeof(third));
    // Node 2 stands at x = 2. The shift must already be in the vertex data, because one draw
    // cannot apply three different world matrices.
    EXPECT_EQ(third[0], Positions(mesh)[0].x + 2.0f);
}

TEST_F(BatchedNodeRendererTest, NodesExcludedFromBatchingAreDrawnOneByOne)
{
    Mesh& mesh = Quad();
    // The meshes are as small as in the dynamic batch test, so the missing flag alone keeps them
    // apart.
    AddNodes(mesh, 3, kInstanceIDNone, false);
    RenderAll();
    EXPECT_EQ(device->draws.size(), 3u);
    EXPECT_EQ(device->GetFrameStats().dynamicBatches, 0);
}

TEST_F(BatchedNodeRendererTest, DynamicBatchingIsForMeshesOfAtMost300VerticesAnd900Values)
{
    const SharedMeshData& data = Quad().GetSharedData();
    const uint32_t oneChannel = ChannelBit(kVertexChannelPosition);
    const uint32_t fourChannels = oneChannel | ChannelBit(kVertexChannelNormal) | ChannelBit(kVertexChannelColor) |
                                  ChannelBit(kVertexChannelTexCoord0);
    // Both limits are inclusive, and the second counts vertices times channels. One channel with
    // 300 vertices passes and 301 fails on the vertex limit. Four channels with 300 vertices make
    // 1200 values and fail, while 225 make exactly 900 and pass.
    EXPECT_TRUE(CanDynamicBatchMesh(data, oneChannel, 300));
    EXPECT_FALSE(CanDynamicBatchMesh(data, oneChannel, 301));
    EXPECT_FALSE(CanDynamicBatchMesh(data, fourChannels, 300));
    EXPECT_TRUE(CanDynamicBatchMesh(data, fourChannels, 225));
}

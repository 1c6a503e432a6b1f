/*
 * Feeds render nodes to a BatchRenderer and checks which draw callbacks it makes. Each node
 * carries two recording callbacks, one for a single draw and one for a batch, and both append a
 * line to a shared log that the tests compare as a whole, so the order and number of calls count
 * as well. A test sets the pass, adds nodes and flushes; without a pass nothing is drawn. The last
 * two tests leave the batcher aside and check the sign written for mirrored objects and the sort
 * order of render objects.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "CameraFixture.h"
#include "Runtime/RenderLoops/BatchRenderer.h"
#include "Runtime/RenderLoops/CompareRenderObjects.h"
#include "Runtime/RenderNodes/RenderNodeQueue.h"
#include "Runtime/GfxDevice/BuiltinShaderParams.h"
#include "Runtime/GfxDevice/VertexChannelBinding.h"
#include "Runtime/Shaders/ShaderPassContext.h"

namespace cameratest
{
namespace
{
// What the nodes' callbacks were asked to draw: "draw <node>" or "batch <count> <merge>".
std::vector<std::string>& DrawLog()
{
    // The callbacks are plain functions with no access to the fixture, so the log is a static they
    // can reach. It outlives each test, which is why SetUp clears it.
    static std::vector<std::string> log;
    return log;
}

void RecordDraw(const RenderNodeQueue&, int nodeIndex, const VertexChannelBinding&, int)
{
    DrawLog().push_back("draw " + std::to_string(nodeIndex));
}

void RecordBatch(const RenderNodeQueue&, const RenderNodeBatch& batch, const VertexChannelBinding&)
{
    DrawLog().push_back("batch " + std::to_string(batch.count) + (batch.allowMerge ? " merge" : " apart"));
}
}

// A queue of nodes with recording callbacks, all batchable unless a test says otherwise.
class BatchRendererTest : public CameraTest
{
protected:
    void SetUp() override
    {
        CameraTest::SetUp();
        DrawLog().clear();
        queue.SetCounts(kNodes, 0);
        for (int i = 0; i < kNodes; ++i)
        {
            RenderNode& node = queue.GetNode(i);
            // Constructed in place in the queue's storage, so that each node starts from the
            // constructor's values. The callbacks and flags must be set after this, or they would
            // be overwritten.
            new (&node) RenderNode();
            node.draw = &RecordDraw;
            node.batchDraw = &RecordBatch;
            node.nodeFlags = RenderNode::kNodeFlagBatchable;
        }
    }

    static constexpr int kNodes = 4;
    RenderNodeQueue queue{kMemTempAlloc};
    VertexChannelBinding pass{};
};

TEST_F(BatchRendererTest, BatchableNodesGatherIntoOneBatchThatANonBatchableNodeSplits)
{
    BatchRenderer batcher(GetGlobalShaderPassContext(), queue, true);
    batcher.SetCurrentPass(&pass, true, false);
    for (int i = 0; i < 3; ++i)
        batcher.Add({i, 0});
    batcher.Flush();
    EXPECT_EQ(DrawLog(), (std::vector<std::string>{"batch 3 merge"}));

    DrawLog().clear();
    // Node 1 may no longer batch. Node 0 is pending alone when node 1 arrives, so it goes out as a
    // single draw, node 1 follows by itself, and nodes 2 and 3 gather into a new batch of two.
    queue.GetNode(1).nodeFlags = 0;
    for (int i = 0; i < 4; ++i)
        batcher.Add({i, 0});
    batcher.Flush();
    EXPECT_EQ(DrawLog(), (std::vector<std::string>{"draw 0", "draw 1", "batch 2 merge"}));
}

TEST_F(BatchRendererTest, OnePendingNodeIsDrawnByItsOwnCallback)
{
    BatchRenderer batcher(GetGlobalShaderPassContext(), queue, true);
    batcher.SetCurrentPass(&pass, true, false);
    batcher.Add({2, 0});
    batcher.Flush();
    EXPECT_EQ(DrawLog(), (std::vector<std::string>{"draw 2"}));
}

TEST_F(BatchRendererTest, MergingFollowsTheLoopsAndThePassesPermission)
{
    const struct
    {
        bool allowed;
        bool noBatching;
        // Both nodes reach the batch callback in one call in all three cases. Only the merge flag
        // differs: it is set when the loop allows merging and the pass does not forbid it.
        const char* expected;
    } cases[] = {{true, false, "batch 2 merge"}, {false, false, "batch 2 apart"}, {true, true, "batch 2 apart"}};
    for (const auto& c : cases)
    {
        DrawLog().clear();
        BatchRenderer batcher(GetGlobalShaderPassContext(), queue, c.allowed);
        batcher.SetCurrentPass(&pass, true, c.noBatching);
        batcher.Add({0, 0});
        batcher.Add({1, 0});
        batcher.Flush();
        EXPECT_EQ(DrawLog(), (std::vector<std::string>{c.expected})) << c.allowed << c.noBatching;
    }
}

TEST_F(BatchRendererTest, WithoutAPassNothingIsDrawnAndAPassThatMayNotBatchDrawsAtOnce)
{
    BatchRenderer batcher(GetGlobalShaderPassContext(), queue, true);
    // Added before a pass is set, so the flush drops it. It does not linger either: the log at the
    // end of the test holds "draw 0" once, from the later add.
    batcher.Add({0, 0});
    batcher.Flush();
    EXPECT_TRUE(DrawLog().empty());
    // The second argument says whether the pass may batch. With false each node is drawn inside
    // Add, so the expected draws appear without a flush.
    batcher.SetCurrentPass(&pass, false, false);
    batcher.Add({0, 0});
    batcher.Add({1, 0});
    EXPECT_EQ(DrawLog(), (std::vector<std::string>{"draw 0", "draw 1"}));
}

TEST_F(BatchRendererTest, TheWorldTransformSignIsMinusOneForMirroredObjects)
{
    int32_t index = 0;
    // Asserted, because a failed lookup would leave the index at 0 and the checks below would read
    // some other vector.
    ASSERT_TRUE(FindVectorParam("quorl_WorldTransformParams", index));
    GfxDevice& device = GetMainGfxDevice();
    SetWorldTransformParamsSign(device, true);
    EXPECT_EQ(device.GetBuiltinState().vectors[index].w, -1.0f);
    SetWorldTransformParamsSign(device, false);
    EXPECT_EQ(device.GetBuiltinState().vectors[index].w, 1.0f);
}

TEST_F(BatchRendererTest, RenderObjectsSortByLayerQueueLightmapsMaterialMeshThenFartherFirst)
{
    // Only the five values that the order depends on here are parameters. The other fields are the
    // same in every entry, so they cannot decide a comparison.
    const auto entry = [](uint32_t node, int16_t queueValue, int32_t material, uint32_t meshKey, float distance) {
        return RenderObjectEntry{nullptr, material, node, queueValue, 0, -1, 0, distance, 0.0f, meshKey};
    };
    // These two nodes carry the renderer data for the first and third pairs below; node 0 keeps
    // the defaults and serves as the other side.
    queue.GetNode(1).rendererData.sortKey = MakeRendererSortKey(0, 1);
    queue.GetNode(2).rendererData.lightmapIndex = 3;
    const CompareRenderObjects less{&queue, false};
    const struct
    {
        // Each pair must sort first before second. In the first four pairs a lower-ranked key
        // points the other way, so the test fails if the keys are compared in the wrong order: in
        // the queue pair 1000 beats 2000 although material 9 would lose to 1. For distance the
        // larger value goes first, so -4 comes before -9.
        RenderObjectEntry first, second;
        const char* why;
    } ordered[] = {
        {entry(0, 3000, 9, 0, 0), entry(1, 1000, 1, 0, 0), "sorting order before queue"},
        {entry(0, 1000, 9, 0, 0), entry(0, 2000, 1, 0, 0), "queue"},
        {entry(2, 2000, 9, 0, 0), entry(0, 2000, 1, 0, 0), "lightmap index (none is 0xffff)"},
        {entry(0, 2000, 1, 0, 0), entry(0, 2000, 2, 9, 0), "material"},
        {entry(0, 2000, 1, 9, 0), entry(0, 2000, 1, 1, 0), "mesh key descending"},
        {entry(0, 2000, 1, 1, -4.0f), entry(0, 2000, 1, 1, -9.0f), "distance descending"},
    };
    for (const auto& c : ordered)
    {
        EXPECT_TRUE(less(c.first, c.second)) << c.why;
        // The reverse must be false as well, since a sort needs a strict order in which two
        // entries are never each before the other.
        EXPECT_FALSE(less(c.second, c.first)) << c.why;
    }
}
}

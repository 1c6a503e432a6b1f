/*
 * Checks how visible renderers are flattened into the nodes of a queue, and how lightmap indices
 * become keywords and textures. Renderers of a registered type are handled in ranges by a job
 * function, which fills nodes and puts aside those it cannot handle; these then go through a
 * main-thread function of the same registration. Renderers of other types take a path without
 * either function. The fixture keeps boxes, scene nodes, bounds and visible indices in step, and
 * the callbacks write what they saw into a record found through a static pointer.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <deque>
#include <mutex>
#include <set>

#include "BoxRenderer.h"
#include "Runtime/Camera/Lightmaps/RenderNodeLightmaps.h"
#include "Runtime/RenderNodes/RenderNodePreparation.h"
#include "Runtime/Core/Jobs/JobSystem.h"
#include "Runtime/GfxDevice/BuiltinShaderParams.h"
#include "Runtime/GfxDevice/BuiltinShaderState.h"
#include "Runtime/Shaders/ShaderKeywordMap.h"
#include "Runtime/Shaders/ShaderKeywordSet.h"

namespace
{
// SetUp registers functions for the first type and none for the second, so a test picks the path
// of a box by its type.
constexpr uint32_t kPreparedType = 11;
constexpr uint32_t kUnpreparedType = 12;

// What the registered preparer saw: the range starts of its jobs and the renderers left to the
// main thread. Renderers whose box lies left of x = 0 cannot be flattened off the main thread.
struct PreparerRecord
{
    // Guards rangeStarts, since several jobs may insert at once and a std::set does not allow
    // that. The call counter is atomic and needs no lock.
    std::mutex lock;
    std::set<int> rangeStarts;
    std::atomic<int> mainThreadCalls{0};
};
// The callbacks ignore their user pointer and use this one, so it must be set for as long as they
// are registered.
PreparerRecord* s_PreparerRecord = nullptr;

// Handles positions first up to, but not including, end. A renderer that cannot be flattened here
// has its position stored in the slot; the others are written at the slot's output cursor.
void PrepareRunOnJob(RenderNodePreparationSlot& slot, int first, int end, void*)
{
    {
        // The inner scope releases the lock before the loop, so jobs do not wait for each other
        // while they fill nodes.
        std::lock_guard<std::mutex> guard(s_PreparerRecord->lock);
        s_PreparerRecord->rangeStarts.insert(slot.start);
    }
    for (int position = first; position < end; ++position)
    {
        BaseRenderer& renderer = GetPreparedRenderer(slot, position);
        if (renderer.GetRendererData().localBounds.m_Center.x < 0.0f)
        {
            slot.deferred.push_back(position);
            continue;
        }
        // The node index and the page cursor both come from the slot, so jobs working on different
        // slots do not share a write position.
        const RenderNodeFlattening record{&renderer, 0.0f, static_cast<uint32_t>(slot.outputCursor), &slot.pageCursor};
        // A result of -1 means no node was made. The cursor then stays where it is and the next
        // renderer takes the place, which leaves no hole in the slot's output.
        if (renderer.FillRenderNode(GetPreparedQueue(slot), record) != -1)
            ++slot.outputCursor;
    }
}

// Receives the record ready-made, with the output index already chosen, and returns
// FillRenderNode's result unchanged.
int PrepareOnMainThread(RenderNodeQueue& queue, const RenderNodeFlattening& record, void*)
{
    ++s_PreparerRecord->mainThreadCalls;
    return record.renderer->FillRenderNode(queue, record);
}

// Boxes made visible as one list, flattened into a queue.
class RenderNodeQueueTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        s_PreparerRecord = &m_Record;
        RegisterRenderNodePreparation(kPreparedType, &PrepareOnMainThread, &PrepareRunOnJob, nullptr, nullptr);
    }
    // The registrations go first and the record pointer last, because the callbacks read the
    // record. The worker queue is destroyed only when a test has created one.
    void TearDown() override
    {
        ClearRenderNodePreparations();
        if (HasWorkerJobQueue())
            DestroyWorkerJobQueue();
        s_PreparerRecord = nullptr;
    }

    // A deque keeps references to its elements valid when more are added at the end, so the raw
    // pointers in the scene nodes and the returned reference survive later calls. The new visible
    // index equals the node's own index, because the arrays grow together.
    BoxRenderer& AddBox(float x, uint32_t type)
    {
        BoxRenderer& box = m_Boxes.emplace_back(AABB(Vector3f(x, 0.0f, 0.0f), Vector3f(1.0f, 1.0f, 1.0f)), 0, type);
        SceneNode node;
        node.renderer = &box;
        m_Nodes.push_back(node);
        m_Bounds.push_back(AABB());
        m_Visible.push_back(static_cast<int32_t>(m_Visible.size()));
        return box;
    }

    // Points the input at the fixture's arrays without copying them, then schedules and finishes
    // within one expression, so the local input and the arrays outlive the work. The result is
    // false when nothing was visible.
    bool Prepare(RenderNodeQueue& queue, uint32_t flags = 0)
    {
        RenderNodePreparationInput input;
        input.sources[kSourceDynamicScene] = {m_Nodes.data(), m_Bounds.data(), static_cast<int32_t>(m_Nodes.size())};
        input.visible[kSourceDynamicScene] = {m_Visible.data(), static_cast<int32_t>(m_Visible.size())};
        input.flags = flags;
        return FinishRenderNodes(PrepareRenderNodes(queue, input));
    }

    // Every node holds a different one of the boxes.
    std::set<const BaseRenderer*> NodeRenderers(const RenderNodeQueue& queue) const
    {
        std::set<const BaseRenderer*> renderers;
        for (int i = 0; i < queue.GetSize(); ++i)
            renderers.insert(queue.GetNode(i).renderer);
        return renderers;
    }

    PreparerRecord m_Record;
    std::deque<BoxRenderer> m_Boxes;
    std::vector<SceneNode> m_Nodes;
    std::vector<AABB> m_Bounds;
    std::vector<int32_t> m_Visible;
};
}

TEST_F(RenderNodeQueueTest, NothingVisibleSchedulesNothing)
{
    RenderNodeQueue queue(kMemTempJobAlloc);
    EXPECT_FALSE(Prepare(queue));
    EXPECT_EQ(queue.GetSize(), 0);
}

TEST_F(RenderNodeQueueTest, RangesFollowTheWorkerCountAndDeferredRenderersFollowTheCompactedNodes)
{
    CreateWorkerJobQueue(1);
    for (int count : {100, 300})
    {
        // The nodes point into m_Boxes, so all four containers are emptied together; the record is
        // reset too, or the second count would include the first.
        m_Boxes.clear();
        m_Nodes.clear();
        m_Bounds.clear();
        m_Visible.clear();
        m_Record.rangeStarts.clear();
        m_Record.mainThreadCalls = 0;
        // Every third box waits for the main thread, and a run of another kind goes there too.
        for (int i = 0; i < count; ++i)
            AddBox(i % 3 == 0 ? -1.0f : 1.0f, i % 50 == 49 ? kUnpreparedType : kPreparedType);
        RenderNodeQueue queue(kMemTempJobAlloc);
        EXPECT_TRUE(Prepare(queue));
        EXPECT_EQ(queue.GetSize(), count) << "every renderer has exactly one node";
        EXPECT_EQ(NodeRenderers(queue).size(), static_cast<size_t>(count)) << "contiguous, none copied twice";
        // With one worker, 100 renderers form a single range and 300 form three ranges of 100.
        const std::set<int> expectedStarts = count == 100 ? std::set<int>{0} : std::set<int>{0, 100, 200};
        EXPECT_EQ(m_Record.rangeStarts, expectedStarts);
        // Boxes of the unprepared type do not reach the registered main-thread function, so they
        // are left out. Of 100 boxes 34 have an index divisible by 3, and index 99 is of the other
        // type, which leaves 33; for 300 the count is 100 - 2 = 98.
        int deferredPrepared = 0;
        for (int i = 0; i < count; ++i)
            deferredPrepared += i % 3 == 0 && i % 50 != 49 ? 1 : 0;
        EXPECT_EQ(m_Record.mainThreadCalls.load(), deferredPrepared);
    }
}

TEST_F(RenderNodeQueueTest, AShadowCasterPassSkipsRenderersThatCastNoShadows)
{
    // Kinds with a registered preparer (on jobs and on the main thread) and kinds without.
    AddBox(1.0f, kUnpreparedType).SetCastShadows(0);
    AddBox(2.0f, kUnpreparedType);
    AddBox(3.0f, kPreparedType).SetCastShadows(0);
    // Lies left of x = 0, so the job function would put it aside; this covers the skip for
    // renderers bound for the main thread.
    AddBox(-4.0f, kPreparedType).SetCastShadows(0);
    AddBox(5.0f, kPreparedType);
    RenderNodeQueue queue(kMemTempJobAlloc);
    Prepare(queue, kPrepareShadowCasters);
    std::set<const BaseRenderer*> prepared;
    for (int i = 0; i < queue.GetSize(); ++i)
        prepared.insert(queue.GetNode(i).renderer);
    EXPECT_EQ(prepared, (std::set<const BaseRenderer*>{&m_Boxes[1], &m_Boxes[4]}));
}

// When the page allocator has handed out all its pages, a node that needs material records fails
// instead of writing through a null page.
TEST_F(RenderNodeQueueTest, ARefusedNodeDataPageFailsTheFill)
{
    RenderNodeQueue queue(kMemTempJobAlloc);
    PageCursor cursor(queue.GetPageAllocator());
    // Uses up the allocator, so that the next request for a page is refused.
    while (queue.GetPageAllocator().GetPageCount() < PageAllocator::kMaxPages)
        queue.GetPageAllocator().AllocatePage(128);
    // Marks the cursor's current page as full; otherwise the records might still fit there and no
    // new page would be requested.
    cursor.used = cursor.pageSize;
    BoxRenderer box(AABB(Vector3f(), Vector3f(1.0f, 1.0f, 1.0f)));
    box.materialCount = 2;
    // FillRenderNode writes into an existing element, here index 0, so the array is given its size
    // beforehand.
    queue.GetNodes().resize_uninitialized(1);
    EXPECT_EQ(box.FillRenderNode(queue, RenderNodeFlattening{&box, 0.0f, 0, &cursor}), -1);
    box.materialCount = 0;
    EXPECT_EQ(box.FillRenderNode(queue, RenderNodeFlattening{&box, 0.0f, 0, &cursor}), 0) << "no node data needed";
    queue.SetCounts(1, 0);
}

TEST(NodeLightmaps, KeywordsAndTexturesFollowTheIndicesAndTheMode)
{
    struct Row
    {
        uint16_t lightmap, dynamicLightmap;
        int mode;
        const char* enabled;
    };
    // 0xffff and 0xfffe both leave the lightmap off. Mode 1 adds the combined keyword and mode 2
    // the separate one, provided a lightmap of either kind is on; mode 0 adds neither. In the last
    // row index 1 has no texture, yet LIGHTMAP_ON is still expected.
    const Row rows[] = {
        {0xffff, 0xffff, 2, "LIGHTMAP_OFF DYNAMICLIGHTMAP_OFF"},
        {0xfffe, 0xffff, 1, "LIGHTMAP_OFF DYNAMICLIGHTMAP_OFF"},
        {0, 0xffff, 1, "LIGHTMAP_ON DIRLIGHTMAP_COMBINED DYNAMICLIGHTMAP_OFF"},
        {0xffff, 0, 2, "LIGHTMAP_OFF DIRLIGHTMAP_SEPARATE DYNAMICLIGHTMAP_ON"},
        {1, 0, 0, "LIGHTMAP_ON DYNAMICLIGHTMAP_ON"},
    };
    const char* const names[] = {"LIGHTMAP_OFF", "LIGHTMAP_ON", "DIRLIGHTMAP_COMBINED", "DIRLIGHTMAP_SEPARATE", "DYNAMICLIGHTMAP_OFF", "DYNAMICLIGHTMAP_ON"};
    // The keyword map and the parameter names are global. Each is created if absent, and destroyed
    // at the end only in that case, so a set made elsewhere is left alone.
    const bool created = !ShaderKeywordMap::Exists();
    if (created)
        ShaderKeywordMap::Create();
    int32_t lightmapSlot = -1, normalSlot = -1;
    const bool namesCreated = !FindTextureParam("quorl_Lightmap", lightmapSlot);
    if (namesCreated)
        CreateBuiltinShaderParamNames();
    // Looked up again because the first search fails when the names did not exist yet. The slots
    // index the texture array below, so a missing name must stop the test.
    ASSERT_TRUE(FindTextureParam("quorl_Lightmap", lightmapSlot));
    ASSERT_TRUE(FindTextureParam("quorl_DynamicNormal", normalSlot));
    const LightmapTextures lightmaps[] = {{11, 12}};
    const DynamicLightmapTextures dynamicLightmaps[] = {{21, 22, 23}};
    for (const Row& row : rows)
    {
        NodeLightmapData data{row.mode, lightmaps, 1, dynamicLightmaps, 1};
        ShaderKeywordSet keywords;
        // Switched on beforehand to stand for a leftover: rows that do not list it pass only if
        // the setup turns it off.
        keywords.Enable(ShaderKeywordMap::GetOrCreate("DIRLIGHTMAP_SEPARATE"));
        BuiltinShaderState builtins;
        builtins.Reset();
        SetupNodeLightmaps(data, row.lightmap, row.dynamicLightmap, keywords, builtins);
        std::string enabled;
        // Walks the names in a fixed order, which is also the order of the words in each row's
        // expected string.
        for (const char* name : names)
        {
            if (keywords.IsEnabled(ShaderKeywordMap::GetOrCreate(name)))
                enabled += enabled.empty() ? name : std::string(" ") + name;
        }
        EXPECT_EQ(enabled, row.enabled) << row.lightmap << " " << row.dynamicLightmap << " mode " << row.mode;
        EXPECT_EQ(builtins.textures[lightmapSlot].textureId, row.lightmap == 0 ? 11u : 0u) << "index 1 is beyond the list";
        // The third dynamic texture, 23, is bound in mode 2 alone. The last row has a dynamic
        // lightmap too, but its mode 0 leaves the slot at 0.
        EXPECT_EQ(builtins.textures[normalSlot].textureId, row.dynamicLightmap == 0 && row.mode == 2 ? 23u : 0u);
    }
    if (namesCreated)
        DestroyBuiltinShaderParamNames();
    if (created)
        ShaderKeywordMap::Destroy();
}

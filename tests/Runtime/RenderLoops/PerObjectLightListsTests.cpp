/*
 * Hand-built render nodes and active lights go through ComputePerObjectLightLists, and the tests
 * check which light indices each node receives and in what order. The fixture holds the nodes, the
 * lights and the resulting lists. A test first fills the nodes and lights, adjusting a light
 * through the reference AddLight returns, then calls Compute, and only then reads a node's group
 * through LightsOf. An expected index is the light's position in the order the test added it.
 */
#include <gtest/gtest.h>

#include <vector>

#include "Runtime/Camera/Lights/ActiveLights.h"
#include "Runtime/RenderNodes/RenderNodeQueue.h"
#include "Runtime/Camera/Lights/SharedLightData.h"
#include "Runtime/Core/Jobs/JobSystem.h"
#include "Runtime/RenderLoops/PerObjectLightLists.h"

namespace
{
// Unit boxes at the given centres (layer 0, no lightmaps) and the camera's lights of a test.
class PerObjectLightListsTest : public ::testing::Test
{
protected:
    void AddNode(const Vector3f& centre, int32_t layer = 0)
    {
        RenderNode node;
        // The transform is a pure translation, so the local box around the origin and the world
        // box around the centre describe the same unit cube.
        node.rendererData.worldMatrix.SetTranslate(centre);
        node.rendererData.localBounds = AABB(Vector3f(), Vector3f(0.5f, 0.5f, 0.5f));
        node.rendererData.worldBounds = AABB(centre, Vector3f(0.5f, 0.5f, 0.5f));
        node.layer = layer;
        m_Nodes.GetNodes().push_back(node);
        // The counts are set again after each push so that they cover the node just added.
        m_Nodes.SetCounts(m_Nodes.GetSize(), 0);
    }

    // The reference points into m_Lights.lights, so finish changing a light before adding the next
    // one, which may move the elements.
    ActiveLight& AddLight(int32_t type, float luminance, const Vector3f& position = Vector3f(), float range = 10.0f)
    {
        SharedLightData* data = SharedLightData::Create(kMemTempJobAlloc);
        data->type = type;
        data->range = range;
        Matrix4x4f localToWorld, worldToLocal;
        localToWorld.SetTranslate(position);
        // The inverse of a pure translation is the translation by the negated position.
        worldToLocal.SetTranslate(position * -1.0f);
        data->SetTransformMatrices(localToWorld, worldToLocal);
        ActiveLight light;
        light.light = data;
        light.type = type;
        light.luminance = luminance;
        light.cullingMask = 0xFFFFFFFFu;
        light.position = position;
        light.range = range;
        light.bounds = AABB(position, Vector3f(range, range, range));
        // The counter for the type must grow with the list. Every light starts as on-screen here;
        // a test that wants an off-screen one moves the count itself.
        m_Lights.lights.push_back(light);
        (type == kLightDirectional ? m_Lights.directionalCount : type == kLightSpot ? m_Lights.onScreenSpotCount : m_Lights.onScreenPointCount)++;
        return m_Lights.lights.back();
    }

    // The light indices of the node's group, in order.
    std::vector<uint32_t> LightsOf(int node)
    {
        int count = 0;
        const ForwardLightEntry* entries = m_Lists.GetNodeLights(node, count);
        std::vector<uint32_t> indices;
        for (int i = 0; i < count; ++i)
            indices.push_back(entries[i].activeLightIndex);
        return indices;
    }

    void Compute(int32_t renderingPath = 1)
    {
        ComputePerObjectLightLists(renderingPath, m_Nodes, m_Lights, m_Lists);
        // The lists may be filled by jobs, so they are read only after this wait.
        m_Lists.Wait();
    }

    RenderNodeQueue m_Nodes{kMemTempJobAlloc};
    ActiveLights m_Lights;
    PerObjectLightLists m_Lists;
};
}

TEST_F(PerObjectLightListsTest, GroupsAreOrderedByImportanceWithTheRenderModeBias)
{
    AddNode(Vector3f());
    AddLight(kLightDirectional, 10.0f);
    AddLight(kLightDirectional, 1.0f).renderMode = kLightRenderModeImportant;
    ActiveLight& shadowed = AddLight(kLightDirectional, 1.0f);
    // The shadow type is set in the shared light data, whereas the render mode above belongs to
    // the ActiveLight itself.
    shadowed.light->shadows.type = 1;
    Compute();
    // Important (+1000) first; a shadowed directional light counts 16 times (16 > 10).
    EXPECT_EQ(LightsOf(0), (std::vector<uint32_t>{1, 2, 0}));
}

TEST_F(PerObjectLightListsTest, PointLightsReachOnlyNodesInsideTheirRangeAndTheLayerMaskCounts)
{
    AddNode(Vector3f());
    AddNode(Vector3f(50.0f, 0.0f, 0.0f));
    AddNode(Vector3f(1.0f, 0.0f, 0.0f), 5);
    // The light covers x from -1 to 5. Node 0 lies within that and on layer 0, node 1 at x = 50 is
    // out of range, and node 2 is in range but its layer bit, 1 << 5, is not in the mask 1.
    AddLight(kLightPoint, 1.0f, Vector3f(2.0f, 0.0f, 0.0f), 3.0f).cullingMask = 1u;
    Compute();
    EXPECT_EQ(LightsOf(0), (std::vector<uint32_t>{0}));
    EXPECT_TRUE(LightsOf(1).empty());
    EXPECT_TRUE(LightsOf(2).empty());
    // Equal offsets mean that node 1 has an empty group. The flag bit is masked off first because
    // it shares the value with the offset.
    EXPECT_EQ(m_Lists.offsets[1] & ~PerObjectLightLists::kOffScreenLightBit, m_Lists.offsets[2]);
}

TEST_F(PerObjectLightListsTest, SpotLightsReachNodesInsideTheirCone)
{
    AddNode(Vector3f(0.0f, 0.0f, 5.0f));
    AddNode(Vector3f(0.0f, 0.0f, -5.0f));
    // The nearest point of this box is about 8.7 from the light, inside its range of 10, so it is
    // the cone and not the range that leaves the node out: the box stays more than 50 degrees off
    // the +z axis.
    AddNode(Vector3f(8.0f, 0.0f, 5.0f));
    ActiveLight& spot = AddLight(kLightSpot, 1.0f, Vector3f(), 10.0f);
    spot.light->spotAngle = 30.0f;
    // This has to follow the change of the angle, or the derived values would still belong to the
    // previous one.
    spot.light->ComputeDerived();
    Compute();
    EXPECT_EQ(LightsOf(0), (std::vector<uint32_t>{0}));
    EXPECT_TRUE(LightsOf(1).empty());
    EXPECT_TRUE(LightsOf(2).empty());
}

TEST_F(PerObjectLightListsTest, OffScreenLightsMarkTheNodeWithBit31)
{
    AddNode(Vector3f());
    AddNode(Vector3f(30.0f, 0.0f, 0.0f));
    AddLight(kLightPoint, 1.0f, Vector3f(), 3.0f);
    // AddLight counted the light as on-screen; moving the count keeps the total at one and the
    // light at index 0. It still appears in node 0's group, with the mark in addition.
    --m_Lights.onScreenPointCount;
    ++m_Lights.offScreenPointCount;
    Compute();
    EXPECT_TRUE(m_Lists.IsReachedByOffScreenLight(0));
    EXPECT_FALSE(m_Lists.IsReachedByOffScreenLight(1));
    EXPECT_EQ(LightsOf(0), (std::vector<uint32_t>{0}));
}

TEST_F(PerObjectLightListsTest, MixedLightsSkipLightmappedNodes)
{
    AddNode(Vector3f());
    AddNode(Vector3f());
    // Index 0 already counts as lightmapped. It is the only difference between the two nodes,
    // which share position and layer.
    m_Nodes.GetNode(1).rendererData.lightmapIndex = 0;
    AddLight(kLightDirectional, 1.0f).bakeClass = kLightBakeMixed;
    Compute();
    EXPECT_EQ(LightsOf(0).size(), 1u);
    EXPECT_TRUE(LightsOf(1).empty());
}

TEST_F(PerObjectLightListsTest, DeferredPathsLeaveOpaqueDeferredNodesWithoutCandidates)
{
    // A node without materials has nothing the forward loop would draw on a deferred path.
    AddNode(Vector3f());
    AddLight(kLightDirectional, 1.0f);
    Compute(3);
    EXPECT_TRUE(LightsOf(0).empty());
    // The second run replaces the first one's lists, and only the rendering path has changed, so
    // the path alone decides whether the node gets its light.
    Compute(1);
    EXPECT_EQ(LightsOf(0).size(), 1u);
}

TEST_F(PerObjectLightListsTest, ListsAreTheSameWithAndWithoutWorkers)
{
    // A grid of 20 columns and 15 rows, 2 units apart: node 45 sits at (10, 4, 0).
    for (int i = 0; i < 300; ++i)
        AddNode(Vector3f(float(i % 20) * 2.0f, float(i / 20) * 2.0f, 0.0f));
    // The luminances run from 1 to 12 without repeats, and neighbouring lights overlap, so nodes
    // can hold several lights.
    for (int i = 0; i < 12; ++i)
        AddLight(kLightPoint, 1.0f + float(i), Vector3f(float(i) * 3.0f, float(i), 0.0f), 6.0f);
    Compute();
    // The results are copied because the next Compute writes into the same m_Lists.
    const std::vector<uint32_t> offsets(m_Lists.offsets.begin(), m_Lists.offsets.end());
    std::vector<uint32_t> lights;
    for (const ForwardLightEntry& entry : m_Lists.entries)
        lights.push_back(entry.activeLightIndex);

    CreateWorkerJobQueue(3);
    Compute();
    // Compute has already waited for its lists, so the workers can go before the comparison, and a
    // failed expectation leaves none behind.
    DestroyWorkerJobQueue();
    EXPECT_EQ(std::vector<uint32_t>(m_Lists.offsets.begin(), m_Lists.offsets.end()), offsets);
    std::vector<uint32_t> threaded;
    for (const ForwardLightEntry& entry : m_Lists.entries)
        threaded.push_back(entry.activeLightIndex);
    EXPECT_EQ(threaded, lights);
}

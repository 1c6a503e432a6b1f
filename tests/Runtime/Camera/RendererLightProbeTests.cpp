/*
 * Checks that flattening a renderer into a render node also places it among the light probes.
 * SetUp puts its own LightmapSettings, holding four probes that form one tetrahedron, into the
 * manager table and attaches a TestRenderer to a game object. Flatten then fills one node through
 * a RenderNodeQueue, and the test reads the tetrahedron index and weights from it. TearDown puts
 * the previous manager back.
 */
#include <gtest/gtest.h>

#include <vector>

#include "CameraFixture.h"
#include "Runtime/Camera/Lightmaps/LightmapSettings.h"
#include "Runtime/RenderNodes/RenderNodeQueue.h"
#include "Runtime/Objects/ManagerTable.h"
#include "TestSupport/TestRenderer.h"

namespace
{
// A test renderer flattened into a node while the lightmap settings hold a one-tetrahedron probe set.
class RendererLightProbeTest : public cameratest::CameraTest
{
protected:
    void SetUp() override
    {
        CameraTest::SetUp();
        m_Previous = GetManagerTable().Get(LightmapSettings::kManagerTableSlot);
        m_Settings = &cameratest::Produce<LightmapSettings>();
        GetManagerTable().Set(LightmapSettings::kManagerTableSlot, m_Settings);
        m_Settings->SetLightProbeData(&m_Probes, 0.0f);
        GameObject& owner = cameratest::Produce<GameObject>();
        owner.AddComponentInternal(&cameratest::Produce<Transform>());
        m_Renderer = &cameratest::Produce<TestRenderer>();
        owner.AddComponentInternal(m_Renderer);
    }
    void TearDown() override
    {
        // The old manager returns to the slot before the settings are freed, so the table never
        // points at a destroyed object.
        GetManagerTable().Set(LightmapSettings::kManagerTableSlot, m_Previous);
        Object::DestroyAndFree(m_Settings);
        CameraTest::TearDown();
    }

    RenderNode Flatten()
    {
        RenderNodeQueue queue(kMemTempJobAlloc);
        PageCursor cursor(queue.GetPageAllocator());
        queue.GetNodes().resize_uninitialized(1);
        EXPECT_EQ(m_Renderer->FillRenderNode(queue, RenderNodeFlattening{m_Renderer, 0.0f, 0, &cursor}), 0);
        queue.SetCounts(1, 0);
        return queue.GetNode(0);
    }

    const LightProbeData m_Probes{{{0, 0, 0}, {1, 0, 0}, {0, 1, 0}, {0, 0, 1}}, {{0, 1, 2, 3}}, std::vector<SphericalHarmonicsL2>(4)};
    GameManager* m_Previous = nullptr;
    LightmapSettings* m_Settings = nullptr;
    TestRenderer* m_Renderer = nullptr;
};
}

TEST_F(RendererLightProbeTest, ARendererLitByLightProbesIsPlacedInTheirTetrahedronAndKeepsItForNextTime)
{
    m_Renderer->SetLocalBounds(AABB(Vector3f(0.1f, 0.2f, 0.3f), Vector3f(0.05f, 0.05f, 0.05f)));
    const RenderNode node = Flatten();
    EXPECT_EQ(node.lightProbeCoords.tetrahedron, 0);
    // The weights sum to 1: the bounds' centre (0.1, 0.2, 0.3) gives the three axis corners 0.1,
    // 0.2 and 0.3, which leaves 1 - 0.6 = 0.4 for the corner at the origin.
    EXPECT_NEAR(node.lightProbeCoords.weights.x, 0.4f, 1e-5f);
    EXPECT_NEAR(node.lightProbeCoords.weights.w, 0.3f, 1e-5f);
    EXPECT_EQ(m_Renderer->GetLightProbeTetrahedronHint(), 0) << "the next search starts there";

    m_Renderer->SetLightProbeUsage(0);
    EXPECT_EQ(Flatten().lightProbeCoords.tetrahedron, -1) << "a renderer that does not use probes is not placed";
}

/*
 * Builds a small light probe mesh by hand and checks every expected number against barycentric
 * arithmetic that can be redone on paper. A position is first turned into a cell index and four
 * weights, and those coordinates then drive the blending of harmonics and of occlusion. Later
 * tests store the coordinates on a render node and follow them into the forward light block and
 * the per-object lookup, where node flags, lightmap index and context flags decide between probe
 * light and ambient. The fixture's probes and context are shared by its helpers, so a change a
 * test makes to either affects its later calls.
 */
#include <gtest/gtest.h>

#include <memory>

#include "Runtime/Camera/Lights/ForwardLights.h"
#include "Runtime/RenderNodes/LightProbeData.h"
#include "Runtime/RenderNodes/RenderNode.h"
#include "Runtime/Camera/Lights/SharedLightData.h"
#include "Runtime/Camera/Probes/LightProbeContext.h"

namespace
{
// Two tetrahedra sharing the face 1-2-3, the second reaching up to (1, 1, 1), and the six outer
// faces of their hull. Probe i has red constant term i + 1.
class LightProbeInterpolationTest : public ::testing::Test
{
protected:
    // Index into the cell list built in SetUp: cell 2 is the hull face 0-1-2, lying in the plane z
    // = 0. It must follow any reordering of that list.
    static constexpr int32_t kBottomFace = 2;

    void SetUp() override
    {
        std::vector<SphericalHarmonicsL2> coefficients(5);
        for (int i = 0; i < 5; ++i)
            coefficients[size_t(i)].sh[0] = float(i + 1);
        // The two inner cells come first, as 0 and 1, and the hull faces follow as 2 to 7, marked
        // by -1 in place of a fourth corner. The tests name cells by these positions.
        m_Probes = std::make_unique<LightProbeData>(
            std::vector<Vector3f>{{0, 0, 0}, {1, 0, 0}, {0, 1, 0}, {0, 0, 1}, {1, 1, 1}},
            std::vector<LightProbeData::Cell>{{0, 1, 2, 3}, {1, 2, 3, 4}, {0, 1, 2, -1}, {0, 1, 3, -1}, {0, 2, 3, -1}, {1, 2, 4, -1}, {1, 3, 4, -1}, {2, 3, 4, -1}},
            coefficients);
        // The context only borrows the probes; the fixture's unique_ptr owns them and must outlive
        // its use.
        m_Context.probes = m_Probes.get();
        m_Context.flags = LightProbeContext::kHasProbes | LightProbeContext::kHasTetrahedra;
    }

    // Runs lookup and blend together with the context as it stands, so a second set or weight
    // installed by a test shows in the next call.
    float RedConstantAt(const Vector3f& position)
    {
        SphericalHarmonicsL2 harmonics;
        InterpolateProbeSH(m_Context, m_Probes->FindCell(position, -1), harmonics);
        return harmonics.GetCoefficient(0, 0);
    }

    std::unique_ptr<LightProbeData> m_Probes;
    LightProbeContext m_Context;
};

void ExpectWeights(const LightProbeCoordinates& found, const Vector4f& expected)
{
    for (int i = 0; i < 4; ++i)
        EXPECT_NEAR(found.weights[i], expected[i], 1e-5f) << "weight " << i;
}
}

TEST_F(LightProbeInterpolationTest, APositionIsFoundInItsTetrahedronWithBarycentricWeights)
{
    // Weights follow the corner order of the cell. In cell 1, with corners 1, 2, 3 and 4, the
    // point (0.6, 0.6, 0.6) is 0.2 of each unit-axis probe plus 0.4 of (1, 1, 1). The hint must
    // not change the answer, whether it names the other tetrahedron, a hull face (7) or no cell at
    // all (-1, or 99 with only eight cells).
    const struct
    {
        Vector3f position;
        int32_t hint;
        int32_t tetrahedron;
        Vector4f weights;
    } cases[] = {
        {{0.1f, 0.2f, 0.3f}, -1, 0, {0.4f, 0.1f, 0.2f, 0.3f}},
        {{0.6f, 0.6f, 0.6f}, -1, 1, {0.2f, 0.2f, 0.2f, 0.4f}},
        {{0.1f, 0.2f, 0.3f}, 1, 0, {0.4f, 0.1f, 0.2f, 0.3f}},
        {{0.6f, 0.6f, 0.6f}, 0, 1, {0.2f, 0.2f, 0.2f, 0.4f}},
        {{0.0f, 0.0f, 0.0f}, 7, 0, {1.0f, 0.0f, 0.0f, 0.0f}},
        {{0.6f, 0.6f, 0.6f}, 99, 1, {0.2f, 0.2f, 0.2f, 0.4f}},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(testing::Message() << "hint " << c.hint << " at " << c.position.x << ", " << c.position.y << ", " << c.position.z);
        const LightProbeCoordinates found = m_Probes->FindCell(c.position, c.hint);
        EXPECT_EQ(found.tetrahedron, c.tetrahedron);
        ExpectWeights(found, c.weights);
    }
}

TEST_F(LightProbeInterpolationTest, OutsideTheHullTheFaceBelowIsUsedWithItsDistance)
{
    const LightProbeCoordinates found = m_Probes->FindCell(Vector3f(0.2f, 0.2f, -1.0f), -1);
    EXPECT_EQ(found.tetrahedron, kBottomFace);
    ExpectWeights(found, Vector4f(0.6f, 0.2f, 0.2f, 0.0f));
    // The distance is signed: one unit below the face gives -1.
    EXPECT_NEAR(found.t, -1.0f, 1e-5f);

    // This point is equally far beyond the three hull faces that meet at probe 0, so the test
    // accepts any valid cell and checks only that the weights are non-negative and sum to one.
    const LightProbeCoordinates far = m_Probes->FindCell(Vector3f(-5.0f, -5.0f, -5.0f), -1);
    ASSERT_GE(far.tetrahedron, 0);
    EXPECT_NEAR(far.weights.x + far.weights.y + far.weights.z + far.weights.w, 1.0f, 1e-5f) << "clamped weights still sum to one";
    for (int i = 0; i < 4; ++i)
        EXPECT_GE(far.weights[i], 0.0f);
}

TEST_F(LightProbeInterpolationTest, HarmonicsAreTheCornersWeightedWithTheSecondSetBlendedIn)
{
    EXPECT_NEAR(RedConstantAt(Vector3f(0.1f, 0.2f, 0.3f)), 0.4f * 1 + 0.1f * 2 + 0.2f * 3 + 0.3f * 4, 1e-5f);
    EXPECT_NEAR(RedConstantAt(Vector3f(0.2f, 0.2f, -1.0f)), 0.6f * 1 + 0.2f * 2 + 0.2f * 3, 1e-5f) << "an outer cell has three corners";

    // The second set covers probes 0 and 1 only.
    std::vector<SphericalHarmonicsL2> second(2);
    second[0].sh[0] = second[1].sh[0] = 10.0f;
    m_Probes->SetSecondCoefficients(second);
    m_Context.secondSetWeight = 0.5f;
    // The second set is added to the first, which keeps its full weight: 2.4 from the first set,
    // plus 0.5 * 10 = 5 for probes 0 and 1 at weights 0.4 and 0.1, gives 4.9. Probes 2 and 3 lie
    // past the end of the second set and add nothing to it.
    EXPECT_NEAR(RedConstantAt(Vector3f(0.1f, 0.2f, 0.3f)), 2.4f + 0.4f * 5 + 0.1f * 5, 1e-5f);

    SphericalHarmonicsL2 none;
    // A non-zero start value shows that the call overwrites its output even when there is no cell.
    none.sh[0] = 7.0f;
    InterpolateProbeSH(m_Context, LightProbeCoordinates(), none);
    EXPECT_EQ(none.GetCoefficient(0, 0), 0.0f) << "no cell, no probe light";
    GetProbeSH(m_Context, 17, none);
    EXPECT_EQ(none.GetCoefficient(0, 0), 0.0f) << "a probe past the end has none";
}

TEST_F(LightProbeInterpolationTest, OcclusionCountsOnlyTheRecordsOfTheLight)
{
    const LightProbeCoordinates inFirst = m_Probes->FindCell(Vector3f(0.1f, 0.2f, 0.3f), -1);
    EXPECT_EQ(InterpolateProbeOcclusion(m_Context, inFirst, 3), 1.0f) << "no occlusion data";
    m_Probes->SetOcclusion({{3, 0.5f}, {3, 0.0f}, {7, 0.2f}, {}, {}});
    // A corner without a record for the light counts as fully unoccluded, 1. For light 3 that
    // gives 0.2 + 0 + 0.2 + 0.3 = 0.7; for light 7 only probe 2 has a record, giving 0.84.
    EXPECT_NEAR(InterpolateProbeOcclusion(m_Context, inFirst, 3), 0.4f * 0.5f + 0.1f * 0.0f + 0.2f * 1 + 0.3f * 1, 1e-5f);
    EXPECT_NEAR(InterpolateProbeOcclusion(m_Context, inFirst, 7), 0.4f + 0.1f + 0.2f * 0.2f + 0.3f, 1e-5f);
    EXPECT_EQ(InterpolateProbeOcclusion(m_Context, LightProbeCoordinates(), 3), 1.0f) << "no cell";
}

TEST_F(LightProbeInterpolationTest, AProbeLitRendererGetsTheProbeHarmonicsOnTopOfTheAmbient)
{
    RenderNode node;
    node.rendererData.worldBounds = AABB(Vector3f(0.1f, 0.2f, 0.3f), Vector3f(0.1f, 0.1f, 0.1f));
    node.rendererData.flags.SetField(RendererFlags::kLightProbeUsageMask, RendererFlags::kLightProbeUsageShift, 1);
    node.lightProbeCoords = m_Probes->FindCell(node.rendererData.worldBounds.m_Center, -1);
    // Coefficient 9 is read back below as (1, 0), the constant term of the second channel. The red
    // ambient stays zero, so red shows probe light alone.
    m_Context.ambientHarmonics.sh[9] = 0.25f;
    ForwardLightsSettings settings;
    settings.ambientHarmonics = m_Context.ambientHarmonics;
    settings.lightProbes = &m_Context;
    ActiveLights lights;
    dynamic_array<uint8_t> blocks(kMemTempAlloc);

    AssignForwardLights(blocks, nullptr, 0, lights, node, false, settings);
    const ForwardLightsBlock& lit = GetForwardLightsBlock(blocks, 0);
    EXPECT_NEAR(lit.harmonics.GetCoefficient(0, 0), 2.4f, 1e-5f);
    EXPECT_EQ(lit.harmonics.GetCoefficient(1, 0), 0.25f) << "the ambient term stays";

    // Each call appends a block to the same buffer, so the size taken beforehand is the offset of
    // the next one.
    const size_t second = blocks.size();
    node.rendererData.lightmapIndex = 0;
    AssignForwardLights(blocks, nullptr, 0, lights, node, false, settings);
    EXPECT_EQ(GetForwardLightsBlock(blocks, second).harmonics.GetCoefficient(0, 0), 0.0f) << "a lightmapped renderer takes no probe light";

    const size_t third = blocks.size();
    // The lightmap index has to be reset first, or it alone would suppress the probe light and the
    // cleared flags would prove nothing.
    node.rendererData.lightmapIndex = kLightmapIndexNotBaked;
    m_Context.flags = 0;
    AssignForwardLights(blocks, nullptr, 0, lights, node, false, settings);
    EXPECT_EQ(GetForwardLightsBlock(blocks, third).harmonics.GetCoefficient(0, 0), 0.0f) << "a scene without probes";
}

TEST_F(LightProbeInterpolationTest, ADeferredObjectTakesItsFixedProbeItsCellOrTheAmbient)
{
    // Unlike in the forward block, the ambient replaces probe light here and is not added: the
    // probe-lit cases expect 2.4 and 5, without the 0.75.
    m_Context.ambientHarmonics.sh[0] = 0.75f;
    RenderNode inCell;
    inCell.lightProbeCoords = m_Probes->FindCell(Vector3f(0.1f, 0.2f, 0.3f), -1);
    RenderNode fixed;
    fixed.rendererData.flags.Set(fixed.rendererData.flags.Get() | RendererFlags::kFixedLightProbeCoords);
    // With the fixed flag set, this field holds a probe index, not a cell: probe 4 has the red
    // constant 5.
    fixed.lightProbeCoords.tetrahedron = 4;

    struct Case
    {
        const RenderNode* node;
        bool probeLit;
        float redConstant;
        const char* what;
    };
    const Case cases[] = {
        {&inCell, true, 2.4f, "interpolated over its cell"},
        {&fixed, true, 5.0f, "the fixed probe alone"},
        {&inCell, false, 0.75f, "not probe-lit: the ambient"},
        {&fixed, false, 0.75f, "not probe-lit: the ambient, fixed or not"},
    };
    for (const Case& test : cases)
    {
        SphericalHarmonicsL2 harmonics;
        GetObjectProbeSH(m_Context, *test.node, test.probeLit, harmonics);
        EXPECT_NEAR(harmonics.GetCoefficient(0, 0), test.redConstant, 1e-5f) << test.what;
    }
}

TEST(LightProbeLitTest, InterpolatingNeedsTetrahedraAndAFixedProbeOnlyProbes)
{
    constexpr uint32_t kProbes = LightProbeContext::kHasProbes;
    constexpr uint32_t kTetrahedra = LightProbeContext::kHasProbes | LightProbeContext::kHasTetrahedra;
    struct Case
    {
        uint32_t usage;
        bool fixed;
        uint16_t lightmapIndex;
        uint32_t contextFlags;
        bool lit;
    };
    // Usage 1 needs tetrahedra as well as probes, while a fixed probe is lit with usage 0 and no
    // tetrahedra. A baked lightmap index or a context without probes rules out probe light even
    // when both usage and the fixed flag ask for it.
    const Case cases[] = {
        {1, false, kLightmapIndexNotBaked, kTetrahedra, true},
        {1, false, kLightmapIndexNotBaked, kProbes, false},
        {0, true, kLightmapIndexNotBaked, kProbes, true},
        {0, false, kLightmapIndexNotBaked, kTetrahedra, false},
        {1, true, 0, kTetrahedra, false},
        {1, true, kLightmapIndexNotBaked, 0, false},
    };
    for (const Case& test : cases)
    {
        RenderNode node;
        node.rendererData.flags.SetField(RendererFlags::kLightProbeUsageMask, RendererFlags::kLightProbeUsageShift, test.usage);
        if (test.fixed)
            node.rendererData.flags.Set(node.rendererData.flags.Get() | RendererFlags::kFixedLightProbeCoords);
        node.rendererData.lightmapIndex = test.lightmapIndex;
        LightProbeContext context;
        context.flags = test.contextFlags;
        EXPECT_EQ(IsLitByLightProbes(context, node), test.lit)
            << "usage " << test.usage << ", fixed " << test.fixed << ", lightmap " << test.lightmapIndex << ", flags " << test.contextFlags;
    }
}

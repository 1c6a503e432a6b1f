/*
 * Checks how a renderer's box, a usage number and an optional anchor index turn into a two-entry
 * probe blend. The fixture owns the probe records, registers them with its own manager, and
 * rebuilds the manager's context before each blend, because the calculation reads the context and
 * not the records. Boxes are given to the probes as full sizes but to AABB as a centre and half
 * extents, so a probe of size 10 is expected back with extent 5. The last two tests go through
 * static manager functions that take a bare record or a render node.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "Runtime/Camera/Probes/ReflectionProbes.h"
#include "Runtime/Core/Callbacks/GlobalCallbacks.h"

namespace
{
// Probe records entered by hand into a manager of their own, as enabled probe components would.
class ReflectionProbeBlendTest : public ::testing::Test
{
protected:
    // Each record is allocated on its own so that the manager's reference and the returned one
    // stay good when the vector grows and moves its pointers. The returned reference can be edited
    // after registration; the next Blend picks the change up.
    ReflectionProbeRecord& AddProbe(const Vector3f& position, const Vector3f& size, int32_t importance = 1)
    {
        m_Probes.push_back(std::make_unique<ReflectionProbeRecord>());
        ReflectionProbeRecord& probe = *m_Probes.back();
        probe.position = position;
        probe.boxSize = size;
        probe.importance = importance;
        m_Manager.AddProbe(probe);
        return probe;
    }

    // Passes 5 as the anchor's importance when an anchor index is given and -1 when there is none.
    // The output starts as a new blend on each call, so no entry carries over from an earlier one.
    ReflectionProbeBlend Blend(const AABB& renderer, int32_t usage, int32_t anchor = -1)
    {
        m_Manager.RebuildContext();
        ReflectionProbeBlend blend;
        ReflectionProbes::CalculateBlend(m_Manager.GetContext(), renderer, anchor, anchor >= 0 ? 5 : -1, usage, blend);
        return blend;
    }

    ReflectionProbes m_Manager;
    std::vector<std::unique_ptr<ReflectionProbeRecord>> m_Probes;
};

// A 2 x 2 x 2 renderer at the origin.
const AABB kRenderer(Vector3f(0.0f, 0.0f, 0.0f), Vector3f(1.0f, 1.0f, 1.0f));
}

TEST_F(ReflectionProbeBlendTest, WithoutProbesEveryUsageGetsTheDefaultBlend)
{
    // Usage 0 is left out here and is covered by the render node test at the end.
    for (int32_t usage : {1, 2, 3})
    {
        const ReflectionProbeBlend blend = Blend(kRenderer, usage);
        EXPECT_EQ(blend.blendFactor, 0.0f);
        EXPECT_EQ(blend.entries[0].box, m_Manager.GetDefaultBlend().entries[0].box);
        EXPECT_EQ(blend.entries[1].textureId, m_Manager.GetDefaultBlend().entries[1].textureId);
    }
}

TEST_F(ReflectionProbeBlendTest, OneProbeCoveringHalfTheRendererWeighsByUsage)
{
    // x from 0 to 4: half of the renderer's x range.
    AddProbe(Vector3f(2.0f, 0.0f, 0.0f), Vector3f(4.0f, 4.0f, 4.0f));
    // Indexed by usage - 1. The renderer spans x -1 to 1 and the probe x 0 to 4, so they share 1 x
    // 2 x 2 = 4 of the renderer's volume of 8. Usage 2 keeps that 0.5, while usages 1 and 3 give
    // the single probe the full weight.
    const float expected[3] = {1.0f, 0.5f, 1.0f};
    for (int32_t usage = 1; usage <= 3; ++usage)
        EXPECT_FLOAT_EQ(Blend(kRenderer, usage).blendFactor, expected[usage - 1]) << usage;
}

TEST_F(ReflectionProbeBlendTest, TwoEqualProbesNeitherInsideTheOtherShareByOverlap)
{
    // A 4 x 2 x 2 renderer from x -2 to 2; overlaps 2 (x -2..-1.5) and 6 (x 0.5..2).
    const AABB renderer(Vector3f(0.0f, 0.0f, 0.0f), Vector3f(2.0f, 1.0f, 1.0f));
    // This probe reaches from x -4.5 to -1.5. It is added first but has the smaller overlap, so
    // the expected order cannot come from the order of adding.
    AddProbe(Vector3f(-3.0f, 0.0f, 0.0f), Vector3f(3.0f, 2.0f, 2.0f));
    AddProbe(Vector3f(2.0f, 0.0f, 0.0f), Vector3f(3.0f, 2.0f, 2.0f));
    const ReflectionProbeBlend blend = Blend(renderer, 2);
    // The larger overlap comes first and weighs 6 of 8; the other probe takes the rest.
    EXPECT_EQ(blend.entries[0].position, Vector3f(2.0f, 0.0f, 0.0f));
    EXPECT_EQ(blend.entries[1].position, Vector3f(-3.0f, 0.0f, 0.0f));
    EXPECT_FLOAT_EQ(blend.blendFactor, 0.75f);
}

// A quad or a plane has bounds without thickness: inside a probe it overlaps it with no volume, and
// still takes it; a flat box beside the probe does not.
TEST_F(ReflectionProbeBlendTest, AFlatRendererInsideAProbeTakesIt)
{
    AddProbe(Vector3f(0.0f, 0.0f, 0.0f), Vector3f(10.0f, 10.0f, 10.0f));
    // The third half extent is zero, so the renderer's volume is 1 x 1 x 0 = 0, and a share
    // computed purely from volumes would be zero over zero.
    const AABB inside(Vector3f(0.0f, 0.0f, 0.0f), Vector3f(0.5f, 0.5f, 0.0f));
    const ReflectionProbeBlend blend = Blend(inside, 1);
    EXPECT_EQ(blend.entries[0].position, Vector3f(0.0f, 0.0f, 0.0f));
    EXPECT_EQ(blend.entries[0].box, AABB(Vector3f(0.0f, 0.0f, 0.0f), Vector3f(5.0f, 5.0f, 5.0f)));
    EXPECT_FLOAT_EQ(blend.blendFactor, 1.0f);

    // Spans x 7.5 to 8.5, clear of the probe's face at x 5, so the blend falls back to the default
    // box.
    const AABB beside(Vector3f(8.0f, 0.0f, 0.0f), Vector3f(0.5f, 0.5f, 0.0f));
    EXPECT_EQ(Blend(beside, 1).entries[0].box, m_Manager.GetDefaultBlend().entries[0].box);
}

TEST_F(ReflectionProbeBlendTest, EqualWeightsGoToTheNearerProbeFirst)
{
    // Both boxes hold the whole renderer and both have importance 1, which leaves the distance to
    // decide: 5 against 1. The nearer probe is added second, so order of adding would give the
    // wrong answer.
    AddProbe(Vector3f(5.0f, 0.0f, 0.0f), Vector3f(20.0f, 20.0f, 20.0f));
    AddProbe(Vector3f(1.0f, 0.0f, 0.0f), Vector3f(20.0f, 20.0f, 20.0f));
    EXPECT_EQ(Blend(kRenderer, 1).entries[0].position, Vector3f(1.0f, 0.0f, 0.0f));
}

TEST_F(ReflectionProbeBlendTest, AnAnchorProbeIsTakenAloneWithFactorOne)
{
    // The anchor lies far from the renderer and overlaps none of it, while the second probe
    // encloses it with importance 9. Index 0 still wins, and the second entry stays the default
    // instead of the enclosing probe.
    AddProbe(Vector3f(100.0f, 0.0f, 0.0f), Vector3f(2.0f, 2.0f, 2.0f));
    AddProbe(Vector3f(0.0f, 0.0f, 0.0f), Vector3f(20.0f, 20.0f, 20.0f), 9);
    const ReflectionProbeBlend blend = Blend(kRenderer, 2, 0);
    EXPECT_EQ(blend.blendFactor, 1.0f);
    EXPECT_EQ(blend.entries[0].position, Vector3f(100.0f, 0.0f, 0.0f));
    EXPECT_EQ(blend.entries[1].box, m_Manager.GetDefaultBlend().entries[1].box);
}

TEST_F(ReflectionProbeBlendTest, BoxProjectionGrowsTheBoxToHoldTheRenderer)
{
    // Without projection the box would be -0.5 to 0.5 on each axis; the renderer's -1 to 1 pushes
    // every side out.
    ReflectionProbeRecord& probe = AddProbe(Vector3f(0.0f, 0.0f, 0.0f), Vector3f(1.0f, 1.0f, 1.0f));
    probe.boxProjection = true;
    const ReflectionProbeBlend blend = Blend(kRenderer, 1);
    EXPECT_EQ(blend.entries[0].box.GetMin(), Vector3f(-1.0f, -1.0f, -1.0f));
    EXPECT_EQ(blend.entries[0].box.GetMax(), Vector3f(1.0f, 1.0f, 1.0f));
}

TEST_F(ReflectionProbeBlendTest, AnUnknownProbeModeIsLoggedAndOffersNoTexture)
{
    std::vector<std::string> logged;
    // A lambda without captures can become a plain function pointer, and a static local can be
    // used inside it without being captured. That is how the callback reaches the local vector.
    static std::vector<std::string>* s_Logged = nullptr;
    s_Logged = &logged;
    const auto collect = [](const char* message, const char*, LogType, bool) { s_Logged->push_back(message); };
    GlobalCallbacks::Get().logMessage.Register(collect);
    // The record is not added to a manager; the texture lookup works from the record alone.
    ReflectionProbeRecord probe;
    probe.mode = 7;
    EXPECT_EQ(ReflectionProbes::GetProbeTexture(probe), nullptr);
    // Unregistered before the vector goes out of scope, since the callback writes to it through
    // the static pointer.
    GlobalCallbacks::Get().logMessage.Unregister(collect);
    EXPECT_EQ(logged, std::vector<std::string>{"Unknown probe mode: 7"});
}

TEST_F(ReflectionProbeBlendTest, ARenderNodeBlendsByItsRendererProbeUsage)
{
    AddProbe(Vector3f(0.0f, 0.0f, 0.0f), Vector3f(4.0f, 4.0f, 4.0f));
    m_Manager.RebuildContext();
    RenderNode node;
    // The node brings its own box in the sample, so no separate renderer box is passed to the call
    // below.
    node.reflectionProbeSample.box = kRenderer;
    const struct
    {
        uint32_t usage;
        Vector3f expectedPosition;
        float expectedFactor;
    } cases[] = {
        {0, m_Manager.GetDefaultBlend().entries[0].position, 0.0f},
        {1, Vector3f(0.0f, 0.0f, 0.0f), 1.0f},
    };
    for (const auto& c : cases)
    {
        // The usage shares the flags word with other fields, hence the mask and shift. Usage 0
        // yields the default blend with factor 0 even though the probe encloses the renderer.
        node.rendererData.flags.SetField(RendererFlags::kReflectionProbeUsageMask, RendererFlags::kReflectionProbeUsageShift, c.usage);
        ReflectionProbeBlend blend;
        ReflectionProbes::GetNodeReflectionData(m_Manager.GetContext(), node, blend);
        EXPECT_EQ(blend.blendFactor, c.expectedFactor) << c.usage;
        EXPECT_EQ(blend.entries[0].box, c.usage == 0 ? m_Manager.GetDefaultBlend().entries[0].box : AABB(Vector3f(0.0f, 0.0f, 0.0f), Vector3f(2.0f, 2.0f, 2.0f)))
            << c.usage;
    }
}

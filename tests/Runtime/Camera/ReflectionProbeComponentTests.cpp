/*
 * Checks probe components against the global manager: how stored data fills a record, how
 * activation lists it, and how the transform feeds the context. A component owns its record, the
 * manager lists that record while the component is active, and RebuildContext turns the listed
 * records into separate cube and planar arrays. Changes to a transform or a record therefore show
 * in the context after the next rebuild. Because the manager is shared, probes made through the
 * fixture are taken out of it again at teardown.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "CameraFixture.h"
#include "Runtime/Camera/Probes/ReflectionProbe.h"

namespace
{
// Probe components on their own game objects, entered in the global manager while active.
class ReflectionProbeComponentTest : public cameratest::CameraTest
{
protected:
    // Deactivating the owners takes their probes off the global list, and the rebuild then drops
    // them from the context. Both come before the base teardown, so the manager keeps no reference
    // to this test's records; a leftover would also upset the exact counts that other tests
    // expect.
    void TearDown() override
    {
        for (ReflectionProbe* probe : m_Probes)
            probe->GetGameObject().Deactivate(0);
        ReflectionProbes::Get()->RebuildContext();
        CameraTest::TearDown();
    }

    // Builds an owner with a transform and a probe, places it, and activates it last, so the probe
    // becomes active with its placement already set. The pointer is remembered for TearDown.
    ReflectionProbe& MakeProbe(const Vector3f& position, const Vector3f& scale = Vector3f(1.0f, 1.0f, 1.0f))
    {
        GameObject& owner = cameratest::Produce<GameObject>();
        auto& transform = cameratest::Produce<Transform>();
        owner.AddComponentInternal(&transform);
        auto& probe = cameratest::Produce<ReflectionProbe>();
        owner.AddComponentInternal(&probe);
        transform.SetLocalPosition(position);
        transform.SetLocalScale(scale);
        owner.Activate();
        m_Probes.push_back(&probe);
        return probe;
    }

    // Needs a probe whose owner has a transform, as MakeProbe guarantees; the result of the lookup
    // is dereferenced without a check.
    static Transform& TransformOf(const ReflectionProbe& probe)
    {
        return *static_cast<Transform*>(probe.GetGameObject().FindTransformComponent());
    }

    // Compares record addresses, so another probe with equal values does not count as a match.
    static bool IsListed(const ReflectionProbe& probe)
    {
        const auto& probes = ReflectionProbes::Get()->GetEnabledProbes();
        return std::find(probes.begin(), probes.end(), &probe.GetRecord()) != probes.end();
    }

    std::vector<ReflectionProbe*> m_Probes;
};
}

TEST_F(ReflectionProbeComponentTest, StoredFieldsFillTheProbeRecord)
{
    // Made without a game object and not remembered in m_Probes, so the test destroys it itself at
    // the end.
    ReflectionProbe& probe = cameratest::Produce<ReflectionProbe>();
    // Neighbouring fields hold different values, so two of them read in the wrong order would
    // fail. The culling mask is nested: its number sits in m_Bits and lands directly in the
    // record's cullingMask.
    cameratest::ReadDescribed(probe, R"({"m_Type": 1, "m_Mode": 2, "m_RefreshMode": 1, "m_TimeSlicingMode": 2, "m_Resolution": 64,
        "m_NearClip": 0.5, "m_FarClip": 50, "m_ShadowDistance": 12, "m_ClearFlags": 2,
        "m_BackGroundColor": {"r": 0.25, "g": 0.5, "b": 0.75, "a": 1}, "m_CullingMask": {"m_Bits": 6},
        "m_IntensityMultiplier": 1.5, "m_BoxSize": {"x": 2, "y": 3, "z": 4}, "m_BoxOffset": {"x": 1, "y": 0, "z": 0},
        "m_HDR": false, "m_BoxProjection": true, "m_UseOcclusionCulling": false, "m_Importance": 3,
        "m_CustomBakedTexture": {"m_FileID": 0, "m_PathID": 0}, "m_BakedTexture": {"m_FileID": 0, "m_PathID": 0}})");
    const ReflectionProbeRecord& record = probe.GetRecord();
    EXPECT_EQ(record.type, 1);
    EXPECT_EQ(record.mode, 2);
    EXPECT_EQ(record.refreshMode, 1);
    EXPECT_EQ(record.timeSlicingMode, 2);
    EXPECT_EQ(record.resolution, 64);
    EXPECT_FLOAT_EQ(record.nearClip, 0.5f);
    EXPECT_FLOAT_EQ(record.farClip, 50.0f);
    EXPECT_FLOAT_EQ(record.shadowDistance, 12.0f);
    EXPECT_EQ(record.clearFlags, 2u);
    EXPECT_FLOAT_EQ(record.backgroundColor.b, 0.75f);
    EXPECT_EQ(record.cullingMask, 6u);
    EXPECT_FLOAT_EQ(record.intensity, 1.5f);
    EXPECT_EQ(record.boxSize, Vector3f(2.0f, 3.0f, 4.0f));
    EXPECT_EQ(record.boxOffset, Vector3f(1.0f, 0.0f, 0.0f));
    EXPECT_FALSE(record.hdr);
    EXPECT_TRUE(record.boxProjection);
    EXPECT_FALSE(record.occlusionCulling);
    EXPECT_EQ(record.importance, 3);
    Object::DestroyAndFree(&probe);
}

TEST_F(ReflectionProbeComponentTest, AnActiveProbeIsListedAndPlacedByItsTransform)
{
    ReflectionProbe& probe = MakeProbe(Vector3f(3.0f, 0.0f, 0.0f));
    ASSERT_TRUE(IsListed(probe));
    ReflectionProbes& manager = *ReflectionProbes::Get();
    manager.RebuildContext();
    // An assertion and not an expectation, because the next line indexes the array. The count of
    // one also shows that no probe of another test is left in the manager.
    ASSERT_EQ(manager.GetContext().cubeBounds.size(), 1u);
    EXPECT_EQ(manager.GetContext().cubeBounds[0].m_Center, Vector3f(3.0f, 0.0f, 0.0f));

    // Nothing tells the probe about the move; the rebuild alone has to fetch the new position.
    TransformOf(probe).SetLocalPosition(Vector3f(0.0f, 2.0f, 0.0f));
    manager.RebuildContext();
    EXPECT_EQ(manager.GetContext().cubeData[0].position, Vector3f(0.0f, 2.0f, 0.0f)) << "the context follows the transform";

    // Disabling acts at once: the record leaves the list and its contextIndex returns to -1
    // without another rebuild.
    probe.SetEnabled(false);
    EXPECT_FALSE(IsListed(probe));
    EXPECT_EQ(probe.GetRecord().contextIndex, -1);
}

TEST_F(ReflectionProbeComponentTest, DisablingAProbeDropsItsQueuedSteps)
{
    ReflectionProbe& probe = MakeProbe(Vector3f(0.0f, 0.0f, 0.0f));
    ReflectionProbe& other = MakeProbe(Vector3f(5.0f, 0.0f, 0.0f));
    // Both records are switched to realtime before any update is requested.
    probe.GetRecord().mode = other.GetRecord().mode = ReflectionProbeRecord::kModeRealtime;
    ReflectionProbes& manager = *ReflectionProbes::Get();
    // Individual faces queue six face steps and two convolution steps, eight in all; all faces at
    // once queues one face step and the same two, three in all. That makes the 11 below, and 3
    // once the first probe's steps are gone.
    manager.RenderProbe(probe.GetRecord(), ReflectionProbeRecord::kTimeSlicingIndividualFaces, kInstanceIDNone, 0);
    manager.RenderProbe(other.GetRecord(), ReflectionProbeRecord::kTimeSlicingAllFacesAtOnce, kInstanceIDNone, 0);
    ASSERT_EQ(manager.GetQueuedRequests().size(), 11u);
    probe.SetEnabled(false);
    ASSERT_EQ(manager.GetQueuedRequests().size(), 3u);
    EXPECT_TRUE(std::all_of(manager.GetQueuedRequests().begin(), manager.GetQueuedRequests().end(),
                            [&](const ProbeUpdateRequest& request) { return request.probe == &other.GetRecord(); }));
    // If the flag stayed set, a later unforced request would be taken for a repeat of one in
    // progress and would queue nothing.
    EXPECT_FALSE(probe.GetRecord().updatePending) << "a later enable starts a fresh update";
    other.SetEnabled(false);
}

TEST_F(ReflectionProbeComponentTest, ARendererAnchoredOnACubeProbeTakesThatProbe)
{
    // Takes index 0 in the context, so the anchor's expected index 1 cannot be mistaken for a zero
    // default.
    MakeProbe(Vector3f(-4.0f, 0.0f, 0.0f));
    ReflectionProbe& anchorProbe = MakeProbe(Vector3f(4.0f, 0.0f, 0.0f));
    anchorProbe.GetRecord().importance = 5;
    ReflectionProbes::Get()->RebuildContext();
    // Centred at x 10 while the anchor sits at x 4, so the centre of the returned box tells which
    // of the two it came from.
    const AABB rendererBox(Vector3f(10.0f, 0.0f, 0.0f), Vector3f(1.0f, 1.0f, 1.0f));

    const Transform* anchor = &TransformOf(anchorProbe);
    const ReflectionProbeSample sample = ReflectionProbes::GetProbeAnchor(anchor, rendererBox);
    EXPECT_EQ(sample.anchorIndex, 1);
    EXPECT_EQ(sample.anchorImportance, 5);
    EXPECT_EQ(sample.box.m_Center, rendererBox.m_Center) << "the renderer keeps its own box";

    ReflectionProbeBlend blend;
    // Usage 2 weighs a probe by overlap when there is no anchor; the anchor index overrides that
    // and gives a factor of 1.
    ReflectionProbes::CalculateBlend(ReflectionProbes::Get()->GetContext(), sample.box, sample.anchorIndex, sample.anchorImportance, 2, blend);
    EXPECT_EQ(blend.entries[0].position, Vector3f(4.0f, 0.0f, 0.0f));
    EXPECT_FLOAT_EQ(blend.blendFactor, 1.0f);

    // The type is read when the context is built. After the rebuild the probe is no longer among
    // the cubes, so the same transform gives index -1 and acts as an ordinary anchor whose
    // position, x 4, replaces the renderer's centre.
    anchorProbe.GetRecord().type = ReflectionProbeRecord::kTypePlanar;
    ReflectionProbes::Get()->RebuildContext();
    const ReflectionProbeSample planar = ReflectionProbes::GetProbeAnchor(anchor, rendererBox);
    EXPECT_EQ(planar.anchorIndex, -1) << "only cube probes anchor renderers";
    EXPECT_EQ(planar.box.m_Center, Vector3f(4.0f, 0.0f, 0.0f)) << "another anchor centres the box on itself";
}

TEST_F(ReflectionProbeComponentTest, APlanarProbeIsPackedWithItsPlaneAndScaledAxes)
{
    // The scale is the plane's size: width 2 and height 4 give axes divided to 1 / 2 = 0.5 and 1 /
    // 4 = 0.25. With no rotation, the normal is the z axis.
    ReflectionProbe& probe = MakeProbe(Vector3f(1.0f, 2.0f, 3.0f), Vector3f(2.0f, 4.0f, 1.0f));
    probe.GetRecord().type = ReflectionProbeRecord::kTypePlanar;
    // A width of 0 would divide by zero; raised to 0.01 it gives 1 / 0.01 = 100, and the height of
    // 0.001 ends up the same.
    ReflectionProbe& flat = MakeProbe(Vector3f(0.0f, 0.0f, 0.0f), Vector3f(0.0f, 0.001f, 1.0f));
    flat.GetRecord().type = ReflectionProbeRecord::kTypePlanar;
    ReflectionProbes& manager = *ReflectionProbes::Get();
    manager.RebuildContext();
    const ReflectionProbesContext& context = manager.GetContext();
    ASSERT_EQ(context.planarFrames.size(), 2u);
    EXPECT_TRUE(context.cubeBounds.empty());
    // The index counts within the planar arrays, in the order of adding.
    EXPECT_EQ(probe.GetRecord().contextIndex, 0);
    EXPECT_EQ(flat.GetRecord().contextIndex, 1);
    EXPECT_EQ(context.planarFrames[0].position, Vector3f(1.0f, 2.0f, 3.0f));
    EXPECT_EQ(context.planarFrames[0].normal, Vector3f(0.0f, 0.0f, 1.0f));
    EXPECT_EQ(context.planarData[0].tangentOverWidth, Vector3f(0.5f, 0.0f, 0.0f));
    EXPECT_EQ(context.planarData[0].bitangentOverHeight, Vector3f(0.0f, 0.25f, 0.0f));
    EXPECT_EQ(context.planarData[1].tangentOverWidth, Vector3f(100.0f, 0.0f, 0.0f)) << "sizes below 0.01 count as 0.01";
    EXPECT_EQ(context.planarData[1].bitangentOverHeight, Vector3f(0.0f, 100.0f, 0.0f));
}

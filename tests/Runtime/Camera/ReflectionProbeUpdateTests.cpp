/*
 * Checks how requests to render a realtime probe become steps in the manager's queue. RenderProbe
 * looks at whether the probe is enabled, whether an update is pending and whether the request is
 * forced, then adds steps according to the time slicing mode; an unsliced update goes to a
 * separate immediate list. Update issues such requests itself for probes that refresh every frame.
 * Warnings reach the fixture's log through a global callback, so the tests can compare exact
 * messages.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "Runtime/Camera/Probes/ReflectionProbes.h"
#include "Runtime/Core/Callbacks/GlobalCallbacks.h"

namespace
{
// The callback is a free function without a pointer to the fixture, so it finds the running test's
// log here. Set while a test runs, null otherwise.
std::vector<std::string>* s_ProbeUpdateLog = nullptr;

void CollectProbeUpdateLog(const char* message, const char*, LogType, bool)
{
    s_ProbeUpdateLog->push_back(message);
}

// Realtime probe records entered by hand into a manager of their own; the log is collected.
class ReflectionProbeUpdateTest : public ::testing::Test
{
protected:
    // The pointer is set before the callback is registered, because a message logged in between
    // would be written through null.
    void SetUp() override
    {
        s_ProbeUpdateLog = &m_Log;
        GlobalCallbacks::Get().logMessage.Register(CollectProbeUpdateLog);
    }
    // The reverse of SetUp: the callback goes first, so it cannot run after the pointer is
    // cleared.
    void TearDown() override
    {
        GlobalCallbacks::Get().logMessage.Unregister(CollectProbeUpdateLog);
        s_ProbeUpdateLog = nullptr;
    }

    // With enable false the record is left out of the manager, which is the state of a disabled
    // probe. The name is needed because the resolution warnings quote it.
    ReflectionProbeRecord& AddRealtimeProbe(bool enable = true)
    {
        m_Probes.push_back(std::make_unique<ReflectionProbeRecord>());
        ReflectionProbeRecord& probe = *m_Probes.back();
        probe.mode = ReflectionProbeRecord::kModeRealtime;
        probe.name = "Probe";
        if (enable)
            m_Manager.AddProbe(probe);
        return probe;
    }

    // Keeps the queue's order, so a comparison checks the sequence of the steps as well as their
    // number.
    std::vector<int32_t> QueuedKinds() const
    {
        std::vector<int32_t> kinds;
        for (const ProbeUpdateRequest& request : m_Manager.GetQueuedRequests())
            kinds.push_back(request.kind);
        return kinds;
    }

    std::vector<std::string> m_Log;
    ReflectionProbes m_Manager;
    std::vector<std::unique_ptr<ReflectionProbeRecord>> m_Probes;
};
}

TEST_F(ReflectionProbeUpdateTest, ResolutionsOutsideTheTextureSizesAreClampedWithAWarning)
{
    // Both limits are themselves valid: 16 and 2048 come back unchanged and log nothing. A null
    // warning stands for an expected empty log.
    const struct
    {
        int32_t resolution;
        int32_t expected;
        const char* warning;
    } cases[] = {
        {8, 16, "The minimum cubemap resolution is 16. The reflection probe 'Probe' will use this resolution instead when baking the cubemap."},
        {4096, 2048, "The maximum cubemap resolution is 2048. The reflection probe 'Probe' will use this resolution instead when baking the cubemap."},
        {16, 16, nullptr},
        {2048, 2048, nullptr},
    };
    ReflectionProbeRecord& probe = AddRealtimeProbe();
    for (const auto& c : cases)
    {
        // The probe is shared by the rows, so the log is emptied to leave just the message of the
        // row at hand.
        m_Log.clear();
        probe.resolution = c.resolution;
        EXPECT_EQ(ReflectionProbes::ClampProbeResolution(probe), c.expected) << c.resolution;
        EXPECT_EQ(m_Log, c.warning != nullptr ? std::vector<std::string>{c.warning} : std::vector<std::string>{}) << c.resolution;
    }
}

TEST_F(ReflectionProbeUpdateTest, TimeSlicingModesQueueTheirSteps)
{
    constexpr int32_t faces = ProbeUpdateRequest::kRenderFaces;
    constexpr int32_t first = ProbeUpdateRequest::kFirstConvolution;
    constexpr int32_t final = ProbeUpdateRequest::kFinalConvolution;

    ReflectionProbeRecord& sliced = AddRealtimeProbe();
    m_Manager.RenderProbe(sliced, ReflectionProbeRecord::kTimeSlicingIndividualFaces, kInstanceIDNone, 0);
    // One face per step, then the two blur steps: eight frames for one update.
    EXPECT_EQ(QueuedKinds(), (std::vector<int32_t>{faces, faces, faces, faces, faces, faces, first, final}));
    // Each step carries one bit: 1, 2, 4, 8, 16 and 32 for faces 0 to 5.
    for (int face = 0; face < 6; ++face)
        EXPECT_EQ(m_Manager.GetQueuedRequests()[size_t(face)].faceMask, 1 << face);
    EXPECT_TRUE(sliced.updatePending);

    ReflectionProbeRecord& whole = AddRealtimeProbe();
    m_Manager.RenderProbe(whole, ReflectionProbeRecord::kTimeSlicingAllFacesAtOnce, kInstanceIDNone, 0);
    // The second probe's three steps join behind the eight already there. Index 8 is therefore its
    // face step, which covers all faces in one go.
    EXPECT_EQ(m_Manager.GetQueuedRequests().size(), 11u);
    EXPECT_EQ(m_Manager.GetQueuedRequests()[8].faceMask, ProbeUpdateRequest::kAllFaces);

    ReflectionProbeRecord& immediate = AddRealtimeProbe();
    // Without slicing the update goes to the immediate list as a single entry, and the queue stays
    // at 11.
    m_Manager.RenderProbe(immediate, ReflectionProbeRecord::kTimeSlicingNone, kInstanceIDNone, 0);
    EXPECT_TRUE(immediate.rendering && immediate.updatePending);
    // A forced request finds the complete update already waiting and adds none.
    m_Manager.RenderProbe(immediate, ReflectionProbeRecord::kTimeSlicingNone, kInstanceIDNone, 1);
    ASSERT_EQ(m_Manager.GetImmediateRequests().size(), 1u);
    EXPECT_EQ(m_Manager.GetImmediateRequests()[0].kind, ProbeUpdateRequest::kCompleteUpdate);
    EXPECT_EQ(m_Manager.GetQueuedRequests().size(), 11u);
}

TEST_F(ReflectionProbeUpdateTest, AnUnforcedRequestWhilePendingQueuesNothingAndAForcedOneStartsAgain)
{
    ReflectionProbeRecord& probe = AddRealtimeProbe();
    const int32_t frame = m_Manager.RenderProbe(probe, ReflectionProbeRecord::kTimeSlicingAllFacesAtOnce, kInstanceIDNone, 0);
    // Moves the stored frame away from the current one, so the next call shows which it returns.
    // An unforced request during a pending update hands back the stored frame, here frame + 7, and
    // leaves the three steps alone.
    probe.lastRequestFrame = frame + 7;  // as if frames had passed since
    EXPECT_EQ(m_Manager.RenderProbe(probe, ReflectionProbeRecord::kTimeSlicingAllFacesAtOnce, kInstanceIDNone, 0), frame + 7);
    EXPECT_EQ(m_Manager.GetQueuedRequests().size(), 3u);

    // The last argument forces the request, which adds three more steps to the three still
    // waiting.
    m_Manager.RenderProbe(probe, ReflectionProbeRecord::kTimeSlicingAllFacesAtOnce, kInstanceIDNone, 1);
    EXPECT_EQ(m_Manager.GetQueuedRequests().size(), 6u);
}

TEST_F(ReflectionProbeUpdateTest, ADisabledProbeIsWarnedAboutAndLeftAsItWas)
{
    ReflectionProbeRecord& probe = AddRealtimeProbe(false);
    // Differs from the 77 passed in the request, so a request that stored its target before
    // checking for a disabled probe would be noticed.
    probe.targetTexture = 42;
    m_Manager.RenderProbe(probe, ReflectionProbeRecord::kTimeSlicingAllFacesAtOnce, 77, 0);
    EXPECT_EQ(m_Log, std::vector<std::string>{"Attempting to update a disabled Reflection Probe. Action will be ignored."});
    EXPECT_FALSE(probe.updatePending);
    EXPECT_EQ(probe.targetTexture, 42);
    EXPECT_TRUE(m_Manager.GetQueuedRequests().empty());

    // Once enabled, an unforced request is not turned away by a pending flag it never earned.
    m_Manager.AddProbe(probe);
    m_Manager.RenderProbe(probe, ReflectionProbeRecord::kTimeSlicingAllFacesAtOnce, kInstanceIDNone, 0);
    EXPECT_EQ(m_Manager.GetQueuedRequests().size(), 3u);
}

TEST_F(ReflectionProbeUpdateTest, RequestsWaitWhileTheQualityLevelHasNoRealtimeProbes)
{
    ReflectionProbeRecord& probe = AddRealtimeProbe();
    m_Manager.RenderProbe(probe, ReflectionProbeRecord::kTimeSlicingIndividualFaces, kInstanceIDNone, 0);
    // The false result goes with an untouched queue: all eight steps of the update are still there
    // afterwards.
    EXPECT_FALSE(m_Manager.ProcessRequests());
    EXPECT_EQ(m_Manager.GetQueuedRequests().size(), 8u);
}

TEST_F(ReflectionProbeUpdateTest, EveryFrameRealtimeProbesAreRequestedByTheUpdate)
{
    ReflectionProbeRecord& everyFrame = AddRealtimeProbe();
    everyFrame.refreshMode = ReflectionProbeRecord::kRefreshEveryFrame;
    ReflectionProbeRecord& onRequest = AddRealtimeProbe();
    onRequest.refreshMode = 0;
    // Starts as a realtime probe and is then made baked, so it differs from the first probe in its
    // mode and not in its refresh setting. Refreshing every frame is not enough by itself.
    ReflectionProbeRecord& baked = AddRealtimeProbe();
    baked.mode = ReflectionProbeRecord::kModeBaked;
    baked.refreshMode = ReflectionProbeRecord::kRefreshEveryFrame;
    // Called twice on purpose of the count below: the first call queues three steps, and the
    // second finds the update pending and adds none. Without that check there would be six.
    m_Manager.Update();
    m_Manager.Update();
    EXPECT_EQ(m_Manager.GetQueuedRequests().size(), 3u);
    EXPECT_TRUE(everyFrame.updatePending);
    EXPECT_FALSE(onRequest.updatePending || baked.updatePending);
}

/*
 * Runs culling groups of spheres through UpdateCullingGroups against a box of six planes and
 * checks the states and events that come out. The fixture installs a sender that copies each
 * report into s_Sent, so a test updates, reads the list and clears it before the next step. Groups
 * read their spheres from storage the fixture keeps, which lets a test move a sphere between
 * updates.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "Runtime/Camera/Cameras/CullingParameters.h"
#include "Runtime/Core/Jobs/JobSystem.h"
#include "Runtime/RenderLoops/CullingGroups.h"
#include "tests/TestSupport/ConsoleCapture.h"

namespace cullinggroupstests
{
constexpr InstanceID kTargetCamera = 100;
constexpr InstanceID kOtherCamera = 200;

struct SentEvents
{
    const CullingGroup* group;
    // Nested pairs bring their own equality, so a whole list can be compared with an expected one
    // in a single EXPECT_EQ.
    std::vector<std::pair<int32_t, std::pair<int, int>>> records;  // index, (previous, current)
};
std::vector<SentEvents> s_Sent;

// Adds one entry per call, even when count is 0, so the size of s_Sent counts reports and not
// changed spheres.
void RecordCullingGroupEvents(CullingGroup& group, const CullingGroupEventRecord* events, int32_t count)
{
    SentEvents sent {&group, {}};
    for (int32_t i = 0; i < count; ++i)
        sent.records.push_back({events[i].index, {events[i].previousState, events[i].currentState}});
    s_Sent.push_back(sent);
}

// Culling planes keeping -10 < x, y, z < 10.
SceneCullingParameters BoxCulling()
{
    SceneCullingParameters parameters;
    const Vector3f axes[3] = {Vector3f(1, 0, 0), Vector3f(0, 1, 0), Vector3f(0, 0, 1)};
    for (int axis = 0; axis < 3; ++axis)
    {
        // The pair bounds one axis from both sides: for x, x + 10 > 0 and -x + 10 > 0. A sphere at
        // x = 50 with radius 1 gives -40 on the second plane, well past its radius, so it is
        // outside.
        parameters.cullingPlanes[axis * 2] = Plane(axes[axis], 10.0f);
        parameters.cullingPlanes[axis * 2 + 1] = Plane(axes[axis] * -1.0f, 10.0f);
    }
    parameters.cullingPlaneCount = 6;
    return parameters;
}

class CullingGroupsTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The list is global and would otherwise carry reports over from the test before.
        s_Sent.clear();
        SetCullingGroupEventSender(&RecordCullingGroupEvents);
    }
    void TearDown() override
    {
        // Runs while m_Spheres still exists, so no group outlives the array it points to.
        for (CullingGroup* group : m_Groups)
            DestroyCullingGroup(group);
        SetCullingGroupEventSender(nullptr);
    }

    CullingGroup& MakeGroup(const std::vector<CullingGroupSphere>& spheres, InstanceID target = kTargetCamera)
    {
        m_Spheres.push_back(spheres);
        CullingGroup* group = QUORL_NEW(CullingGroup, kMemCulling, 0u, 0u);
        group->SetSpheres(m_Spheres.back().data(), int32_t(spheres.size()));
        group->SetTargetCamera(target);
        m_Groups.push_back(group);
        return *group;
    }

    // TearDown destroys what is listed here, so a test that destroys a group itself must also
    // erase it.
    std::vector<CullingGroup*> m_Groups;
    // Growing the outer vector moves the inner ones without relocating their elements, so pointers
    // given to earlier groups stay valid. Resizing an inner vector could break them.
    std::vector<std::vector<CullingGroupSphere>> m_Spheres;
    SceneCullingParameters m_Culling = BoxCulling();
};

TEST_F(CullingGroupsTest, AnotherCameraClearsVisibilityWithoutEventsAndTheTargetSetsItAgain)
{
    CullingGroup& group = MakeGroup({{Vector3f(0, 0, 0), 1.0f}, {Vector3f(50, 0, 0), 1.0f}});
    UpdateCullingGroups(m_Culling, kTargetCamera);
    EXPECT_EQ(group.GetCurrentState(0), kCullingGroupVisibleBit);
    EXPECT_EQ(group.GetCurrentState(1), 0);
    s_Sent.clear();

    UpdateCullingGroups(m_Culling, kOtherCamera);
    EXPECT_EQ(group.GetCurrentState(0), 0) << "cleared while another camera culls";
    EXPECT_TRUE(s_Sent.empty()) << "and not reported";

    UpdateCullingGroups(m_Culling, kTargetCamera);
    EXPECT_EQ(group.GetCurrentState(0), kCullingGroupVisibleBit);
    // Sphere 0 went from 0 back to 0x80 here, yet no record is expected: the comparison is with
    // the 0x80 last reported, not with the state the other camera cleared.
    ASSERT_EQ(s_Sent.size(), 2u) << "both reports are made, even empty";
    EXPECT_TRUE(s_Sent[0].records.empty() && s_Sent[1].records.empty()) << "nothing changed against the last report";
}

TEST_F(CullingGroupsTest, BandsCountTheThresholdsExceededAndBeyondTheLastIsInvisibleUnlessKept)
{
    // Squared distance minus squared radius: 15 and 25 (radius 1, centres at 4 and sqrt(26)).
    CullingGroup& group = MakeGroup({{Vector3f(4, 0, 0), 1.0f}, {Vector3f(std::sqrt(26.0f), 0, 0), 1.0f}});
    // 15 exceeds only 10, giving band 1; 25 exceeds both, giving band 2, which equals the
    // threshold count and so lies beyond the last band.
    const float thresholds[2] = {10.0f, 20.0f};
    group.SetBandThresholds(thresholds, 2);
    group.SetReferencePoint(Vector3f(0, 0, 0));
    UpdateCullingGroups(m_Culling, kTargetCamera);
    EXPECT_EQ(group.GetCurrentState(0), kCullingGroupVisibleBit | 1);
    EXPECT_EQ(group.GetCurrentState(1), 2) << "beyond the last band: invisible";

    group.SetKeepBeyondBands(true);
    UpdateCullingGroups(m_Culling, kTargetCamera);
    EXPECT_EQ(group.GetCurrentState(1), kCullingGroupVisibleBit | 2);

    UpdateCullingGroups(m_Culling, kOtherCamera);
    EXPECT_EQ(group.GetCurrentState(0), 1) << "another camera still measures bands";
}

TEST_F(CullingGroupsTest, SpheresBecomingVisibleAreReportedFirstAndThoseBecomingInvisibleSecond)
{
    std::vector<CullingGroupSphere> spheres = {{Vector3f(0, 0, 0), 1.0f}, {Vector3f(50, 0, 0), 1.0f}};
    CullingGroup& group = MakeGroup(spheres);
    UpdateCullingGroups(m_Culling, kTargetCamera);
    ASSERT_EQ(s_Sent.size(), 2u);
    EXPECT_EQ(s_Sent[0].records, (decltype(SentEvents::records) {{0, {0, 0x80}}}));
    EXPECT_TRUE(s_Sent[1].records.empty());

    // The first moves out of sight, the second into it.
    m_Spheres.back()[0].center = Vector3f(50, 0, 0);
    // The centres are edited in place without calling SetSpheres, so the states of the first
    // update remain as the history to compare with.
    m_Spheres.back()[1].center = Vector3f(0, 0, 0);
    s_Sent.clear();
    UpdateCullingGroups(m_Culling, kTargetCamera);
    ASSERT_EQ(s_Sent.size(), 2u);
    EXPECT_EQ(s_Sent[0].records, (decltype(SentEvents::records) {{1, {0, 0x80}}}));
    EXPECT_EQ(s_Sent[1].records, (decltype(SentEvents::records) {{0, {0x80, 0}}}));
    // After the update the previous state has already caught up with what was just reported.
    EXPECT_EQ(group.GetPreviousState(0), 0);
    EXPECT_EQ(group.GetPreviousState(1), 0x80);
}

// Spheres on a line through the box with bands: the states do not depend on how the work is cut.
TEST_F(CullingGroupsTest, StatesAreTheSameWithAndWithoutWorkers)
{
    // The sizes sit on both sides of 256 and reach well beyond it, so uneven remainders are
    // covered too.
    const int sizes[] = {1, 7, 255, 256, 257, 1000, 10000};
    for (int size : sizes)
    {
        std::vector<CullingGroupSphere> spheres;
        // x runs from -20 to 19 and the radii are 0.5, 1.5 and 2.5, so some spheres straddle a
        // plane: i = 8 has x = -12 and radius 2.5, reaching past -10.
        for (int i = 0; i < size; ++i)
            spheres.push_back({Vector3f(float(i % 40) - 20.0f, float(i % 7), 0), 0.5f + float(i % 3)});
        // Even sizes aim at the culling camera and odd ones at another, so one update covers both
        // the visible and the cleared case.
        CullingGroup& group = MakeGroup(spheres, size % 2 == 0 ? kTargetCamera : kOtherCamera);
        const float thresholds[3] = {9.0f, 100.0f, 300.0f};
        group.SetBandThresholds(thresholds, 3);
    }
    UpdateCullingGroups(m_Culling, kTargetCamera);
    std::vector<std::vector<uint8_t>> alone;
    for (CullingGroup* group : m_Groups)
    {
        alone.emplace_back();
        for (int32_t i = 0; i < group->GetSphereCount(); ++i)
            alone.back().push_back(group->GetCurrentState(i));
    }
    for (size_t g = 0; g < m_Groups.size(); ++g)
        m_Groups[g]->SetSpheres(m_Spheres[g].data(), m_Groups[g]->GetSphereCount());

    CreateWorkerJobQueue(3);
    UpdateCullingGroups(m_Culling, kTargetCamera);
    // Comes before the comparisons because a failing ASSERT_EQ leaves the test at once and would
    // skip it.
    DestroyWorkerJobQueue();
    for (size_t g = 0; g < m_Groups.size(); ++g)
    {
        for (int32_t i = 0; i < m_Groups[g]->GetSphereCount(); ++i)
            ASSERT_EQ(m_Groups[g]->GetCurrentState(i), alone[g][size_t(i)]) << "group " << g << ", sphere " << i;
    }
}

TEST_F(CullingGroupsTest, DestroyingAGroupMovesTheLastIntoItsPlace)
{
    CullingGroup& first = MakeGroup({});
    MakeGroup({});
    CullingGroup& last = MakeGroup({});
    // Read before the group is destroyed, since first must not be used afterwards.
    const int32_t firstIndex = first.GetRegistryIndex();
    ASSERT_EQ(GetCullingGroups()[size_t(firstIndex)], &first);
    ConsoleCapture console;
    DestroyUndisposedCullingGroup(&first);
    m_Groups.erase(m_Groups.begin());
    ASSERT_EQ(console.Texts().size(), 1u);
    // rfind with position 0 can match only at the start, so this checks a prefix and allows more
    // text after it.
    EXPECT_EQ(console.Texts()[0].rfind("Culling group was not disposed. You have to call Dispose explicitly from the main thread. This will "
                                       "likely result in a crash.\n",
                                       0),
              0u);
    EXPECT_EQ(last.GetRegistryIndex(), firstIndex);
    EXPECT_EQ(GetCullingGroups()[size_t(firstIndex)], &last);
    EXPECT_EQ(GetCullingGroups().size(), 2u);
}
}

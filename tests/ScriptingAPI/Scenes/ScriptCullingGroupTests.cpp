/*
 * Checks the tie between a managed culling group and its native one: state changes reach the
 * managed callback, and disposal or finalization lets go of the native side. The helpers build the
 * two halves by hand, joined by m_Ptr. UpdateCullingGroups then runs a culling pass from hand-made
 * parameters. The registry behind GetCullingGroups is shared by the tests, so sizes are compared
 * with an earlier reading.
 */
#include <gtest/gtest.h>

#include <string>

#include "Platform/Vaxo/VaxoDelegate.h"
#include "Platform/Vaxo/VaxoGCHandle.h"
#include "Runtime/Camera/Cameras/CullingParameters.h"
#include "Runtime/RenderLoops/CullingGroups.h"
#include "ScriptSceneHarness.h"
#include "ScriptingAPI/CullingGroup.h"
#include "tests/TestSupport/ConsoleCapture.h"

using namespace scenetests;

namespace
{
using ScriptCullingGroup = QuorlEngine::CullingGroup;

ScriptCullingGroup* NewScriptCullingGroup(::CullingGroup* native)
{
    auto* group = static_cast<ScriptCullingGroup*>(Vaxo::NewObject(VClassOf<ScriptCullingGroup>::Get()));
    group->m_Ptr = native;
    return group;
}

::CullingGroup* NewNativeCullingGroup(GCHandleId managed = 0)
{
    return QUORL_NEW(::CullingGroup, kMemCulling, managed, 0u);
}
}

// The target camera's culling reports through the managed "SendEvents" to the group's callback:
// the sphere inside the planes first, as it became visible.
TEST(ScriptScenesCullingGroups, ChangesReachTheManagedGroupsCallback)
{
    constexpr InstanceID kCamera = 42;
    // The two halves refer to each other: the native group takes a handle to the managed one, so
    // the managed one is made first and gets m_Ptr afterwards. The handle is weak and does not
    // keep the managed group alive.
    ScriptCullingGroup* group = NewScriptCullingGroup(nullptr);
    group->set_onStateChanged(static_cast<QuorlEngine::CullingGroupStateChanged*>(
        Vaxo::Closure<QuorlEngine::CullingGroupStateChanged>([](QuorlEngine::CullingGroupEvent event) {
            Journal().push_back(std::to_string(event.m_Index) + ":" + std::to_string(event.m_PrevState) + ">" + std::to_string(event.m_ThisState));
        })));
    ::CullingGroup* native = NewNativeCullingGroup(Vaxo::NewGCHandle(group, kGCHandleWeak));
    group->m_Ptr = native;
    const CullingGroupSphere spheres[2] = {{Vector3f(50, 0, 0), 1.0f}, {Vector3f(0, 0, 0), 1.0f}};
    native->SetSpheres(spheres, 2);
    native->SetTargetCamera(kCamera);
    SceneCullingParameters parameters;
    // The plane gives 10 - x: sphere 0 at x = 50 lies at -40, outside, and sphere 1 at x = 0 lies
    // at 10, inside. Only sphere 1 changes state, so a single event is expected.
    parameters.cullingPlanes[0] = Plane(Vector3f(-1, 0, 0), 10.0f);
    parameters.cullingPlaneCount = 1;
    ClearJournal();
    UpdateCullingGroups(parameters, kCamera);
    EXPECT_EQ(Journal(), (std::vector<std::string> {"1:0>128"}));
    group->Dispose();
}

TEST(ScriptScenesCullingGroups, ADisposedGroupLeavesTheRegistryAndItsFinalizerLogsNothing)
{
    const size_t registered = GetCullingGroups().size();
    ScriptCullingGroup* group = NewScriptCullingGroup(NewNativeCullingGroup());
    ASSERT_EQ(GetCullingGroups().size(), registered + 1);
    ConsoleCapture console;
    // Only the first Dispose has a native group to release; the repeat and the finalizer must
    // neither raise, log, nor touch the registry again.
    EXPECT_EQ(RaisedBy([=] {
                  group->Dispose();
                  group->Dispose();
                  group->Finalize();
              }),
              "");
    EXPECT_EQ(group->m_Ptr, nullptr);
    EXPECT_EQ(GetCullingGroups().size(), registered);
    EXPECT_TRUE(console.Texts().empty());
}

TEST(ScriptScenesCullingGroups, AFinalizedUndisposedGroupLogsTheErrorAndTheRegistryStaysConsistent)
{
    ::CullingGroup* native = NewNativeCullingGroup();
    ::CullingGroup* later = NewNativeCullingGroup();
    ScriptCullingGroup* group = NewScriptCullingGroup(native);
    ConsoleCapture console;
    EXPECT_EQ(RaisedBy([=] { group->Finalize(); }), "");
    EXPECT_EQ(group->m_Ptr, nullptr);
    ASSERT_EQ(console.Texts().size(), 1u);
    EXPECT_NE(console.Texts()[0].find("Culling group was not disposed. You have to call Dispose explicitly from the main thread. This will "
                                      "likely result in a crash."),
              std::string::npos);
    // A group knows its own slot in the registry. Removing an earlier group must leave that slot
    // number pointing at the later one.
    ASSERT_GE(later->GetRegistryIndex(), 0);
    EXPECT_EQ(GetCullingGroups()[size_t(later->GetRegistryIndex())], later);
    DestroyCullingGroup(later);
}

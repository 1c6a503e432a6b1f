#include <gtest/gtest.h>

#include <string>

#include "Platform/Vaxo/VaxoDelegate.h"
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

::CullingGroup* NewNativeCullingGroup()
{
    return QUORL_NEW(::CullingGroup, kMemCulling, 0u, 0u);
}
}

TEST(ScriptScenesCullingGroups, ADisposedGroupLeavesTheRegistryAndItsFinalizerLogsNothing)
{
    const size_t registered = GetCullingGroups().size();
    ScriptCullingGroup* group = NewScriptCullingGroup(NewNativeCullingGroup());
    ASSERT_EQ(GetCullingGroups().size(), registered + 1);
    ConsoleCapture console;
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
    ASSERT_GE(later->GetRegistryIndex(), 0);
    EXPECT_EQ(GetCullingGroups()[size_t(later->GetRegistryIndex())], later);
    DestroyCullingGroup(later);
}

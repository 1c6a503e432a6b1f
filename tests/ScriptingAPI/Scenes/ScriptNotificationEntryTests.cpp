#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Platform/Vaxo/VaxoArray.h"
#include "Platform/Vaxo/VaxoDelegate.h"
#include "Platform/Vaxo/VaxoStaticRoots.h"
#include "Runtime/Mono/ScriptingClassTable.h"
#include "Runtime/Mono/ScriptingInvocation.h"
#include "ScriptCameraSupport.h"
#include "ScriptSceneHarness.h"
#include "ScriptingAPI/Camera.h"
#include "ScriptingAPI/CullingGroup.h"
#include "ScriptingAPI/Display.h"

using namespace scenetests;

namespace
{
using QuorlEngine::CameraCallback;
using ScriptCullingGroup = QuorlEngine::CullingGroup;
using QuorlEngine::CullingGroupEvent;
using QuorlEngine::CullingGroupStateChanged;
using QuorlEngine::Display;
using ScriptCamera = QuorlEngine::Camera;

template<class D, class Lambda>
D* NewClosure(Lambda lambda)
{
    return static_cast<D*>(Vaxo::Closure<D>(lambda));
}

ScriptCullingGroup* NewCullingGroup()
{
    return static_cast<ScriptCullingGroup*>(Vaxo::NewObject(VClassOf<ScriptCullingGroup>::Get()));
}

CameraCallback* JournalingCameraCallback(int32_t tag)
{
    return NewClosure<CameraCallback>([tag](ScriptCamera* camera) {
        Journal().push_back("camera" + std::to_string(tag) + (camera != nullptr ? ":set" : ":null"));
    });
}

CullingGroupStateChanged* JournalingStateCallback()
{
    return NewClosure<CullingGroupStateChanged>([](CullingGroupEvent event) {
        Journal().push_back(std::to_string(event.m_Index) + ":" + std::to_string(event.m_PrevState) + ">" + std::to_string(event.m_ThisState));
    });
}

// A group whose callback drops itself from the group on its first delivery.
ScriptCullingGroup* s_SelfRemovingGroup = nullptr;
const Vaxo::StaticRoot kSelfRemovingGroupRoot { &s_SelfRemovingGroup };
}

TEST(ScriptScenesNotificationEntries, TheEngineFindsEveryEntryOfCamerasCullingGroupsDisplaysAndMouseEvents)
{
    const ScriptingClassTable& table = ScriptingClassTable::Get();
    for (const ScriptMethodRef* method : { &table.camera_FireOnPreCull, &table.camera_FireOnPreRender, &table.camera_FireOnPostRender,
                                           &table.cullingGroup_SendEvents, &table.display_RecreateDisplayList, &table.display_FireDisplaysUpdated,
                                           &table.sendMouseEvents_DoSendMouseEvents, &table.sendMouseEvents_SetMouseMoved })
        EXPECT_TRUE(*method);
    EXPECT_NE(table.camera, nullptr);
    EXPECT_NE(table.display, nullptr);
}

TEST(ScriptScenesNotificationEntries, EntriesWithoutADelegateDoNothing)
{
    ClearJournal();
    ScriptCamera::onPreCull = ScriptCamera::onPreRender = ScriptCamera::onPostRender = nullptr;
    ScriptCamera::FireOnPreCull(nullptr);
    ScriptCamera::FireOnPreRender(nullptr);
    ScriptCamera::FireOnPostRender(nullptr);
    Display::FireDisplaysUpdated();
    CullingGroupEvent records[1] = { { 0, 1, 2 } };
    ScriptCullingGroup::SendEvents(NewCullingGroup(), records, 1);
    EXPECT_TRUE(Journal().empty());
}

TEST(ScriptScenesNotificationEntries, CameraCallbacksRunThroughTheClassTableInTheOrderTheyWereAdded)
{
    CameraScene scene;
    ScriptCamera* camera = scene.MakeCamera("Announced");
    ClearJournal();
    ScriptCamera::onPreCull = static_cast<CameraCallback*>(Vaxo::CombineDelegates(JournalingCameraCallback(1), JournalingCameraCallback(2)));
    ScriptCamera::onPostRender = JournalingCameraCallback(3);
    for (const ScriptMethodRef& entry : { ScriptingClassTable::Get().camera_FireOnPreCull, ScriptingClassTable::Get().camera_FireOnPreRender,
                                          ScriptingClassTable::Get().camera_FireOnPostRender })
    {
        ScriptingInvocation invocation(entry);
        invocation.arguments.AddObject(camera);
        invocation.Invoke();
    }
    ScriptCamera::onPreCull = ScriptCamera::onPostRender = nullptr;
    EXPECT_EQ(Journal(), (std::vector<std::string> { "camera1:set", "camera2:set", "camera3:set" }));
}

TEST(ScriptScenesNotificationEntries, SendEventsDeliversEachRecordInOrderAndRereadsTheCallback)
{
    CullingGroupEvent records[3] = { { 4, 0, 1 }, { 7, 1, 0 }, { 9, 2, 3 } };
    ScriptCullingGroup* group = NewCullingGroup();
    group->set_onStateChanged(JournalingStateCallback());
    ClearJournal();
    ScriptingInvocation invocation(ScriptingClassTable::Get().cullingGroup_SendEvents);
    invocation.arguments.AddObject(group);
    invocation.arguments.AddIntPtr(reinterpret_cast<intptr_t>(records));
    invocation.arguments.AddInt(3);
    invocation.Invoke();
    EXPECT_EQ(Journal(), (std::vector<std::string> { "4:0>1", "7:1>0", "9:2>3" }));

    ClearJournal();
    ScriptCullingGroup::SendEvents(group, records, 0);
    EXPECT_TRUE(Journal().empty());

    s_SelfRemovingGroup = NewCullingGroup();
    s_SelfRemovingGroup->set_onStateChanged(NewClosure<CullingGroupStateChanged>([](CullingGroupEvent event) {
        Journal().push_back("removed at " + std::to_string(event.m_Index));
        s_SelfRemovingGroup->set_onStateChanged(nullptr);
    }));
    EXPECT_EQ(RaisedBy([&] { ScriptCullingGroup::SendEvents(s_SelfRemovingGroup, records, 3); }).rfind("System.NullReferenceException", 0), 0u);
    EXPECT_EQ(Journal(), (std::vector<std::string> { "removed at 4" }));
    s_SelfRemovingGroup = nullptr;
    EXPECT_EQ(RaisedBy([&] { ScriptCullingGroup::SendEvents(nullptr, records, 3); }).rfind("System.NullReferenceException", 0), 0u);
}

TEST(ScriptScenesNotificationEntries, DisplaysStartWithOneUnreportedDisplayAndAnEmptyReportKeepsTheMainOne)
{
    ASSERT_EQ(Vaxo::ArrayLength(Display::get_displays()), 1);
    Display* initial = Display::get_main();
    EXPECT_EQ(initial, Vaxo::ArrayAt<Display*>(Display::get_displays(), 0));
    EXPECT_EQ(initial->nativeDisplay, nullptr);

    int first = 0, second = 0;
    VArrayOf<void*>* reported = Vaxo::NewArrayOf<void*>(2);
    Vaxo::ArrayAt<void*>(reported, 0) = &first;
    Vaxo::ArrayAt<void*>(reported, 1) = &second;
    ScriptingInvocation invocation(ScriptingClassTable::Get().display_RecreateDisplayList);
    invocation.arguments.AddArray(reported);
    invocation.Invoke();
    ASSERT_EQ(Vaxo::ArrayLength(Display::get_displays()), 2);
    EXPECT_EQ(Display::get_main()->nativeDisplay, &first);
    EXPECT_EQ(Vaxo::ArrayAt<Display*>(Display::get_displays(), 1)->nativeDisplay, &second);

    Display* reportedMain = Display::get_main();
    EXPECT_EQ(RaisedBy([] { Display::RecreateDisplayList(Vaxo::NewArrayOf<void*>(0)); }).rfind("System.IndexOutOfRangeException", 0), 0u);
    EXPECT_EQ(Vaxo::ArrayLength(Display::get_displays()), 0);
    EXPECT_EQ(Display::get_main(), reportedMain);

    ClearJournal();
    Display::add_onDisplaysUpdated(NewClosure<QuorlEngine::DisplaysUpdatedDelegate>([] { Journal().push_back("displays"); }));
    ScriptingInvocationNoArgs(ScriptingClassTable::Get().display_FireDisplaysUpdated).Invoke();
    EXPECT_EQ(Journal(), (std::vector<std::string> { "displays" }));
    Display::onDisplaysUpdated = nullptr;
    Display::RecreateDisplayList(Vaxo::NewArrayOf<void*>(1));
}

/*
 * Drives the script-facing scene API against the running player loop: it reads the active scene's
 * handle, asks for loads by build index and checks what they return, log and raise. A load is not
 * done when the call returns, so the tests step frames before they look at the operation's end
 * state. The event handlers write into the same journal as the scene's scripts, and a filter picks
 * their entries out again, so a test can compare the events as one ordered list.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Platform/Vaxo/VaxoClassBuilder.h"
#include "Platform/Vaxo/VaxoDelegate.h"
#include "Platform/Vaxo/VaxoObjectOps.h"
#include "ScriptSceneHarness.h"
#include "ScriptingAPI/AsyncOperation.h"
#include "ScriptingAPI/SceneManager.h"

using namespace scenetests;

namespace
{
using QuorlEngine::SceneManagement::LoadSceneMode;
using ScriptScene = QuorlEngine::SceneManagement::Scene;
using QuorlEngine::SceneManagement::SceneManager;

// Journals "loaded:<mode>", "unloaded" and "active" as the scene events reach their handlers.
void ListenToSceneEvents()
{
    // The mode is written as its number, so an additive load gives "loaded:1" and a single one
    // "loaded:0"; the expected lists below rely on that.
    SceneManager::add_sceneLoaded(static_cast<QuorlEngine::SceneManagement::SceneLoadedAction*>(
        Vaxo::Closure<QuorlEngine::SceneManagement::SceneLoadedAction>([](ScriptScene, LoadSceneMode mode) { Journal().push_back("loaded:" + std::to_string(int(mode))); })));
    SceneManager::add_sceneUnloaded(static_cast<QuorlEngine::SceneManagement::SceneUnloadedAction*>(
        Vaxo::Closure<QuorlEngine::SceneManagement::SceneUnloadedAction>([](ScriptScene) { Journal().push_back("unloaded"); })));
    SceneManager::add_activeSceneChanged(static_cast<QuorlEngine::SceneManagement::ActiveSceneChangedAction*>(
        Vaxo::Closure<QuorlEngine::SceneManagement::ActiveSceneChangedAction>([](ScriptScene, ScriptScene) { Journal().push_back("active"); })));
}

// Scripts in a loaded scene journal too, so entries such as "Plain.Awake" are dropped here, while
// the order of the rest is kept.
std::vector<std::string> SceneEvents()
{
    std::vector<std::string> events;
    for (const std::string& entry : Journal())
        if (entry.rfind("loaded:", 0) == 0 || entry == "unloaded" || entry == "active")
            events.push_back(entry);
    return events;
}
}

TEST(ScriptScenesSceneApi, HandlesBuildIndicesAndEquality)
{
    ScriptScene active = SceneManager::GetActiveScene();
    EXPECT_NE(active.get_handle(), 0);
    EXPECT_EQ(active.get_buildIndex(), 0);
    // A handle far from the active one stands for a scene that is not loaded, and its build index
    // reads as -1.
    ScriptScene stale { active.get_handle() + 1000 };
    EXPECT_EQ(stale.get_buildIndex(), -1);

    ScriptScene same { active.get_handle() };
    const int32_t handle = active.get_handle();
    EXPECT_TRUE(active.Equals(Vaxo::Box(Vaxo::ClassOfType<ScriptScene>(), &same)));
    // The same number boxed as an Int32 is not equal: the boxed type counts as well as the handle.
    EXPECT_FALSE(active.Equals(Vaxo::Box(Vaxo::ClassOfType<int32_t>(), &handle)));
    EXPECT_FALSE(active.Equals(Vaxo::Box(Vaxo::ClassOfType<ScriptScene>(), &stale)));
    EXPECT_EQ(active.GetHashCode(), same.GetHashCode());
}

TEST(ScriptScenesSceneApi, AnIndexOutsideTheBuildSettingsIsLoggedAndLoadsNothing)
{
    HarnessLogCapture log;
    EXPECT_EQ(SceneManager::LoadScene(99), nullptr);
    EXPECT_TRUE(log.Contains("Scene '' (99) couldn't be loaded because it has not been added to the build settings"));
}

TEST(ScriptScenesSceneApi, LoadsCompleteInTheNextFramesAndRaiseTheEventsInOrder)
{
    struct Case
    {
        LoadSceneMode mode;
        std::vector<std::string> events;
    };
    // The single load also unloads the additive scene of the first case.
    const Case cases[] = { { LoadSceneMode::Additive, { "loaded:1" } }, { LoadSceneMode::Single, { "unloaded", "unloaded", "loaded:0", "active" } } };
    ListenToSceneEvents();
    // The cases must run in this order: the additive load leaves two scenes open, which is why the
    // single load reports two unloads before its "loaded:0".
    for (const Case& c : cases)
    {
        ClearJournal();
        QuorlEngine::AsyncOperation* operation = SceneManager::LoadScene(0, c.mode);
        ASSERT_NE(operation, nullptr);
        {
            HarnessLogCapture log;
            operation->set_priority(-5);
            EXPECT_TRUE(log.Contains("Priority can't be set to negative value"));
            EXPECT_EQ(operation->get_priority(), 0);
        }
        // Asked before a frame has run, so the load is still pending here.
        EXPECT_FALSE(operation->get_isDone());
        StepFrames(3);
        EXPECT_TRUE(operation->get_isDone());
        EXPECT_EQ(operation->get_progress(), 1.0f);
        EXPECT_EQ(SceneEvents(), c.events) << int(c.mode);
    }
}

TEST(ScriptScenesSceneApi, AReleasedHandleReleasesOnceAndThenRaises)
{
    QuorlEngine::AsyncOperation* operation = SceneManager::LoadScene(0, LoadSceneMode::Additive);
    ASSERT_NE(operation, nullptr);
    StepFrames(3);
    operation->InternalDestroy();
    // The second release has to pass without raising; only a later use of the operation raises.
    operation->InternalDestroy();
    EXPECT_EQ(RaisedBy([=] { operation->get_isDone(); }), "System.NullReferenceException: GetRef");
}

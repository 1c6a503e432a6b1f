/*
 * Tests the hand-over from the boot scene to the next one: the loader waits a short time and loads
 * the scene at build index 1, and only persistent objects survive. Two tests reload the boot scene
 * and step frames until the scene changes. The last one steps the loader's routine by hand through
 * its enumerator methods.
 */
#include <gtest/gtest.h>

#include "Game/Flow/Startup/PersistentObject.h"
#include "Game/Flow/Startup/SceneLoader.h"
#include "Platform/Vaxo/VaxoClasses.h"
#include "Platform/Vaxo/VaxoException.h"
#include "Platform/Vaxo/VaxoObjectOps.h"
#include "StartupTestWorld.h"

namespace
{
using namespace startuptests;

// What calling the enumerator's method raised: "Namespace.Class: message", or "nothing".
std::string RaisedByEnumeratorCall(VObject* enumerator, const char* method)
{
    // Invoke hands a raised exception back through its last argument, so it can be compared as
    // text.
    VObject* exception = nullptr;
    Vaxo::Invoke(Vaxo::FindMethod(enumerator->klass, method, 0), enumerator, nullptr, &exception);
    return exception != nullptr ? Vaxo::DescribeException(exception) : "nothing";
}

bool MoveNext(VObject* enumerator)
{
    VObject* exception = nullptr;
    VObject* boxed = Vaxo::Invoke(Vaxo::FindMethod(enumerator->klass, "MoveNext", 0), enumerator, nullptr, &exception);
    EXPECT_EQ(exception, nullptr);
    // The bool comes back boxed; a null result counts as false.
    return boxed != nullptr && *static_cast<bool*>(Vaxo::Unbox(boxed));
}

// A loader on an inactive object: it never starts on its own, so only the test steps it.
Game::SceneLoader* IdleLoader()
{
    QuorlEngine::GameObject* object = NewObject("Idle Loader");
    // Deactivated before the component is added, so that the loader is never active, not even for
    // a moment.
    object->SetActive(false);
    return object->AddComponent<Game::SceneLoader>();
}

TEST(SceneLoaderTest, TheBootSceneHandsOverToTheNextSceneOnceItsTimeHasPassed)
{
    ReloadBootScene();
    ASSERT_EQ(ActiveBuildIndex(), 0);
    ASSERT_TRUE(ObjectExists(kBootLoaderName));
    const float shownAt = Time();
    const float changedAt = StepUntilSceneChanges(60);

    EXPECT_EQ(ActiveBuildIndex(), 1);
    // The wait ends in the first frame past 0.2 s, and the load completes in the frame after it.
    EXPECT_GT(changedAt - shownAt, Game::SceneLoader::kShowSeconds);
    // Two frames are allowed on top of the 0.2 s: one by which the wait may overshoot and one for
    // the load. The 1e-4 absorbs rounding.
    EXPECT_LE(changedAt - shownAt, Game::SceneLoader::kShowSeconds + 2.0 * kFrameSeconds + 1e-4);
    EXPECT_FALSE(ObjectExists(kBootLoaderName));
    EXPECT_FALSE(ObjectExists(kBootCameraName));
    EXPECT_TRUE(ObjectExists(kMarkerName));
}

TEST(SceneLoaderTest, APersistentObjectOutlivesTheLoadAndAPlainOneDoesNot)
{
    ReloadBootScene();
    NewObject("Kept")->AddComponent<Game::PersistentObject>();
    NewObject("Dropped");
    // The scene must really have changed, or "Kept" would still exist without having outlived
    // anything.
    ASSERT_GT(StepUntilSceneChanges(60), 0.0f);

    EXPECT_TRUE(ObjectExists("Kept"));
    EXPECT_FALSE(ObjectExists("Dropped"));
}

TEST(SceneLoaderTest, TheRoutineRefusesResetAndEndsWhenDisposed)
{
    VObject* routine = IdleLoader()->LoadNextScene();

    EXPECT_EQ(RaisedByEnumeratorCall(routine, "Reset"), "System.NotSupportedException: Specified method is not supported.");
    // The first step leaves the routine suspended with work still to do, so the false after
    // Dispose comes from the disposal and not from a routine that had already ended.
    EXPECT_TRUE(MoveNext(routine));
    EXPECT_EQ(RaisedByEnumeratorCall(routine, "Dispose"), "nothing");
    EXPECT_FALSE(MoveNext(routine));
    EXPECT_EQ(ActiveBuildIndex(), 1);
}
}

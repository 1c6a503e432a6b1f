/*
 * Checks which callbacks a script behaviour gets, and in which order, when its scene loads and
 * when it is enabled, activated, given another script, sent messages or destroyed. Scripts journal
 * entries of the form "Object.Event"; the tests read either the journal kept from the scene's
 * start or the live one, which they clear just before the action under test. Callbacks such as
 * OnEnable and OnDisable arrive inside the call that causes them, while Main and Start wait for a
 * stepped frame. The tests change and destroy scene objects freely, since each runs in a process
 * of its own.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "Platform/Vaxo/VaxoObjectOps.h"
#include "Runtime/Mono/ManagedWrapper.h"
#include "Runtime/Mono/MonoBehaviour.h"
#include "Runtime/Objects/BuiltinComponentMessages.h"
#include "Runtime/Objects/GameObject.h"
#include "Runtime/Objects/MessageData.h"
#include "Runtime/Objects/Services/DestroyObjectImmediate.h"
#include "ScriptSceneHarness.h"

using namespace scenetests;

namespace
{
using Events = std::vector<std::string>;

// Compares the name together with its dot, so that an object whose name merely begins alike is
// left out. "Plain.Awake" is returned as "Awake".
std::vector<std::string> StartupEventsOf(const std::string& name)
{
    std::vector<std::string> events;
    for (const std::string& entry : StartupJournal())
        if (entry.compare(0, name.size() + 1, name + ".") == 0)
            events.push_back(entry.substr(name.size() + 1));
    return events;
}

// An entry that is absent yields the journal's size, which is past every real index. On the left
// of EXPECT_LT it therefore fails the check, and on the right it counts as later than anything
// found.
size_t FirstIndexOf(const std::vector<std::string>& journal, const std::string& entry)
{
    return static_cast<size_t>(std::find(journal.begin(), journal.end(), entry) - journal.begin());
}

int CountOf(const Events& events, const std::string& event) { return static_cast<int>(std::count(events.begin(), events.end(), event)); }
}

TEST(ScriptScenesLifeCycle, LoadingGivesAwakeAndOnEnableThenMainAndStartBeforeTheFirstUpdate)
{
    const struct
    {
        const char* object;
        Events firstEvents;
    } cases[] = {
        {"Plain", {"Awake", "OnEnable", "Main", "Start"}},
        {"Disabled", {"Awake"}},        // disabled on an active object: Awake only
        {"Inactive", {}},               // inactive object: nothing
        {"Thrower", {"Awake"}},         // Awake threw: disabled, no OnEnable or Start
    };
    for (const auto& c : cases)
    {
        const Events events = StartupEventsOf(c.object);
        // The minimum keeps the iterator inside a list that is shorter than expected; the
        // comparison below then fails on the length instead of reading past the end.
        const Events first(events.begin(), events.begin() + std::min(events.size(), c.firstEvents.size()));
        EXPECT_EQ(first, c.firstEvents) << c.object;
    }
    // The loop compares no further than the expected events, so the sizes are what show that
    // nothing came after Awake on these two.
    EXPECT_EQ(StartupEventsOf("Disabled").size(), 1u);
    EXPECT_EQ(StartupEventsOf("Thrower").size(), 1u);
    EXPECT_FALSE(ScriptOf("Thrower").GetEnabled());
    EXPECT_EQ(StartupStopCount(), 1);

    // Every Awake and OnEnable of the scene before any Main or Start; Start before the first Update.
    const std::vector<std::string>& journal = StartupJournal();
    const size_t firstMain = FirstIndexOf(journal, "Plain.Main");
    // Doomed is another object than Plain: its OnEnable coming before Plain's Main shows that the
    // phases run across the scene and not object by object.
    EXPECT_LT(FirstIndexOf(journal, "Doomed.OnEnable"), firstMain);
    EXPECT_LT(FirstIndexOf(journal, "Plain.Start"), FirstIndexOf(journal, "Plain.Update"));
    EXPECT_LT(FirstIndexOf(journal, "Plain.Start"), FirstIndexOf(journal, "Plain.FixedUpdate"));
}

TEST(ScriptScenesLifeCycle, ExecutionOrderAndFixedStepsPerFrame)
{
    ClearJournal();
    StepFrame(0.1);
    const std::vector<std::string>& journal = Journal();
    EXPECT_LT(FirstIndexOf(journal, "Early.EarlyUpdate"), FirstIndexOf(journal, "Plain.Update"));
    EXPECT_EQ(CountOf(EventsOf("Plain"), "FixedUpdate"), 5);   // 0.1 s in 0.02 s steps
    EXPECT_EQ(CountOf(EventsOf("Plain"), "Update"), 1);
}

TEST(ScriptScenesLifeCycle, EnablingADisabledBehaviourLaterGivesOnEnableThenStartBeforeItsFirstUpdate)
{
    ClearJournal();
    ScriptOf("Disabled").SetEnabled(true);
    StepFrame();
    const Events events = EventsOf("Disabled");
    ASSERT_GE(events.size(), 3u);
    // Awake already ran at load although the behaviour was disabled, so enabling starts with
    // OnEnable.
    EXPECT_EQ(Events(events.begin(), events.begin() + 3), (Events {"OnEnable", "Main", "Start"}));
    EXPECT_EQ(CountOf(events, "Awake"), 0);
    ClearJournal();
    ScriptOf("Disabled").SetEnabled(false);
    // No frame is stepped here: SetEnabled delivers OnDisable before it returns.
    EXPECT_EQ(EventsOf("Disabled"), Events {"OnDisable"});
}

TEST(ScriptScenesLifeCycle, InactiveUntilActivatedAndEnabledAndDisabledInOneFrameGetsNoStart)
{
    ClearJournal();
    GameObject& sleeper = FindGameObject("Sleeper");
    sleeper.SetActive(true);
    // Awake and OnEnable come with the activation itself, but Main and Start are due in a frame,
    // and by then the object is inactive again.
    sleeper.SetActive(false);
    StepFrames(2);
    EXPECT_EQ(EventsOf("Sleeper"), (Events {"Awake", "OnEnable", "OnDisable"}));
    ClearJournal();
    sleeper.SetActive(true);
    StepFrame();
    const Events events = EventsOf("Sleeper");
    ASSERT_GE(events.size(), 3u);
    // Activated a second time, the object gets OnEnable again but no second Awake; the Main and
    // Start that were left out now follow.
    EXPECT_EQ(Events(events.begin(), events.begin() + 3), (Events {"OnEnable", "Main", "Start"}));
}

TEST(ScriptScenesLifeCycle, DestroyGivesOnDisableAndOnDestroyButNothingToANeverAwokenBehaviour)
{
    HarnessLogCapture log;
    ClearJournal();
    MonoBehaviour& doomed = ScriptOf("Doomed");
    // Called directly, this sends OnDestroy without OnDisable. The later destruction of the whole
    // object then sends the missing OnDisable and does not repeat OnDestroy.
    doomed.WillDestroyComponent();
    EXPECT_EQ(EventsOf("Doomed"), Events {"OnDestroy"});
    // The destroy path entered again reports and calls nothing more.
    ClearJournal();
    DestroyObjectImmediate(&FindGameObject("Doomed"));
    EXPECT_TRUE(log.Contains("DestroyImmediate should not be called on the same game object when destroying a MonoBehaviour"));
    EXPECT_EQ(EventsOf("Doomed"), Events {"OnDisable"});

    ClearJournal();
    // This object was inactive from the start and never got Awake, so its script has nothing to
    // take down and hears nothing.
    DestroyObjectImmediate(&FindGameObject("Inactive"));
    EXPECT_TRUE(EventsOf("Inactive").empty());
}

TEST(ScriptScenesLifeCycle, ANewScriptOnAnEnabledActiveBehaviourRunsAwakeAndOnEnableAgain)
{
    ClearJournal();
    MonoBehaviour& toggled = ScriptOf("Toggled");
    VObject* before = toggled.GetInstance();
    // The swap happens within this call: the old instance gets OnDisable, a new managed instance
    // replaces it, and that one gets Awake and OnEnable. No OnDestroy is sent.
    toggled.SetScript(SecondLifeCycleScript());
    EXPECT_NE(toggled.GetInstance(), before);
    EXPECT_EQ(EventsOf("Toggled"), (Events {"OnDisable", "Awake", "OnEnable"}));
}

TEST(ScriptScenesLifeCycle, MessagesMarkedForEnabledScriptsSkipDisabledBehaviours)
{
    GameObject& second = FindGameObject("Second");
    MonoBehaviour& script = ScriptOf("Second");
    script.SetEnabled(false);
    ClearJournal();
    second.SendMessage(kOnWillRenderObject, nullptr);   // options bit 4
    // This message lacks the mark, so the disabled script still receives it while the one above is
    // dropped.
    second.SendMessage(kOnApplicationQuit, nullptr);
    EXPECT_EQ(EventsOf("Second"), Events {"OnApplicationQuit"});
    script.SetEnabled(true);
    ClearJournal();
    second.SendMessage(kOnWillRenderObject, nullptr);
    EXPECT_EQ(EventsOf("Second"), Events {"OnWillRenderObject"});
}

TEST(ScriptScenesLifeCycle, AScriptableObjectGetsAwakeAndOnEnableOnLoadAndItsDisableAndDestroyMessages)
{
    EXPECT_EQ(StartupEventsOf("Settings"), (Events {"Awake", "OnEnable"}));
    std::vector<Object*> scripts;
    Object::FindAllObjectsOfClass(MonoBehaviour::kClassID, scripts, false);
    // A ScriptableObject sits on no GameObject, so it is looked up by its own name among all the
    // MonoBehaviours.
    auto settings = std::find_if(scripts.begin(), scripts.end(), [](Object* script) { return std::string(script->GetName()) == "Settings"; });
    ASSERT_NE(settings, scripts.end());
    EXPECT_EQ(static_cast<MonoBehaviour*>(*settings)->GetScriptType(), 1);
    ClearJournal();
    DestroyObjectImmediate(*settings);
    EXPECT_EQ(EventsOf("Settings"), (Events {"OnDisable", "OnDestroy"}));
}

TEST(ScriptScenesLifeCycle, AThrowingAwakeIsLoggedAsOneExceptionEntry)
{
    int entries = 0;
    // The throw happened while the scene loaded, before a capture made in this test could hear it,
    // hence the lines kept from the startup.
    for (const CapturedLine& line : StartupLogLines())
        entries += line.type == kLogTypeException && line.text.find("awake failed") != std::string::npos ? 1 : 0;
    EXPECT_EQ(entries, 1);
}

TEST(ScriptScenesLifeCycle, AScriptObjectArgumentOfTheWrongClassIsReportedAndNotPassed)
{
    HarnessLogCapture log;
    GameObject& receiver = FindGameObject("Second");
    MessageData data;
    data.type = kMessageParameterScriptObject;
    // The script's method takes a HitRecord. The mismatch is logged with the expected class first
    // and the passed one second, and the method is not run.
    data.scriptObject = Vaxo::NewObject(VClassOf<scenescripts::OtherRecord>::Get());
    ClearJournal();
    receiver.SendMessage(kOnControllerColliderHit, &data);
    EXPECT_TRUE(EventsOf("Second").empty());
    EXPECT_TRUE(log.Contains("OnControllerColliderHit couldn't be called because the expected parameter HitRecord doesn't match OtherRecord."));
    data.scriptObject = Vaxo::NewObject(VClassOf<scenescripts::HitRecord>::Get());
    receiver.SendMessage(kOnControllerColliderHit, &data);
    EXPECT_EQ(EventsOf("Second"), Events {"OnControllerColliderHit"});
}

TEST(ScriptScenesLifeCycle, AScriptableObjectMadeByAScriptGetsANativeObjectAndItsLoadMessages)
{
    ClearJournal();
    VObject* made = Vaxo::NewObject(VClassOf<scenescripts::StoredSettings>::Get());
    // Together with NewObject this stands for a script's `new`. Afterwards wrapper and native
    // object refer to each other, and Awake and OnEnable have already run without a frame.
    Vaxo::RunDefaultConstructor(made);
    Object* native = GetWrapperNativePtr(made);
    ASSERT_NE(native, nullptr);
    EXPECT_EQ(native->GetClassID(), MonoBehaviour::kClassID);
    EXPECT_EQ(static_cast<MonoBehaviour*>(native)->GetInstance(), made);
    EXPECT_EQ(Journal(), (Events {".Awake", ".OnEnable"}));   // it has no name yet
    DestroyObjectImmediate(native);
}

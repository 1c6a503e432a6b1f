/*
 * Checks script events: which listeners an invocation runs, in what order, with which arguments,
 * and what it raises. Listeners enter an event in three ways: as delegates through AddListener, as
 * method calls through AddCall, and as stored records that are turned into calls by their mode and
 * state. Results are read from two logs. Probes and Saying actions write to s_Heard, which the
 * fixture clears before each test, while scene scripts write to the harness journal, which the
 * tests clear themselves.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "Platform/Vaxo/VaxoClasses.h"
#include "Platform/Vaxo/VaxoDelegate.h"
#include "Platform/Vaxo/VaxoMethodInfo.h"
#include "Platform/Vaxo/VaxoString.h"
#include "Platform/Vaxo/VaxoSystemObject.h"
#include "ScriptSceneHarness.h"
#include "ScriptingAPI/DelegateHelpers.h"
#include "ScriptingAPI/ManagedGenericStack.h"
#include "ScriptingAPI/ScriptEvent.h"

using namespace scenetests;
using QuorlEngine::ListenerCall;
using QuorlEngine::ListenerCallOf;
using QuorlEngine::PresetArgumentCall;
using QuorlEngine::ScriptAction;
using QuorlEngine::ScriptEvent;
using QuorlEngine::ScriptEventOf;

namespace
{
constexpr const char* kEventTestImage = "EventTests.dll";
// Shared by all the listeners below, in the order they ran. A test that invokes more than once
// clears it in between when it wants to see one invocation alone.
std::vector<std::string> s_Heard;

// Listeners that say who heard what.
struct EventProbe : VObject
{
    int32_t tag;

    void Hear() { s_Heard.push_back("probe" + std::to_string(tag)); }
    void HearInt(int32_t value) { s_Heard.push_back("int" + std::to_string(value)); }
    // Null is a valid argument here and is recorded as a word, so a call with null can be told
    // from no call.
    void HearObject(VObject* value) { s_Heard.push_back(value == nullptr ? "null" : Vaxo::StringToUtf8(Vaxo::ObjectToString(value))); }
    // Only b may be null; a is converted without a check. The pair "a" and null is recorded as
    // "a+null".
    void HearTwo(VObject* a, VObject* b) { s_Heard.push_back(Vaxo::StringToUtf8(Vaxo::ObjectToString(a)) + "+" + (b == nullptr ? "null" : Vaxo::StringToUtf8(Vaxo::ObjectToString(b)))); }
    static void HearStatic() { s_Heard.push_back("static"); }
};

// An engine object without a native object: it counts as destroyed.
struct DetachedTarget : QuorlEngine::Object
{
    // Leaves a trace if the event ever calls a destroyed target; the tests expect never to see
    // this text.
    void Hear() { s_Heard.push_back("detached"); }
};

// Registers the two test classes with the managed runtime. The static local does it once per
// process, whichever test comes first, and FinishImage follows after both classes are declared. It
// has to run before VClassOf is used on either class.
void EnsureEventTestImage()
{
    static const bool registered = [] {
        Vaxo::Class<EventProbe>(kEventTestImage, "Tests", "EventProbe")
            .Field<&EventProbe::tag>("tag")
            .Method<&EventProbe::Hear>("Hear")
            .Method<&EventProbe::HearInt>("HearInt")
            .Method<&EventProbe::HearObject>("HearObject")
            .Method<&EventProbe::HearTwo>("HearTwo")
            .Method<&EventProbe::HearStatic>("HearStatic");
        // Naming the engine's Object as the base class is what makes an event treat this target as
        // an engine object and check whether it is alive.
        Vaxo::Class<DetachedTarget, QuorlEngine::Object>(kEventTestImage, "Tests", "DetachedTarget").Method<&DetachedTarget::Hear>("Hear");
        return Vaxo::FinishImage(kEventTestImage);
    }();
    // A fatal failure raised during SetUp keeps the test body from running, so no test works with
    // unregistered classes.
    ASSERT_TRUE(registered);
}

EventProbe* Probe(int32_t tag)
{
    auto* probe = static_cast<EventProbe*>(Vaxo::NewObject(VClassOf<EventProbe>::Get()));
    probe->tag = tag;
    return probe;
}

VObject* MethodOf(VClass* klass, const char* name)
{
    // The -1 accepts any number of parameters: Hear, HearInt and HearTwo are all found this way.
    // The name alone must therefore identify the method, so the probe's methods are not
    // overloaded.
    return Vaxo::GetMethodInfo(Vaxo::FindMethod(klass, name, -1));
}

// Makes a new delegate at each call. Two of them on one probe are different objects with the same
// target and method, which the removal test relies on.
ScriptAction* HearAction(EventProbe* probe) { return static_cast<ScriptAction*>(Vaxo::Bind<&EventProbe::Hear>(VClassOf<ScriptAction>::Get(), probe)); }

// An action that records the text and then runs the body.
template<class Body>
ScriptAction* Saying(const char* text, Body body)
{
    // The text is recorded before the body runs, so a body that looks at the size of s_Heard
    // already counts its own entry. Only the pointer to the text is captured, so the text must
    // outlive the action; string literals do.
    return static_cast<ScriptAction*>(Vaxo::Closure<ScriptAction>([text, body] {
        s_Heard.push_back(text);
        body();
    }));
}

ScriptAction* Saying(const char* text)
{
    return Saying(text, [] {});
}

class ScriptScenesEvents : public ::testing::Test
{
protected:
    void SetUp() override
    {
        EnsureEventTestImage();
        s_Heard.clear();
    }
};
}

TEST_F(ScriptScenesEvents, ListenersRunInTheOrderTheyWereAddedAndChainsInCombineOrder)
{
    ScriptEvent* event = ScriptEvent::New();
    event->Invoke();   // no listeners: nothing happens
    EXPECT_TRUE(s_Heard.empty());
    // A combined delegate goes in as one listener, and its members run in turn at that listener's
    // place. Four additions therefore give five entries.
    auto* chain = static_cast<ScriptAction*>(Vaxo::CombineDelegates(Saying("chain1"), Saying("chain2")));
    event->AddListener(Saying("first"));
    event->AddListener(chain);
    event->AddListener(HearAction(Probe(7)));
    // A static method is bound with a null target, and the event must not take that null for a
    // destroyed object.
    event->AddListener(static_cast<ScriptAction*>(Vaxo::Bind<&EventProbe::HearStatic>(VClassOf<ScriptAction>::Get(), nullptr)));
    event->Invoke();
    EXPECT_EQ(s_Heard, (std::vector<std::string> { "first", "chain1", "chain2", "probe7", "static" }));
}

TEST_F(ScriptScenesEvents, ChangesDuringAnInvocationFollowTheSnapshot)
{
    ScriptEvent* event = ScriptEvent::New();
    ScriptAction* late = Saying("late");
    ScriptAction* added = Saying("added");
    // Added during the walk: runs from the next invocation. Removed during it: still runs in it.
    event->AddListener(Saying("adder", [event, added, late] {
        // The size is 1 when this action is the first to be heard since the list was cleared. That
        // is so in the second invocation too, which adds the listener once more; its walk already
        // has its snapshot, so "added" is still heard once.
        if (s_Heard.size() == 1)
        {
            event->AddListener(added);
            event->RemoveListener(late);
        }
    }));
    event->AddListener(late);
    event->Invoke();
    EXPECT_EQ(s_Heard, (std::vector<std::string> { "adder", "late" }));
    s_Heard.clear();
    event->Invoke();
    EXPECT_EQ(s_Heard, (std::vector<std::string> { "adder", "added" }));
}

// The snapshot belongs to the event and not to a single walk. Adding a listener alone does not
// disturb a running walk, but a nested Invoke after the change rebuilds the snapshot, and the
// outer walk then reads the new one by its index.
TEST_F(ScriptScenesEvents, AReentrantInvocationRebuildsTheSnapshotTheOuterOneContinuesOn)
{
    ScriptEvent* event = ScriptEvent::New();
    ScriptAction* tail = Saying("tail");
    event->AddListener(Saying("head", [event, tail] {
        // Ends the recursion: the outer call sees one entry and invokes again, while the nested
        // call sees two and returns.
        if (s_Heard.size() == 1)
        {
            event->AddListener(tail);
            event->Invoke();
        }
    }));
    event->AddListener(Saying("second"));
    event->Invoke();
    // The inner walk runs all three; the outer one goes on at index 1 of the rebuilt snapshot.
    EXPECT_EQ(s_Heard, (std::vector<std::string> { "head", "head", "second", "tail", "second", "tail" }));
}

TEST_F(ScriptScenesEvents, TwoAdditionsOfOneMethodRunTwiceAndOneRemovalTakesBoth)
{
    ScriptEvent* event = ScriptEvent::New();
    EventProbe* probe = Probe(3);
    event->AddListener(HearAction(probe));
    event->AddListener(HearAction(Probe(4)));
    // The same probe and method as the first listener, through another delegate. Duplicates are
    // kept, each in its own place.
    event->AddListener(HearAction(probe));
    event->Invoke();
    EXPECT_EQ(s_Heard, (std::vector<std::string> { "probe3", "probe4", "probe3" }));
    s_Heard.clear();
    // This delegate was never added itself. Removal goes by target and method, so it matches both
    // earlier ones and leaves only probe 4.
    event->RemoveListener(HearAction(probe));
    event->Invoke();
    EXPECT_EQ(s_Heard, (std::vector<std::string> { "probe4" }));
    // Searching backwards from position 0 can match only at the start, so this checks the
    // exception's type and leaves its message open. The other checks of raised text below work the
    // same way.
    EXPECT_EQ(RaisedBy([&] { event->RemoveListener(nullptr); }).rfind("System.NullReferenceException", 0), 0u);
}

TEST_F(ScriptScenesEvents, CallsOnDestroyedEngineObjectsAreSkippedAndLiveOnesRun)
{
    // Allocated directly and never given a native object, which is enough for the engine to see it
    // as destroyed.
    VObject* detached = Vaxo::NewObject(VClassOf<DetachedTarget>::Get());
    VObject* runner = ManagedInstanceOf("Runner");
    ClearJournal();
    ScriptEvent* event = ScriptEvent::New();
    event->AddCall(ListenerCall::New(detached, MethodOf(VClassOf<DetachedTarget>::Get(), "Hear")));
    // The runner is a live engine object, so its Update is called right here, outside a frame, and
    // reports to the journal instead of s_Heard.
    event->AddCall(ListenerCall::New(runner, MethodOf(runner->klass, "Update")));
    // The probe is no engine object, so there is no native side to check. It also comes last,
    // which shows that the skipped call did not end the walk.
    event->AddCall(ListenerCall::New(Probe(1), MethodOf(VClassOf<EventProbe>::Get(), "Hear")));
    event->Invoke();
    EXPECT_EQ(s_Heard, (std::vector<std::string> { "probe1" }));
    EXPECT_EQ(EventsOf("Runner"), (std::vector<std::string> { "Update" }));
}

TEST_F(ScriptScenesEvents, TypedCallsCheckTheirArgumentsAndPresetCallsKeepTheirOwn)
{
    VClass* probeClass = VClassOf<EventProbe>::Get();
    EventProbe* probe = Probe(0);
    auto* ints = ScriptEventOf<int32_t>::New();
    ints->AddCall(ListenerCallOf<int32_t>::New(probe, MethodOf(probeClass, "HearInt")));
    // Holds its own argument: the event is invoked with 5, yet this call passes 99.
    ints->AddCall(PresetArgumentCall<int32_t>::New(probe, MethodOf(probeClass, "HearInt"), 99));
    ints->Invoke(5);
    EXPECT_EQ(s_Heard, (std::vector<std::string> { "int5", "int99" }));

    s_Heard.clear();
    auto* pairs = ScriptEventOf<VObject*, VObject*>::New();
    pairs->AddCall(ListenerCallOf<VObject*, VObject*>::New(probe, MethodOf(probeClass, "HearTwo")));
    pairs->Invoke(ManagedText("a"), nullptr);
    EXPECT_EQ(s_Heard, (std::vector<std::string> { "a+null" }));

    ListenerCallOf<int32_t>* call = ListenerCallOf<int32_t>::New(probe, MethodOf(probeClass, "HearInt"));
    auto* two = Vaxo::NewArrayOf<VObject*>(2);
    auto* one = Vaxo::NewArrayOf<VObject*>(1);
    // The first three cases fail while the call is being made, the other four only when a finished
    // call is invoked with a bad argument array. The last two share one array, but each fills the
    // slot before invoking, so neither depends on what ran before it.
    const struct
    {
        const char* name;
        std::function<void()> call;
        const char* raised;
    } failures[] = {
        { "null target", [&] { ListenerCall::New(nullptr, MethodOf(probeClass, "Hear")); }, "System.ArgumentNullException" },
        { "null method", [&] { ListenerCall::New(probe, nullptr); }, "System.ArgumentNullException" },
        { "method that does not fit", [&] { ListenerCall::New(probe, MethodOf(probeClass, "HearInt")); }, "System.ArgumentException" },
        { "null argument array", [&] { call->Invoke(nullptr); }, "System.NullReferenceException" },
        { "wrong count", [&] { call->Invoke(two); }, "System.ArgumentException" },
        { "wrong type", [&] { VArrayElements<VObject*>(one)[0] = ManagedText("5"); call->Invoke(one); }, "System.ArgumentException" },
        { "null for a value", [&] { VArrayElements<VObject*>(one)[0] = nullptr; call->Invoke(one); }, "System.NullReferenceException" },
    };
    for (const auto& f : failures)
        EXPECT_EQ(RaisedBy(f.call).rfind(f.raised, 0), 0u) << f.name << ": " << RaisedBy(f.call);
}

TEST_F(ScriptScenesEvents, AFailingListenerEndsTheInvocationAfterTheOnesBeforeIt)
{
    ScriptEvent* event = ScriptEvent::New();
    event->AddListener(Saying("before"));
    event->AddListener(nullptr);   // a call over no delegate raises when reached
    event->AddListener(Saying("after"));
    // Nothing between the listeners catches the exception: it leaves Invoke, and "after" is not
    // reached. A destroyed target differs from this, as it is passed over in silence.
    EXPECT_EQ(RaisedBy([&] { event->Invoke(); }).rfind("System.NullReferenceException", 0), 0u);
    EXPECT_EQ(s_Heard, (std::vector<std::string> { "before" }));
}

TEST_F(ScriptScenesEvents, ListenerMethodsAreFoundOnTheClassChainWithTheEventsArgumentTypes)
{
    EventProbe* probe = Probe(0);
    auto* objects = ScriptEventOf<VObject*>::New();
    // The two method objects are compared by pointer, so asking for the same method twice has to
    // yield the same object.
    EXPECT_EQ(objects->FindListenerMethod(ManagedText("HearObject"), probe), MethodOf(VClassOf<EventProbe>::Get(), "HearObject"));
    // An int parameter does not answer an object event, a static method no event.
    EXPECT_EQ(objects->FindListenerMethod(ManagedText("HearInt"), probe), nullptr);
    // The parameters would fit, as neither side has any; being static is what rules the method
    // out.
    EXPECT_EQ(ScriptEvent::New()->FindListenerMethod(ManagedText("HearStatic"), probe), nullptr);
    EXPECT_NE(ScriptEvent::New()->FindListenerMethod(ManagedText("Hear"), probe), nullptr);
    // A base class's method is found from a derived object.
    VObject* runner = ManagedInstanceOf("Runner");
    // The script inherits this method, so the search has to climb from the object's own class to
    // its bases.
    EXPECT_NE(ScriptEvent::New()->FindListenerMethod(ManagedText("StopAllCoroutines"), runner), nullptr);
    // The text starts with the generic type's name, including its argument type; what follows is
    // left open.
    EXPECT_EQ(Vaxo::StringToUtf8(Vaxo::ObjectToString(objects)).find("QuorlEngine.Events.ScriptEvent`1[System.Object]"), 0u);
}

TEST_F(ScriptScenesEvents, EngineInternalHelpersStackObjectsAndReadDelegates)
{
    auto* stack = static_cast<QuorlEngine::ManagedGenericStack*>(Vaxo::NewObject(VClassOf<QuorlEngine::ManagedGenericStack>::Get()));
    EXPECT_TRUE(Vaxo::IsSubclassOf(stack->klass, Vaxo::FindClassInCoreLibrary("System.Collections", "Stack"), false));
    VObject* first = ManagedText("first");
    VObject* second = ManagedText("second");
    stack->Push(first);
    stack->Push(second);
    EXPECT_EQ(stack->Pop(), second);
    EXPECT_EQ(stack->Peek(), first);
    EXPECT_EQ(stack->get_Count(), 1);
    // Takes the last element, so the next Pop meets an empty stack and raises.
    stack->Pop();
    EXPECT_EQ(RaisedBy([&] { stack->Pop(); }).rfind("System.InvalidOperationException", 0), 0u);

    EventProbe* probe = Probe(1);
    ScriptAction* action = HearAction(probe);
    EXPECT_EQ(QuorlEngine::DelegateHelpers::GetMethod(action), MethodOf(VClassOf<EventProbe>::Get(), "Hear"));
    EXPECT_EQ(RaisedBy([] { QuorlEngine::DelegateHelpers::GetMethod(nullptr); }).rfind("System.NullReferenceException", 0), 0u);
    // Builds a delegate from a type, a target and a method at run time. Invoking it must reach the
    // same probe as a directly bound one.
    VDelegate* made = QuorlEngine::DelegateHelpers::CreateDelegate(Vaxo::GetSystemType(VClassOf<ScriptAction>::Get()), probe, MethodOf(VClassOf<EventProbe>::Get(), "Hear"));
    Vaxo::InvokeDelegate<void>(made);
    EXPECT_EQ(s_Heard, (std::vector<std::string> { "probe1" }));
}

namespace
{
using QuorlEngine::ListenerArgumentMode;
using QuorlEngine::ListenerCallState;
using QuorlEngine::StoredListener;

// Fills a stored record field by field, without deserializing one. The call state stays as New
// leaves it, and with that state the listener runs. The named object must be an engine object,
// since the cast does not check it.
StoredListener* StoredOn(const char* gameObject, const char* method, ListenerArgumentMode mode)
{
    StoredListener* listener = StoredListener::New();
    listener->m_Target = static_cast<QuorlEngine::Object*>(ManagedInstanceOf(gameObject));
    listener->m_MethodName = ManagedText(method);
    listener->m_Mode = mode;
    return listener;
}

ScriptEvent* EventStoring(StoredListener* listener)
{
    ScriptEvent* event = ScriptEvent::New();
    // The record goes straight into the stored list without marking the event as changed. That is
    // enough here, as the event has not been invoked yet and builds its calls on the first Invoke.
    event->m_PersistentCalls->m_Calls->Add(listener);
    return event;
}
}

TEST_F(ScriptScenesEvents, StoredListenersBecomeCallsByTheirModeAndState)
{
    // The expected result where no call comes about. The invocation below is not wrapped in
    // RaisedBy, so such a record must be dropped quietly and not raise.
    const auto none = std::vector<std::string> {};
    const struct
    {
        const char* name;
        const char* method;
        // A plain number, because the table also needs 7, which is no valid mode.
        int32_t mode;
        ListenerCallState state;
        // Fills in the record's own arguments before the invocation. Null leaves them as they were
        // created.
        void (*arguments)(QuorlEngine::ListenerArguments*);
        std::vector<std::string> heard;
    } cases[] = {
        { "event arguments", "Ping", 0, ListenerCallState::EnabledAtRuntime, nullptr, { "Ping" } },
        { "no argument, enabled everywhere", "Ping", 1, ListenerCallState::EnabledEverywhere, nullptr, { "Ping" } },
        { "disabled", "Ping", 1, ListenerCallState::Disabled, nullptr, none },
        { "no argument for a method that takes one", "TakesInt", 1, ListenerCallState::EnabledAtRuntime, nullptr, none },
        { "a non-public method", "NonPublicPing", 1, ListenerCallState::EnabledAtRuntime, nullptr, { "NonPublicPing" } },
        { "a static method", "StaticPing", 1, ListenerCallState::EnabledAtRuntime, nullptr, none },
        { "no method name", "", 1, ListenerCallState::EnabledAtRuntime, nullptr, none },
        { "int", "TakesInt", 3, ListenerCallState::EnabledAtRuntime, [](QuorlEngine::ListenerArguments* a) { a->m_IntArgument = 7; }, { "TakesInt(7)" } },
        { "float", "TakesFloat", 4, ListenerCallState::EnabledAtRuntime, [](QuorlEngine::ListenerArguments* a) { a->m_FloatArgument = 2.5f; }, { "TakesFloat(2.5)" } },
        { "string", "TakesString", 5, ListenerCallState::EnabledAtRuntime, [](QuorlEngine::ListenerArguments* a) { a->m_StringArgument = ManagedText("hi"); },
          { "TakesString(hi)" } },
        { "bool without such a method", "Ping", 6, ListenerCallState::EnabledAtRuntime, nullptr, none },
        { "mode out of range", "Ping", 7, ListenerCallState::EnabledAtRuntime, nullptr, none },
        // An object of another type than the parameter's is passed as null.
        { "object of an unrelated type", "OnControllerColliderHit", 2, ListenerCallState::EnabledAtRuntime,
          [](QuorlEngine::ListenerArguments* a) {
              a->m_ObjectArgumentAssemblyTypeName = ManagedText("HitRecord, ScriptTests");
              // The receiver is no HitRecord. The type name still selects the method taking a
              // HitRecord, and the call is made with null in place of the object.
              a->m_ObjectArgument = static_cast<QuorlEngine::Object*>(ManagedInstanceOf("Receiver"));
          },
          { "OnControllerColliderHit" } },
        // A type name that no longer resolves looks for a method taking an engine object.
        { "unresolved type name", "OnControllerColliderHit", 2, ListenerCallState::EnabledAtRuntime,
          [](QuorlEngine::ListenerArguments* a) { a->m_ObjectArgumentAssemblyTypeName = ManagedText("Gone.Type"); }, none },
    };
    for (const auto& c : cases)
    {
        StoredListener* listener = StoredOn("Receiver", c.method, static_cast<ListenerArgumentMode>(c.mode));
        listener->m_CallState = c.state;
        if (c.arguments != nullptr)
            c.arguments(listener->m_Arguments);
        ClearJournal();
        EventStoring(listener)->Invoke();
        // Comparing the whole list also catches a listener that runs twice or reaches another
        // method.
        EXPECT_EQ(EventsOf("Receiver"), c.heard) << c.name;
    }
}

TEST_F(ScriptScenesEvents, PersistentCallsRunFirstAndAreRebuiltAfterDeserialization)
{
    StoredListener* listener = StoredOn("Receiver", "Ping", ListenerArgumentMode::NoArgument);
    ScriptEvent* event = EventStoring(listener);
    // Writes to the journal and not to s_Heard, so that its place relative to the script's entry
    // can be seen in one list.
    event->AddListener(static_cast<ScriptAction*>(Vaxo::Closure<ScriptAction>([] { Journal().push_back("runtime"); })));
    ClearJournal();
    event->Invoke();
    EXPECT_EQ(Journal(), (std::vector<std::string> { "Receiver.Ping", "runtime" }));

    // A changed record counts from the next deserialization on.
    listener->m_MethodName = ManagedText("NonPublicPing");
    // The calls built by the first Invoke are kept, so changing the record's method name has no
    // effect yet.
    ClearJournal();
    event->Invoke();
    EXPECT_EQ(Journal(), (std::vector<std::string> { "Receiver.Ping", "runtime" }));
    // Called through the object's class, as the method is virtual. It makes the event drop its
    // built calls, and the next Invoke reads the new name.
    Vaxo::Virtual<&QuorlEngine::ScriptEventBase::OnAfterDeserialize>::Call(event);
    ClearJournal();
    event->Invoke();
    EXPECT_EQ(Journal(), (std::vector<std::string> { "Receiver.NonPublicPing", "runtime" }));

    // A null record in the group raises out of the invocation.
    event->m_PersistentCalls->m_Calls->Add(nullptr);
    // Adding to the list goes unnoticed by the event, which would go on with the calls it has.
    // Marking them dirty makes the next Invoke rebuild them and meet the null record.
    event->DirtyPersistentCalls();
    EXPECT_EQ(RaisedBy([&] { event->Invoke(); }).rfind("System.NullReferenceException", 0), 0u);
}

TEST_F(ScriptScenesEvents, StoredTypeNamesAreCutBeforeTheirVersion)
{
    // Each of the three markers is enough to cut the name, and the comma before it goes too:
    // "Game.Card, Game, Culture=neutral" keeps "Game.Card, Game". A name without a marker, or an
    // empty one, stays as it is.
    const struct
    {
        const char* stored;
        const char* kept;
    } cases[] = {
        { "Game.Card, Game, Version=1.2.0.0, Culture=neutral, PublicKeyToken=null", "Game.Card, Game" },
        { "Game.Card, Game, Culture=neutral", "Game.Card, Game" },
        { "Game.Card, Game, PublicKeyToken=abc", "Game.Card, Game" },
        { "Game.Card", "Game.Card" },
        { "", "" },
    };
    for (const auto& c : cases)
    {
        auto* arguments = static_cast<QuorlEngine::ListenerArguments*>(Vaxo::NewObject(VClassOf<QuorlEngine::ListenerArguments>::Get()));
        arguments->m_ObjectArgumentAssemblyTypeName = ManagedText(c.stored);
        // Rewrites the field in place, so the shortened name is what would be stored.
        arguments->OnBeforeSerialize();
        EXPECT_EQ(Vaxo::StringToUtf8(arguments->m_ObjectArgumentAssemblyTypeName), c.kept);
    }
    // A bare engine type name is found in the engine's assembly.
    auto* arguments = static_cast<QuorlEngine::ListenerArguments*>(Vaxo::NewObject(VClassOf<QuorlEngine::ListenerArguments>::Get()));
    arguments->m_ObjectArgumentAssemblyTypeName = ManagedText("QuorlEngine.GameObject");
    // The stored name has no assembly part, so the result is compared with the class looked up
    // directly in the engine's image.
    EXPECT_EQ(arguments->ArgumentType(), Vaxo::GetSystemType(Vaxo::FindClass(Vaxo::FindImage("QuorlEngine.dll"), "QuorlEngine", "GameObject")));
}

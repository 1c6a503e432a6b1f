/*
 * Calls script methods by name, through game object messages, SetupCoroutine and the coroutine
 * bindings, and checks which calls go through, with what argument, and what the others raise or
 * log. Script methods that run leave events in the shared journal, which EventsOf reads back per
 * game object, so the journal has to be cleared before a check. The game objects Receiver, Runner
 * and Plain must already be in the scene.
 */
#include <gtest/gtest.h>

#include <functional>

#include "Platform/Vaxo/VaxoException.h"
#include "Platform/Vaxo/VaxoObjectOps.h"
#include "Platform/Vaxo/VaxoString.h"
#include "Runtime/Mono/Bindings/MonoBehaviourBindings.h"
#include "Runtime/Mono/LazyMethodCache.h"
#include "Runtime/Mono/ManagedWrapper.h"
#include "Runtime/Mono/MonoBehaviour.h"
#include "Runtime/Mono/ScriptMessagesByName.h"
#include "Runtime/Objects/GameObject.h"
#include "ScriptSceneHarness.h"
#include "ScriptingAPI/Coroutine.h"
#include "ScriptingAPI/SetupCoroutine.h"

using namespace scenetests;

namespace
{
using Events = std::vector<std::string>;

// The C++ type of the value picks the managed class of the box: Boxed(3.7) holds a double and
// Boxed(-2.9f) a float. Integers are written as int32_t in the tests to fix their managed class
// too.
template<class T>
VObject* Boxed(T value)
{
    return Vaxo::Box(Vaxo::ClassOfType<T>(), &value);
}

// Clears the journal before sending, so the result holds just what this one message caused. An
// empty result means that Receiver recorded no event.
Events ReceiverEventsOf(const char* method, VObject* value)
{
    ClearJournal();
    SendMessageToGameObject(FindGameObject("Receiver"), method, value);
    return EventsOf("Receiver");
}
}

TEST(ScriptScenesCallByName, TheOneArgumentIsConvertedForTheParameter)
{
    // The capture has to exist before the loop, because the two refused calls both give no events
    // and are told apart by their log lines alone.
    HarnessLogCapture log;
    // Conversion to int drops the fraction toward zero: 3.7 gives 3 and -2.9 gives -2, where
    // rounding down would give -3.
    const struct
    {
        const char* method;
        VObject* value;
        Events events;
    } cases[] = {
        {"TakesInt", Boxed(3.7), {"TakesInt(3)"}},            // double to int truncates
        {"TakesInt", Boxed(-2.9f), {"TakesInt(-2)"}},
        {"TakesFloat", Boxed(int32_t(2)), {"TakesFloat(2)"}},  // int to float
        {"TakesInt", Boxed(int32_t(7)), {"TakesInt(7)"}},
        {"TakesString", Vaxo::NewStringUtf8("text"), {"TakesString(text)"}},
        {"Ping", Boxed(int32_t(1)), {"Ping"}},                 // a value for no parameter is ignored
        {"TakesInt", nullptr, {}},                             // null for one parameter: refused
        {"TakesInt", Vaxo::NewStringUtf8("5"), {}},            // no conversion: the reflection call
    };
    for (const auto& c : cases)
        EXPECT_EQ(ReceiverEventsOf(c.method, c.value), c.events) << c.method;
    EXPECT_TRUE(log.Contains("Failed to call function TakesInt of class MessageScript\nCalling function TakesInt with no parameters but the function requires 1."));
    // The reflection call finds no TakesInt taking a string and says so.
    EXPECT_TRUE(log.Contains("MissingMethodException"));
}

TEST(ScriptScenesCallByName, MissesAreCachedAndCollidingNamesCallTheirOwnMethods)
{
    // The two names must differ while their hashes agree, or the calls below would test no
    // collision. Calling A, then B, then A again shows that the entry for B neither replaces nor
    // hides the one for A.
    ASSERT_NE(scenescripts::CollidingNameA(), scenescripts::CollidingNameB());
    ASSERT_EQ(LazyMethodCache::HashName(scenescripts::CollidingNameA().c_str()), LazyMethodCache::HashName(scenescripts::CollidingNameB().c_str()));
    EXPECT_EQ(ReceiverEventsOf(scenescripts::CollidingNameA().c_str(), nullptr), Events {"CollisionA"});
    EXPECT_EQ(ReceiverEventsOf(scenescripts::CollidingNameB().c_str(), nullptr), Events {"CollisionB"});
    EXPECT_EQ(ReceiverEventsOf(scenescripts::CollidingNameA().c_str(), nullptr), Events {"CollisionA"});

    // A failed lookup is stored as well: the first miss adds one entry and the second one finds
    // it, so the count stays at entries + 1.
    const size_t entries = LazyMethodCache::GetEntryCount();
    EXPECT_TRUE(ReceiverEventsOf("NoSuchMethod", nullptr).empty());
    EXPECT_EQ(LazyMethodCache::GetEntryCount(), entries + 1);
    EXPECT_TRUE(ReceiverEventsOf("NoSuchMethod", nullptr).empty());
    EXPECT_EQ(LazyMethodCache::GetEntryCount(), entries + 1);
}

TEST(ScriptScenesCallByName, InvokeMemberReachesInstanceMethodsOnlyAndPassesNoArgumentForNull)
{
    VObject* receiver = ManagedInstanceOf("Receiver");
    ClearJournal();
    // Null stands for "no argument", not for a null handed to a parameter. NonPublicPing runs this
    // way, while TakesInt with null is reported as not found further down, although it exists with
    // one parameter.
    QuorlEngine::SetupCoroutine::InvokeMember(receiver, Vaxo::NewStringUtf8("NonPublicPing"), nullptr);
    QuorlEngine::SetupCoroutine::InvokeMember(receiver, Vaxo::NewStringUtf8("TakesInt"), Boxed(int32_t(4)));
    EXPECT_EQ(EventsOf("Receiver"), (Events {"NonPublicPing", "TakesInt(4)"}));
    EXPECT_EQ(RaisedBy([&] { QuorlEngine::SetupCoroutine::InvokeMember(receiver, Vaxo::NewStringUtf8("StaticPing"), nullptr); }),
              "System.MissingMethodException: Method 'MessageScript.StaticPing' not found.");
    EXPECT_EQ(RaisedBy([&] { QuorlEngine::SetupCoroutine::InvokeMember(receiver, Vaxo::NewStringUtf8("TakesInt"), nullptr); }),
              "System.MissingMethodException: Method 'MessageScript.TakesInt' not found.");
    uint8_t result = 0;
    // The order of the checks shows here: with both pointers null the missing result address is
    // reported, and once that address is valid the null enumerator raises a different exception.
    EXPECT_NE(RaisedBy([&] { QuorlEngine::SetupCoroutine::InvokeMoveNext(nullptr, nullptr); }).find("System.ArgumentException"), std::string::npos);
    EXPECT_NE(RaisedBy([&] { QuorlEngine::SetupCoroutine::InvokeMoveNext(nullptr, &result); }).find("System.NullReferenceException"), std::string::npos);
}

TEST(ScriptScenesCallByName, CoroutineBindingsCheckTheirArgumentsBeforeTheirOwner)
{
    VObject* script = ManagedInstanceOf("Runner");
    // A wrapper of an engine object that is no script component.
    VObject* notAScript = NewManagedWrapperFor(VClassOf<QuorlEngine::Object>::Get(), &FindGameObject("Plain"));
    // A usable enumerator, so that in the last two cases the owner is the one thing left to
    // refuse.
    VObject* enumerator = ManagedScriptOf<scenescripts::CoroutineScript>("Runner")->WaitsForever();
    // Allocated directly and not returned by a start call, so no started coroutine belongs to it.
    auto* released = static_cast<QuorlEngine::Coroutine*>(Vaxo::NewObject(VClassOf<QuorlEngine::Coroutine>::Get()));
    // The first case breaks two rules at once, with a null enumerator and an owner that is no
    // script. Its NullReferenceException shows that the argument is looked at first; the third
    // case has the same owner with a good enumerator and gets the message about the owner.
    const struct
    {
        std::function<void()> call;
        std::string raised;
    } cases[] = {
        {[&] { MonoBehaviourBindings::StartCoroutineAuto(notAScript, nullptr); }, "System.NullReferenceException: (null)"},
        {[&] { MonoBehaviourBindings::StopCoroutineAuto(script, released); }, "System.NullReferenceException: (null)"},
        {[&] { MonoBehaviourBindings::StartCoroutineAuto(notAScript, enumerator); }, "System.ArgumentException: Coroutines can only be started from a MonoBehaviour"},
        {[&] { MonoBehaviourBindings::StopCoroutineViaEnumeratorAuto(notAScript, enumerator); }, "System.ArgumentException: Coroutines can only be stopped on a MonoBehaviour"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(RaisedBy(c.call), c.raised);
}

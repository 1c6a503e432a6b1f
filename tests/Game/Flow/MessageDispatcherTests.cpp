/*
 * Runs the message bus through short scripts and compares the journal its listeners write with the
 * expected entries. Listeners and messages each sit in a table of slots: a send fills a message
 * slot and walks the listener slots, while a delayed message stays in its slot until an update
 * finds it due. Most behaviour is covered by a table of cases, each an action and its journal;
 * separate tests cover full tables, the unready bus and the trace. The bus and the journal are
 * static, so the case loop resets the world after each case.
 */
#include <functional>
#include <string>
#include <vector>

#include "FlowTestWorld.h"
#include "Game/Flow/Bus/MessageDispatcher.h"
#include "Runtime/Core/Utilities/StringUtilities.h"
#include "ScriptingAPI/Time.h"

namespace flowtests
{
namespace
{
using Bus = Game::MessageDispatcher;
using QuorlEngine::Vector3;

// A journal entry as RecordingListener writes it.
std::string Got(int32_t tag, int32_t channel, const char* text, int32_t intArg = -1, float floatArg = -1.0f, Vector3 vector = {0.0f, 0.0f, 0.0f})
{
    // The defaults match an immediate send without numbers; entries for delayed messages have to
    // pass 0 and 0.0f. Floats are widened to double because the format call is variadic.
    return FormatString("%d: ch=%d %s int=%d float=%g v=(%g,%g,%g)", tag, channel, text, intArg, static_cast<double>(floatArg), static_cast<double>(vector.x),
                        static_cast<double>(vector.y), static_cast<double>(vector.z));
}

// Valid during a delivery, when a reaction is handed the slot of the message it is hearing.
std::string SlotText(int32_t slot) { return Vaxo::StringToUtf8(Vaxo::ArrayAt<Game::Message>(Bus::messages, slot).text); }

// Registers a recording listener for the channel and returns it.
RecordingListener* Listening(int32_t tag, int32_t channel, Reaction reaction = nullptr)
{
    RecordingListener* listener = NewListener(tag, std::move(reaction));
    // Registration order decides the slot and thus the order of delivery, so the order of calls to
    // this helper matters in the cases.
    Bus::AddListener(listener, channel);
    return listener;
}

// A listener holding the given number of slots, all below every later registration's: removing
// it leaves free slots below the listeners registered after it.
RecordingListener* LowestSlotsHeld(int32_t count)
{
    // Must be called before the other listeners register, or its slots will not be the lowest. Its
    // tag 1 appears in no expected journal, as the cases remove it before sending.
    RecordingListener* holder = NewListener(1);
    for (int32_t i = 0; i < count; ++i)
        Bus::AddListener(holder, 3);
    return holder;
}

struct BusCase
{
    const char* name;
    std::function<void()> act;
    // The whole journal in order: a missing, extra or misplaced entry fails the case.
    std::vector<std::string> expected;
};

// Built once on first use. The actions are stored, not run, so every listener is created only when
// its case's turn comes.
const std::vector<BusCase>& BusCases()
{
    static const std::vector<BusCase> cases = {
        {"listeners receive in slot order, only their channel's",
         [] {
             Listening(1, 3);
             Listening(2, 3);
             Listening(3, 4);
             Bus::Send(3, Text("T"));
         },
         {Got(1, 3, "T"), Got(2, 3, "T")}},
        {"a send from a listener is delivered whole before the next listener",
         [] {
             // The listener writes its entry before its reaction runs, hence T before N. Testing
             // for "T" stops the reaction from answering its own N without end. Listener 2 sees N
             // first because the inner send finishes before the outer walk goes on.
             Listening(1, 3, [](const std::string&, int32_t slot) {
                 if (SlotText(slot) == "T")
                     Bus::Send(3, Text("N"));
             });
             Listening(2, 3);
             Bus::Send(3, Text("T"));
         },
         {Got(1, 3, "T"), Got(1, 3, "N"), Got(2, 3, "N"), Got(2, 3, "T")}},
        {"a listener registered during a delivery into a higher slot receives it; one removed before its turn does not",
         [] {
             // Created but not registered yet; the reaction registers it in the middle of the
             // delivery.
             RecordingListener* late = NewListener(3);
             RecordingListener* removed = nullptr;
             // `removed` is captured by reference because it gets its value only after this
             // listener is registered. Adding before removing gives the late listener a new slot
             // above the others instead of the one being freed.
             Listening(1, 3, [late, &removed](const std::string&, int32_t) {
                 Bus::AddListener(late, 3);
                 Bus::RemoveListener(removed);
             });
             removed = Listening(2, 3);
             Bus::Send(3, Text("T"));
         },
         {Got(1, 3, "T"), Got(3, 3, "T")}},
        {"a listener registered during a delivery into a lower, freed slot receives it once the others have; another channel's does not",
         [] {
             // Trace, counting slots from 0: the holder has 0 and 1, listener 2 gets slot 2 and
             // listener 4 slot 3. After the removal, the listener of channel 4 takes slot 0 and
             // the late one slot 1. T has already passed slot 1, so the late listener hears it
             // last; Next starts from the bottom, so there it is first.
             RecordingListener* left = LowestSlotsHeld(2);
             RecordingListener* late = NewListener(3);
             RecordingListener* otherChannel = NewListener(5);
             Listening(2, 3, [late, otherChannel](const std::string&, int32_t slot) {
                 // Without this check the second message would register both listeners again.
                 if (SlotText(slot) != "T")
                     return;
                 Bus::AddListener(otherChannel, 4);
                 Bus::AddListener(late, 3);
             });
             Listening(4, 3);
             Bus::RemoveListener(left);
             Bus::Send(3, Text("T"));
             Bus::Send(3, Text("Next"));
         },
         {Got(2, 3, "T"), Got(4, 3, "T"), Got(3, 3, "T"), Got(3, 3, "Next"), Got(2, 3, "Next"), Got(4, 3, "Next")}},
        {"a registration made in a nested delivery of another channel still receives the outer message; one removed again does not",
         [] {
             // The two freed slots lie below listener 2, whose reaction starts the nested send.
             // `gone` and `late` therefore register behind the outer walk's position, and T can
             // reach `late` only by a further look at the slots after the first walk. `gone` has
             // left by then and gets nothing.
             RecordingListener* left = LowestSlotsHeld(2);
             RecordingListener* late = NewListener(3);
             RecordingListener* gone = NewListener(5);
             Listening(2, 3, [](const std::string&, int32_t slot) {
                 if (SlotText(slot) == "T")
                     Bus::Send(4, Text("Nested"));
             });
             Listening(4, 4, [late, gone](const std::string&, int32_t) {
                 Bus::AddListener(gone, 3);
                 Bus::AddListener(late, 3);
                 Bus::RemoveListener(gone);
             });
             Bus::RemoveListener(left);
             Bus::Send(3, Text("T"));
         },
         {Got(2, 3, "T"), Got(4, 4, "Nested"), Got(3, 3, "T")}},
        {"the immediate forms default int and float to -1, the delayed forms to 0, the vector to zero",
         [] {
             Listening(1, 3);
             Bus::Send(3, Text("S"));
             Bus::SendInt(3, Text("I"), 7);
             Bus::SendFloat(3, Text("F"), 2.5f);
             Bus::SendVector(3, Text("V"), {1.0f, 2.0f, 3.0f});
             Bus::SendIntFloat(3, Text("IF"), 7, 2.5f);
             Bus::SendIntVector(3, Text("IV"), 7, {1.0f, 2.0f, 3.0f});
             Bus::SendAfter(3, Text("A"), 0.01f);
             Bus::SendIntAfter(3, Text("IA"), 4, 0.01f);
             // The immediate sends are already in the journal; this frame is longer than 0.01 s
             // and brings the two delayed ones.
             StepFrame();
         },
         {Got(1, 3, "S"), Got(1, 3, "I", 7), Got(1, 3, "F", -1, 2.5f), Got(1, 3, "V", -1, -1.0f, {1.0f, 2.0f, 3.0f}), Got(1, 3, "IF", 7, 2.5f),
          Got(1, 3, "IV", 7, -1.0f, {1.0f, 2.0f, 3.0f}), Got(1, 3, "A", 0, 0.0f), Got(1, 3, "IA", 4, 0.0f)}},
        {"a delayed message waits for the first update after its due time",
         [] {
             // Due at 0.5 s: the update at 0.25 s is too early, the one at 0.75 s delivers. The
             // mark is written after its step, so the message stands before "+0.75". The last step
             // shows that it does not come again.
             Listening(1, 3);
             Bus::SendAfter(3, Text("Later"), 0.5f);
             StepFrame(0.25);
             Write("+0.25");
             StepFrame(0.5);
             Write("+0.75");
             StepFrame(0.5);
         },
         {"+0.25", Got(1, 3, "Later", 0, 0.0f), "+0.75"}},
        {"messages arrive at their own times whatever order they were posted in, also one posted during an update",
         [] {
             // Soon is due at 0.1 and arrives in the update at 0.2. Its reaction posts Chained for
             // 0.2 + 0.3 = 0.5, which arrives at 0.6. Late, posted first but due at 0.9, arrives
             // last, at 1.0.
             Listening(1, 3, [](const std::string&, int32_t slot) {
                 if (SlotText(slot) == "Soon")
                     Bus::SendAfter(3, Text("Chained"), 0.3f);
             });
             Bus::SendAfter(3, Text("Late"), 0.9f);
             Bus::SendAfter(3, Text("Soon"), 0.1f);
             for (const char* mark : {"+0.2", "+0.4", "+0.6", "+0.8", "+1.0"})
             {
                 StepFrame(0.2);
                 Write(mark);
             }
         },
         {Got(1, 3, "Soon", 0, 0.0f), "+0.2", "+0.4", Got(1, 3, "Chained", 0, 0.0f), "+0.6", "+0.8", Got(1, 3, "Late", 0, 0.0f), "+1.0"}},
        {"a message due at the very time of the update waits for the next one",
         [] {
             Listening(1, 3);
             Bus::SendAfter(3, Text("Now"), 0.0f);
             // Update is called without moving the clock, so due time and current time are equal.
             // A message counts as due only when its time lies before the clock.
             Bus::Update();
             Write("same time");
             StepFrame();
         },
         {"same time", Got(1, 3, "Now", 0, 0.0f)}},
        {"early delivery passes text and int, float -1 and the zero vector, and frees the slot",
         [] {
             // The message carries 2.5 and a vector, yet the entry shows -1 and zero: only the
             // text and the int survive early delivery. Stepping 11 s passes the original 10 s
             // delay, so a slot still in use would add a second entry.
             Listening(1, 9);
             Bus::SendDelayed(9, Text("E"), 5, 2.5f, {1.0f, 2.0f, 3.0f}, 10.0f);
             Bus::DeliverPendingNow(9);
             StepFrame(11.0);
         },
         {Got(1, 9, "E", 5)}},
        {"cancelling a channel keeps the other channels' pending messages",
         [] {
             // Both messages fall due in the same frame; only the cancelled channel stays silent.
             Listening(1, 11);
             Listening(2, 12);
             Bus::SendAfter(11, Text("X"), 0.01f);
             Bus::SendAfter(12, Text("Y"), 0.01f);
             Bus::CancelPending(11);
             StepFrame();
         },
         {Got(2, 12, "Y", 0, 0.0f)}},
        {"cancelling by int keeps the channel's messages with other ints",
         [] {
             // Same channel and same delay, so the int alone decides which message is dropped.
             Listening(1, 11);
             Bus::SendIntAfter(11, Text("One"), 1, 0.01f);
             Bus::SendIntAfter(11, Text("Two"), 2, 0.01f);
             Bus::CancelPendingWithInt(11, 2);
             StepFrame();
         },
         {Got(1, 11, "One", 1, 0.0f)}},
        {"cancelling everything during a delivery leaves that delivery going",
         [] {
             // The cancel runs inside listener 1, while T still occupies a message slot and
             // listener 2 has yet to hear it. The waiting message is gone, as the frame past its
             // due time shows.
             Listening(1, 3, [](const std::string&, int32_t) { Bus::CancelAllPending(); });
             Listening(2, 3);
             Bus::SendAfter(3, Text("Dropped"), 0.01f);
             Bus::Send(3, Text("T"));
             StepFrame();
         },
         {Got(1, 3, "T"), Got(2, 3, "T")}},
        {"a listener registered twice receives twice; removing it frees all its slots, other channels' too",
         [] {
             // Three slots for one listener: two on channel 3, one on channel 4. T therefore
             // arrives twice, and a single removal silences both channels.
             RecordingListener* twice = Listening(1, 3);
             Bus::AddListener(twice, 3);
             Bus::AddListener(twice, 4);
             Bus::Send(3, Text("T"));
             Bus::RemoveListener(twice);
             Bus::Send(3, Text("Gone"));
             Bus::Send(4, Text("Gone"));
         },
         {Got(1, 3, "T"), Got(1, 3, "T")}},
        {"early delivery of its own channel from a listener skips the message being delivered",
         [] {
             // The reaction runs for each message on channel 9, so the pending one triggers
             // another early delivery while T is still being delivered. Neither message is
             // delivered again; otherwise the calls would nest without end.
             Listening(1, 9, [](const std::string&, int32_t) { Bus::DeliverPendingNow(9); });
             Bus::SendIntAfter(9, Text("Pending"), 4, 10.0f);
             Bus::Send(9, Text("T"));
         },
         {Got(1, 9, "T"), Got(1, 9, "Pending", 4)}},
        {"a delay of minus the engine time falls due at time 0 and is delivered in the next frame",
         [] {
             Listening(1, 3);
             // Now plus minus now makes a due time of 0, which must still count as a waiting
             // message and not as an empty slot. The second frame shows that it is delivered only
             // once.
             Bus::SendAfter(3, Text("AtZero"), -QuorlEngine::Time::get_time());
             StepFrame();
             StepFrame();
         },
         {Got(1, 3, "AtZero", 0, 0.0f)}},
    };
    return cases;
}

int CountOf(const std::string& entry)
{
    int count = 0;
    for (const std::string& written : Journal())
        count += written == entry ? 1 : 0;
    return count;
}
}

TEST(MessageDispatcherTest, DeliversAsEachCaseExpects)
{
    for (const BusCase& busCase : BusCases())
    {
        SCOPED_TRACE(busCase.name);
        busCase.act();
        EXPECT_EQ(Journal(), busCase.expected);
        // Clears listeners, waiting messages and journal, so that a case does not hear the one
        // before it.
        ResetWorld();
    }
}

TEST(MessageDispatcherTest, AFullTableDeliversEveryDueMessage)
{
    Listening(1, 3);
    // Each message carries its index as the int, so that the first and the last can be told apart
    // below.
    for (int32_t i = 0; i < Bus::kCapacity; ++i)
        Bus::SendIntAfter(3, Text("Due"), i, 0.01f);
    StepFrame();
    EXPECT_EQ(Journal().size(), static_cast<size_t>(Bus::kCapacity));
    EXPECT_EQ(CountOf(Got(1, 3, "Due", 0, 0.0f)), 1);
    EXPECT_EQ(CountOf(Got(1, 3, "Due", Bus::kCapacity - 1, 0.0f)), 1);
}

TEST(MessageDispatcherTest, The501stRegistrationIsIgnored)
{
    // The bound is inclusive: tags run from 0 to kCapacity, one more than the table holds, and the
    // last tag must be missing from the journal.
    for (int32_t tag = 0; tag <= Bus::kCapacity; ++tag)
        Listening(tag, 20);
    Bus::Send(20, Text("Everyone"));
    EXPECT_EQ(Journal().size(), static_cast<size_t>(Bus::kCapacity));
    EXPECT_EQ(CountOf(Got(Bus::kCapacity, 20, "Everyone")), 0);
}

TEST(MessageDispatcherTest, The501stMessageIsDroppedWithOneWarningPerProcess)
{
    Listening(1, 21);
    // The clock is not moved in this test, so these delays of 100 s keep every slot taken.
    for (int32_t i = 0; i < Bus::kCapacity; ++i)
        Bus::SendAfter(21, Text("Waiting"), 100.0f);
    // The flag lasts as long as the process, and an earlier test may have raised it. Clearing it
    // lets the first drop below give its warning and the second stay quiet.
    Bus::reportedFullTable = false;
    FlowLogCapture log;
    // An immediate send needs a message slot too, so it is dropped just like the delayed one.
    Bus::Send(21, Text("Dropped"));
    Bus::SendAfter(21, Text("Dropped"), 0.0f);
    EXPECT_TRUE(Journal().empty());
    EXPECT_EQ(log.CountOfType(kLogTypeWarning), 1);
    EXPECT_EQ(log.CountContaining("all its message slots are in use"), 1);
}

TEST(MessageDispatcherTest, BeforeAnyRegistrationSendsAndUpdatesDoNothingAndWarnOnce)
{
    // The bus is static, so a test cannot count on running before the first registration. The
    // figures are therefore read from UnreadyBus() and not produced here.
    EXPECT_TRUE(UnreadyBus().tablesAbsent);
    EXPECT_EQ(UnreadyBus().warnings, 1);
}

TEST(MessageDispatcherTest, TheTraceWritesOneLinePerDeliveryBeforeTheListenersRun)
{
    FlowLogCapture log;
    // The reaction counts the trace lines at the moment it runs. It finds 1 the first time, so the
    // line was written before the listener was called, and still 1 for the untraced message.
    Listening(1, 3, [&log](const std::string&, int32_t) { Write("traced before: " + std::to_string(log.CountContaining("bus t="))); });
    Bus::traceDeliveries = true;
    Bus::SendInt(3, Text("GameQuitText"), 2);
    Bus::traceDeliveries = false;
    Bus::Send(3, Text("Untraced"));
    // The clock has not moved since the send, so the time read here matches the one in the trace.
    const std::string line = FormatString("bus t=%.3f ch=3 text=GameQuitText int=2", static_cast<double>(QuorlEngine::Time::get_time()));
    EXPECT_EQ(log.CountContaining(line), 1);
    EXPECT_EQ(log.CountContaining("bus t="), 1);
    EXPECT_EQ(Journal(), (std::vector<std::string> {Got(1, 3, "GameQuitText", 2), "traced before: 1", Got(1, 3, "Untraced"), "traced before: 1"}));
}
}

/*
 * Runs an actor state machine through short scripts and compares the journal of calls its
 * recording states wrote with an expected list. Each row of a table gets a fresh machine, makes
 * its own states and may write observations between the calls, so one comparison checks both order
 * and outcome. The rows share one journal, which is why the table test resets the world after each
 * of them. Two further tests cover the object that Enter receives and the exception raised for an
 * object that is no state.
 */
#include <functional>
#include <string>
#include <vector>

#include "FlowTestWorld.h"
#include "Game/Flow/Bus/ActorStateMachine.h"
#include "Platform/Vaxo/VaxoException.h"

namespace flowtests
{
namespace
{
using Game::ActorStateMachine;

// The expected list is the whole journal in order, so a call too many fails a case just as a
// missing one does. The machine handed to act has an owner but no states yet.
struct MachineCase
{
    const char* name;
    std::function<void(ActorStateMachine*)> act;
    std::vector<std::string> expected;
};

const std::vector<MachineCase>& MachineCases()
{
    static const std::vector<MachineCase> cases = {
        {"an update with no states does nothing; with only a global state it runs that one",
         [](ActorStateMachine* machine) {
             // This update has to leave no trace: the expected list opens with 9.Enter, which
             // comes from the change on the next line.
             machine->Update();
             machine->ChangeGlobalState(NewState(9));
             machine->Update();
         },
         {"9.Enter", "9.Execute"}},
        {"reverting after A to B enters A again and leaves B as the previous state",
         [](ActorStateMachine* machine) {
             RecordingState* a = NewState(1);
             RecordingState* b = NewState(2);
             machine->ChangeState(a);
             machine->ChangeState(b);
             // A revert is a full change from B to A: B is exited and becomes the previous state
             // in its turn.
             machine->RevertToPreviousState();
             Write(machine->get_CurrentState() == a && machine->get_PreviousState() == b ? "A current, B previous" : "wrong states");
         },
         {"1.Enter", "1.Exit", "2.Enter", "2.Exit", "1.Enter", "A current, B previous"}},
        {"changing to null exits the current state and remembers it; reverting enters it again",
         [](ActorStateMachine* machine) {
             RecordingState* a = NewState(1);
             machine->ChangeState(a);
             // With no state to follow, the journal gets 1.Exit and no Enter. The later revert
             // starts from no current state, so it writes 1.Enter without an Exit before it.
             machine->ChangeState(nullptr);
             Write(machine->get_CurrentState() == nullptr && machine->get_PreviousState() == a ? "none current, A previous" : "wrong states");
             machine->RevertToPreviousState();
         },
         {"1.Enter", "1.Exit", "none current, A previous", "1.Enter"}},
        {"changing the global state to null leaves it running",
         [](ActorStateMachine* machine) {
             machine->ChangeGlobalState(NewState(9));
             // The global place treats null differently from the current place: nothing is exited
             // or replaced, so the update still writes 9.Execute.
             machine->ChangeGlobalState(nullptr);
             machine->Update();
         },
         {"9.Enter", "9.Execute"}},
        {"changing to the current state exits and enters it again",
         [](ActorStateMachine* machine) {
             RecordingState* a = NewState(1);
             machine->ChangeState(a);
             machine->ChangeState(a);
         },
         {"1.Enter", "1.Exit", "1.Enter"}},
        {"a change made by the global state's Execute runs the new current state in the same update",
         [](ActorStateMachine* machine) {
             RecordingState* b = NewState(2);
             machine->ChangeState(NewState(1));
             // The global state runs before the current one. Its change exits 1 and enters 2 on
             // the spot, so state 1 gets no Execute at all and state 2 gets one in this same
             // update.
             machine->ChangeGlobalState(NewState(9, [machine, b](const std::string& call, int32_t) {
                 if (call == "Execute")
                     machine->ChangeState(b);
             }));
             machine->Update();
         },
         {"1.Enter", "9.Enter", "9.Execute", "1.Exit", "2.Enter", "2.Execute"}},
        {"a change made by the current state's Execute takes effect from the next update",
         [](ActorStateMachine* machine) {
             RecordingState* b = NewState(2);
             // Exit and Enter still happen at once, inside the first update; only the Execute of
             // state 2 waits. The "next update" entry marks that border in the journal.
             machine->ChangeState(NewState(1, [machine, b](const std::string& call, int32_t) {
                 if (call == "Execute")
                     machine->ChangeState(b);
             }));
             machine->Update();
             Write("next update");
             machine->Update();
         },
         {"1.Enter", "1.Execute", "1.Exit", "2.Enter", "next update", "2.Execute"}},
        {"a state's Exit still sees itself as current, its Enter sees itself as current",
         [](ActorStateMachine* machine) {
             RecordingState* a = nullptr;
             // The pointer is captured by reference because the lambda exists before NewState
             // returns; a copy would stay null and each comparison would fail.
             a = NewState(1, [machine, &a](const std::string& call, int32_t) { Write(call + (machine->get_CurrentState() == a ? " as current" : " not current")); });
             machine->ChangeState(a);
             machine->ChangeState(NewState(2));
         },
         {"1.Enter", "Enter as current", "1.Exit", "Exit as current", "2.Enter"}},
        {"a state stored over one that ran is the one run next; the global and current places keep their own",
         [](ActorStateMachine* machine) {
             RecordingState* a = NewState(1);
             RecordingState* b = NewState(2);
             // Plain stores write no Enter. The first update gives 1 then 2 (global, then
             // current), the swapped one 2 then 1, and the last, with only the current place
             // changed, 2 then 3.
             machine->SetGlobalState(a);
             machine->SetCurrentState(b);
             machine->Update();
             machine->SetGlobalState(b);
             machine->SetCurrentState(a);
             machine->Update();
             machine->SetCurrentState(NewState(3));
             machine->Update();
         },
         {"1.Execute", "2.Execute", "2.Execute", "1.Execute", "2.Execute", "3.Execute"}},
        {"the plain stores call nothing; leaving all states exits the current, then the global one",
         [](ActorStateMachine* machine) {
             machine->SetCurrentState(NewState(1));
             machine->SetGlobalState(NewState(9));
             machine->SetPreviousState(NewState(2));
             machine->ExitAllStates();
             // State 2 in the previous place is not exited, and the current and global fields
             // still hold their states after the exits.
             Write(machine->get_CurrentState() != nullptr && machine->get_GlobalState() != nullptr ? "fields kept" : "fields cleared");
         },
         {"1.Exit", "9.Exit", "fields kept"}},
    };
    return cases;
}
}

TEST(ActorStateMachineTest, RunsItsStatesAsEachCaseExpects)
{
    for (const MachineCase& machineCase : MachineCases())
    {
        SCOPED_TRACE(machineCase.name);
        // State 0 serves only as the owner, so no expected list has an entry for it.
        ActorStateMachine* machine = ActorStateMachine::New(NewState(0));
        Keep(machine);
        machineCase.act(machine);
        EXPECT_EQ(Journal(), machineCase.expected);
        // Has to follow the comparison and come before the next row, whose journal would otherwise
        // begin with this row's entries.
        ResetWorld();
    }
}

TEST(ActorStateMachineTest, EnterReceivesTheMachinesOwner)
{
    RecordingState* owner = NewState(0);
    ActorStateMachine* machine = ActorStateMachine::New(owner);
    RecordingState* current = NewState(1);
    RecordingState* global = NewState(9);
    machine->ChangeState(current);
    machine->ChangeGlobalState(global);
    EXPECT_EQ(current->enteredWith, owner);
    EXPECT_EQ(global->enteredWith, owner);
}

// The object in a state's place is looked up each time it changes: one that is no state raises
// even after a state ran there.
TEST(ActorStateMachineTest, AnObjectThatIsNoStateRaisesInTheCurrentPlace)
{
    ActorStateMachine* machine = ActorStateMachine::New(NewState(0));
    machine->SetCurrentState(NewState(1));
    machine->Update();
    // The store accepts the object unchecked; the exception comes only from the update inside the
    // try block.
    machine->SetCurrentState(NewScreen(2));
    try
    {
        machine->Update();
        ADD_FAILURE() << "no exception";
    }
    catch (const VaxoExceptionWrapper& raised)
    {
        // Searching backwards from position 0 can match only at the start, so this tests the
        // prefix and leaves the rest of the description open.
        EXPECT_EQ(Vaxo::DescribeException(raised.GetException()).rfind("System.EntryPointNotFoundException", 0), 0u);
    }
    EXPECT_EQ(Journal(), std::vector<std::string> {"1.Execute"});
}
}

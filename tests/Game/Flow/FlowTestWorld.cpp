/*
 * Registers the recording script classes as a test image, starts the player around them and holds
 * the state the tests share: the journal, the reactions and the list of kept objects. A recorder
 * made here is entered in the reactions and the kept list at once; when called, a listener or
 * state writes its journal entry first and then runs its reaction. At start-up the bus is probed
 * before the pump object exists, since the pump calls the bus on its updates. After each test
 * ResetWorld empties the shared state, so nothing made in one test may be used in the next.
 */
#include "FlowTestWorld.h"

#include <map>

#include "Game/Flow/Bus/IActorState.h"
#include "Game/Flow/Bus/IMessageListener.h"
#include "Game/Flow/Startup/IGameScreen.h"
#include "Game/Flow/Widgets/CountdownTimer.h"
#include "Platform/Vaxo/VaxoArray.h"
#include "Platform/Vaxo/VaxoClassBuilder.h"
#include "Platform/Vaxo/VaxoObjectOps.h"
#include "Platform/Vaxo/VaxoStaticRoots.h"
#include "Platform/Vaxo/VaxoString.h"
#include "TestSupport/GameScriptWorld.h"
#include "TestSupport/StandInPlayer.h"
#include "Runtime/Core/Utilities/StringUtilities.h"
#include "ScriptingAPI/GameObject.h"

namespace flowtests
{
namespace
{
using Game::MessageDispatcher;

std::vector<std::string> s_Journal;
// Keyed by object address, so an entry means something only while its object is alive. ResetWorld
// therefore drops the reactions and the kept list together.
std::map<const VObject*, Reaction> s_Reactions;
// A managed array held from a C++ static, which is why it is registered as a root below. Null
// stands for an empty list, so readers take its length with ArrayLengthOrZero.
VArrayOf<VObject*>* s_Kept = nullptr;
const Vaxo::StaticRoot kKeptRoot {&s_Kept};
UnreadyBusReport s_UnreadyBus;



void React(const VObject* object, const std::string& call, int32_t slot)
{
    // A recorder made without a reaction still has an entry holding an empty function, and calling
    // that would throw, hence the second test. A reaction may create further recorders, because
    // inserting into a std::map leaves this iterator valid, but it must not call ResetWorld, which
    // would destroy the function while it runs.
    auto found = s_Reactions.find(object);
    if (found != s_Reactions.end() && found->second)
        found->second(call, slot);
}

void RegisterFlowTestsImage()
{
    Vaxo::Class<RecordingListener>(kTestImage, "", "RecordingListener")
        .Implements<Game::IMessageListener>()
        .Field<&RecordingListener::tag>("tag")
        .Method<&RecordingListener::OnMessage>("OnMessage");
    Vaxo::Class<RecordingState>(kTestImage, "", "RecordingState")
        .Implements<Game::IActorState>()
        .Field<&RecordingState::tag>("tag")
        .Field<&RecordingState::enteredWith>("enteredWith")
        .Method<&RecordingState::Enter>("Enter")
        .Method<&RecordingState::Execute>("Execute")
        .Method<&RecordingState::Exit>("Exit");
    Vaxo::Class<RecordingScreen>(kTestImage, "", "RecordingScreen")
        .Implements<Game::IGameScreen>()
        .Field<&RecordingScreen::tag>("tag")
        .Method<&RecordingScreen::get_Name>("get_Name")
        .Method<&RecordingScreen::set_Name>("set_Name")
        .Method<&RecordingScreen::Enter>("Enter")
        .Method<&RecordingScreen::Start>("Start")
        .Method<&RecordingScreen::Update>("Update")
        .Method<&RecordingScreen::LateUpdate>("LateUpdate")
        .Method<&RecordingScreen::Exit>("Exit");
    Vaxo::Class<BusPump, QuorlEngine::MonoBehaviour>(kTestImage, "", "BusPump");
    standin::RegisterStandInPlayer(kTestImage);
    Vaxo::FinishImage(kTestImage);
}

// Runs before anything in the process registers on the bus.
void ProbeUnreadyBus()
{
    // The capture has to be open before the first send, or the warnings would not be counted.
    FlowLogCapture log;
    MessageDispatcher::Send(3, Text("BeforeAnyListener"));
    MessageDispatcher::SendAfter(3, Text("BeforeAnyListener"), 0.1f);
    MessageDispatcher::Update();
    MessageDispatcher::DeliverPendingNow(3);
    MessageDispatcher::CancelAllPending();
    // The tables are looked at after all five calls, so delivering and cancelling are covered as
    // well as sending and updating.
    s_UnreadyBus = {MessageDispatcher::messages == nullptr, log.CountOfType(kLogTypeWarning)};
}

// The world's bundle lets frames be as long as a test steps them (the engine's default caps a
// frame's time step at 1/3 s); once the player runs, the bus is probed unready and the pump made.
class FlowWorldEnvironment : public scriptworld::GameScriptWorldEnvironment
{
public:
    FlowWorldEnvironment() : GameScriptWorldEnvironment("FlowBundle", "Game_Flow_tests", kTestImage, &RegisterFlowTestsImage) {}

protected:
    scriptworld::BundleFiles Files() override
    {
        // The managers text is taken to be the first file of the base bundle, so the list must not
        // be empty. The entry is matched character for character: if the base writes it with other
        // spacing or another path ID, nothing is replaced and the default cap stays.
        scriptworld::BundleFiles files = GameScriptWorldEnvironment::Files();
        const std::string timeManager = R"({ "pathID": 8, "class": "TimeManager" })";
        std::string& managers = files.front().second;
        const size_t at = managers.find(timeManager);
        if (at != std::string::npos)
            managers.replace(at, timeManager.size(), R"({ "pathID": 8, "class": "TimeManager", "fields": {"Maximum Allowed Timestep": 100} })");
        return files;
    }

    void Started() override
    {
        ProbeUnreadyBus();
        QuorlEngine::GameObject::New(Text("Bus Pump"))->AddComponent<BusPump>();
        // One frame passes with the pump in place before the first test starts.
        StepFrame();
    }
};

// The initialiser runs before main, so the environment is registered before the tests are run.
// GoogleTest takes ownership of it, and the pointer must not be deleted here.
const auto* const s_Environment = ::testing::AddGlobalTestEnvironment(new FlowWorldEnvironment);

// Every test shares the one player and the one bus: a test's listeners, pending messages and
// timers would otherwise still act in the next tests of the same process.
class FlowWorldReset : public ::testing::EmptyTestEventListener
{
    // GoogleTest calls this after the test body and its fixture are gone, so scenes local to a
    // test have already been destroyed when the world is reset.
    void OnTestEnd(const ::testing::TestInfo& /*test*/) override { ResetWorld(); }
};

// The value is unused; the initialiser exists to append the listener before main. The listener
// list owns it from then on.
const bool s_ResetAfterEachTest = [] {
    ::testing::UnitTest::GetInstance()->listeners().Append(new FlowWorldReset);
    return true;
}();

// T needs a `tag` field and a class registered in the test image, since the object is made from
// its class record. Assigning through operator[] also replaces any entry left at a reused address.
template<class T>
T* NewRecorder(int32_t tag, Reaction reaction)
{
    auto* object = static_cast<T*>(Vaxo::NewObject(VClassOf<T>::Get()));
    object->tag = tag;
    s_Reactions[object] = std::move(reaction);
    Keep(object);
    return object;
}

std::string Tagged(int32_t tag, const char* call) { return std::to_string(tag) + "." + call; }
}

void RecordingListener::OnMessage(int32_t slot)
{
    // This is a reference into the bus's own table, not a copy. The entry is formatted before the
    // reaction runs, because a reaction may use the bus again and change what the slot holds. Tag
    // 2 receiving "Go" on channel 3 with 7, 0.5 and (1,0,0) writes "2: ch=3 Go int=7 float=0.5
    // v=(1,0,0)".
    const Game::Message& message = Vaxo::ArrayAt<Game::Message>(MessageDispatcher::messages, slot);
    Write(FormatString("%d: ch=%d %s int=%d float=%g v=(%g,%g,%g)", tag, message.id, Vaxo::StringToUtf8(message.text).c_str(), message.intArg,
                       static_cast<double>(message.floatArg), static_cast<double>(message.vectorArg.x), static_cast<double>(message.vectorArg.y),
                       static_cast<double>(message.vectorArg.z)));
    React(this, "OnMessage", slot);
}

void RecordingState::Enter(VObject* owner)
{
    // Stored before the reaction so that the reaction can already read it. Exit does not clear it.
    enteredWith = owner;
    Write(Tagged(tag, "Enter"));
    React(this, "Enter", -1);
}
void RecordingState::Execute()
{
    Write(Tagged(tag, "Execute"));
    React(this, "Execute", -1);
}
void RecordingState::Exit()
{
    Write(Tagged(tag, "Exit"));
    React(this, "Exit", -1);
}

VString* RecordingScreen::get_Name() { return Text(std::to_string(tag).c_str()); }
void RecordingScreen::set_Name(VString* /*name*/) {}
void RecordingScreen::Enter() { Write(Tagged(tag, "Enter")); }
// Writes nothing, so a test cannot see from the journal that a screen was started.
void RecordingScreen::Start() {}
void RecordingScreen::Update() { Write(Tagged(tag, "Update")); }
void RecordingScreen::LateUpdate() { Write(Tagged(tag, "LateUpdate")); }
void RecordingScreen::Exit() { Write(Tagged(tag, "Exit")); }

void BusPump::Update() { MessageDispatcher::Update(); }

void ResetWorld()
{
    // Everything kept is passed to the bus, including states, screens and objects a test kept
    // itself, not just registered listeners.
    for (int32_t i = 0; i < Vaxo::ArrayLengthOrZero(s_Kept); ++i)
        MessageDispatcher::RemoveListener(Vaxo::ArrayAt<VObject*>(s_Kept, i));
    MessageDispatcher::CancelAllPending();
    Game::CountdownTimer::ResumeAll();
    // Destroy takes effect at the end of a frame, so the step below is what really removes the
    // timers. Pending messages are cancelled before it, or the pump could deliver them during that
    // frame.
    VArrayOf<Game::CountdownTimer*>* timers = QuorlEngine::Object::FindObjectsOfType<Game::CountdownTimer>();
    for (int32_t i = 0; i < Vaxo::ArrayLength(timers); ++i)
        QuorlEngine::Object::Destroy(Vaxo::ArrayAt<Game::CountdownTimer*>(timers, i)->get_gameObject());
    StepFrame();
    // Cleared only after the frame, so that anything written during it is dropped too. The kept
    // list goes last, which leaves the recorders reachable until nothing here needs them.
    s_Journal.clear();
    s_Reactions.clear();
    s_Kept = nullptr;
}

std::vector<std::string>& Journal() { return s_Journal; }
void Write(const std::string& entry) { s_Journal.push_back(entry); }

RecordingListener* NewListener(int32_t tag, Reaction reaction) { return NewRecorder<RecordingListener>(tag, std::move(reaction)); }
RecordingState* NewState(int32_t tag, Reaction reaction) { return NewRecorder<RecordingState>(tag, std::move(reaction)); }
RecordingScreen* NewScreen(int32_t tag) { return NewRecorder<RecordingScreen>(tag, nullptr); }

// Grows the list by one through a fresh array: with two objects kept, a length of 3 is allocated,
// slots 0 and 1 are copied and the new object goes to slot 2. The old array stays rooted until the
// swap. Keeping an object twice stores it twice, which does no harm.
void Keep(VObject* object)
{
    const int32_t kept = Vaxo::ArrayLengthOrZero(s_Kept);
    VArrayOf<VObject*>* grown = Vaxo::NewArrayOf<VObject*>(kept + 1);
    for (int32_t i = 0; i < kept; ++i)
        Vaxo::ArrayAt<VObject*>(grown, i) = Vaxo::ArrayAt<VObject*>(s_Kept, i);
    Vaxo::ArrayAt<VObject*>(grown, kept) = object;
    s_Kept = grown;
}

void StepFrame(double seconds) { scriptworld::StepPlayerFrames(1, seconds); }
void StepFrames(int count, double seconds) { scriptworld::StepPlayerFrames(count, seconds); }

VString* Text(const char* text) { return Vaxo::NewStringUtf8(text); }

const UnreadyBusReport& UnreadyBus() { return s_UnreadyBus; }
}

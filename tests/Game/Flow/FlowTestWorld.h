#pragma once
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "Game/Flow/Bus/MessageDispatcher.h"
#include "ScriptingAPI/MonoBehaviour.h"
#include "TestSupport/LogLineCapture.h"

// The game-flow test world: the player started headless in this process on a bundle the data
// builder writes (the demo's managers listing the engine, game and test images, and a level0 of
// one stage object), under an injected clock, with a pump object whose Update delivers the bus's
// due messages once a frame, as the game's start-up object does. Tests step frames at a fixed
// time and read the journal the recording scripts write.
namespace flowtests
{
constexpr const char* kTestImage = "FlowTests.dll";
constexpr double kFrameSeconds = 1.0 / 60.0;

// A bus listener that writes each message it receives to the journal as
// "<tag>: ch=<id> <text> int=<int> float=<float> v=(x,y,z)", then runs its reaction.
struct RecordingListener : VObject
{
    int32_t tag;
    void OnMessage(int32_t slot);
};

// An actor state that writes "<tag>.Enter", "<tag>.Execute" and "<tag>.Exit" to the journal, then
// runs its reaction to the call; it keeps the owner its last Enter was given.
struct RecordingState : VObject
{
    int32_t tag;
    VObject* enteredWith;
    void Enter(VObject* owner);
    void Execute();
    void Exit();
};

// A game screen that writes "<tag>.Enter", "<tag>.Update", "<tag>.LateUpdate" and "<tag>.Exit".
struct RecordingScreen : VObject
{
    int32_t tag;
    VString* get_Name();
    void set_Name(VString* name);
    void Enter();
    void Start();
    void Update();
    void LateUpdate();
    void Exit();
};

// Delivers the bus's due messages once a frame.
struct BusPump : QuorlEngine::MonoBehaviour
{
    void Update();
};

std::vector<std::string>& Journal();
void Write(const std::string& entry);

// New recording objects, kept alive for the test; a reaction runs after the object's entry, with
// the call's name ("OnMessage", "Enter", "Execute", "Exit") and the delivered slot (or -1).
using Reaction = std::function<void(const std::string& call, int32_t slot)>;
RecordingListener* NewListener(int32_t tag, Reaction reaction = nullptr);
RecordingState* NewState(int32_t tag, Reaction reaction = nullptr);
RecordingScreen* NewScreen(int32_t tag);
// Keeps a managed object reachable until the test ends.
void Keep(VObject* object);

// Removes the test's listeners from the bus, drops its pending messages, resumes paused timers
// and clears the journal: what runs after every test, and between the cases of a table.
void ResetWorld();

void StepFrame(double seconds = kFrameSeconds);
void StepFrames(int count, double seconds = kFrameSeconds);

VString* Text(const char* text);

using FlowLogCapture = LogLineCapture;

// What the bus did before anything registered, seen when the world started: whether a send and
// an update left it without tables, and how many warnings two such sends logged.
struct UnreadyBusReport
{
    bool tablesAbsent;
    int warnings;
};
const UnreadyBusReport& UnreadyBus();
}

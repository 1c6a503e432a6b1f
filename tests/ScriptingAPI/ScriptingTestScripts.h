#pragma once
#include <cstdint>
#include <string>

#include "Platform/Vaxo/VaxoObject.h"
#include "Platform/Vaxo/VaxoRef.h"
#include "ScriptingAPI/Transform.h"
#include "ScriptingTestWorld.h"

struct VString;

// The game image of the scripting tests: script classes with the shapes the lookups, invocations
// and initialize-on-load runs are tested against.
namespace scriptingtests
{
struct Player : VObject
{
    int32_t score;

    static void Boom();
    int32_t Add(int32_t a, int32_t b) { return a + b; }
    bool IsReady() { return true; }
    bool FailReady();
    static void StaticPing() {}
    void Ping() {}
    static VString* Echo(VString* text) { return text; }
    static void NativeFailure();
    int32_t FollowMissing() { return missing->score; }
    VString* Trace();

    Vaxo::Ref<Player> missing;
};

struct BasePlayer : VObject
{
    void OnlyInBase() {}
    int32_t Shape() { return 1; }
};

struct DerivedPlayer : BasePlayer
{
    int32_t Shape() { return 2; }
};

struct Outer : VObject {};
struct Middle : VObject {};
struct Inner : VObject {};
struct Lonely : VObject {};
struct ShadowException : VObject {};

// Each records its letter; Throw raises after recording.
struct StartupHooks : VObject
{
    static void A();
    static void B();
    static void C();
    static void D();
    static void Throw();
};

// A wrapper class (the native pointer first after the header) that counts its constructions.
struct CountingWrapper : VObject
{
    void* nativePtr;

    void Construct() { ++Constructions(); }
    static int& Constructions();
};

// A script component class (in "Moves") that counts its constructions.
struct Mover : MonoBehaviour
{
    int32_t constructions;
    void Construct() { ++constructions; }
};

// A script component class (in "Moves") with a field of each kind animation curves tell apart: a
// float, a bool, a reference to an engine object and one to another script component.
struct AnimatedMover : MonoBehaviour
{
    float speed;
    bool visible;
    QuorlEngine::Transform* follow;
    MonoBehaviour* buddy;
};

std::string& InitializeOnLoadCalls();
void RegisterGameScripts();
// The state machine behaviours of StateMachineBehaviourHandlerTests, in namespace "StateHandlers".
void RegisterStateHandlerScripts(const char* image);
}

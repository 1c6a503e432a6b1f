/*
 * Defines the out-of-line bodies of the game image's script classes and registers the classes
 * under the names the tests look up. RegisterGameScripts describes each class with a builder, lets
 * two helpers add theirs to the same image and then finishes the image. Startup hooks and wrapper
 * constructions leave their traces in function-local statics, which tests read through the
 * returned references.
 */
#include "ScriptingTestScripts.h"

#include <stdexcept>

#include "Platform/Vaxo/VaxoClassBuilder.h"
#include "Platform/Vaxo/VaxoClasses.h"
#include "Platform/Vaxo/VaxoException.h"
#include "ScriptingAPI/StackTraceUtility.h"
#include "GoldenScripts.h"
#include "ScriptingTestWorld.h"

namespace scriptingtests
{
void Player::Boom() { Vaxo::RaiseCoreException("InvalidOperationException", "boom"); }
// There is no return statement, so this bool function relies on the raise never coming back.
bool Player::FailReady() { Vaxo::RaiseCoreException("InvalidOperationException", "not ready"); }
// Throws a plain C++ exception, where Boom and FailReady raise managed ones.
void Player::NativeFailure() { throw std::runtime_error("native failure"); }
VString* Player::Trace() { return QuorlEngine::StackTraceUtility::ExtractStackTrace(); }

// Letters pile up in call order for the life of the process: A followed by Throw leaves "a!".
// Nothing in the hooks clears the string, so a test that compares it has to start from a known
// value.
std::string& InitializeOnLoadCalls()
{
    static std::string calls;
    return calls;
}

void StartupHooks::A() { InitializeOnLoadCalls() += "a"; }
void StartupHooks::B() { InitializeOnLoadCalls() += "b"; }
void StartupHooks::C() { InitializeOnLoadCalls() += "c"; }
void StartupHooks::D() { InitializeOnLoadCalls() += "d"; }
void StartupHooks::Throw()
{
    // Recorded before the raise, since nothing after the raise would run.
    InitializeOnLoadCalls() += "!";
    Vaxo::RaiseCoreException("InvalidOperationException", "startup failed");
}

int& CountingWrapper::Constructions()
{
    static int count = 0;
    return count;
}

void RegisterGameScripts()
{
    // Ping is registered twice, the static form first. MethodFiltersSelectByShapeAndKind expects
    // the static one from a lookup without a kind filter, so check that test before reordering
    // these.
    Vaxo::Class<Player>(kGameImage, "", "Player")
        .Field<&Player::score>("score")
        .Field<&Player::missing>("missing")
        .Method<&Player::Boom>("Boom")
        .Method<&Player::Add>("Add")
        .Method<&Player::IsReady>("IsReady")
        .Method<&Player::FailReady>("FailReady")
        .Method<&Player::StaticPing>("Ping")
        .Method<&Player::Ping>("Ping")
        .Method<&Player::Echo>("Echo")
        .Method<&Player::NativeFailure>("NativeFailure")
        .Method<&Player::FollowMissing>("FollowMissing")
        .Method<&Player::Trace>("Trace");
    Vaxo::Class<BasePlayer>(kGameImage, "Game", "BasePlayer").Method<&BasePlayer::OnlyInBase>("OnlyInBase").Method<&BasePlayer::Shape>("Shape");
    // Only Shape is registered on the derived class, so OnlyInBase can be reached solely through
    // the parent named here.
    Vaxo::Class<DerivedPlayer, BasePlayer>(kGameImage, "Game", "DerivedPlayer").Method<&DerivedPlayer::Shape>("Shape");
    Vaxo::Class<Outer>(kGameImage, "Game", "Outer");
    // Nested classes carry an empty namespace; the "Game" in a path such as Outer/Middle/Inner
    // belongs to the outermost class.
    Vaxo::Class<Middle>(kGameImage, "", "Middle").NestedIn<Outer>();
    Vaxo::Class<Inner>(kGameImage, "", "Inner").NestedIn<Middle>();
    Vaxo::Class<Lonely>(kGameImage, "Game", "Lonely");
    // Has the same full name as the core library's exception, which the lookup test needs to show
    // that the core library is searched first.
    Vaxo::Class<ShadowException>(kGameImage, "System", "Exception");
    Vaxo::Class<StartupHooks>(kGameImage, "Game", "StartupHooks")
        .Method<&StartupHooks::A>("A")
        .Method<&StartupHooks::B>("B")
        .Method<&StartupHooks::C>("C")
        .Method<&StartupHooks::D>("D")
        .Method<&StartupHooks::Throw>("Throw");
    Vaxo::Class<Mover, MonoBehaviour>(kGameImage, "Moves", "Mover").Constructor<&Mover::Construct>();
    Vaxo::Class<AnimatedMover, MonoBehaviour>(kGameImage, "Moves", "AnimatedMover")
        .Field<&AnimatedMover::speed>("speed")
        .Field<&AnimatedMover::visible>("visible")
        .Field<&AnimatedMover::follow>("follow")
        .Field<&AnimatedMover::buddy>("buddy");
    // Scripts see the C++ member nativePtr as the private field m_CachedPtr.
    Vaxo::Class<CountingWrapper>(kGameImage, "Game", "CountingWrapper")
        .Field<&CountingWrapper::nativePtr>("m_CachedPtr", kVFieldAttrPrivate)
        .Constructor<&CountingWrapper::Construct>();
    goldenscripts::RegisterGoldenScripts(kGameImage);
    RegisterStateHandlerScripts(kGameImage);
    // Comes last, once both helpers have added their classes to the image.
    Vaxo::FinishImage(kGameImage);
}
}

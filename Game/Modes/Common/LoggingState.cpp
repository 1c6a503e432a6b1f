/*
 * Builds a state around one string and logs that string on entry; the empty Execute and Exit are
 * registered beside Enter.
 */
#include "Game/Modes/Common/LoggingState.h"

#include "Game/Flow/Bus/IActorState.h"
#include "Platform/Vaxo/VaxoClassBuilder.h"
#include "ScriptingAPI/Debug.h"

namespace Game
{
LoggingState* LoggingState::New(VString* line)
{
    auto* state = static_cast<LoggingState*>(Vaxo::NewObject(VClassOf<LoggingState>::Get()));
    // The string is kept by reference until Enter logs it, and entering the state again logs it
    // again.
    state->entryLine = line;
    return state;
}

void LoggingState::Enter(VObject* /*owner*/) { QuorlEngine::Debug::Log(entryLine); }

void RegisterLoggingState(const char* image)
{
    using S = LoggingState;
    Vaxo::Class<S>(image, "Game", "LoggingState")
        .Implements<IActorState>()
        .Field<&S::entryLine>("entryLine")
        .Method<&S::Enter>("Enter")
        .Method<&S::Execute>("Execute")
        .Method<&S::Exit>("Exit");
}
}

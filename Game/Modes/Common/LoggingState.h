#pragma once
#include "Platform/Vaxo/VaxoObject.h"

// A state that does nothing but write its line to the log when it is entered: it holds a
// director's slot (its pause, standings and ranking) until the screen of that slot exists, so a
// run shows that the director reached it.
namespace Game
{
struct LoggingState : VObject
{
    VString* entryLine;

    static LoggingState* New(VString* line);
    void Enter(VObject* owner);
    void Execute() {}
    void Exit() {}
};

void RegisterLoggingState(const char* image);
}

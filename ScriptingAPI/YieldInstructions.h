#pragma once
#include "Platform/Vaxo/VaxoObject.h"

namespace QuorlEngine
{
// What a coroutine yields to say when it wants to go on; the engine reads the class (and the
// seconds of WaitForSeconds) when the coroutine yields it.
struct YieldInstruction : VObject
{
};

// Resume at the end of the frame, after rendering.
struct WaitForEndOfFrame : YieldInstruction
{
};

// Resume after the physics of the next fixed step.
struct WaitForFixedUpdate : YieldInstruction
{
};

// Resume once that many seconds of scaled frame time have passed.
struct WaitForSeconds : YieldInstruction
{
    float m_Seconds;

    // new WaitForSeconds(seconds)
    static WaitForSeconds* New(float seconds);
};

void RegisterYieldInstructionClasses(const char* image);
}

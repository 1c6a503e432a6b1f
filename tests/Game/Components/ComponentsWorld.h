#pragma once
#include "Platform/Vaxo/VaxoString.h"

// The game components' test world: the game's script world started once in the process (one
// stage object, an injected clock), whose frames the tests step at 1/60 s.
namespace componenttests
{
inline VString* Text(const char* text) { return Vaxo::NewStringUtf8(text); }
void StepFrame();
}

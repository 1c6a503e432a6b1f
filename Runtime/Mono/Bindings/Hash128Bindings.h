#pragma once
#include <cstdint>

#include "Runtime/Objects/ScriptingTypes.h"

// Native body of QuorlEngine.Hash128's text: the 16 bytes of the four words in memory order (each
// word least significant byte first), as 32 lower-case hexadecimal digits.
namespace Hash128Bindings
{
ManagedStringPtr ToString(uint32_t u0, uint32_t u1, uint32_t u2, uint32_t u3);
}

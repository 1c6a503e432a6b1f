/*
 * Formats the four words as hexadecimal text and returns it as a new managed string, passing the
 * length explicitly.
 */
#include "Runtime/Mono/Bindings/Hash128Bindings.h"

#include <string>

#include "Runtime/Core/Hash/Hash128.h"
#include "Runtime/Mono/ScriptingGlue.h"

namespace Hash128Bindings
{
ManagedStringPtr ToString(uint32_t u0, uint32_t u1, uint32_t u2, uint32_t u3)
{
    const uint32_t words[4] = { u0, u1, u2, u3 };
    const std::string text = Hash128ToHexString(words);
    return NewManagedStringUtf8Len(text.data(), static_cast<int32_t>(text.size()));
}
}

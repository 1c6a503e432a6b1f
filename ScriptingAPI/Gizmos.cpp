/*
 * Passes gizmo drawing and colour changes to the engine through internal calls that take their
 * structs by address, and registers both methods for scripts.
 */
#include "ScriptingAPI/Gizmos.h"

#include "Platform/Vaxo/VaxoClassBuilder.h"
#include "Platform/Vaxo/VaxoInternalCalls.h"

namespace QuorlEngine
{
namespace
{
Vaxo::InternalCall<void (*)(Vector3*, Vector3*)> s_DrawLine("QuorlEngine.Gizmos::INTERNAL_CALL_DrawLine(QuorlEngine.Vector3&,QuorlEngine.Vector3&)");
Vaxo::InternalCall<void (*)(Color*)> s_GizmosSetColor("QuorlEngine.Gizmos::INTERNAL_set_color(QuorlEngine.Color&)");
}

// The addresses are those of this function's own by-value copies, so they hold only until the call
// returns.
void Gizmos::DrawLine(Vector3 from, Vector3 to) { s_DrawLine.Get()(&from, &to); }
void Gizmos::set_color(Color value) { s_GizmosSetColor.Get()(&value); }

void RegisterGizmosClass(const char* image)
{
    Vaxo::Class<Gizmos>(image, "QuorlEngine", "Gizmos").Method<&Gizmos::DrawLine>("DrawLine").Method<&Gizmos::set_color>("set_color");
}
}

/*
 * Lets scripts read and switch a component's enabled flag, which the engine holds and two internal
 * calls reach.
 */
#include "ScriptingAPI/Behaviour.h"

#include "Platform/Vaxo/VaxoClassBuilder.h"
#include "Platform/Vaxo/VaxoInternalCalls.h"

namespace QuorlEngine
{
namespace
{
// The flag is not cached in the object, so a read reflects changes made by the engine too.
Vaxo::InternalCall<bool (*)(Behaviour*)> s_GetEnabled("QuorlEngine.Behaviour::get_enabled()");
Vaxo::InternalCall<void (*)(Behaviour*, bool)> s_SetEnabled("QuorlEngine.Behaviour::set_enabled(System.Boolean)");
}

bool Behaviour::get_enabled() { return s_GetEnabled.Get()(this); }
void Behaviour::set_enabled(bool enabled) { s_SetEnabled.Get()(this, enabled); }

void RegisterBehaviourClass(const char* image)
{
    Vaxo::Class<Behaviour, Component>(image, "QuorlEngine", "Behaviour")
        .Method<&Behaviour::get_enabled>("get_enabled")
        .Method<&Behaviour::set_enabled>("set_enabled");
}
}

/*
 * Passes a light's colour between scripts and the native light through two internal calls, storing
 * no copy in the script object.
 */
#include "ScriptingAPI/Light.h"

#include "Platform/Vaxo/VaxoClassBuilder.h"
#include "Platform/Vaxo/VaxoInternalCalls.h"

namespace QuorlEngine
{
namespace
{
Vaxo::InternalCall<void (*)(Light*, Color*)> s_LightGetColor("QuorlEngine.Light::INTERNAL_get_color(QuorlEngine.Color&)");
Vaxo::InternalCall<void (*)(Light*, Color*)> s_LightSetColor("QuorlEngine.Light::INTERNAL_set_color(QuorlEngine.Color&)");
}

Color Light::get_color()
{
    Color color {};
    s_LightGetColor.Get()(this, &color);
    return color;
}

// The native call takes a pointer, so it receives the address of this by-value parameter, which is
// valid only until the call returns.
void Light::set_color(Color value) { s_LightSetColor.Get()(this, &value); }

void RegisterLightClass(const char* image)
{
    Vaxo::Class<Light, Behaviour>(image, "QuorlEngine", "Light").Method<&Light::get_color>("get_color").Method<&Light::set_color>("set_color");
}
}

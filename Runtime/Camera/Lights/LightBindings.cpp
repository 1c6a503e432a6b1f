#include "Runtime/Camera/Lights/LightBindings.h"

#include "Runtime/Camera/Lights/Light.h"
#include "Runtime/Mono/ManagedWrapper.h"
#include "Runtime/Mono/ScriptingExceptions.h"

namespace LightBindings
{
void GetColor(ManagedObjectPtr self, ColorRGBAf* result)
{
    *result = GetNativeObjectOrThrow<Light>(self)->GetColor();
}

void SetColor(ManagedObjectPtr self, const ColorRGBAf* color)
{
    GetNativeObjectOrThrow<Light>(self)->SetColor(*color);
}

InternalCallModule GetInternalCalls()
{
    static const InternalCallRegistration kCalls[] = {
        {"QuorlEngine.Light::INTERNAL_get_color", Vaxo::BodyOf(&GetColor)},
        {"QuorlEngine.Light::INTERNAL_set_color", Vaxo::BodyOf(&SetColor)},
    };
    return {"Light", kCalls, sizeof(kCalls) / sizeof(kCalls[0])};
}
}

#pragma once
#include "Runtime/Core/Math/ColorRGBAf.h"
#include "Runtime/Mono/InternalCallRegistration.h"
#include "Runtime/Objects/ScriptingTypes.h"

// Native bodies of QuorlEngine.Light's internal calls. The colour travels by address.
namespace LightBindings
{
void GetColor(ManagedObjectPtr self, ColorRGBAf* result);
void SetColor(ManagedObjectPtr self, const ColorRGBAf* color);

InternalCallModule GetInternalCalls();
}

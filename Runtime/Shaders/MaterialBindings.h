#pragma once
#include "Runtime/Core/Math/ColorRGBAf.h"
#include "Runtime/Core/Math/Vector2f.h"
#include "Runtime/Mono/InternalCallRegistration.h"
#include "Runtime/Mono/ManagedStringArg.h"
#include "Runtime/Objects/ScriptingTypes.h"

// Native bodies of QuorlEngine.Material's and QuorlEngine.Shader's internal calls. Properties arrive
// as the IDs PropertyToID gives (texture placement by name), value types by address.
namespace MaterialBindings
{
// The property's ID, interned on first use; -1 for a null name.
int32_t PropertyToID(ManagedStringArg name);
ManagedObjectPtr GetShader(ManagedObjectPtr self);
void SetShader(ManagedObjectPtr self, ManagedObjectPtr shader);
void SetColor(ManagedObjectPtr self, int32_t nameID, const ColorRGBAf* color);
void GetColor(ManagedObjectPtr self, int32_t nameID, ColorRGBAf* result);
void SetTexture(ManagedObjectPtr self, int32_t nameID, ManagedObjectPtr texture);
void SetTextureOffset(ManagedObjectPtr self, ManagedStringArg name, const Vector2f* offset);
void SetTextureScale(ManagedObjectPtr self, ManagedStringArg name, const Vector2f* scale);

InternalCallModule GetInternalCalls();
}

#pragma once
#include "Runtime/Core/Math/ColorRGBAf.h"
#include "Runtime/Core/Math/Vector2f.h"
#include "Runtime/Mono/InternalCallRegistration.h"
#include "Runtime/Mono/ManagedStringArg.h"
#include "Runtime/Mono/ScriptingTypes.h"

// Native bodies of QuorlEngine.Material's internal calls. Property names arrive as strings, value
// types by address.
namespace MaterialBindings
{
ManagedObjectPtr GetShader(ManagedObjectPtr self);
void SetShader(ManagedObjectPtr self, ManagedObjectPtr shader);
void SetColor(ManagedObjectPtr self, ManagedStringArg name, const ColorRGBAf* color);
void GetColor(ManagedObjectPtr self, ManagedStringArg name, ColorRGBAf* result);
void SetTexture(ManagedObjectPtr self, ManagedStringArg name, ManagedObjectPtr texture);
void SetTextureOffset(ManagedObjectPtr self, ManagedStringArg name, const Vector2f* offset);
void SetTextureScale(ManagedObjectPtr self, ManagedStringArg name, const Vector2f* scale);

InternalCallModule GetInternalCalls();
}

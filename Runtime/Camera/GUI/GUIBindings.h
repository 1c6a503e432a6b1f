#pragma once
#include "Runtime/Core/Math/ColorRGBAf.h"
#include "Runtime/Core/Math/Vector3f.h"
#include "Runtime/Mono/InternalCallRegistration.h"
#include "Runtime/Objects/ScriptingTypes.h"

// Native bodies of the legacy GUI's internal calls (GUITexture, GUILayer). Colours and points
// travel by address.
namespace GUIBindings
{
void GetTextureColor(ManagedObjectPtr self, ColorRGBAf* result);
void SetTextureColor(ManagedObjectPtr self, const ColorRGBAf* color);
void SetTexture(ManagedObjectPtr self, ManagedObjectPtr texture);
// The wrapper of the element hit, or null.
ManagedObjectPtr HitTest(ManagedObjectPtr layer, const Vector3f* screenPosition);

InternalCallModule GetInternalCalls();
}

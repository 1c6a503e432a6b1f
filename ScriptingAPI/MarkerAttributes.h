#pragma once

#include "Platform/Vaxo/VaxoCoreTypes.h"

// Attributes that carry no value: the engine recognises them by their class alone, through the
// scripting class table (a state machine behaviour shared between animators, a method called
// remotely, image filters run after opaque geometry or turning HDR into LDR, an editor-only
// assembly, a field kept out of the inspector).
namespace QuorlEngine
{
struct SharedBetweenAnimatorsAttribute : VAttribute
{
};
struct RPC : VAttribute
{
};
struct ImageEffectOpaque : VAttribute
{
};
struct ImageEffectTransformsToLDR : VAttribute
{
};
struct AssemblyIsEditorAssembly : VAttribute
{
};
struct HideInInspector : VAttribute
{
};

void RegisterMarkerAttributeClasses(const char* image);
}

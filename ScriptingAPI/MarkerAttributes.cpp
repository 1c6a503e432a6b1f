/*
 * Registers the marker attribute classes, each with VAttribute as its base and without fields or
 * methods, so the class itself is all there is to find. An attribute added to the header needs its
 * own line here.
 */
#include "ScriptingAPI/MarkerAttributes.h"

#include "Platform/Vaxo/VaxoClassBuilder.h"

namespace QuorlEngine
{
void RegisterMarkerAttributeClasses(const char* image)
{
    Vaxo::Class<AssemblyIsEditorAssembly, VAttribute>(image, "QuorlEngine", "AssemblyIsEditorAssembly");
    Vaxo::Class<HideInInspector, VAttribute>(image, "QuorlEngine", "HideInInspector");
    Vaxo::Class<ImageEffectOpaque, VAttribute>(image, "QuorlEngine", "ImageEffectOpaque");
    Vaxo::Class<ImageEffectTransformsToLDR, VAttribute>(image, "QuorlEngine", "ImageEffectTransformsToLDR");
    Vaxo::Class<RPC, VAttribute>(image, "QuorlEngine", "RPC");
    Vaxo::Class<SharedBetweenAnimatorsAttribute, VAttribute>(image, "QuorlEngine", "SharedBetweenAnimatorsAttribute");
}
}

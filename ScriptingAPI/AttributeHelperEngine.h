#pragma once
#include "Platform/Vaxo/VaxoCoreTypes.h"
#include "Platform/Vaxo/VaxoTypeTraits.h"

namespace QuorlEngine
{
// QuorlEngine.AttributeHelperEngine: what the engine asks about a script class's component
// attributes. Each walks the class and its bases up to, not including, MonoBehaviour and reads
// every class's own attributes.
struct AttributeHelperEngine : VObject
{
    // The class nearest to MonoBehaviour that allows one component per game object, or null.
    static VObject* GetParentTypeDisallowingMultipleInclusion(VObject* type);
    // The required types, or null when the chain requires none.
    static VArrayOf<VTypeObject*>* GetRequiredComponents(VObject* type);
    static bool CheckIsEditorScript(VObject* type);
};

void RegisterAttributeHelperEngineClass(const char* image);
}

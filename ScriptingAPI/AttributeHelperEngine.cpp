/*
 * Answers the engine's questions about a script class by collecting its inheritance chain up to
 * MonoBehaviour and testing the attributes declared on each class in it. The three queries share
 * that chain but use it differently: one searches from the base end, one gathers required types
 * from the derived end, and one stops at the first match. Classes are handled as VClass pointers
 * inside and turned into system type objects for the results.
 */
#include "ScriptingAPI/AttributeHelperEngine.h"

#include <vector>

#include "Platform/Vaxo/VaxoArray.h"
#include "Platform/Vaxo/VaxoClassBuilder.h"
#include "Platform/Vaxo/VaxoClasses.h"
#include "Platform/Vaxo/VaxoSystemObject.h"
#include "ScriptingAPI/ComponentAttributes.h"
#include "ScriptingAPI/MonoBehaviour.h"

namespace QuorlEngine
{
namespace
{
// The script class and its bases below MonoBehaviour, the given class first.
std::vector<VClass*> ScriptClassChain(VObject* type)
{
    // For C deriving from B deriving from MonoBehaviour the chain is C, B. MonoBehaviour itself
    // gives an empty chain, and a class that does not derive from it gives every base up to the
    // root, where the null parent ends the loop.
    std::vector<VClass*> chain;
    const VClass* monoBehaviour = VClassOf<MonoBehaviour>::Get();
    for (VClass* klass = Vaxo::GetClassFromSystemType(type); klass != nullptr && klass != monoBehaviour; klass = klass->parent)
        chain.push_back(klass);
    return chain;
}

// Tests the attributes of this one class without looking at its bases, which is why callers walk
// the chain themselves.
bool CarriesOwn(const VClass* klass, const VClass* attributeClass) { return Vaxo::HasAttribute(klass->attributes, attributeClass); }

VArrayOf<VTypeObject*>* TypeArray(const std::vector<VClass*>& classes)
{
    // The list may hold nulls, which GetRequiredComponents passes on for unused places, and each
    // entry keeps its index.
    VArrayOf<VTypeObject*>* types = Vaxo::NewArrayOf<VTypeObject*>(static_cast<int32_t>(classes.size()));
    for (size_t i = 0; i < classes.size(); ++i)
        VArrayElements<VObject*>(types)[i] = Vaxo::GetSystemType(classes[i]);
    return types;
}
}

// Searched from the MonoBehaviour end, so a base's marker wins over its subclass's.
VObject* AttributeHelperEngine::GetParentTypeDisallowingMultipleInclusion(VObject* type)
{
    const std::vector<VClass*> chain = ScriptClassChain(type);
    // With C deriving from B and both marked, the reverse walk meets B first and returns B.
    for (auto klass = chain.rbegin(); klass != chain.rend(); ++klass)
        if (CarriesOwn(*klass, VClassOf<DisallowMultipleComponent>::Get()))
            return Vaxo::GetSystemType(*klass);
    return nullptr;
}

// A script deriving straight from MonoBehaviour with one attribute gets its three places, nulls
// included; otherwise the non-null types of every attribute up the chain.
VArrayOf<VTypeObject*>* AttributeHelperEngine::GetRequiredComponents(VObject* type)
{
    const VClass* monoBehaviour = VClassOf<MonoBehaviour>::Get();
    bool listed = false;
    std::vector<VClass*> required;
    for (VClass* klass : ScriptClassChain(type))
    {
        const std::vector<RequiredComponentClasses>& attributes = GetDeclaredRequiredComponents(klass);
        for (const RequiredComponentClasses& attribute : attributes)
        {
            // The parent test can hold only for the last class of the chain. A subclass without
            // such attributes therefore still gets its base's three places, while an attribute
            // found earlier sets listed and rules this out.
            if (!listed && attributes.size() == 1 && klass->parent == monoBehaviour)
                return TypeArray({ attribute.classes[0], attribute.classes[1], attribute.classes[2] });
            listed = true;
            // Duplicates are kept: a subclass requiring X and Y over a base requiring X gives X,
            // Y, X.
            for (VClass* requiredClass : attribute.classes)
                if (requiredClass != nullptr)
                    required.push_back(requiredClass);
        }
    }
    // listed, not the size of required, decides on null: attributes that name no class at all can
    // still give an empty array.
    return listed ? TypeArray(required) : nullptr;
}

bool AttributeHelperEngine::CheckIsEditorScript(VObject* type)
{
    for (const VClass* klass : ScriptClassChain(type))
        if (CarriesOwn(klass, VClassOf<ExecuteInEditMode>::Get()))
            return true;
    return false;
}

void RegisterAttributeHelperEngineClass(const char* image)
{
    Vaxo::Class<AttributeHelperEngine>(image, "QuorlEngine", "AttributeHelperEngine")
        .Method<&AttributeHelperEngine::GetParentTypeDisallowingMultipleInclusion>("GetParentTypeDisallowingMultipleInclusion")
        .Method<&AttributeHelperEngine::GetRequiredComponents>("GetRequiredComponents")
        .Method<&AttributeHelperEngine::CheckIsEditorScript>("CheckIsEditorScript");
}
}

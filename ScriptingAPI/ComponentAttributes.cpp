/*
 * Records which component classes a script class requires and registers the attribute classes
 * behind the component rules. A declaration both marks the class and stores its three places in
 * one shared map; a lookup reads that map for the exact class given and does not climb to base
 * classes.
 */
#include "ScriptingAPI/ComponentAttributes.h"

#include <unordered_map>

#include "Platform/Vaxo/VaxoClassBuilder.h"

namespace QuorlEngine
{
namespace
{
// Filled while the images register, read afterwards; classes live as long as the runtime.
std::unordered_map<const VClass*, std::vector<RequiredComponentClasses>>& DeclaredRequirements()
{
    // Being local to the function, the map is built at first use, whatever the order of static
    // initialisation.
    static std::unordered_map<const VClass*, std::vector<RequiredComponentClasses>> declared;
    return declared;
}
}

void DeclareRequiredComponents(VClass* scriptClass, VClass* first, VClass* second, VClass* third)
{
    scriptClass->attributes.push_back(VClassOf<RequireComponent>::Get());
    // Each call adds a record: four required classes A to D take two calls and give {A, B, C} and
    // {D, null, null}.
    DeclaredRequirements()[scriptClass].push_back(RequiredComponentClasses { { first, second, third } });
}

const std::vector<RequiredComponentClasses>& GetDeclaredRequiredComponents(const VClass* scriptClass)
{
    // The function returns a reference, so the empty answer must outlive the call. Using find also
    // keeps a query from adding an entry.
    static const std::vector<RequiredComponentClasses> none;
    auto found = DeclaredRequirements().find(scriptClass);
    return found != DeclaredRequirements().end() ? found->second : none;
}

void RegisterComponentAttributeClasses(const char* image)
{
    Vaxo::Class<DisallowMultipleComponent, VAttribute>(image, "QuorlEngine", "DisallowMultipleComponent");
    Vaxo::Class<ExecuteInEditMode, VAttribute>(image, "QuorlEngine", "ExecuteInEditMode");
    Vaxo::Class<RequireComponent, VAttribute>(image, "QuorlEngine", "RequireComponent")
        .Field<&RequireComponent::m_Type0>("m_Type0")
        .Field<&RequireComponent::m_Type1>("m_Type1")
        .Field<&RequireComponent::m_Type2>("m_Type2");
}
}

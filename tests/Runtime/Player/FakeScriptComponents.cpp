/*
 * Answers the engine's questions about script components from fake class records. AssignScript
 * enters a component's class in a map keyed by InstanceID, and the component queries look it up
 * there through ClassOfComponent; the class queries turn the handle back into its record and read
 * the fields. The map is a function-local static, so all FakeScriptComponents objects share it,
 * and an entry stays until the same InstanceID is assigned again.
 */
#include "Fixtures/FakeScriptComponents.h"

#include <algorithm>
#include <cstring>
#include <map>

#include "Runtime/Objects/ClassIDs.h"
#include "Runtime/Objects/ObjectLookup.h"

namespace scenetest
{
namespace
{
// The script class assigned to each script component, by InstanceID.
std::map<InstanceID, const FakeScriptClass*>& Assigned()
{
    static std::map<InstanceID, const FakeScriptClass*> assigned;
    return assigned;
}

bool RequestIsOf(const ComponentRequest& request, const FakeScriptClass* type)
{
    // The null test comes first because a request for a native component carries no script class
    // whose record could be read.
    return request.scriptClass != nullptr && FakeScriptComponents::ClassOf(request.scriptClass)->DerivesFrom(type);
}
}

const FakeScriptClass* FakeScriptComponents::ClassOfComponent(const Component& component) const
{
    auto found = Assigned().find(component.GetInstanceID());
    // Null means that no script was ever assigned to this InstanceID.
    return found == Assigned().end() ? nullptr : found->second;
}

bool FakeScriptComponents::FindScript(ManagedClassPtr scriptClass, ScriptInfo& out)
{
    const FakeScriptClass* type = ClassOf(scriptClass);
    // On failure the caller's ScriptInfo is left untouched.
    if (!type->hasScript)
        return false;
    out.name = type->name;
    out.status = type->status;
    return true;
}

ManagedClassPtr FakeScriptComponents::GetParentTypeDisallowingMultipleInclusion(ManagedClassPtr scriptClass)
{
    // The walk starts at the class itself, so the nearest flagged class wins: if only the base of
    // a class is flagged, the base's handle is returned. Null means that several instances are
    // allowed.
    for (const FakeScriptClass* type = ClassOf(scriptClass); type != nullptr; type = type->base)
    {
        if (type->onlyOnePerGameObject)
            return Handle(type);
    }
    return nullptr;
}

// Native requirements are satisfied by any component derived from the class; script ones by a
// component or pending request of the class or a derived one.
void FakeScriptComponents::CollectMissingRequirements(GameObject& gameObject, ManagedClassPtr scriptClass,
                                                      const ComponentRequestList& pending, ComponentRequestList& missing)
{
    for (const ComponentRequest& required : ClassOf(scriptClass)->requirements)
    {
        bool satisfied = false;
        // Requests still waiting count as met, or a component that is about to be added would be
        // reported as missing as well.
        for (const ComponentRequest& request : pending)
            satisfied |= required.scriptClass ? RequestIsOf(request, ClassOf(required.scriptClass))
                                               : IsDerivedFrom(request.classID, required.classID);
        for (int index = 0; index < gameObject.GetComponentCount(); ++index)
        {
            const Component& component = gameObject.GetComponentAtIndex(index);
            satisfied |= required.scriptClass ? IsComponentOfScriptClass(component, required.scriptClass)
                                              : component.IsDerivedFromClass(required.classID);
        }
        // Entries already in the missing list are not consulted, so an unmet requirement that the
        // class lists twice is appended twice.
        if (!satisfied)
            missing.push_back(required);
    }
}

void FakeScriptComponents::AssignScript(Component& component, ManagedClassPtr scriptClass)
{
    // Recorded before the component may be destroyed below; an earlier assignment is overwritten.
    Assigned()[component.GetInstanceID()] = ClassOf(scriptClass);
    if (ClassOf(scriptClass)->destroysItsComponentOnAssign)
    {
        // The GameObject is fetched and the component taken out of it while the component still
        // exists, so the object keeps no pointer to freed memory. After this branch the caller's
        // reference is dead and must not be used.
        GameObject& gameObject = component.GetGameObject();
        gameObject.RemoveComponentAtIndex(gameObject.GetComponentIndex(&component));
        Object::DestroyAndFree(&component);
    }
}

EngineString FakeScriptComponents::GetScriptFullClassName(const Component& component)
{
    const FakeScriptClass* type = ClassOfComponent(component);
    if (type == nullptr)
        return EngineString();
    // A class Door in namespace Game gives "Game.Door"; without a namespace the name stands alone,
    // with no leading dot.
    return type->nameSpace[0] == '\0' ? EngineString(type->name) : EngineString(type->nameSpace) + "." + type->name;
}

bool FakeScriptComponents::IsComponentOfScriptClass(const Component& component, ManagedClassPtr scriptClass)
{
    const FakeScriptClass* type = ClassOfComponent(component);
    return type != nullptr && type->DerivesFrom(ClassOf(scriptClass));
}

bool FakeScriptComponents::HasWillDestroyStarted(const Component& component)
{
    return std::find(willDestroyStarted.begin(), willDestroyStarted.end(), component.GetInstanceID()) != willDestroyStarted.end();
}

ManagedClassPtr FakeScriptComponents::FindScriptClassByName(const char* name)
{
    for (const FakeScriptClass* type : classes)
    {
        // The match is exact and case-sensitive, ignores the namespace and covers only records
        // listed in classes; the first match wins.
        if (std::strcmp(type->name, name) == 0)
            return Handle(type);
    }
    return nullptr;
}
}

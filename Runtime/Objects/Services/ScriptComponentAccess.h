#pragma once
#include "Runtime/Core/Strings/EngineString.h"
#include "Runtime/Objects/Services/ComponentRequest.h"

class GameObject;
namespace Quorl
{
class Component;
}
using Component = Quorl::Component;

// What the engine knows of a script: its name, its cache status (0 ready; -1 no cache yet, -3 file
// and class names differ, -4 abstract, -5 interface, -6 generic, others: not a script component)
// and whether it is an editor script.
struct ScriptInfo
{
    EngineString name;
    int status = 0;
    bool isEditorScript = false;
};

// What the engine's component services need of script components. The scripting runtime installs
// it; until then no script component exists and every script question answers "none".
class IScriptComponentAccess
{
public:
    virtual ~IScriptComponentAccess() = default;

    // The script of a class: false when the class has none.
    virtual bool FindScript(ManagedClassPtr scriptClass, ScriptInfo& out) = 0;
    // The class, among the script class and its bases, that allows one instance per game object; null when none does.
    virtual ManagedClassPtr GetParentTypeDisallowingMultipleInclusion(ManagedClassPtr scriptClass) = 0;
    virtual EngineString GetClassName(ManagedClassPtr scriptClass) = 0;
    // The components the script requires that neither the game object nor the pending requests
    // satisfy yet, in the script's order; entries whose type has no script are left out.
    virtual void CollectMissingRequirements(GameObject& gameObject, ManagedClassPtr scriptClass,
                                            const ComponentRequestList& pending, ComponentRequestList& missing) = 0;
    // Gives a newly created script component its script, or its class when it has no script.
    virtual void AssignScript(Component& component, ManagedClassPtr scriptClass) = 0;

    // The script class of a script component; null when it has none.
    virtual ManagedClassPtr GetScriptClass(const Component& component) = 0;
    // The class name alone, and with its namespace ("Space.Name"; the name alone without one).
    virtual EngineString GetScriptClassName(const Component& component) = 0;
    virtual EngineString GetScriptFullClassName(const Component& component) = 0;
    // True when the script class of the component is the class or derives from it.
    virtual bool IsComponentOfScriptClass(const Component& component, ManagedClassPtr scriptClass) = 0;
    // True once the component's OnDisable/OnDestroy step has begun.
    virtual bool HasWillDestroyStarted(const Component& component) = 0;
    // The script class of that name, or null.
    virtual ManagedClassPtr FindScriptClassByName(const char* name) = 0;
};

IScriptComponentAccess* GetScriptComponentAccess();
void SetScriptComponentAccess(IScriptComponentAccess* access);

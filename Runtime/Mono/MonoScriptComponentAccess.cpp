/*
 * Answers the native component code's questions about script classes: which script a class has,
 * what it requires, and whether a component is of it. Script components are recognised by their
 * class ID and asked directly, scripts are found through the ScriptingManager, and attribute
 * questions go to managed helper methods. The access object keeps no state of its own, so each
 * answer reflects the manager, the class table and the components at the time of the call.
 */
#include "Runtime/Mono/MonoScriptComponentAccess.h"

#include "Runtime/Mono/MonoBehaviour.h"
#include "Runtime/Mono/MonoScript.h"
#include "Runtime/Mono/MonoScriptCache.h"
#include "Runtime/Mono/ScriptingClassTable.h"
#include "Runtime/Mono/ScriptingGlue.h"
#include "Runtime/Mono/ScriptingInvocation.h"
#include "Runtime/Mono/ScriptingManager.h"
#include "Runtime/Objects/GameObject.h"

namespace
{
// Null for a native component. The class ID is compared before the cast because static_cast itself
// checks nothing.
const MonoBehaviour* AsScriptComponent(const Component& component)
{
    return component.GetClassID() == MonoBehaviour::kClassID ? static_cast<const MonoBehaviour*>(&component) : nullptr;
}

// The class a helper method answers with a System.Type for the class.
ManagedClassPtr InvokeClassHelper(ScriptMethodRef method, ManagedClassPtr klass)
{
    // Without the helper or a class there is nothing to ask, and the answer is the same null as
    // when the helper finds no class.
    if (method.IsNull() || klass == nullptr)
        return nullptr;
    ScriptingInvocation invocation(method);
    invocation.arguments.AddObject(GetManagedSystemType(klass));
    ManagedObjectPtr type = invocation.Invoke();
    return type != nullptr ? GetManagedClassFromSystemType(type) : nullptr;
}

// What a required type asks for: a script component of a script class, else the native component.
ComponentRequest RequestFor(ManagedClassPtr required)
{
    const ScriptingClassTable& table = ScriptingClassTable::Get();
    // MonoBehaviour itself is left out, as it is no particular script class; it is looked up by
    // class ID like the native components. Only its subclasses are requested by their managed
    // class, since they all share one class ID.
    if (table.monoBehaviour != nullptr && required != table.monoBehaviour && IsManagedClassDerivedFrom(required, table.monoBehaviour))
        return ComponentRequest { MonoBehaviour::kClassID, required };
    ScriptingManager* manager = ScriptingManager::Get();
    // A type the manager cannot map, or an absent manager, gives kClassIDUnknown, which
    // CollectMissingRequirements passes over.
    const int32_t classID = manager != nullptr ? manager->GetClassIDForClass(required) : kClassIDUnknown;
    return ComponentRequest { classID, nullptr };
}

class MonoScriptComponentAccess : public IScriptComponentAccess
{
public:
    // On false, out is left as it was, so its fields may be read only after true.
    bool FindScript(ManagedClassPtr scriptClass, ScriptInfo& out) override
    {
        ScriptingManager* manager = ScriptingManager::Get();
        MonoScript* script = manager != nullptr ? manager->FindMonoScriptByClass(scriptClass) : nullptr;
        if (script == nullptr)
            return false;
        out.name = script->GetName();
        // 0 for a component script; a scriptable object's type (1) and the failures are not.
        out.status = script->GetScriptType();
        out.isEditorScript = script->IsEditorScript();
        return true;
    }

    ManagedClassPtr GetParentTypeDisallowingMultipleInclusion(ManagedClassPtr scriptClass) override
    {
        return InvokeClassHelper(ScriptingClassTable::Get().attributeHelperEngine_GetParentTypeDisallowingMultipleInclusion, scriptClass);
    }

    EngineString GetClassName(ManagedClassPtr scriptClass) override { return EngineString(GetManagedClassName(scriptClass)); }

    // Appends to missing, in the order of the required types, what neither the object nor the
    // pending requests provide. Only the requirements of scriptClass are examined; those of the
    // components found missing are not followed here.
    void CollectMissingRequirements(GameObject& gameObject, ManagedClassPtr scriptClass, const ComponentRequestList& pending,
                                    ComponentRequestList& missing) override
    {
        ManagedArrayPtr required = GetRequiredComponentsForClass(scriptClass);
        for (int32_t i = 0; i < GetManagedArrayLength(required); ++i)
        {
            // The array holds System.Type objects, which have to be turned into classes; an entry
            // that gives no class is skipped.
            ManagedClassPtr type = GetManagedClassFromSystemType(GetManagedArrayElementRef(required, i));
            if (type == nullptr)
                continue;
            const ComponentRequest request = RequestFor(type);
            // The unknown ID is tested first, since without a class ID there is no component to
            // look for or to request.
            if (request.classID != kClassIDUnknown && !IsSatisfied(gameObject, request, pending))
                missing.push_back(request);
        }
    }

    void AssignScript(Component& component, ManagedClassPtr scriptClass) override
    {
        // Native components have no script to set and are left unchanged.
        if (component.GetClassID() == MonoBehaviour::kClassID)
            static_cast<MonoBehaviour&>(component).SetScriptClass(scriptClass);
    }

    ManagedClassPtr GetScriptClass(const Component& component) override
    {
        const MonoBehaviour* behaviour = AsScriptComponent(component);
        return behaviour != nullptr ? behaviour->GetScriptClass() : nullptr;
    }

    // Empty both for a native component and for a script component whose class is null.
    EngineString GetScriptClassName(const Component& component) override
    {
        ManagedClassPtr klass = GetScriptClass(component);
        return EngineString(klass != nullptr ? GetManagedClassName(klass) : "");
    }

    // Asks the script component for its own full name and does not build it from the managed
    // class, as the short name above is.
    EngineString GetScriptFullClassName(const Component& component) override
    {
        const MonoBehaviour* behaviour = AsScriptComponent(component);
        return behaviour != nullptr ? behaviour->GetScriptFullName() : EngineString();
    }

    bool IsComponentOfScriptClass(const Component& component, ManagedClassPtr scriptClass) override
    {
        ManagedClassPtr klass = GetScriptClass(component);
        // A component of a derived class counts as one of scriptClass too. A null on either side
        // answers false, so a script component without a class matches nothing.
        return klass != nullptr && scriptClass != nullptr && IsManagedClassDerivedFrom(klass, scriptClass);
    }

    // The life-cycle state of script components comes with their messages; until then none has begun.
    bool HasWillDestroyStarted(const Component& /*component*/) override { return false; }

    // Null when there is no manager or no script of that name; otherwise whatever class the script
    // found is bound to.
    ManagedClassPtr FindScriptClassByName(const char* name) override
    {
        ScriptingManager* manager = ScriptingManager::Get();
        MonoScript* script = manager != nullptr ? manager->FindMonoScriptByClassName(name) : nullptr;
        return script != nullptr ? script->GetClass() : nullptr;
    }

private:
    // A requirement is met by a request still to be carried out or by a component already on the
    // object. With B derived from A, a pending B satisfies a required A, but a pending A does not
    // satisfy a required B.
    bool IsSatisfied(GameObject& gameObject, const ComponentRequest& required, const ComponentRequestList& pending)
    {
        for (const ComponentRequest& request : pending)
        {
            // A required script class is compared by managed class, because the class ID is the
            // same for all script components; a native request has a null scriptClass and cannot
            // meet it. Native requirements go by the class ID hierarchy.
            const bool fits = required.scriptClass != nullptr
                                  ? request.scriptClass != nullptr && IsManagedClassDerivedFrom(request.scriptClass, required.scriptClass)
                                  : IsDerivedFrom(request.classID, required.classID);
            if (fits)
                return true;
        }
        for (int index = 0; index < gameObject.GetComponentCount(); ++index)
        {
            const Component& component = gameObject.GetComponentAtIndex(index);
            if (required.scriptClass != nullptr ? IsComponentOfScriptClass(component, required.scriptClass)
                                                : component.IsDerivedFromClass(required.classID))
                return true;
        }
        return false;
    }
};
}

IScriptComponentAccess& GetMonoScriptComponentAccess()
{
    // Constructed on the first call, which C++ makes thread-safe for a local static, and shared by
    // all callers from then on.
    static MonoScriptComponentAccess access;
    return access;
}

// Null when the helper method is not available or no class is given. CollectMissingRequirements
// takes its list from here.
ManagedArrayPtr GetRequiredComponentsForClass(ManagedClassPtr klass)
{
    const ScriptMethodRef method = ScriptingClassTable::Get().attributeHelperEngine_GetRequiredComponents;
    if (method.IsNull() || klass == nullptr)
        return nullptr;
    ScriptingInvocation invocation(method);
    invocation.arguments.AddObject(GetManagedSystemType(klass));
    // Invoke returns a plain object pointer. A managed array is itself an object, so the cast only
    // changes the type seen by C++ and relies on the helper returning an array.
    return reinterpret_cast<ManagedArrayPtr>(invocation.Invoke());
}

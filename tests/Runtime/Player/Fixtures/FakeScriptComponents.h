/*
 * Lets tests describe script classes as plain records and hand them to code that works through
 * IScriptComponentAccess. Handle turns a record's address into the opaque class handle, and
 * FakeScriptComponents turns it back with ClassOf before reading it. As a handle is just an
 * address, a record must stay alive and in place while any handle, base link or assignment refers
 * to it.
 */
#pragma once
// Script classes without a scripting runtime: each fake class names its base, its script status,
// whether it allows one instance only and the classes it requirements.
#include <vector>

#include "Runtime/Objects/Scene/Fixtures/SceneTestClasses.h"
#include "Runtime/Objects/Services/ScriptComponentAccess.h"

namespace scenetest
{
struct FakeScriptClass
{
    // Keeps the pointer and not the text, so the name must outlive the record, as a string literal
    // does.
    explicit FakeScriptClass(const char* className) : name(className) {}

    const char* name;
    const char* nameSpace = "";
    // Null ends the chain. The base walks stop only there or at a match, so the links must never
    // form a loop.
    const FakeScriptClass* base = nullptr;
    int status = 0;
    bool onlyOnePerGameObject = false;
    bool hasScript = true;
    std::vector<ComponentRequest> requirements;
    bool destroysItsComponentOnAssign = false;

    // A class counts as derived from itself. Records are compared by address, so two records with
    // the same name are different classes.
    bool DerivesFrom(const FakeScriptClass* other) const
    {
        for (const FakeScriptClass* current = this; current != nullptr; current = current->base)
        {
            if (current == other)
                return true;
        }
        return false;
    }
};

// The fake classes stand where the runtime's class records would.
inline ManagedClassPtr Handle(const FakeScriptClass* type)
{
    return reinterpret_cast<ManagedClassPtr>(const_cast<FakeScriptClass*>(type));
}
inline ManagedClassPtr Handle(const FakeScriptClass& type)
{
    return Handle(&type);
}

class FakeScriptComponents : public IScriptComponentAccess
{
public:
    // The reverse of Handle, valid only for handles made by it; the cast checks nothing.
    static const FakeScriptClass* ClassOf(ManagedClassPtr scriptClass) { return reinterpret_cast<const FakeScriptClass*>(scriptClass); }
    const FakeScriptClass* ClassOfComponent(const Component& component) const;

    bool FindScript(ManagedClassPtr scriptClass, ScriptInfo& out) override;
    ManagedClassPtr GetParentTypeDisallowingMultipleInclusion(ManagedClassPtr scriptClass) override;
    EngineString GetClassName(ManagedClassPtr scriptClass) override { return EngineString(ClassOf(scriptClass)->name); }
    void CollectMissingRequirements(GameObject& gameObject, ManagedClassPtr scriptClass, const ComponentRequestList& pending,
                                    ComponentRequestList& missing) override;
    void AssignScript(Component& component, ManagedClassPtr scriptClass) override;
    // A component without an assigned script gives a null handle.
    ManagedClassPtr GetScriptClass(const Component& component) override { return Handle(ClassOfComponent(component)); }
    EngineString GetScriptClassName(const Component& component) override { return EngineString(ClassOfComponent(component)->name); }
    EngineString GetScriptFullClassName(const Component& component) override;
    bool IsComponentOfScriptClass(const Component& component, ManagedClassPtr scriptClass) override;
    bool HasWillDestroyStarted(const Component& component) override;
    ManagedClassPtr FindScriptClassByName(const char* name) override;

    // Not owned, and searched only by FindScriptClassByName; a class need not be listed here to be
    // assigned.
    std::vector<const FakeScriptClass*> classes;
    std::vector<InstanceID> willDestroyStarted;
};
}

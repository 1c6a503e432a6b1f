#pragma once
// Script classes without a scripting runtime: each fake class names its base, its script status,
// whether it allows one instance only and the classes it requirements.
#include <vector>

#include "Runtime/Objects/Scene/Fixtures/SceneTestClasses.h"
#include "Runtime/Player/ScriptComponentAccess.h"

namespace scenetest
{
struct FakeScriptClass
{
    explicit FakeScriptClass(const char* className) : name(className) {}

    const char* name;
    const char* nameSpace = "";
    const FakeScriptClass* base = nullptr;
    int status = 0;
    bool onlyOnePerGameObject = false;
    bool hasScript = true;
    std::vector<ComponentRequest> requirements;
    bool destroysItsComponentOnAssign = false;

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

class FakeScriptComponents : public IScriptComponentAccess
{
public:
    static const FakeScriptClass* ClassOf(ScriptingClassPtr scriptClass) { return static_cast<const FakeScriptClass*>(scriptClass); }
    const FakeScriptClass* ClassOfComponent(const Component& component) const;

    bool FindScript(ScriptingClassPtr scriptClass, ScriptInfo& out) override;
    ScriptingClassPtr GetParentTypeDisallowingMultipleInclusion(ScriptingClassPtr scriptClass) override;
    EngineString GetClassName(ScriptingClassPtr scriptClass) override { return EngineString(ClassOf(scriptClass)->name); }
    void CollectMissingRequirements(GameObject& gameObject, ScriptingClassPtr scriptClass, const ComponentRequestList& pending,
                                    ComponentRequestList& missing) override;
    void AssignScript(Component& component, ScriptingClassPtr scriptClass) override;
    ScriptingClassPtr GetScriptClass(const Component& component) override { return ClassOfComponent(component); }
    EngineString GetScriptClassName(const Component& component) override { return EngineString(ClassOfComponent(component)->name); }
    EngineString GetScriptFullClassName(const Component& component) override;
    bool IsComponentOfScriptClass(const Component& component, ScriptingClassPtr scriptClass) override;
    bool HasWillDestroyStarted(const Component& component) override;
    ScriptingClassPtr FindScriptClassByName(const char* name) override;

    std::vector<const FakeScriptClass*> classes;
    std::vector<InstanceID> willDestroyStarted;
};
}

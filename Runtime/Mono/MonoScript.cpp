#include "Runtime/Mono/MonoScript.h"

#include "Runtime/Mono/MonoScriptCache.h"
#include "Runtime/Mono/ScriptingGlue.h"
#include "Runtime/Mono/ScriptingLookup.h"
#include "Runtime/Mono/ScriptingManager.h"
#include "Runtime/Serialize/Transfer/TransferSlots.h"

QUORL_IMPLEMENT_OBJECT_CLASS(MonoScript)
QUORL_IMPLEMENT_TRANSFER(MonoScript)

namespace
{
constexpr int kCreatedFromCode = 4;
}

MonoScript* MonoScript::CreateForClass(ManagedClassPtr klass)
{
    auto* script = static_cast<MonoScript*>(Object::Produce(kClassID, kInstanceIDNone, kMemBaseObject, kCreateObjectDefault));
    if (script == nullptr)
        return nullptr;
    script->ResetToDefaults();
    const char* nameSpace = klass != nullptr ? GetManagedClassNamespace(klass) : "";
    const char* name = klass != nullptr ? GetManagedClassName(klass) : "";
    const char* assembly = klass != nullptr ? GetManagedClassImageName(klass) : "";
    script->Init(EngineString(), EngineString(name), EngineString(nameSpace), EngineString(assembly), false);
    script->OnPostLoad(kCreatedFromCode);
    return script;
}

void MonoScript::Init(const EngineString& scriptText, const EngineString& className, const EngineString& nameSpace, const EngineString& assemblyName,
                      bool isEditorScript)
{
    SetScriptTextAndProcess(scriptText);
    m_ClassName = className;
    m_Namespace = nameSpace;
    m_AssemblyName = assemblyName;
    m_IsEditorScript = isEditorScript;
    m_PropertiesHash = Hash128 {};
    if (ScriptingManager* manager = ScriptingManager::Get())
        manager->AddMonoScriptToSet(this);
}

void MonoScript::OnPostLoad(int mode)
{
    TextAsset::OnPostLoad(mode);
    // The loader has no second post-load pass, so the class is looked up whatever the mode.
    LookupClassAndRebuildCache();
    // A loaded script is found by class and class name like the scripts the manager lists.
    if (ScriptingManager* manager = ScriptingManager::Get())
        manager->AddMonoScriptToSet(this);
}

void MonoScript::LookupClassAndRebuildCache()
{
    ManagedClassPtr klass = FindManagedClassInLoadedImages(m_Namespace.c_str(), m_ClassName.c_str());
    ReleaseScriptCache();
    m_ScriptCache = AcquireMonoScriptCache(klass, this);
}

void MonoScript::CleanupBeforeDelete()
{
    ReleaseScriptCache();
    TextAsset::CleanupBeforeDelete();
}

void MonoScript::ReleaseScriptCache()
{
    if (m_ScriptCache == nullptr)
        return;
    MonoScriptCache* cache = m_ScriptCache;
    m_ScriptCache = nullptr;
    cache->Release();
}

ManagedClassPtr MonoScript::GetClass() const { return m_ScriptCache != nullptr ? m_ScriptCache->GetScriptClass() : nullptr; }
int32_t MonoScript::GetScriptType() const { return m_ScriptCache != nullptr ? m_ScriptCache->GetScriptType() : kScriptTypeNotInitialized; }

EngineString MonoScript::GetFullName() const
{
    if (m_Namespace.empty())
        return m_ClassName;
    EngineString name(m_Namespace);
    name += ".";
    name += m_ClassName;
    return name;
}

void MonoScript::MapOldAssemblyIdentifier(const EngineString& identifier, EngineString& assemblyName, EngineString& nameSpace)
{
    if (identifier == "Quorl Engine Special")
    {
        assemblyName = "QuorlEngine.dll";
        nameSpace = "QuorlEngine";
    }
    else if (identifier == "Quorl Editor Special")
    {
        assemblyName = "QuorlEditor.dll";
        nameSpace = "QuorlEditor";
    }
    else
    {
        assemblyName = "Assembly - ";
        assemblyName += identifier;
        assemblyName += ".dll";
    }
}

#pragma once
#include <cstdint>

#include "Runtime/Core/Hash/Hash128.h"
#include "Runtime/Core/Strings/EngineString.h"
#include "Runtime/Objects/ScriptingTypes.h"
#include "Runtime/Mono/TextAsset.h"

class MonoScriptCache;

// The asset that names one script class: its name, namespace and assembly, the execution order of
// its behaviours and a hash of its serialized properties. After loading it finds its managed class
// and holds the class's shared MonoScriptCache; every MonoScript in memory is listed in the
// ScriptingManager's set, through which the engine finds the script of a class.
class MonoScript : public TextAsset
{
    QUORL_DECLARE_OBJECT_CLASS(MonoScript, TextAsset, 115)
    QUORL_DECLARE_TRANSFER()

    explicit MonoScript(MemoryLabel label) : TextAsset(label) {}

    // A script for a class that no loaded MonoScript describes (a component added from code).
    static MonoScript* CreateForClass(ManagedClassPtr klass);

    void Init(const EngineString& scriptText, const EngineString& className, const EngineString& nameSpace, const EngineString& assemblyName, bool isEditorScript);
    // Finds the class by namespace and name among the loaded assemblies and binds its cache
    // (a cache of type "script missing" when there is no such class).
    void LookupClassAndRebuildCache();

    void OnPostLoad(int mode) override;
    void CleanupBeforeDelete() override;
    const EngineString& GetScriptClassName() const override { return m_ClassName; }

    ManagedClassPtr GetClass() const;
    int32_t GetScriptType() const;
    MonoScriptCache* GetScriptCache() const { return m_ScriptCache; }
    // "Namespace.Class", or the class name alone without a namespace.
    EngineString GetFullName() const;

    const EngineString& GetClassName() const { return m_ClassName; }
    const EngineString& GetNamespace() const { return m_Namespace; }
    const EngineString& GetAssemblyName() const { return m_AssemblyName; }
    int32_t GetExecutionOrder() const { return m_ExecutionOrder; }
    const Hash128& GetPropertiesHash() const { return m_PropertiesHash; }
    bool IsEditorScript() const { return m_IsEditorScript; }

    // Data written before the assembly name was stored kept an identifier instead: the engine's
    // and the editor's assemblies by special names, any other as "Assembly - <identifier>.dll".
    static void MapOldAssemblyIdentifier(const EngineString& identifier, EngineString& assemblyName, EngineString& nameSpace);

private:
    void ReleaseScriptCache();

    int32_t m_ExecutionOrder = 0;
    Hash128 m_PropertiesHash {};
    MonoScriptCache* m_ScriptCache = nullptr;
    EngineString m_ClassName;
    EngineString m_Namespace;
    EngineString m_AssemblyName;
    bool m_IsEditorScript = false;
};

template<class TransferVisitor>
void MonoScript::TransferFields(TransferVisitor& transfer)
{
    // A script's data holds none of the text asset's own fields.
    NamedObject::TransferFields(transfer);
    transfer.SetVersion(4);
    transfer.Transfer(m_ExecutionOrder, "m_ExecutionOrder", 16);
    transfer.Transfer(m_PropertiesHash, "m_PropertiesHash", 16);
    transfer.Transfer(m_ClassName, "m_ClassName", 16);
    transfer.Align();
    transfer.Transfer(m_Namespace, "m_Namespace", 16);
    transfer.Align();
    transfer.Transfer(m_AssemblyName, "m_AssemblyName", 16);
    transfer.Align();
    transfer.Transfer(m_IsEditorScript, "m_IsEditorScript", 1);
    if constexpr (kTransferReads<TransferVisitor>)
    {
        if (transfer.IsOldVersion(1))
        {
            EngineString identifier;
            transfer.Transfer(identifier, "m_AssemblyIdentifier");
            transfer.Align();
            MapOldAssemblyIdentifier(identifier, m_AssemblyName, m_Namespace);
        }
    }
}

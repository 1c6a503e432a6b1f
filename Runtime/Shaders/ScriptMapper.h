#pragma once
#include <cstdint>
#include <map>

#include "Runtime/Core/Containers/dynamic_array.h"
#include "Runtime/Core/Strings/EngineString.h"
#include "Runtime/Core/Transfer/TransferVisitorRoles.h"
#include "Runtime/Objects/GlobalGameManager.h"
#include "Runtime/Objects/PPtr.h"
#include "Runtime/Serialize/Transfer/TransferOptions.h"

class Shader;

// Shaders and their names; the name index is rebuilt from the stored map after every read.
class NameToObjectMap
{
public:
    using ObjectToName = std::map<PPtr<Shader>, EngineString>;

    static const char* GetTypeString() { return "NameToObjectMap"; }
    template<class TransferVisitor>
    void TransferFields(TransferVisitor& transfer);

    // The shader under the name: of several, the last that is not hidden engine-internal, else
    // the first. Null when none resolves.
    Shader* Find(const char* name) const;
    void Add(Shader* shader, const char* name);
    void RebuildNameIndex();
    const ObjectToName& GetObjectToName() const { return m_ObjectToName; }

private:
    ObjectToName m_ObjectToName;
    std::multimap<EngineString, PPtr<Shader>> m_NameIndex;
};

// The project's shaders by name, for engine code that looks its shaders up and for the shader
// loader resolving fallbacks, dependencies and used passes.
class ScriptMapper : public GlobalGameManager
{
    QUORL_DECLARE_OBJECT_CLASS(ScriptMapper, GlobalGameManager, 94)
    QUORL_DECLARE_TRANSFER()

    static constexpr int kManagerTableSlot = 4;
    // With this transfer option the shader map is written only when shaders are preloaded.
    static constexpr TransferOptions kTransferBuildingPlayer = 1u << 25;

    explicit ScriptMapper(MemoryLabel label) : GlobalGameManager(label) {}

    // The manager of the manager table, or null.
    static ScriptMapper* Get();
    // The shader of that exact name, else of the name it has now when the name is a legacy one.
    Shader* FindShader(const char* name) const;
    void AddShader(Shader* shader, const char* name) { m_Shaders.Add(shader, name); }
    const NameToObjectMap& GetShaders() const { return m_Shaders; }
    bool GetPreloadShaders() const { return m_PreloadShaders; }
    void SetPreloadShaders(bool preload) { m_PreloadShaders = preload; }

private:
    NameToObjectMap m_Shaders;
    bool m_PreloadShaders = false;
};

// The current name of a shader name older projects used, or null.
const char* GetLegacyShaderName(const char* name);

// The shader a shader being parsed names (fallback, dependency, used pass), or null.
// dependencies is the parsed shader's list of shader InstanceIDs: with useList the name is looked
// up there only, otherwise through the script mapper and a found shader is added to the list.
// A found shader is parsed first when its text changed.
Shader* FindShaderForParse(const char* name, dynamic_array<int32_t>& dependencies, bool useList);

template<class TransferVisitor>
void NameToObjectMap::TransferFields(TransferVisitor& transfer)
{
    transfer.Transfer(m_ObjectToName, "m_ObjectToName");
    if constexpr (kTransferReads<TransferVisitor>)
        RebuildNameIndex();
}

template<class TransferVisitor>
void ScriptMapper::TransferFields(TransferVisitor& transfer)
{
    Super::TransferFields(transfer);
    if ((transfer.GetOptions() & kTransferBuildingPlayer) == 0 || m_PreloadShaders)
        transfer.Transfer(m_Shaders, "m_Shaders");
    transfer.Transfer(m_PreloadShaders, "m_PreloadShaders");
}

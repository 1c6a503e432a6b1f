#pragma once
#include <vector>

#include "Runtime/Core/Strings/EngineString.h"
#include "Runtime/Mono/ScriptingManager.h"
#include "Runtime/Serialize/Transfer/TransferTypeTraits.h"

// The stored name of the script references, until the script asset class exists.
template<>
inline const char* PPtrTypeName<MonoScript>()
{
    return "PPtr<MonoScript>";
}

// The script domain manager, one per process, loaded with the project-wide managers. After its
// fields are read it opens the script assemblies, hooks the engine's unhandled-exception handler,
// builds the class tables and gives the log script stack traces.
class MonoManager : public ScriptingManager
{
    // Registered with GlobalGameManager as its base: ScriptingManager has no class ID of its own.
    QUORL_DECLARE_OBJECT_CLASS(MonoManager, GlobalGameManager, 116)
    QUORL_DECLARE_TRANSFER()

    explicit MonoManager(MemoryLabel label) : ScriptingManager(label) {}
    ~MonoManager() override;

    static MonoManager& Get();
    // Null before the managers are loaded.
    static MonoManager* GetIfExists();

    // Any mode: the sequence runs again when the managers are reloaded.
    void OnPostLoad(int mode) override;

    // No bounds check: image 0 is the engine assembly.
    ManagedImagePtr GetAssemblyImage(int32_t index) const { return m_AssemblyImages[index]; }
    int32_t GetAssemblyCount() const { return static_cast<int32_t>(m_AssemblyImages.size()); }
    // -1 when the image is none of the loaded assemblies.
    int32_t GetAssemblyIndex(ManagedImagePtr image) const;

    const std::vector<EngineString>& GetAssemblyNames() const { return m_AssemblyNames; }
    void SetAssemblyNames(std::vector<EngineString> names) { m_AssemblyNames = std::move(names); }
    const std::set<PPtr<MonoScript>>& GetScripts() const { return m_Scripts; }
    void SetScripts(std::set<PPtr<MonoScript>> scripts) { m_Scripts = std::move(scripts); }

private:
    void LoadAssembliesAndHooks();

    std::vector<EngineString> m_AssemblyNames;
    std::vector<ManagedImagePtr> m_AssemblyImages;
};

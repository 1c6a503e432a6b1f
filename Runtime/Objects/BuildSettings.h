#pragma once
#include <cstdint>
#include <string_view>
#include <utility>
#include <vector>

#include "Runtime/Core/Containers/dynamic_array.h"
#include "Runtime/Core/Hash/Hash128.h"
#include "Runtime/Core/Strings/EngineString.h"
#include "Runtime/Objects/GlobalGameManager.h"
#include "Runtime/Core/Allocator/LabelledAllocator.h"
#include "Runtime/Objects/SortedPairTable.h"

// What the built player is: its scenes in build order, feature switches fixed at build time,
// version strings, the class and script layout hashes asset bundles are checked against, and the
// graphics APIs of the build. Loaded once with the global managers, read-only afterwards.
// Script keys are ordered by their halves, unsigned, first half first.
struct Hash128Less
{
    bool operator()(const Hash128& a, const Hash128& b) const
    {
        return a.u64[0] != b.u64[0] ? a.u64[0] < b.u64[0] : a.u64[1] < b.u64[1];
    }
};

class BuildSettings : public GlobalGameManager
{
    QUORL_DECLARE_OBJECT_CLASS(BuildSettings, GlobalGameManager, 141)
    QUORL_DECLARE_TRANSFER()

    using StringList = std::vector<EngineString, LabelledAllocator<EngineString, kMemManager>>;

    static constexpr int kManagerTableSlot = 10;

    explicit BuildSettings(MemoryLabel label);

    static BuildSettings* Get();

    void OnPostLoad(int mode) override;


    // "level<index>" inside the scene list; empty outside it.
    EngineString GetLevelPathName(int32_t buildIndex) const;
    // The first scene whose file name, or whose path below its first folder, equals the name
    // (extension dropped, ASCII case ignored); -1 when none does.
    int32_t GetSceneIndex(std::string_view name) const;
    // All zero when not listed.
    Hash128 GetRuntimeClassHash(ClassID classID) const;
    Hash128 GetScriptHash(const Hash128& scriptKey) const;

    const StringList& GetScenes() const { return m_Scenes; }
    size_t GetSceneCount() const { return m_Scenes.size(); }
    uint32_t GetPackedVersion() const { return m_PackedVersion; }
    const EngineString& GetVersion() const { return m_Version; }
    const EngineString& GetAuthToken() const { return m_AuthToken; }
    const StringList& GetPreloadedPlugins() const { return m_PreloadedPlugins; }
    const StringList& GetEnabledVRDevices() const { return m_EnabledVRDevices; }
    const dynamic_array<int32_t>& GetGraphicsAPIs() const { return m_GraphicsAPIs; }

    // For the data builder, which fills a fresh manager before writing it.
    void SetScenes(StringList scenes);
    void SetRuntimeClassHash(ClassID classID, const Hash128& hash) { m_RuntimeClassHashes.Set(classID, hash); }
    void SetScriptHash(const Hash128& scriptKey, const Hash128& hash) { m_ScriptHashes.Set(scriptKey, hash); }

    bool GetHasShadows() const { return m_HasShadows; }
    bool GetHasSoftShadows() const { return m_HasSoftShadows; }
    bool GetHasLocalLightShadows() const { return m_HasLocalLightShadows; }
    bool GetEnableDynamicBatching() const { return m_EnableDynamicBatching; }
    // The stored flag, unless the run's "-debug-build 0|1" switch says otherwise.
    bool GetIsDebugBuild() const;
    // The player loop sends mouse events to scripts only when set.
    bool GetUsesOnMouseEvents() const { return m_UsesOnMouseEvents; }
    bool GetHasClusterRendering() const { return m_HasClusterRendering; }

private:
    void RebuildDerivedValues();

    StringList m_Scenes;
    StringList m_PreloadedPlugins;
    StringList m_EnabledVRDevices;
    bool m_HasShadows = true;
    bool m_HasSoftShadows = true;
    bool m_HasLocalLightShadows = true;
    bool m_EnableDynamicBatching = true;
    bool m_IsDebugBuild = true;
    bool m_UsesOnMouseEvents = true;
    bool m_HasClusterRendering = false;
    EngineString m_Version;
    EngineString m_AuthToken;
    SortedPairTable<ClassID, Hash128, kMemManager> m_RuntimeClassHashes;
    SortedPairTable<Hash128, Hash128, kMemManager, Hash128Less> m_ScriptHashes;
    dynamic_array<int32_t> m_GraphicsAPIs;

    StringList m_LevelNames;
    uint32_t m_PackedVersion = 0;
};

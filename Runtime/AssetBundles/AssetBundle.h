#pragma once
#include <cstdint>
#include <map>
#include <string>
#include <unordered_map>
#include <vector>

#include "Runtime/Core/Strings/EngineString.h"
#include "Runtime/Objects/NamedObject.h"
#include "Runtime/Objects/ObjectClassDefinition.h"
#include "Runtime/Objects/PPtr.h"

class ArchiveStorageReader;

// A loaded asset bundle: what its serialized files hold (asset paths to assets, and per asset the
// objects to load before it), the bundles it needs, and at run time the archive its files are read
// from. Made by the bundle load; destroyed only by Unload.
class AssetBundle : public NamedObject
{
    QUORL_DECLARE_OBJECT_CLASS(AssetBundle, NamedObject, 142)
    QUORL_DECLARE_TRANSFER()

    static constexpr int kHideFlagsOfBundle = 61;

    // The preload slice of m_PreloadTable listing what must be loaded before the asset.
    struct AssetInfo
    {
        int32_t preloadIndex = 0;
        int32_t preloadSize = 0;
        PPtr<Object> asset;

        static const char* GetTypeString() { return "AssetInfo"; }
        template<class TransferVisitor>
        void TransferFields(TransferVisitor& transfer);
    };

    // Keys in byte order, equal keys kept in insertion order.
    using Container = std::multimap<EngineString, AssetInfo>;

    explicit AssetBundle(MemoryLabel label);

    bool HasClassFlag() const override { return true; }

    // Appends the asset's preload slice; false (output untouched) when the bundle does not list it.
    bool GetPreloadData(InstanceID asset, std::vector<InstanceID>& preload) const;
    // Refreshes the short-name index and the preload index from the container; every transfer ends
    // with it. A slice reaching past the preload table makes the bundle invalid.
    void RebuildLookups();
    // False when some container entry's preload slice does not lie inside the preload table.
    bool HasValidPreloadTable() const { return m_PreloadTableValid; }

    // Releases the bundle's serialized files and archive, then destroys the bundle itself; with
    // unloadAllLoadedObjects the objects loaded from its files go too.
    void Unload(bool unloadAllLoadedObjects);
    // A bundle freed without Unload (with whatever is left at the player's end) still leaves the
    // bundle manager and gives its archive back; its files stay open for the objects loaded from
    // them, which keep the archive alive while they read.
    void CleanupBeforeDelete() override;

    ArchiveStorageReader* GetArchiveReader() const { return m_ArchiveReader; }
    void SetArchiveReader(ArchiveStorageReader* reader) { m_ArchiveReader = reader; }
    const std::vector<std::string>& GetSerializedFilePaths() const { return m_SerializedFilePaths; }
    void SetSerializedFilePaths(std::vector<std::string> paths) { m_SerializedFilePaths = std::move(paths); }

    // The folder holding the converted archive ("" when read in place): released to the bundle
    // cache when it belongs to it, else deleted, once the bundle is unloaded.
    void SetDataFolder(std::string folder, bool managedByCache)
    {
        m_DataFolder = std::move(folder);
        m_DataFolderManagedByCache = managedByCache;
    }
    const std::string& GetDataFolder() const { return m_DataFolder; }

    const Container& GetContainer() const { return m_Container; }
    void AddAsset(const EngineString& path, const AssetInfo& info);
    const AssetInfo& GetMainAsset() const { return m_MainAsset; }
    const EngineString& GetAssetBundleName() const { return m_AssetBundleName; }
    const std::vector<EngineString>& GetDependencies() const { return m_Dependencies; }
    bool IsStreamedSceneAssetBundle() const { return m_IsStreamedSceneAssetBundle; }
    uint32_t GetRuntimeCompatibility() const { return m_RuntimeCompatibility; }
    void SetRuntimeCompatibility(uint32_t value) { m_RuntimeCompatibility = value; }

    // The entries whose short name (last path component without its extension) equals name.
    std::vector<const AssetInfo*> FindByShortName(const EngineString& name) const;
    static EngineString ShortNameOf(const EngineString& path);
    // Scripts name an asset by its container path or its short name; an empty name names all.
    static bool IsNamedBy(const EngineString& path, const EngineString& name);

private:
    std::vector<PPtr<Object>> m_PreloadTable;
    Container m_Container;
    AssetInfo m_MainAsset;
    uint32_t m_RuntimeCompatibility = 1;
    EngineString m_AssetBundleName;
    std::vector<EngineString> m_Dependencies;
    bool m_IsStreamedSceneAssetBundle = false;

    std::multimap<EngineString, AssetInfo> m_ShortNames;
    std::unordered_map<InstanceID, const AssetInfo*> m_PreloadIndex;
    bool m_PreloadTableValid = true;
    ArchiveStorageReader* m_ArchiveReader = nullptr;
    std::vector<std::string> m_SerializedFilePaths;
    std::string m_DataFolder;
    bool m_DataFolderManagedByCache = false;
};

template<class TransferVisitor>
void AssetBundle::AssetInfo::TransferFields(TransferVisitor& transfer)
{
    transfer.Transfer(preloadIndex, "preloadIndex");
    transfer.Transfer(preloadSize, "preloadSize");
    transfer.Transfer(asset, "asset");
}

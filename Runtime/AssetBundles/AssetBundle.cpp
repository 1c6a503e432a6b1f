/*
 * Reads and writes a bundle's stored tables, answers lookups on them and tears the bundle down.
 * The short-name and preload lookups are derived from the container and rebuilt after each
 * transfer and each added asset. Unload deals with the serialized files and then destroys the
 * object, while the cleanup before deletion gives back the archive and the data folder. A null
 * archive reader marks a bundle with nothing left to release, and both paths test it first.
 */
#include "Runtime/AssetBundles/AssetBundle.h"

#include <set>
#include <string_view>

#include "Runtime/AssetBundles/AssetBundleFileSystem.h"
#include "Runtime/AssetBundles/AssetBundleManager.h"
#include "Runtime/AssetBundles/CachingManager.h"
#include "Runtime/Core/Logging/LogAssert.h"
#include "Runtime/Core/Transfer/TransferVisitorRoles.h"
#include "Runtime/Objects/InstanceIDMap.h"
#include "Runtime/Objects/Services/DestroyObjectImmediate.h"
#include "Runtime/Serialize/Archive/ArchiveStorageReader.h"
#include "Runtime/Serialize/PersistentManager/PersistentManager.h"
#include "Runtime/Serialize/Transfer/TransferSlots.h"

QUORL_IMPLEMENT_OBJECT_CLASS(AssetBundle)

template<class TransferVisitor>
void AssetBundle::TransferFields(TransferVisitor& transfer)
{
    Super::TransferFields(transfer);
    transfer.SetVersion(3);
    transfer.Transfer(m_PreloadTable, "m_PreloadTable");
    transfer.Transfer(m_Container, "m_Container");
    transfer.Transfer(m_MainAsset, "m_MainAsset");
    // The check that follows asks about the last field transferred, so no other Transfer may come
    // between them.
    transfer.Transfer(m_RuntimeCompatibility, "m_RuntimeCompatibility");
    // Bundles stored before the field existed are not compatible with this runtime.
    if constexpr (kTransferReads<TransferVisitor>)
        if (!LastFieldWasRead(transfer))
            m_RuntimeCompatibility = 0;
    transfer.Transfer(m_AssetBundleName, "m_AssetBundleName");
    transfer.Transfer(m_Dependencies, "m_Dependencies");
    transfer.Transfer(m_IsStreamedSceneAssetBundle, "m_IsStreamedSceneAssetBundle");
    transfer.Align();
    RebuildLookups();
}

QUORL_IMPLEMENT_TRANSFER(AssetBundle)

AssetBundle::AssetBundle(MemoryLabel label) : NamedObject(label)
{
    SetHideFlags(kHideFlagsOfBundle);
}

// The slash is cut first, so a dot in a folder name does no harm: "ui.v2/icon" gives "icon". Only
// the last extension goes: "ui/icon.large.png" gives "icon.large".
EngineString AssetBundle::ShortNameOf(const EngineString& path)
{
    std::string_view name(path.c_str(), path.size());
    if (const size_t slash = name.rfind('/'); slash != std::string_view::npos)
        name.remove_prefix(slash + 1);
    if (const size_t dot = name.rfind('.'); dot != std::string_view::npos)
        name = name.substr(0, dot);
    return EngineString(name);
}

// "ui/icon.png" is named by its full path or by "icon", but not by "icon.png". The comparison is
// case-sensitive.
bool AssetBundle::IsNamedBy(const EngineString& path, const EngineString& name)
{
    return name.empty() || path == name || ShortNameOf(path) == name;
}

void AssetBundle::RebuildLookups()
{
    m_ShortNames.clear();
    m_PreloadIndex.clear();
    m_PreloadTableValid = true;
    const int64_t tableSize = static_cast<int64_t>(m_PreloadTable.size());
    for (const auto& [path, info] : m_Container)
    {
        // This index holds copies of the entries, while the preload index points into m_Container
        // and must be rebuilt when the container is replaced.
        m_ShortNames.emplace(ShortNameOf(path), info);
        // The first entry naming an asset keeps its place.
        m_PreloadIndex.emplace(info.asset.GetInstanceID(), &info);
        // Added in 64 bits because two large int32_t values would overflow. A slice may end
        // exactly at the table's end: index 3 with size 2 fits a table of 5. One bad slice marks
        // the whole bundle invalid.
        const int64_t end = static_cast<int64_t>(info.preloadIndex) + info.preloadSize;
        if (info.preloadIndex < 0 || info.preloadSize < 0 || end > tableSize)
            m_PreloadTableValid = false;
    }
}

void AssetBundle::AddAsset(const EngineString& path, const AssetInfo& info)
{
    // The container is a multimap, so adding a path twice keeps both entries.
    m_Container.emplace(path, info);
    RebuildLookups();
}

bool AssetBundle::GetPreloadData(InstanceID asset, std::vector<InstanceID>& preload) const
{
    const auto found = m_PreloadIndex.find(asset);
    if (found == m_PreloadIndex.end())
        return false;
    const AssetInfo& info = *found->second;
    // A slice outside the table is never read: such a bundle is refused at load.
    if (!m_PreloadTableValid)
        return false;
    for (int32_t i = 0; i < info.preloadSize; ++i)
        preload.push_back(m_PreloadTable[static_cast<size_t>(info.preloadIndex + i)].GetInstanceID());
    return true;
}

// The pointers refer to entries of m_ShortNames and are valid only until the next RebuildLookups
// or the bundle's destruction.
std::vector<const AssetBundle::AssetInfo*> AssetBundle::FindByShortName(const EngineString& name) const
{
    std::vector<const AssetInfo*> found;
    const auto range = m_ShortNames.equal_range(name);
    for (auto it = range.first; it != range.second; ++it)
        found.push_back(&it->second);
    return found;
}

namespace
{
void DestroyObjectsLoadedFrom(const std::string& path)
{
    std::set<InstanceID> loaded;
    GetPersistentManager().CollectLiveObjectsOfFile(path, loaded);
    for (InstanceID id : loaded)
    {
        // Destroying a game object takes its components along, so each id is looked up again.
        Object* object = GetInstanceIDMap().Find(id);
        // Bundles are passed over so that the one being unloaded is not destroyed while Unload is
        // still looping over its paths.
        if (object != nullptr && !object->IsDerivedFromClass(AssetBundle::kClassID))
            DestroyObjectImmediate(object, kDestroyObjectSkipDependencyCheck);
    }
}
}

void AssetBundle::Unload(bool unloadAllLoadedObjects)
{
    if (m_ArchiveReader == nullptr)
    {
        ErrorString("Resource file has already been unloaded.");
        return;
    }
    PersistentManager& manager = GetPersistentManager();
    for (const std::string& path : m_SerializedFilePaths)
    {
        // Objects are destroyed before ForgetFileObjects cuts their link to the file, as they are
        // collected by file path.
        if (unloadAllLoadedObjects)
            DestroyObjectsLoadedFrom(path);
        // Objects that stay loaded lose their link to the file, so loading the bundle again makes
        // fresh ones instead of handing back these.
        manager.ForgetFileObjects(path);
        if (manager.IsFileOpen(path))
            manager.CloseFile(path, true);
    }
    // Frees this object, so no member may be touched afterwards.
    Object::DestroyAndFree(this);
}

void AssetBundle::CleanupBeforeDelete()
{
    if (m_ArchiveReader == nullptr)
        return;
    if (AssetBundleManager* manager = GetAssetBundleManager())
        manager->UnregisterAssetBundle(*this);
    // The reader is needed for unmounting, so its reference is released after that. The data
    // folder holds the archive and therefore goes last.
    GetAssetBundleFileSystem().UnmountArchive(m_ArchiveReader);
    m_ArchiveReader->Release();
    // Makes a second call return at the top instead of releasing the reader twice.
    m_ArchiveReader = nullptr;
    ReleaseBundleDataFolder(m_DataFolder, m_DataFolderManagedByCache);
}

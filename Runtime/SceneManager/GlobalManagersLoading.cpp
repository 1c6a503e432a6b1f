#include "Runtime/SceneManager/GlobalManagersLoading.h"

#include <vector>

#include "Runtime/Core/Utilities/StringUtilities.h"
#include "Runtime/Objects/ClassIDs.h"
#include "Runtime/Objects/ClassRegistry.h"
#include "Runtime/Objects/GameManager.h"
#include "Runtime/Objects/ManagerTable.h"
#include "Runtime/Objects/PPtr.h"
#include "Runtime/Serialize/Loading/PreloadData.h"
#include "Runtime/Serialize/PersistentManager/PersistentManager.h"

namespace
{
// Player settings, input, build settings, graphics settings, quality settings, initialize-on-load.
constexpr int kStartupSlots[] = { 0, 1, 10, 6, 11, 19 };

// The manager of a slot is object slot + 1 of the file.
Object* LoadSlot(const std::string& path, int slot)
{
    const InstanceID id = GetPersistentManager().GetInstanceIDForFileObject(path, slot + 1);
    Object* object = PPtrBase::Dereference(id);
    GameManager* manager = object != nullptr && object->IsDerivedFromClass(kClassIDGameManager) ? static_cast<GameManager*>(object) : nullptr;
    GetManagerTable().Set(slot, manager);
    return object;
}
}

std::string LoadStartupManagers(const std::string& path)
{
    const ManagerTable& table = GetManagerTable();
    for (int slot : kStartupSlots)
    {
        Object* object = LoadSlot(path, slot);
        const ClassID expected = table.GetClassID(slot);
        if (object == nullptr || expected == -1 || !object->IsDerivedFromClass(expected))
            return FormatString("Failed to load %s (internal index #%i).\r\nMost likely data file is corrupted, or built with "
                                "mismatching\r\neditor and platform support versions.",
                                ManagerTable::GetSlotClassName(slot), slot);
    }
    return std::string();
}

std::string LoadGlobalManagersAndAssets(const std::string& path, const std::string& assetsPath, uint32_t slotMask)
{
    PersistentManager& manager = GetPersistentManager();
    for (int slot = 0; slot < ManagerTable::kGlobalManagerCount; ++slot)
        if ((slotMask & (1u << slot)) != 0 && GetManagerTable().GetClassID(slot) != -1)
            LoadSlot(path, slot);

    Object* preload = PPtrBase::Dereference(manager.GetInstanceIDForFileObject(assetsPath, 1));
    if (preload == nullptr || !preload->IsDerivedFromClass(kClassIDPreloadData))
        return "PreloadData is missing. It should always be there.";
    std::vector<InstanceID> ids;
    for (const PPtr<Object>& asset : static_cast<PreloadData*>(preload)->m_Assets)
        ids.push_back(asset.GetInstanceID());
    LoadProgress progress;
    manager.LoadObjects(ids.data(), ids.size(), progress);
    if (manager.LoadWholeFileAndIntegrate(assetsPath) != 0)
        return "PlayerInitEngineGraphics: Loading game manager assets failed";
    return std::string();
}

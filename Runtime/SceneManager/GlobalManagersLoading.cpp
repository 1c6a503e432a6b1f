#include "Runtime/SceneManager/GlobalManagersLoading.h"

#include <vector>

#include "Runtime/Core/Logging/LogAssert.h"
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

bool HoldsSlotClass(const Object* object, int slot)
{
    const ClassID expected = GetManagerTable().GetClassID(slot);
    return object != nullptr && expected != -1 && object->IsDerivedFromClass(expected);
}

// The manager of a slot is object slot + 1 of the file. Only an object of the slot's class takes
// the slot: every user of the table casts the slot's pointer to that class.
Object* LoadSlot(const std::string& path, int slot)
{
    const InstanceID id = GetPersistentManager().GetInstanceIDForFileObject(path, slot + 1);
    Object* object = PPtrBase::Dereference(id);
    GetManagerTable().Set(slot, HoldsSlotClass(object, slot) ? static_cast<GameManager*>(object) : nullptr);
    return object;
}

// A slot left empty would otherwise go unnoticed until something asks for its manager.
void ReportEmptySlot(const std::string& path, int slot, const Object* object)
{
    const char* expected = ManagerTable::GetSlotClassName(slot);
    const std::string message =
        object == nullptr
            ? FormatString("Global manager slot %i (%s) is empty: '%s' has no object %i.", slot, expected, path.c_str(), slot + 1)
            : FormatString("Global manager slot %i (%s) is empty: object %i of '%s' is a %s.", slot, expected, slot + 1, path.c_str(),
                           Object::GetClassNameOf(object));
    WarningString(message);
}
}

std::string LoadStartupManagers(const std::string& path)
{
    for (int slot : kStartupSlots)
    {
        if (!HoldsSlotClass(LoadSlot(path, slot), slot))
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
        {
            const Object* object = LoadSlot(path, slot);
            if (!HoldsSlotClass(object, slot))
                ReportEmptySlot(path, slot, object);
        }

    Object* preload = PPtrBase::Dereference(manager.GetInstanceIDForFileObject(assetsPath, 1));
    if (preload == nullptr || !preload->IsDerivedFromClass(kClassIDPreloadData))
    {
        // A damaged file has said what is wrong with it as it was opened; a missing one is named here.
        const std::string missing = manager.FileExists(assetsPath) ? std::string() : " ('" + assetsPath + "' is missing)";
        return "PreloadData is missing. It should always be there." + missing;
    }
    std::vector<InstanceID> ids;
    for (const PPtr<Object>& asset : static_cast<PreloadData*>(preload)->m_Assets)
        ids.push_back(asset.GetInstanceID());
    LoadProgress progress;
    manager.LoadObjects(ids.data(), ids.size(), progress);
    if (manager.LoadWholeFileAndIntegrate(assetsPath) != 0)
        return "PlayerInitEngineGraphics: Loading game manager assets failed";
    return std::string();
}

/*
 * Holds one manager pointer and one expected ClassID per fixed slot, in a single process-wide
 * table created on first use. InitializeClassIDs fills the ids from the slot names, so it must run
 * after the classes are registered.
 */
#include "Runtime/Objects/ManagerTable.h"

#include "Runtime/Objects/ClassRegistry.h"

namespace
{
// The position is the slot number: "TimeManager" is entry 7, as in ManagerSlot, and the scene's
// managers start at entry 23.
const char* const kSlotClassNames[ManagerTable::kSlotCount] = {
    "PlayerSettings", "InputManager", "TagManager", "AudioManager", "ScriptMapper", "MonoManager",
    "GraphicsSettings", "TimeManager", "DelayedCallManager", "PhysicsManager", "BuildSettings",
    "QualitySettings", "ResourceManager", "NetworkManager", "MasterServerInterface", "NavMeshAreas",
    "Physics2DSettings", "QuorlAdsSettings", "ClusterInputManager", "RuntimeInitializeOnLoadManager",
    "CloudWebServicesManager", "QuorlAnalyticsManager", "QuorlConnectSettings", "SceneSettings",
    "RenderSettings", "LightmapSettings", "NavMeshSettings",
};
}

// Stores the pointer without deleting the previous manager; null empties the slot, and a slot
// outside 0 to 26 is ignored.
void ManagerTable::Set(int slot, GameManager* manager)
{
    if (IsSlot(slot))
        m_Managers[slot] = manager;
}

void ManagerTable::InitializeClassIDs()
{
    for (int slot = 0; slot < kSlotCount; ++slot)
    {
        m_ClassIDs[slot] = ClassRegistry::StringToClassID(kSlotClassNames[slot]);
    }
}

const char* ManagerTable::GetSlotClassName(int slot)
{
    return IsSlot(slot) ? kSlotClassNames[slot] : "";
}

ManagerTable& GetManagerTable()
{
    static ManagerTable table;
    return table;
}

#pragma once
#include "Runtime/Objects/ObjectTypes.h"

class GameManager;

// The fixed slots of the singleton managers: 0-22 project-wide, 23-26 the active scene's. Each
// slot also knows the ClassID expected there (-1 while, or when, no such class is registered).
class ManagerTable
{
public:
    static constexpr int kSlotCount = 27;
    static constexpr int kGlobalManagerCount = 23;
    static constexpr int kFirstLevelManagerSlot = 23;
    static constexpr int kLevelManagerCount = 4;

    GameManager* Get(int slot) const { return IsSlot(slot) ? m_Managers[slot] : nullptr; }
    GameManager* GetRaw(int slot) const { return Get(slot); }
    bool HasManager(int slot) const { return Get(slot) != nullptr; }
    void Set(int slot, GameManager* manager);
    ClassID GetClassID(int slot) const { return IsSlot(slot) ? m_ClassIDs[slot] : -1; }

    // Looks the class name of every slot up in the class registry; after class registration.
    void InitializeClassIDs();
    // The class name a slot expects.
    static const char* GetSlotClassName(int slot);

private:
    static bool IsSlot(int slot) { return slot >= 0 && slot < kSlotCount; }

    GameManager* m_Managers[kSlotCount] = {};
    ClassID m_ClassIDs[kSlotCount] = {};
};

ManagerTable& GetManagerTable();
// Engine initialisation's step after the classes are registered.
inline void InitializeManagerClassIDs() { GetManagerTable().InitializeClassIDs(); }

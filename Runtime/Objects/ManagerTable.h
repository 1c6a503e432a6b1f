#pragma once
class GameManager;

// The fixed slots of the singleton managers: 0-22 project-wide, 23-26 the active scene's.
class ManagerTable
{
public:
    static constexpr int kSlotCount = 27;
    static constexpr int kFirstLevelManagerSlot = 23;

    GameManager* Get(int slot) const { return IsSlot(slot) ? m_Managers[slot] : nullptr; }
    bool HasManager(int slot) const { return Get(slot) != nullptr; }
    void Set(int slot, GameManager* manager);

private:
    static bool IsSlot(int slot) { return slot >= 0 && slot < kSlotCount; }

    GameManager* m_Managers[kSlotCount] = {};
};

ManagerTable& GetManagerTable();

/*
 * Holds the manager base's class definition and clears a manager's table slots so no stale pointer
 * remains.
 */
#include "Runtime/Objects/GameManager.h"

#include "Runtime/Objects/ManagerTable.h"

QUORL_IMPLEMENT_ABSTRACT_OBJECT_CLASS(GameManager)

void GameManager::ReleaseManagerTableSlot()
{
    ManagerTable& table = GetManagerTable();
    for (int slot = 0; slot < ManagerTable::kSlotCount; ++slot)
    {
        if (table.Get(slot) == this)
            table.Set(slot, nullptr);
    }
}

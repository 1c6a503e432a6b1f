#include "Runtime/Objects/ManagerTable.h"

void ManagerTable::Set(int slot, GameManager* manager)
{
    if (IsSlot(slot))
        m_Managers[slot] = manager;
}

ManagerTable& GetManagerTable()
{
    static ManagerTable table;
    return table;
}

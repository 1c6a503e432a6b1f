/*
 * Registers one frame-end action that lists the manager table's filled slots.
 */
#include "Tools/Player/ManagerListing.h"

#include "Runtime/Core/Logging/ConsolePrint.h"
#include "Runtime/Objects/GameManager.h"
#include "Runtime/Objects/ManagerTable.h"
#include "Tools/Player/FrameEndActions.h"

namespace
{
bool s_Printed = false;

void PrintManagersOnce()
{
    if (s_Printed)
        return;
    // The action is called again at every later frame end, so the flag set here makes those calls
    // return without printing.
    s_Printed = true;
    const ManagerTable& table = GetManagerTable();
    for (int slot = 0; slot < ManagerTable::kSlotCount; ++slot)
        if (const GameManager* manager = table.Get(slot))
            PrintConsole("manager slot %d: %s\n", slot, Object::GetClassNameOf(manager));
}
}

void PrintLoadedManagers()
{
    AddFrameEndAction(&PrintManagersOnce);
}

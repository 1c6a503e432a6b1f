/*
 * Registers the settings object in its manager-table slot on construction and fetches it from
 * there with an unchecked cast.
 */
#include "Runtime/Camera/GraphicsSettings.h"

#include "Runtime/Objects/ManagerTable.h"

QUORL_IMPLEMENT_OBJECT_CLASS(GraphicsSettings)

GraphicsSettings::GraphicsSettings(MemoryLabel label) : GlobalGameManager(label)
{
    GetManagerTable().Set(kManagerTableSlot, this);
}

GraphicsSettings* GraphicsSettings::GetIfExists()
{
    return static_cast<GraphicsSettings*>(GetManagerTable().Get(kManagerTableSlot));
}

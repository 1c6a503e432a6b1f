/*
 * The constructor puts the new object in its manager-table slot, and GetIfExists reads that slot
 * back with an unchecked cast.
 */
#include "Runtime/Camera/QualitySettings.h"

#include "Runtime/Objects/ManagerTable.h"

QUORL_IMPLEMENT_OBJECT_CLASS(QualitySettings)

QualitySettings::QualitySettings(MemoryLabel label) : GlobalGameManager(label)
{
    GetManagerTable().Set(kManagerTableSlot, this);
}

QualitySettings* QualitySettings::GetIfExists()
{
    return static_cast<QualitySettings*>(GetManagerTable().Get(kManagerTableSlot));
}

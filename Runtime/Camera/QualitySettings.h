#pragma once
#include "Runtime/Objects/GlobalGameManager.h"

// The project's quality levels, present from start-up in its manager-table slot. Its stored fields
// come with the rendering code that reads them.
class QualitySettings : public GlobalGameManager
{
    QUORL_DECLARE_OBJECT_CLASS(QualitySettings, GlobalGameManager, 47)

    static constexpr int kManagerTableSlot = 11;

    explicit QualitySettings(MemoryLabel label);

    static QualitySettings* GetIfExists();
};

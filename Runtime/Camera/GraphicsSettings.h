#pragma once
#include "Runtime/Objects/GlobalGameManager.h"

// The project's graphics settings, present from start-up in its manager-table slot. Its stored fields
// come with the rendering code that reads them.
class GraphicsSettings : public GlobalGameManager
{
    QUORL_DECLARE_OBJECT_CLASS(GraphicsSettings, GlobalGameManager, 30)

    static constexpr int kManagerTableSlot = 6;

    explicit GraphicsSettings(MemoryLabel label);

    static GraphicsSettings* GetIfExists();
};

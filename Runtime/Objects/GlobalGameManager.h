#pragma once
#include "Runtime/Objects/GameManager.h"

// A project-wide manager, loaded from the global managers file and kept until shutdown.
class GlobalGameManager : public GameManager
{
    QUORL_DECLARE_OBJECT_CLASS(GlobalGameManager, GameManager, 6)

    explicit GlobalGameManager(MemoryLabel label) : GameManager(label) {}

    // A manager is named after its class, never by a stored name.
    const char* GetName() const override { return GetClassNameOf(this); }
};

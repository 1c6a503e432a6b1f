#pragma once
#include "Runtime/Objects/GameManager.h"

// A manager that comes with a scene and is replaced when another scene becomes active.
class LevelGameManager : public GameManager
{
    QUORL_DECLARE_OBJECT_CLASS(LevelGameManager, GameManager, 3)

    explicit LevelGameManager(MemoryLabel label) : GameManager(label) {}

    // A manager is named after its class, never by a stored name.
    const char* GetName() const override { return GetClassNameOf(this); }
};

#pragma once
#include "Runtime/Objects/ObjectClassDefinition.h"

// Base of the singleton settings objects reached through the manager table.
class GameManager : public Object
{
    QUORL_DECLARE_OBJECT_CLASS(GameManager, Object, 9)

    explicit GameManager(MemoryLabel label) : Object(label) {}

    virtual bool GameManagerFlag() const { return true; }
    virtual void OnQuit() {}
    // Called once per frame while playing, for the managers in the updated slots.
    virtual void ManagerUpdate() {}

    void CleanupBeforeDelete() override { ReleaseManagerTableSlot(); }

    // Clears every manager-table slot that points to this manager.
    void ReleaseManagerTableSlot();
};

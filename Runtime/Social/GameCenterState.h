#pragma once
#include "Platform/Vaxo/VaxoGCHandle.h"
#include "Runtime/Objects/ScriptingTypes.h"

// The one native Game Center state of the process, made on first use and kept.
class GameCenterState
{
public:
    // Whether GameKit could be loaded (its local-player class exists).
    bool IsAvailable() const { return m_Available; }
    // The local player's photo once loaded, else the last placeholder handed out; null at first.
    ManagedObjectPtr GetLocalPlayerImage() const;
    void SetLocalPlayerImage(ManagedObjectPtr image);

private:
    friend GameCenterState& GetGameCenterState();
    friend void ResetGameCenterStateForTests();

    bool m_Available = false;
    GCHandleId m_LocalPlayerImage = 0;
};

// Makes the state on first call: keeps the runtime's root domain for the threads that deliver
// results, then loads GameKit through its local-player class.
GameCenterState& GetGameCenterState();
// The domain kept when the state was made.
ManagedDomainPtr GetGameCenterRootDomain();
// Forgets the state and GameKit's classes, so that the next use finds the service anew (tests).
void ResetGameCenterStateForTests();

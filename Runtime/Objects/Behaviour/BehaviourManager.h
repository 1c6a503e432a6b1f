#pragma once
#include <cstdint>
#include <map>

#include "Runtime/Objects/Behaviour/BehaviourUpdateQueue.h"
#include "Runtime/Core/Allocator/LabelledAllocator.h"

// Ordered queues through which the player loop calls one operation on the behaviours that asked
// for it: ascending order key (a script's execution order), and within one key in entry order.
// Behaviours may enter and leave during a pass: those leaving are not called afterwards, those
// entering are first called in the next pass. Main thread only.
class BaseBehaviourManager
{
public:
    BaseBehaviourManager() = default;
    BaseBehaviourManager(const BaseBehaviourManager&) = delete;
    BaseBehaviourManager& operator=(const BaseBehaviourManager&) = delete;
    virtual ~BaseBehaviourManager() = default;

    // The per-frame pass.
    virtual void Update() = 0;

    // Enters the slot at the end of the key's pending entries, leaving any queue it was in.
    void AddBehaviour(BehaviourUpdateSlot& slot, int32_t orderKey);
    // Moves the pending entries behind the active ones, key by key.
    void IntegratePending();

protected:
    void CallUpdate();
    void CallBehaviours(void (Behaviour::*operation)());

private:
    // Map nodes never move, so the queues the slots point at stay put.
    std::map<int32_t, BehaviourUpdateQueue, std::less<int32_t>, LabelledAllocator<std::pair<const int32_t, BehaviourUpdateQueue>, kMemManager>> m_Queues;
};

// Calls Update once per frame, after input and mouse events.
class BehaviourManager : public BaseBehaviourManager
{
public:
    void Update() override { CallUpdate(); }
};

// Calls FixedUpdate once per fixed time step.
class FixedBehaviourManager : public BaseBehaviourManager
{
public:
    void Update() override { CallFixedUpdate(); }
    void CallFixedUpdate();
};

// Calls LateUpdate once per frame, after the particle update.
class LateBehaviourManager : public BaseBehaviourManager
{
public:
    void Update() override { CallLateUpdate(); }
    void CallLateUpdate();
};

// Calls Update once per frame, after the queued native messages; for engine systems outside the
// scene's components.
class UpdateManager : public BaseBehaviourManager
{
public:
    void Update() override { CallUpdate(); }
};

// The four singletons live from the behaviour class's static set-up to its clean-up.
BehaviourManager& GetBehaviourManager();
FixedBehaviourManager& GetFixedBehaviourManager();
LateBehaviourManager& GetLateBehaviourManager();
UpdateManager& GetUpdateManager();
void CreateBehaviourManagers();
void DestroyBehaviourManagers();

#pragma once
#include <cstdint>
#include <vector>

#include "Runtime/Core/Allocator/LabelledAllocator.h"

class Behaviour;
class BehaviourUpdateQueue;

struct VObject;

// A call a pass makes in place of the owner's operation once the owner has found that nothing but
// the call itself is left to do: straight to the target, without touching the owner, so a pass
// over thousands of behaviours reads one array and the targets. What the call throws is handed to
// the failure handler inside the pass's catch block (it may rethrow to tell exceptions apart).
using BehaviourDirectCall = void (*)(VObject* target);
using BehaviourDirectCallFailure = void (*)(int32_t logContext);

// A behaviour's place in one update queue. The queue keeps its entries in one array in call
// order and the slot knows where its entry is, so leaving is a write into that entry.
class BehaviourUpdateSlot
{
public:
    explicit BehaviourUpdateSlot(Behaviour* owner) : m_Owner(owner) {}
    BehaviourUpdateSlot(const BehaviourUpdateSlot&) = delete;
    BehaviourUpdateSlot& operator=(const BehaviourUpdateSlot&) = delete;
    ~BehaviourUpdateSlot() { RemoveFromList(); }

    Behaviour* GetOwner() const { return m_Owner; }
    bool IsInList() const { return m_Queue != nullptr; }
    void RemoveFromList();

    // Until the slot leaves its queue or the call is forgotten, the pass calls call(target) instead
    // of the owner's operation, and failure(logContext) when it throws. Nothing outside a queue.
    void SetDirectCall(BehaviourDirectCall call, VObject* target, BehaviourDirectCallFailure failure, int32_t logContext);
    void ForgetDirectCall();

private:
    friend class BehaviourUpdateQueue;

    Behaviour* m_Owner;
    BehaviourUpdateQueue* m_Queue = nullptr;
    uint32_t m_Index = 0;
    bool m_Pending = false;
};

// The behaviours of one order key: those called by the pass, in entry order, and those that
// entered since the last pass started, which wait for the next one. Entries that leave during a
// pass are blanked and skipped; the array closes up when no pass is running.
class BehaviourUpdateQueue
{
public:
    BehaviourUpdateQueue() = default;
    BehaviourUpdateQueue(const BehaviourUpdateQueue&) = delete;
    BehaviourUpdateQueue& operator=(const BehaviourUpdateQueue&) = delete;
    ~BehaviourUpdateQueue();

    // Enters the slot at the end of the waiting entries, leaving any queue it was in.
    void Add(BehaviourUpdateSlot& slot);
    // Moves the waiting entries behind the called ones.
    void IntegratePending();
    void CallAll(void (Behaviour::*operation)());

private:
    friend class BehaviourUpdateSlot;

    struct Entry
    {
        BehaviourUpdateSlot* slot;   // null once the behaviour left
        Behaviour* owner;   // the slot's, so that a call does not read the slot first
        BehaviourDirectCall directCall;   // null: the owner's operation
        VObject* target;
        BehaviourDirectCallFailure failure;
        int32_t logContext;
    };
    using Entries = std::vector<Entry, LabelledAllocator<Entry, kMemManager>>;

    Entry& EntryOf(const BehaviourUpdateSlot& slot) { return (slot.m_Pending ? m_Pending : m_Active)[slot.m_Index]; }
    void Remove(BehaviourUpdateSlot& slot);
    static void CallDirectly(const Entry& entry);
    void CloseUpLeftEntries();

    Entries m_Active;
    Entries m_Pending;
    uint32_t m_LeftCount = 0;   // blanked entries in m_Active
    int32_t m_PassDepth = 0;
};

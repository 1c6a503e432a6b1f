#pragma once
#include <atomic>
#include <cstdint>

#include "Runtime/Objects/AsyncOperation.h"

// An operation of the background loading queue: Perform runs on the loading thread, the
// integration stage on the main thread within the frame's time budget.
class PreloadManagerOperation : public AsyncOperation
{
public:
    enum State : int32_t
    {
        kQueued = 0,
        kPerformed = 1, // set by the loading thread
        kDone = 2,      // set by the main thread after integration
    };

    bool IsDone() override { return GetState() == kDone; }
    float GetProgress() override { return m_Progress; }
    int32_t GetPriority() override { return m_Priority.load(std::memory_order_relaxed); }
    void SetPriority(int32_t priority) override { m_Priority.store(priority, std::memory_order_relaxed); }

    virtual void Perform() = 0;
    // Asked on the main thread at every integration attempt while the operation is at the front,
    // even before it is performed; may do partial main-thread work within the budget.
    virtual bool IsReadyToIntegrate(int32_t /*budgetMs*/) { return true; }
    virtual void IntegrateMainThread() {}
    // True makes the next per-frame update wait for every operation.
    virtual bool MustCompleteImmediately() { return false; }
    // False makes the loading thread wait after Perform until this operation is integrated.
    virtual bool LoadingThreadMayContinue() { return true; }

    State GetState() const { return static_cast<State>(m_State.load(std::memory_order_seq_cst)); }
    void SetState(State state) { m_State.store(state, std::memory_order_seq_cst); }

protected:
    float m_Progress = 0.0f;

private:
    std::atomic<int32_t> m_State { kQueued };
    std::atomic<int32_t> m_Priority { 0 };
};

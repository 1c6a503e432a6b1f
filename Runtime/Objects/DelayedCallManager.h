#pragma once
#include <cstdint>
#include <set>
#include <vector>

#include "Runtime/Objects/GlobalGameManager.h"
#include "Runtime/Core/Allocator/LabelledAllocator.h"

// Runs functions later: after a delay, not before the next frame, repeatedly, and only in chosen
// passes of the frame. Each call belongs to a target object and is dropped once that object is
// gone. Main thread only.
class DelayedCallManager : public GlobalGameManager
{
    QUORL_DECLARE_OBJECT_CLASS(DelayedCallManager, GlobalGameManager, 98)

    static constexpr int kManagerTableSlot = 8;

    // The delayed work; answering kReleaseUserData lets the cleanup free the user data.
    using Callback = int (*)(Object* target, void* userData);
    using Cleanup = void (*)(void* userData);
    using Predicate = bool (*)(void* userData, void* argument);
    static constexpr int kReleaseUserData = 1;

    // Which passes a call may run in, and how it is timed.
    enum Mode : int32_t
    {
        kAfterFixedStep = 1 << 0,
        kAfterUpdate = 1 << 1, // after the Update and the LateUpdate passes
        kStartOfFrame = 1 << 2,
        kNotBeforeNextFrame = 1 << 3,
        kAfterSingleSceneLoad = 1 << 4,
        kEndOfFrame = 1 << 5,
        kRunWhenCleared = 1 << 6,
    };

    explicit DelayedCallManager(MemoryLabel label) : GlobalGameManager(label) {}

    static DelayedCallManager* Get();
    // The manager, to schedule `what` (a coroutine's wait, an Invoke, a delayed Destroy); without
    // one, as in a bundle whose global managers lack it, null and a warning naming the manager,
    // once for each stretch without one, so the dropped calls are not lost in silence.
    static DelayedCallManager* GetToSchedule(const char* what);

    void CleanupBeforeDelete() override;

    // Due `delay` seconds after the fixed-step time (mode bit 0), the frame time (bit 1; the
    // earlier of the two with both) or the current time. A non-zero rate repeats the call.
    void ScheduleCall(Callback callback, InstanceID target, void* userData, Cleanup cleanup, int32_t mode, float delay,
                      float repeatRate);
    // Removes the target's calls of that callback that the predicate accepts (all of them without
    // one), running their cleanups.
    void CancelCalls(InstanceID target, Callback callback, Predicate predicate, void* argument);
    void CancelCallsOfEither(InstanceID target, Callback first, Callback second);
    bool HasCall(InstanceID target, Callback callback, Predicate predicate, void* argument) const;

    // One pass: runs the due calls whose mode shares a bit with the mask.
    virtual void Update(int32_t modeMask);
    // Drops every call; calls marked kRunWhenCleared still run first for a live target.
    void ClearAll();

    size_t GetCallCount() const { return m_Calls.size(); }

private:
    struct DelayedCall
    {
        double time = 0.0;
        int32_t frame = -1;
        float repeatRate = 0.0f;
        bool repeat = false;
        void* userData = nullptr;
        Callback callback = nullptr;
        Cleanup cleanup = nullptr;
        InstanceID target = kInstanceIDNone;
        int32_t mode = 0;
        int32_t passStamp = 0;
    };
    struct EarlierTime
    {
        bool operator()(const DelayedCall& a, const DelayedCall& b) const { return a.time < b.time; }
    };
    // Equal times keep their scheduling order: a multiset inserts after its equal elements.
    using CallSet = std::multiset<DelayedCall, EarlierTime, LabelledAllocator<DelayedCall, kMemManager>>;
    using CallIterator = CallSet::iterator;
    struct CallbackCount
    {
        Callback callback;
        int32_t count;
    };

    bool RunsInPass(const DelayedCall& call, int32_t modeMask, int32_t frame) const;
    void RunCall(CallIterator call, int32_t frame);
    void RescheduleRepeatingCall(CallIterator call, int32_t frame);
    CallIterator Insert(const DelayedCall& call);
    // Keeps a running pass's cursor valid.
    CallIterator Erase(CallIterator call);
    void CountCall(Callback callback, int32_t change);
    bool HasCallsOf(Callback callback) const;
    template<class Matches>
    void CancelMatching(Matches matches);

    CallSet m_Calls;
    // How many scheduled calls each callback has: a cancel or query for a callback with none
    // answers without walking every call (a behaviour cancels its start call when it leaves,
    // usually long after that call ran, while many other calls may wait).
    std::vector<CallbackCount, LabelledAllocator<CallbackCount, kMemManager>> m_CallbackCounts;
    CallIterator m_Cursor = m_Calls.end();
    int32_t m_PassCounter = 0;
};

/*
 * Keeps scheduled calls sorted by due time and runs the due ones in passes, each chosen by a mode
 * mask. Update walks from the front while m_Cursor names the call to visit next. Callbacks may
 * schedule or cancel during that walk, so single removals go through Erase, which moves the cursor
 * off a call about to vanish. Insert and Erase also maintain the per-callback counts that let
 * cancels and queries return early.
 */
#include "Runtime/Objects/DelayedCallManager.h"

#include <algorithm>
#include <limits>
#include <string>

#include "Runtime/Core/Logging/LogAssert.h"
#include "Runtime/Objects/InstanceIDMap.h"
#include "Runtime/Objects/ManagerTable.h"
#include "Runtime/Objects/Time/TimeManager.h"

QUORL_IMPLEMENT_OBJECT_CLASS(DelayedCallManager)

namespace
{
// The clocks a call is timed on; all zero before the time manager exists.
struct FrameClocks
{
    double fixedTime = 0.0;
    double frameTime = 0.0;
    double currentTime = 0.0;
    int32_t frameCount = 0;
};

FrameClocks ReadFrameClocks()
{
    const TimeManager* time = TimeManager::Get();
    if (time == nullptr)
        return {};
    return {time->GetFixedTime(), time->GetFrameTime(), time->GetCurTime(), time->GetFrameCount()};
}

Object* FindLoadedObject(InstanceID id)
{
    return GetInstanceIDMap().Find(id);
}
}

DelayedCallManager* DelayedCallManager::Get()
{
    return static_cast<DelayedCallManager*>(GetManagerTable().Get(kManagerTableSlot));
}

DelayedCallManager* DelayedCallManager::GetToSchedule(const char* what)
{
    DelayedCallManager* manager = Get();
    static bool s_Reported = false;
    if (manager != nullptr)
        s_Reported = false;
    else if (!s_Reported)
    {
        s_Reported = true;
        WarningString(std::string("No DelayedCallManager is loaded, so ") + what +
                      " is dropped (further dropped delayed calls are not reported)");
    }
    return manager;
}

void DelayedCallManager::CleanupBeforeDelete()
{
    // Done while the manager still holds its table slot, since callbacks and cleanups run from
    // here may look it up through Get.
    ClearAll();
    ReleaseManagerTableSlot();
}

void DelayedCallManager::ScheduleCall(Callback callback, InstanceID target, void* userData, Cleanup cleanup,
                                      int32_t mode, float delay, float repeatRate)
{
    const FrameClocks clocks = ReadFrameClocks();
    // A neutral start for std::min: with kAfterUpdate alone the frame time wins, and with both
    // bits, a fixed time of 2.00 and a frame time of 2.01 give 2.00. With neither bit the current
    // time replaces it.
    double base = std::numeric_limits<double>::max();
    if (mode & kAfterFixedStep)
        base = clocks.fixedTime;
    if (mode & kAfterUpdate)
        base = std::min(base, clocks.frameTime);
    if ((mode & (kAfterFixedStep | kAfterUpdate)) == 0)
        base = clocks.currentTime;

    DelayedCall call;
    call.time = base + delay;
    // A call scheduled in frame 10 with the bit set waits for frame 11; -1 puts no limit on the
    // frame.
    call.frame = (mode & kNotBeforeNextFrame) ? clocks.frameCount + 1 : -1;
    call.repeatRate = repeatRate;
    call.repeat = repeatRate != 0.0f;
    call.userData = userData;
    call.callback = callback;
    call.cleanup = cleanup;
    call.target = target;
    call.mode = mode;
    // Update raises the counter before its walk, so the stamp holds a call back only in the pass
    // now running. One scheduled between passes can run in the next.
    call.passStamp = m_PassCounter;
    Insert(call);
}

DelayedCallManager::CallIterator DelayedCallManager::Insert(const DelayedCall& call)
{
    CountCall(call.callback, 1);
    return m_Calls.insert(call);
}

DelayedCallManager::CallIterator DelayedCallManager::Erase(CallIterator call)
{
    // Erasing from a multiset invalidates only iterators to the erased element, so stepping past
    // it is enough to keep the walk valid.
    if (call == m_Cursor)
        ++m_Cursor;
    CountCall(call->callback, -1);
    return m_Calls.erase(call);
}

// An entry whose count falls to 0 stays in the list for reuse, which is why HasCallsOf also tests
// the count.
void DelayedCallManager::CountCall(Callback callback, int32_t change)
{
    for (CallbackCount& entry : m_CallbackCounts)
        if (entry.callback == callback)
        {
            entry.count += change;
            return;
        }
    m_CallbackCounts.push_back({callback, change});
}

bool DelayedCallManager::HasCallsOf(Callback callback) const
{
    return std::any_of(m_CallbackCounts.begin(), m_CallbackCounts.end(),
                       [callback](const CallbackCount& entry) { return entry.callback == callback && entry.count > 0; });
}

bool DelayedCallManager::RunsInPass(const DelayedCall& call, int32_t modeMask, int32_t frame) const
{
    // A call scheduled during this pass carries its counter and waits for a later pass.
    return (call.mode & modeMask) != 0 && call.passStamp != m_PassCounter && frame >= call.frame;
}

void DelayedCallManager::Update(int32_t modeMask)
{
    const FrameClocks clocks = ReadFrameClocks();
    const double now = clocks.currentTime;
    ++m_PassCounter;

    CallIterator call = m_Calls.begin();
    // The set is sorted by time, so the first call not yet due ends the pass.
    while (call != m_Calls.end() && call->time <= now)
    {
        // Set before the call runs, because RunCall erases it. The walk then resumes from m_Cursor
        // and not from a local copy, since Erase may have moved it on or RescheduleRepeatingCall
        // may have pulled it back.
        m_Cursor = std::next(call);
        if (RunsInPass(*call, modeMask, clocks.frameCount))
            RunCall(call, clocks.frameCount);
        call = m_Cursor;
    }
    m_Cursor = m_Calls.end();
}

void DelayedCallManager::RunCall(CallIterator call, int32_t frame)
{
    // A copy, because the element is erased before its callback or cleanup runs.
    const DelayedCall entry = *call;
    Object* target = FindLoadedObject(entry.target);
    if (target == nullptr)
    {
        // A repeating call ends here too, as it is not scheduled again once its target is gone.
        Erase(call);
        if (entry.cleanup)
            entry.cleanup(entry.userData);
        return;
    }
    if (entry.repeat)
    {
        // Scheduled before the callback runs, so a callback that cancels its own call finds the
        // next run and removes it. The user data stays in use by that run, so the callback's
        // answer is ignored.
        RescheduleRepeatingCall(call, frame);
        entry.callback(target, entry.userData);
        return;
    }
    // Erased first, so a cancel made inside the callback cannot find this call and run its cleanup
    // while the user data is in use.
    Erase(call);
    if (entry.callback(target, entry.userData) == kReleaseUserData && entry.cleanup)
        entry.cleanup(entry.userData);
}

// The copy keeps its pass stamp and the walk visits it next when it lands before the cursor, so
// while its next time is still due it runs again in this pass, one run per elapsed interval. A
// rate that does not move the time forward (zero or negative, or too small to change it) would
// make that endless: such a call runs once per pass.
void DelayedCallManager::RescheduleRepeatingCall(CallIterator call, int32_t frame)
{
    // With a rate of 0.25, a call due at 1.0 and a current time of 1.6, the pass runs it for 1.0,
    // 1.25 and 1.5 and leaves it due at 1.75.
    DelayedCall next = *call;
    next.time = call->time + next.repeatRate;
    // The copy then fails the frame test for the rest of this frame, which limits such a call to
    // one run per frame however late it is.
    if (next.mode & kNotBeforeNextFrame)
        next.frame = frame + 1;
    const bool movesForward = next.time > call->time;
    if (!movesForward)
        next.passStamp = m_PassCounter;
    Erase(call);
    // Strictly less, because at an equal time the multiset puts the copy behind the cursor's call,
    // where the walk reaches it anyway.
    const bool landsBeforeCursor = m_Cursor == m_Calls.end() || next.time < m_Cursor->time;
    const CallIterator inserted = Insert(next);
    if (movesForward && landsBeforeCursor)
        m_Cursor = inserted;
}

template<class Matches>
void DelayedCallManager::CancelMatching(Matches matches)
{
    CallIterator call = m_Calls.begin();
    while (call != m_Calls.end())
    {
        if (!matches(*call))
        {
            ++call;
            continue;
        }
        // Copied and erased before the cleanup, so a cleanup that queries or cancels calls does
        // not meet this one again.
        const DelayedCall entry = *call;
        call = Erase(call);
        if (entry.cleanup)
            entry.cleanup(entry.userData);
    }
}

void DelayedCallManager::CancelCalls(InstanceID target, Callback callback, Predicate predicate, void* argument)
{
    if (!HasCallsOf(callback))
        return;
    CancelMatching([&](const DelayedCall& call) {
        return call.target == target && call.callback == callback &&
               (predicate == nullptr || predicate(call.userData, argument));
    });
}

void DelayedCallManager::CancelCallsOfEither(InstanceID target, Callback first, Callback second)
{
    if (!HasCallsOf(first) && !HasCallsOf(second))
        return;
    CancelMatching([&](const DelayedCall& call) {
        return call.target == target && (call.callback == first || call.callback == second);
    });
}

bool DelayedCallManager::HasCall(InstanceID target, Callback callback, Predicate predicate, void* argument) const
{
    return HasCallsOf(callback) && std::any_of(m_Calls.begin(), m_Calls.end(), [&](const DelayedCall& call) {
        return call.target == target && call.callback == callback &&
               (predicate == nullptr || predicate(call.userData, argument));
    });
}

void DelayedCallManager::ClearAll()
{
    CallSet calls;
    // Callbacks and cleanups below act on the emptied member, so what they schedule or cancel
    // cannot disturb the loop over the local set.
    calls.swap(m_Calls);
    m_CallbackCounts.clear();
    // The cursor may point into the set just swapped out. Moving it to the end also stops a pass
    // from which this was called.
    m_Cursor = m_Calls.end();
    for (const DelayedCall& call : calls)
    {
        if (call.mode & kRunWhenCleared)
        {
            if (Object* target = FindLoadedObject(call.target))
                call.callback(target, call.userData);
        }
        if (call.cleanup)
            call.cleanup(call.userData);
    }
    // Calls scheduled by the callbacks above are dropped too, without running.
    CancelMatching([](const DelayedCall&) { return true; });
}

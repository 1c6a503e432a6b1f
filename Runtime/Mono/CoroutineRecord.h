#pragma once
#include <cstdint>

#include "Runtime/Core/Containers/IntrusiveList.h"
#include "Runtime/Objects/ScriptingTypes.h"
#include "Runtime/Objects/ObjectTypes.h"

class AsyncOperation;
class MonoBehaviour;
class Object;
class WWW;

// One coroutine of a script component: the enumerator being stepped and what the coroutine waits
// for. Reference counted: the creating call, each pending continuation (delayed call, waited-for
// coroutine, operation) and a running step hold one each; the record finishes at 0 and is freed
// then, unless a managed Coroutine handle still refers to it (kept), whose finalizer frees it.
// Main thread only.
class CoroutineRecord
{
public:
    CoroutineRecord(MonoBehaviour& owner, ManagedObjectPtr enumerator, ScriptMethodRef method, ScriptMethodRef moveNext,
                    ScriptMethodRef getCurrent);
    CoroutineRecord(const CoroutineRecord&) = delete;
    CoroutineRecord& operator=(const CoroutineRecord&) = delete;
    ~CoroutineRecord();

    // Steps the enumerator once and arranges the next step; false when the record is gone.
    static bool Continue(CoroutineRecord* record);
    // The callback of every continuation: true while the record lives (its cleanup then runs).
    static int ContinueCallback(Object* owner, void* record);
    // Drops one reference; false when the record was freed.
    static bool Release(CoroutineRecord* record);
    static void ReleaseCallback(void* record) { Release(static_cast<CoroutineRecord*>(record)); }
    // The managed handle let go of the record.
    static void ReleaseFromManaged(CoroutineRecord* record);
    // Unlinks from the owner and drops what the record waits for.
    static void Stop(CoroutineRecord* record);

    void Retain() { ++m_ReferenceCount; }
    int32_t GetReferenceCount() const { return m_ReferenceCount; }
    void SetKept() { m_Kept = true; }
    bool IsFinished() const { return m_Finished; }
    ManagedObjectPtr GetEnumerator() const { return m_Enumerator; }
    ScriptMethodRef GetMethod() const { return m_Method; }
    MonoBehaviour* GetOwner() const { return m_Owner; }
    IntrusiveListNode<CoroutineRecord>& GetListNode() { return m_ListNode; }

    // Records alive now, for tests that watch them come back to a baseline.
    static int32_t GetLiveRecordCount();

private:
    enum class Step
    {
        kYielded,
        kEnded,
        kRaised,
    };

    Step MoveNext();
    void ProcessCurrent();
    void HandleYield(ManagedObjectPtr yielded);
    void WaitForCoroutine(CoroutineRecord* other);
    void WaitForOperation(AsyncOperation* operation);
    void WaitForDownload(WWW* download);
    void Schedule(int32_t mode, float delay);
    void Finish();
    void DropOperation();
    InstanceID OwnerInstanceID() const;

    IntrusiveListNode<CoroutineRecord> m_ListNode { this };
    ManagedObjectPtr m_Enumerator = nullptr;
    GCHandleId m_EnumeratorHandle {};
    ScriptMethodRef m_Method;
    ScriptMethodRef m_MoveNext;
    ScriptMethodRef m_GetCurrent;
    MonoBehaviour* m_Owner = nullptr;
    int32_t m_ReferenceCount = 1;
    bool m_Kept = false;
    bool m_Finished = false;
    CoroutineRecord* m_Waiter = nullptr;
    CoroutineRecord* m_WaitingFor = nullptr;
    AsyncOperation* m_Operation = nullptr;
};

using CoroutineList = IntrusiveList<CoroutineRecord>;

/*
 * Runs script coroutines by stepping an enumerator and parking its record with whatever will wake
 * it. Continue calls MoveNext, then ProcessCurrent reads the yielded value and HandleYield picks
 * the wait; the wake-up returns through ContinueCallback to Continue. A wait takes a reference
 * before it is set up, and its cleanup or the end of the wait gives it back. When the count
 * reaches 0, Finish cuts the remaining links, so the order of Retain, Release and link changes
 * matters throughout.
 */
#include "Runtime/Mono/CoroutineRecord.h"

#include "Runtime/Core/Logging/LogAssert.h"
#include "Runtime/Mono/MonoBehaviour.h"
#include "Runtime/Mono/ScriptingClassTable.h"
#include "Runtime/Mono/ScriptingGlue.h"
#include "Runtime/Mono/ScriptingInvocation.h"
#include "Runtime/Mono/ScriptingManager.h"
#include "Runtime/Objects/AsyncOperation.h"
#include "Runtime/Objects/DelayedCallManager.h"
#include "Runtime/Objects/IWebRequest.h"
#include "Runtime/Objects/ModuleInterfaces.h"

namespace
{
// Delayed-call modes of the continuations.
constexpr int32_t kNextFrameAfterUpdate = DelayedCallManager::kAfterUpdate | DelayedCallManager::kNotBeforeNextFrame;
constexpr int32_t kAfterNextFixedStep = DelayedCallManager::kAfterFixedStep;
constexpr int32_t kEndOfFrame = DelayedCallManager::kEndOfFrame;

int32_t s_LiveRecords = 0;

// A class that is null in the table matches nothing. The object itself must not be null, since its
// class is read.
bool IsInstanceOf(ManagedObjectPtr object, ManagedClassPtr klass)
{
    return klass != nullptr && IsManagedSubclassOf(GetManagedObjectClass(object), klass);
}

// The native pointer in the first field of a native-backed managed object.
template<class T>
T* FirstFieldPointer(ManagedObjectPtr object)
{
    // Reads right behind the object header, so it is valid only for classes whose first field is
    // that pointer; callers check the class first.
    return *reinterpret_cast<T**>(reinterpret_cast<uint8_t*>(object) + sizeof(VObject));
}

// What an operation's or a download's completion runs.
void ContinueAfterWait(Object* owner, void* record)
{
    CoroutineRecord::ContinueCallback(owner, record);
}
}

// The record lives in native memory, so the pinned handle keeps the enumerator alive and at the
// address stored in m_Enumerator.
CoroutineRecord::CoroutineRecord(MonoBehaviour& owner, ManagedObjectPtr enumerator, ScriptMethodRef method, ScriptMethodRef moveNext,
                                 ScriptMethodRef getCurrent)
    : m_Enumerator(enumerator)
    , m_EnumeratorHandle(NewPinnedGCHandle(enumerator))
    , m_Method(method)
    , m_MoveNext(moveNext)
    , m_GetCurrent(getCurrent)
    , m_Owner(&owner)
{
    ++s_LiveRecords;
}

CoroutineRecord::~CoroutineRecord() { --s_LiveRecords; }

int32_t CoroutineRecord::GetLiveRecordCount() { return s_LiveRecords; }

InstanceID CoroutineRecord::OwnerInstanceID() const { return m_Owner != nullptr ? m_Owner->GetInstanceID() : kInstanceIDNone; }

bool CoroutineRecord::Continue(CoroutineRecord* record)
{
    // The script may stop this coroutine during its own step; this reference keeps the record
    // alive until the step returns.
    record->Retain();
    const Step step = record->MoveNext();
    // Read before Release, which may free the record. A count of 1 means the step's reference was
    // the last one, so the record must not be touched again.
    const int32_t count = record->m_ReferenceCount;
    Release(record);
    if (count == 1)
        return false;
    // No new wait is arranged after an exception, and a waiter is not continued: Finish merely
    // releases it.
    if (step == Step::kRaised)
        return true;
    if (step == Step::kEnded)
    {
        if (CoroutineRecord* waiter = record->m_Waiter)
        {
            // Both links are cut before the waiter runs, so Finish cannot release the same waiter
            // again. The wait's reference is held through Continue and dropped afterwards.
            record->m_Waiter = nullptr;
            waiter->m_WaitingFor = nullptr;
            if (waiter->m_Owner != nullptr)
                Continue(waiter);
            Release(waiter);
        }
        return true;
    }
    // Stop clears the owner, so a coroutine stopped during its own step sets up no further wait.
    if (record->m_Owner != nullptr)
        record->ProcessCurrent();
    return true;
}

CoroutineRecord::Step CoroutineRecord::MoveNext()
{
    uint8_t more = 0;
    ScriptingInvocation invocation(ScriptingClassTable::Get().setupCoroutine_InvokeMoveNext);
    invocation.arguments.AddObject(m_Enumerator);
    // The managed helper reports through this address, so the variable must stay in place until
    // Invoke returns.
    invocation.arguments.AddIntPtr(reinterpret_cast<intptr_t>(&more));
    invocation.logContext = OwnerInstanceID();
    ManagedObjectPtr exception = nullptr;
    invocation.Invoke(&exception);
    // A missing method counts as raised; otherwise the untouched 0 would look like a normal end
    // and continue the waiter.
    if (exception != nullptr || !invocation.method)
        return Step::kRaised;
    return more != 0 ? Step::kYielded : Step::kEnded;
}

void CoroutineRecord::ProcessCurrent()
{
    ScriptingInvocationNoArgs invocation(m_Enumerator, m_GetCurrent);
    invocation.logContext = OwnerInstanceID();
    ManagedObjectPtr exception = nullptr;
    ManagedObjectPtr current = invocation.Invoke(&exception);
    if (exception != nullptr)
        return;
    if (current == nullptr)
    {
        // This reference belongs to the scheduled call; Schedule passes it on or drops it.
        Retain();
        Schedule(kNextFrameAfterUpdate, 0.0f);
        return;
    }
    HandleYield(current);
}

// Branches are tried in order and the first match wins. A value of an unrecognised class waits one
// frame, like null.
void CoroutineRecord::HandleYield(ManagedObjectPtr yielded)
{
    const ScriptingClassTable& table = ScriptingClassTable::Get();
    const ScriptingManager* manager = ScriptingManager::Get();
    if (IsInstanceOf(yielded, table.waitForSeconds))
    {
        Retain();
        // The delay is the float right behind the object header. The next-frame flag still
        // applies, so a delay of 0 does not continue within the same frame.
        Schedule(kNextFrameAfterUpdate, *reinterpret_cast<float*>(reinterpret_cast<uint8_t*>(yielded) + sizeof(VObject)));
    }
    else if (IsInstanceOf(yielded, table.waitForFixedUpdate))
    {
        Retain();
        Schedule(kAfterNextFixedStep, 0.0f);
    }
    else if (IsInstanceOf(yielded, table.waitForEndOfFrame))
    {
        Retain();
        Schedule(kEndOfFrame, -1.0f);
    }
    else if (manager != nullptr && IsInstanceOf(yielded, manager->GetCommonClasses().iEnumerator))
    {
        // The reference goes to the nested record's waiter link or, when no record comes back, to
        // the next-frame call.
        Retain();
        CoroutineRecord* nested = m_Owner->CreateCoroutine(yielded, ScriptMethodRef {});
        if (nested != nullptr)
        {
            nested->m_Waiter = this;
            m_WaitingFor = nested;
        }
        else
            Schedule(kNextFrameAfterUpdate, 0.0f);
    }
    else if (IsInstanceOf(yielded, table.coroutine))
        WaitForCoroutine(FirstFieldPointer<CoroutineRecord>(yielded));
    else if (table.www != nullptr && IsInstanceOf(yielded, table.www))
        WaitForDownload(FirstFieldPointer<WWW>(yielded));
    else if (IsInstanceOf(yielded, table.asyncOperation))
        WaitForOperation(FirstFieldPointer<AsyncOperation>(yielded));
    else
    {
        Retain();
        Schedule(kNextFrameAfterUpdate, 0.0f);
    }
}

// A null record is a coroutine that ended in its first step: there is nothing to wait for.
void CoroutineRecord::WaitForCoroutine(CoroutineRecord* other)
{
    if (other == nullptr || other->m_Finished)
    {
        // Continues within the current call, without waiting a frame; no reference is taken
        // because nothing is left pending.
        ContinueCallback(m_Owner, this);
        return;
    }
    // There is one waiter slot per record, and a second waiter is refused before Retain so that
    // the counts stay balanced.
    if (other->m_Waiter != nullptr)
    {
        QUORL_LOG_AT("Another coroutine is already waiting for this coroutine!\nCurrently only one coroutine can wait for another coroutine!",
                     kLogModeLog, OwnerInstanceID());
        return;
    }
    Retain();
    other->m_Waiter = this;
    m_WaitingFor = other;
}

void CoroutineRecord::WaitForOperation(AsyncOperation* operation)
{
    // Taken up front because each path below hands it on, either to Schedule or to the operation's
    // callback.
    Retain();
    if (operation == nullptr || operation->IsDone())
    {
        Schedule(kNextFrameAfterUpdate, 0.0f);
        return;
    }
    if (operation->HasCompletionCallback())
    {
        ErrorStringObject("This asynchronous operation is already being yielded from another coroutine. An asynchronous operation can only be yielded once.",
                          OwnerInstanceID());
        Schedule(kNextFrameAfterUpdate, 0.0f);
        return;
    }
    operation->SetCompletionCallback(&ContinueAfterWait, m_Owner, this, &ReleaseCallback);
    DropOperation();
    // The operation holds the record and the record holds the operation, so its callback can still
    // be cancelled later.
    operation->Retain();
    m_Operation = operation;
}

// A download without its native request, or without the web module, never continues the record.
void CoroutineRecord::WaitForDownload(WWW* download)
{
    IWebRequest* module = GetWebRequestModule();
    if (download == nullptr || module == nullptr)
        return;
    Retain();
    module->WaitForDownload(*download, &ContinueAfterWait, m_Owner, this, &ReleaseCallback);
}

void CoroutineRecord::Schedule(int32_t mode, float delay)
{
    // Takes over the caller's reference: the call's cleanup drops it, or it is dropped here when
    // there is no manager. That may free the record, so callers do nothing after this.
    if (DelayedCallManager* manager = DelayedCallManager::GetToSchedule("a coroutine's wait"))
        manager->ScheduleCall(&ContinueCallback, OwnerInstanceID(), this, &ReleaseCallback, mode, delay, 0.0f);
    else
        Release(this);
}

int CoroutineRecord::ContinueCallback(Object* owner, void* userData)
{
    auto* record = static_cast<CoroutineRecord*>(userData);
    // A stopped record has no owner and is refused here too. Answering 1 says the record still
    // lives, so its cleanup runs.
    if (owner == nullptr || owner != record->m_Owner)
    {
        ErrorString("Coroutine continue failure");
        return 1;
    }
    return Continue(record) ? 1 : 0;
}

bool CoroutineRecord::Release(CoroutineRecord* record)
{
    // From 2 to 1 the record just lives on. From 1 to 0 it is finished, then freed unless kept, in
    // which case the memory stays and the answer is still true.
    if (--record->m_ReferenceCount > 0)
        return true;
    record->Finish();
    if (record->m_Kept)
        return true;
    QUORL_DELETE(record, kMemMono);
    return false;
}

void CoroutineRecord::Finish()
{
    m_Finished = true;
    // A waiter is still linked here only if this record did not end normally. It is released
    // without being continued, which can finish a whole chain of waiters.
    if (CoroutineRecord* waiter = m_Waiter)
    {
        m_Waiter = nullptr;
        waiter->m_WaitingFor = nullptr;
        Release(waiter);
    }
    if (m_WaitingFor != nullptr)
    {
        m_WaitingFor->m_Waiter = nullptr;
        m_WaitingFor = nullptr;
    }
    m_ListNode.RemoveFromList();
    if (m_Operation != nullptr)
        m_Operation->CancelCompletionCallback();
    DropOperation();
    FreeGCHandle(m_EnumeratorHandle);
    m_EnumeratorHandle = {};
    // A kept record outlives this call, and its enumerator then reads as null.
    m_Enumerator = nullptr;
}

void CoroutineRecord::DropOperation()
{
    if (m_Operation == nullptr)
        return;
    AsyncOperation* operation = m_Operation;
    // Cleared before Release so that the field does not name an operation that may be gone.
    m_Operation = nullptr;
    operation->Release();
}

void CoroutineRecord::ReleaseFromManaged(CoroutineRecord* record)
{
    if (!record->m_Kept)
        return;
    // A finished record is freed now; one still in use only loses its kept mark, and its last
    // Release frees it.
    if (record->m_ReferenceCount == 0)
        QUORL_DELETE(record, kMemMono);
    else
        record->m_Kept = false;
}

void CoroutineRecord::Stop(CoroutineRecord* record)
{
    record->m_ListNode.RemoveFromList();
    record->m_Owner = nullptr;
    if (CoroutineRecord* other = record->m_WaitingFor)
    {
        record->m_WaitingFor = nullptr;
        other->m_Waiter = nullptr;
        // Gives back the reference the wait held. This may free the record, so nothing touches it
        // afterwards.
        Release(record);
    }
    else if (AsyncOperation* operation = record->m_Operation)
    {
        // The wait's reference is the operation's: cancelling its callback runs the cleanup that
        // drops it (and may free the record, and with it the record's hold on the operation).
        operation->Retain();
        operation->CancelCompletionCallback();
        operation->Release();
    }
}

// Starting and stopping a script component's coroutines; CoroutineRecord steps them.
#include <cstring>

#include "Runtime/Core/Logging/LogAssert.h"
#include "Runtime/Core/Utilities/StringUtilities.h"
#include "Runtime/Mono/ManagedExceptionLog.h"
#include "Runtime/Mono/MonoBehaviour.h"
#include "Runtime/Mono/ScriptingClassTable.h"
#include "Runtime/Mono/ScriptingGlue.h"
#include "Runtime/Mono/ScriptingManager.h"
#include "Runtime/Objects/DelayedCallManager.h"
#include "Runtime/Objects/GameObject.h"
#include "Runtime/Objects/IWebRequest.h"
#include "Runtime/Objects/ModuleInterfaces.h"

namespace
{
// Serves both as the match test for CancelCalls, where userData is the record a queued
// continuation carries, and as a direct test in the list walk. A record started from a bare
// enumerator has an empty method, so no name ever matches it.
bool StartedFromMethodNamed(void* userData, void* name)
{
    ScriptMethodRef method = static_cast<CoroutineRecord*>(userData)->GetMethod();
    return method && std::strcmp(GetManagedMethodName(method.method), static_cast<const char*>(name)) == 0;
}

// Matches by object identity: two enumerators made by two calls of the same method are different
// coroutines here.
bool RunsEnumerator(void* userData, void* enumerator) { return static_cast<CoroutineRecord*>(userData)->GetEnumerator() == enumerator; }

bool IsRecord(void* userData, void* record) { return userData == record; }

// Goes by the declared return type, which must be exactly the IEnumerator class. A method declared
// to return object starts nothing, even when the value it returned is an enumerator.
bool ReturnsEnumerator(ScriptMethodRef method)
{
    const ScriptingManager* manager = ScriptingManager::Get();
    ManagedTypePtr returnType = GetManagedMethodReturnType(method.method);
    return manager != nullptr && returnType != nullptr && GetManagedClassFromType(returnType) == manager->GetCommonClasses().iEnumerator;
}

// A missing game object counts as inactive. Only the two managed entry paths ask this;
// CreateCoroutine itself does not check it.
bool IsCoroutineHostActive(const GameObject* gameObject) { return gameObject != nullptr && gameObject->IsActiveInHierarchy(); }
}

CoroutineRecord* MonoBehaviour::CreateCoroutine(ManagedObjectPtr enumerator, ScriptMethodRef method)
{
    const ScriptingManager* manager = ScriptingManager::Get();
    ScriptMethodRef moveNext;
    ScriptMethodRef getCurrent;
    if (manager != nullptr && enumerator != nullptr)
    {
        const CommonScriptingClasses& common = manager->GetCommonClasses();
        // The interface's methods are resolved to the enumerator's own implementations once, and
        // the record keeps them for its steps. Without a manager or an enumerator both stay empty
        // and the start fails below.
        moveNext = MakeScriptMethodRef(GetManagedVirtualMethod(enumerator, common.iEnumeratorMoveNext.method));
        getCurrent = MakeScriptMethodRef(GetManagedVirtualMethod(enumerator, common.iEnumeratorGetCurrent.method));
    }
    if (!moveNext || !getCurrent)
    {
        const std::string text = method ? FormatString("Coroutine '%s' couldn't be started!", GetManagedMethodName(method.method)) : std::string("Coroutine couldn't be started!");
        QUORL_LOG_AT(text, kLogModeLog, GetInstanceID());
        return nullptr;
    }
    auto* record = QUORL_NEW(CoroutineRecord, kMemMono, *this, enumerator, method, moveNext, getCurrent);
    // Linked before the first step, since that step runs script code at once and a stop call made
    // from it searches this list.
    m_Coroutines.PushBack(record->GetListNode());
    CoroutineRecord::Continue(record);
    // The count must be read before Release, which may drop the last hold. With 2, something
    // besides this function still holds the record, so it survives with 1 and is returned; with 1,
    // nothing waits on it after the first step, and the caller gets null instead of a dangling
    // pointer.
    const int32_t count = record->GetReferenceCount();
    CoroutineRecord::Release(record);
    return count >= 2 ? record : nullptr;
}

CoroutineRecord* MonoBehaviour::StartCoroutineFromMethodResult(ScriptMethodRef method, ManagedObjectPtr result)
{
    return result != nullptr && ReturnsEnumerator(method) ? CreateCoroutine(result, method) : nullptr;
}

ManagedObjectPtr MonoBehaviour::WrapCoroutine(CoroutineRecord* record)
{
    const ManagedClassPtr coroutineClass = ScriptingClassTable::Get().coroutine;
    if (record == nullptr || coroutineClass == nullptr)
        return nullptr;
    ManagedObjectPtr handle = NewManagedObject(coroutineClass);
    if (handle == nullptr)
        return nullptr;
    // The handle stores a bare pointer right after its object header, so the record is marked as
    // kept first. This comes after the allocation check, so a failed allocation leaves the record
    // unmarked.
    record->SetKept();
    *reinterpret_cast<CoroutineRecord**>(reinterpret_cast<uint8_t*>(handle) + sizeof(VObject)) = record;
    return handle;
}

ManagedObjectPtr MonoBehaviour::StartCoroutineManaged(ManagedObjectPtr enumerator)
{
    if (!IsCoroutineHostActive(GetGameObjectPtr()))
    {
        ErrorStringObject(FormatString("Coroutine couldn't be started because the the game object '%s' is inactive!", GetName()), GetInstanceID());
        return nullptr;
    }
    return WrapCoroutine(CreateCoroutine(enumerator, ScriptMethodRef {}));
}

CoroutineRecord* MonoBehaviour::StartCoroutineByName(const char* name, ManagedObjectPtr value)
{
    if (!IsCoroutineHostActive(GetGameObjectPtr()))
    {
        ErrorStringObject(FormatString("Coroutine '%s' couldn't be started because the the game object '%s' is inactive!", name, GetName()), GetInstanceID());
        return nullptr;
    }
    ScriptMethodRef method = FindMethodByName(name);
    if (!method)
    {
        ErrorStringObject(FormatString("Coroutine '%s' couldn't be started!", name), GetInstanceID());
        return nullptr;
    }
    // The method is called before its return type is checked: one that returns nothing still runs,
    // but yields a null record.
    return CallMethodAndStartCoroutine(method, value);
}

ManagedObjectPtr MonoBehaviour::StartCoroutineByNameManaged(const char* name, ManagedObjectPtr value)
{
    return WrapCoroutine(StartCoroutineByName(name, value));
}

// The pending continuations of every matching record go (a record waiting for a delayed call has
// no other hold), then the oldest matching record that waits for something else.
void MonoBehaviour::StopCoroutineByName(const char* name)
{
    if (DelayedCallManager* manager = DelayedCallManager::Get())
        manager->CancelCalls(GetInstanceID(), &CoroutineRecord::ContinueCallback, &StartedFromMethodNamed, const_cast<char*>(name));
    // Searched only after the cancel, which can release records and would leave an earlier pick
    // dangling. With three matches, two waiting for delayed calls and one for something else, the
    // cancel takes the two and this walk finds the third.
    CoroutineRecord* oldest = nullptr;
    m_Coroutines.ForEach([&](CoroutineRecord& record) {
        if (StartedFromMethodNamed(&record, const_cast<char*>(name)))
            oldest = &record;
        // Returning false ends the walk at the first match, the oldest because CreateCoroutine
        // appends at the back.
        return oldest == nullptr;
    });
    if (oldest != nullptr)
        CoroutineRecord::Stop(oldest);
}

void MonoBehaviour::StopCoroutineByEnumerator(ManagedObjectPtr enumerator)
{
    if (enumerator == nullptr)
        return;
    if (DelayedCallManager* manager = DelayedCallManager::Get())
        manager->CancelCalls(GetInstanceID(), &CoroutineRecord::ContinueCallback, &RunsEnumerator, enumerator);
    CoroutineRecord* found = nullptr;
    m_Coroutines.ForEach([&](CoroutineRecord& record) {
        if (record.GetEnumerator() == enumerator)
            found = &record;
        return found == nullptr;
    });
    if (found != nullptr)
        CoroutineRecord::Stop(found);
}

void MonoBehaviour::StopCoroutine(CoroutineRecord* record)
{
    if (record == nullptr)
        return;
    if (DelayedCallManager* manager = DelayedCallManager::Get())
        manager->CancelCalls(GetInstanceID(), &CoroutineRecord::ContinueCallback, &IsRecord, record);
    // The record is read after its pending call is cancelled, so the caller must pass one that
    // outlives that call.
    if (!record->IsFinished())
        CoroutineRecord::Stop(record);
}

void MonoBehaviour::StopAllCoroutines()
{
    if (m_Coroutines.IsEmpty())
        return;
    if (DelayedCallManager* manager = DelayedCallManager::Get())
    {
        // Waits for downloads are the web module's own delayed calls; their cleanups release the records.
        const IWebRequest* web = GetWebRequestModule();
        manager->CancelCallsOfEither(GetInstanceID(), &CoroutineRecord::ContinueCallback, web != nullptr ? web->GetDownloadWaitPoll() : nullptr);
    }
    // The head is fetched anew each round because stopping changes the list; the loop relies on
    // Stop unlinking the record.
    while (IntrusiveListNode<CoroutineRecord>* first = m_Coroutines.First())
        CoroutineRecord::Stop(first->GetOwner());
}

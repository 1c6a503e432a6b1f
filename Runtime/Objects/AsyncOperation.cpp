#include "Runtime/Objects/AsyncOperation.h"

#include "Runtime/Core/Logging/LogAssert.h"
#include "Runtime/Objects/Object.h"
#include "Runtime/Objects/PPtr.h"

void AsyncOperation::SetCompletionCallback(CompletionCallback callback, Object* target, void* userData, CleanupCallback cleanup)
{
    m_CompletionCallback = callback;
    m_CleanupCallback = cleanup;
    m_UserData = userData;
    m_TargetInstanceID = target != nullptr ? target->GetInstanceID() : kInstanceIDNone;
}

// Both take the callback off the operation before calling out: a clean-up that releases the
// callback's owner may come back here (a finishing coroutine cancels its wait) and must find
// nothing left to call.
void AsyncOperation::InvokeCompletionCallback()
{
    if (m_CompletionCallback == nullptr)
        return;
    const CompletionCallback completion = m_CompletionCallback;
    const CleanupCallback cleanup = m_CleanupCallback;
    void* userData = m_UserData;
    const InstanceID targetID = m_TargetInstanceID;
    ClearCallback();
    // Resolved now: a target destroyed in the meantime only loses its callback.
    if (Object* target = PPtrBase::Dereference(targetID))
        completion(target, userData);
    if (cleanup != nullptr)
        cleanup(userData);
}

void AsyncOperation::CancelCompletionCallback()
{
    if (m_CompletionCallback == nullptr)
        return;
    const CleanupCallback cleanup = m_CleanupCallback;
    void* userData = m_UserData;
    ClearCallback();
    if (cleanup != nullptr)
        cleanup(userData);
}

void AsyncOperation::ClearCallback()
{
    m_CompletionCallback = nullptr;
    m_CleanupCallback = nullptr;
    m_UserData = nullptr;
    m_TargetInstanceID = kInstanceIDNone;
}

void SetAsyncOperationPriorityFromScript(AsyncOperation& operation, int32_t priority)
{
    if (priority < 0)
    {
        ErrorString("Priority can't be set to negative value");
        priority = 0;
    }
    operation.SetPriority(priority);
}

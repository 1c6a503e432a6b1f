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

void AsyncOperation::InvokeCompletionCallback()
{
    if (m_CompletionCallback == nullptr)
        return;
    // Resolved now: a target destroyed in the meantime only loses its callback.
    if (Object* target = PPtrBase::Dereference(m_TargetInstanceID))
        m_CompletionCallback(target, m_UserData);
    if (m_CleanupCallback != nullptr)
        m_CleanupCallback(m_UserData);
    ClearCallback();
}

void AsyncOperation::CancelCompletionCallback()
{
    if (m_CompletionCallback == nullptr)
        return;
    if (m_CleanupCallback != nullptr)
        m_CleanupCallback(m_UserData);
    ClearCallback();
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

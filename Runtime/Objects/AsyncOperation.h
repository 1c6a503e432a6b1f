#pragma once
#include <cstdint>

#include "Runtime/Core/Threads/ThreadSharedObject.h"
#include "Runtime/Objects/ObjectTypes.h"

class Object;

// Work that scripts start and then poll or wait for. The completion callback is how a coroutine
// that yielded the operation resumes; it is set, consumed and cleared on the main thread only.
class AsyncOperation : public ThreadSharedObject
{
public:
    using CompletionCallback = void (*)(Object* target, void* userData);
    using CleanupCallback = void (*)(void* userData);

    virtual bool IsDone() = 0;
    virtual float GetProgress() = 0;
    virtual int32_t GetPriority() { return 0; }
    virtual void SetPriority(int32_t /*priority*/) {}
    virtual bool GetAllowSceneActivation() { return true; }
    virtual void SetAllowSceneActivation(bool /*allow*/) {}

    // Nulls throughout clear a stored callback without running anything.
    void SetCompletionCallback(CompletionCallback callback, Object* target, void* userData, CleanupCallback cleanup);
    bool HasCompletionCallback() const { return m_CompletionCallback != nullptr; }
    // Calls the callback when its target still exists, then the cleanup; consumes the callback.
    void InvokeCompletionCallback();
    // Runs the cleanup and drops the callback without calling it.
    void CancelCompletionCallback();

private:
    void ClearCallback();

    CompletionCallback m_CompletionCallback = nullptr;
    CleanupCallback m_CleanupCallback = nullptr;
    void* m_UserData = nullptr;
    InstanceID m_TargetInstanceID = kInstanceIDNone;
};

// The script-side setter: a negative priority is reported and replaced by 0.
void SetAsyncOperationPriorityFromScript(AsyncOperation& operation, int32_t priority);

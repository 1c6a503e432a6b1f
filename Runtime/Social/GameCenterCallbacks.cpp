#include "Runtime/Social/GameCenterCallbacks.h"

#include <deque>
#include <thread>

#include "Runtime/Core/Threads/CurrentThread.h"
#include "Runtime/Core/Threads/Mutex.h"
#include "Runtime/Mono/ManagedThreadAttachment.h"
#include "Runtime/Mono/ScriptingClassTable.h"
#include "Runtime/Mono/ScriptingGlue.h"
#include "Runtime/Mono/ScriptingInvocation.h"
#include "Runtime/Mono/ScriptingLookup.h"
#include "Runtime/Social/GameCenterState.h"

namespace
{
struct QueuedCallback
{
    const char* method;
    int32_t value;
};

Mutex s_QueueMutex;
std::deque<QueuedCallback> s_Queue;

// Attaches a foreign thread for one call; when all attachments are taken it waits for one, since
// managed code must not run on an unattached thread.
class GameCenterThreadScope
{
public:
    GameCenterThreadScope()
    {
        if (CurrentThread::IsMainThread())
            return;
        while (AcquireManagedThreadAttachment(GetGameCenterRootDomain()) == nullptr)
            std::this_thread::yield();
        m_Attached = true;
    }
    ~GameCenterThreadScope()
    {
        if (m_Attached)
            ReleaseManagedThreadAttachment();
    }
    GameCenterThreadScope(const GameCenterThreadScope&) = delete;
    GameCenterThreadScope& operator=(const GameCenterThreadScope&) = delete;

private:
    bool m_Attached = false;
};

// The method found by name on the class, called on the target (null for a static method) when it
// takes the arguments added.
void InvokeByName(ManagedClassPtr klass, ManagedObjectPtr target, const char* method, const std::function<void(InvocationArguments&)>& addArguments)
{
    GameCenterThreadScope attachment;
    ScriptingInvocation invocation(target, FindManagedMethod(klass, method, kAnyParameterCount, kMethodFilterNone));
    if (!invocation.method)
        return;
    addArguments(invocation.arguments);
    // A failing script callback must not stop the delivery of the next result.
    invocation.reportUnhandled = false;
    InvokeIfArgumentsValid(invocation);
}

void InvokeStatic(const char* method, const std::function<void(InvocationArguments&)>& addArguments)
{
    InvokeByName(ScriptingClassTable::Get().gameCenterPlatform, nullptr, method, addArguments);
}
}

void InvokeGameCenterMethodOn(ManagedObjectPtr target, const char* method, const std::function<void(InvocationArguments&)>& addArguments)
{
    if (target != nullptr)
        InvokeByName(GetManagedObjectClass(target), target, method, addArguments);
}

void InvokeGameCenterCallback(const char* method)
{
    InvokeStatic(method, [](InvocationArguments&) {});
}

void InvokeGameCenterCallback(const char* method, int32_t value)
{
    InvokeStatic(method, [value](InvocationArguments& arguments) { arguments.AddInt(value); });
}

void InvokeGameCenterCallback(const char* method, ManagedArrayPtr array)
{
    InvokeStatic(method, [array](InvocationArguments& arguments) { arguments.AddArray(array); });
}

void InvokeGameCenterCallback(const char* method, ManagedObjectPtr reference, int32_t index)
{
    InvokeStatic(method, [reference, index](InvocationArguments& arguments) {
        arguments.AddObject(reference);
        arguments.AddInt(index);
    });
}

void InvokeGameCenterCallback(const char* method, void* record, int32_t index)
{
    InvokeStatic(method, [record, index](InvocationArguments& arguments) {
        arguments.AddStruct(record);
        arguments.AddInt(index);
    });
}

void QueueGameCenterCallback(const char* method, int32_t value)
{
    ScopedMutexLock lock(s_QueueMutex);
    s_Queue.push_back(QueuedCallback { method, value });
}

void QueueGameCenterCallback(const char* method) { QueueGameCenterCallback(method, kNoCallbackArgument); }

void ProcessQueuedGameCenterCallback()
{
    ScopedMutexLock lock(s_QueueMutex);
    if (s_Queue.empty())
        return;
    // The entry stays at the front while it runs, so what the callback queues lands behind it.
    const QueuedCallback entry = s_Queue.front();
    if (entry.method != nullptr)
    {
        if (entry.value == kNoCallbackArgument)
            InvokeGameCenterCallback(entry.method);
        else
            InvokeGameCenterCallback(entry.method, entry.value);
    }
    s_Queue.pop_front();
}

int32_t GetQueuedGameCenterCallbackCount()
{
    ScopedMutexLock lock(s_QueueMutex);
    return static_cast<int32_t>(s_Queue.size());
}

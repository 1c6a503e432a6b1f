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
        while (AcquireManagedThreadAttachment(GetManagedRootDomain()) == nullptr)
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

template<class AddArguments>
void InvokeStatic(const char* method, AddArguments addArguments)
{
    GameCenterThreadScope attachment;
    ScriptingInvocation invocation(FindManagedMethod(ScriptingClassTable::Get().gameCenterPlatform, method, kAnyParameterCount, kMethodFilterNone));
    if (!invocation.method)
        return;
    addArguments(invocation.arguments);
    // A failing script callback must not stop the delivery of the next result.
    invocation.reportUnhandled = false;
    invocation.Invoke();
}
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

/*
 * Runs delegate calls on two background threads. BeginInvokeDelegate packs the delegate and its
 * arguments into one managed array and queues a handle to it; a worker takes the oldest call,
 * invokes the delegate's entries in order and frees the handle. One mutex guards the queue and the
 * count of unfinished calls, which WaitForAsyncDelegates waits on until it is zero.
 */
#include <condition_variable>
#include <deque>
#include <mutex>
#include <thread>
#include <vector>

#include "Platform/Vaxo/VaxoArray.h"
#include "Platform/Vaxo/VaxoClasses.h"
#include "Platform/Vaxo/VaxoDelegate.h"
#include "Platform/Vaxo/VaxoThread.h"

namespace Vaxo
{
namespace
{
constexpr int kWorkerCount = 2;

bool IsReferenceParameter(const VParam& param)
{
    // A type that resolves to no class counts as a reference, so its argument is passed on
    // unboxed.
    VClass* klass = GetClassFromType(param.typeResolver());
    return klass == nullptr || !klass->isValueType;
}

// One queued call: a strong handle on an object array holding the delegate, then the arguments
// (value types boxed), so the collector keeps all of it while it waits.
struct AsyncCall
{
    GCHandleId payload;
};

class AsyncDelegatePool
{
public:
    void Enqueue(AsyncCall call)
    {
        std::lock_guard<std::mutex> lock(m_Mutex);
        StartWorkersOnce();
        m_Queue.push_back(call);
        // Counts queued and running calls alike, so an empty queue alone does not end WaitIdle.
        ++m_Outstanding;
        m_WorkAvailable.notify_one();
    }

    void WaitIdle()
    {
        std::unique_lock<std::mutex> lock(m_Mutex);
        m_Idle.wait(lock, [this] { return m_Outstanding == 0; });
    }

private:
    void StartWorkersOnce()
    {
        // Needs m_Mutex held. The detached threads leave their objects in the vector, which so
        // doubles as the mark that the workers were started.
        if (!m_Workers.empty())
            return;
        for (int i = 0; i < kWorkerCount; ++i)
            m_Workers.emplace_back([this] { WorkerLoop(); }).detach();
    }

    void WorkerLoop()
    {
        AttachThread(GetRootDomain());
        for (;;)
        {
            AsyncCall call;
            {
                std::unique_lock<std::mutex> lock(m_Mutex);
                m_WorkAvailable.wait(lock, [this] { return !m_Queue.empty(); });
                call = m_Queue.front();
                m_Queue.pop_front();
            }
            // Runs without the lock, so other calls can be queued or started meanwhile, even by
            // the delegate itself.
            Run(call);
            std::lock_guard<std::mutex> lock(m_Mutex);
            if (--m_Outstanding == 0)
                m_Idle.notify_all();
        }
    }

    static void Run(const AsyncCall& call)
    {
        VArray* payload = static_cast<VArray*>(GetGCHandleTarget(call.payload));
        VDelegate* delegate = VArrayElements<VDelegate*>(payload)[0];
        VObject** boxed = VArrayElements<VObject*>(payload) + 1;
        for (int32_t i = 0; i < GetDelegateEntryCount(delegate); ++i)
        {
            VDelegate* entry = GetDelegateEntry(delegate, i);
            std::vector<void*> args(entry->method->params.size());
            // Invoke takes a reference as the object pointer itself, and a value type as the
            // address of the value inside its box.
            for (size_t p = 0; p < args.size(); ++p)
                args[p] = IsReferenceParameter(entry->method->params[p]) ? static_cast<void*>(boxed[p]) : Unbox(boxed[p]);
            VObject* exception = nullptr;
            Invoke(entry->method, entry->target, args.data(), &exception);
            // A raised exception is logged and the remaining entries still run.
            if (exception != nullptr)
                LogManagedException(exception);
        }
        FreeGCHandle(call.payload);
    }

    std::mutex m_Mutex;
    std::condition_variable m_WorkAvailable;
    std::condition_variable m_Idle;
    std::deque<AsyncCall> m_Queue;
    std::vector<std::thread> m_Workers;
    int m_Outstanding = 0;
};

AsyncDelegatePool& Pool()
{
    static AsyncDelegatePool* pool = new AsyncDelegatePool();  // workers outlive static destruction
    return *pool;
}
}

void BeginInvokeDelegate(VDelegate* delegate, void** args, int32_t argCount)
{
    CheckNotNull(delegate);
    const VMethod* method = GetDelegateEntry(delegate, 0)->method;
    if (argCount != method->ParamCount())
        RaiseCoreException("ArgumentException", "Parameter count mismatch.");
    // Slot 0 is the delegate, so argument i sits in slot i + 1: two arguments make three slots.
    VArray* payload = NewArray(VClassOf<VObject>::Get(), argCount + 1);
    VObject** slots = VArrayElements<VObject*>(payload);
    slots[0] = delegate;
    for (int32_t i = 0; i < argCount; ++i)
    {
        const VParam& param = method->params[i];
        slots[i + 1] = IsReferenceParameter(param) ? static_cast<VObject*>(args[i]) : Box(GetClassFromType(param.typeResolver()), args[i]);
    }
    Pool().Enqueue(AsyncCall { NewGCHandle(payload, kGCHandleNormal) });
}

void WaitForAsyncDelegates() { Pool().WaitIdle(); }
}

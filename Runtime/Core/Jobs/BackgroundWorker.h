#pragma once
#include "Runtime/Core/Containers/dynamic_array.h"
#include "Runtime/Core/Threads/Mutex.h"

class WorkerJobQueue;

// Low-priority background work and the way back to the main thread. It owns its own job queue
// (one lowest-priority worker per processor), so long service work never delays frame jobs, and
// a list of callbacks that any thread posts and the main thread runs once per frame.
class BackgroundWorker
{
public:
    typedef void (*MainThreadCallback)(void* userData);

    BackgroundWorker() { Start(); }
    ~BackgroundWorker() { Stop(); }
    BackgroundWorker(const BackgroundWorker&) = delete;
    BackgroundWorker& operator=(const BackgroundWorker&) = delete;

    // False when already started.
    bool Start();
    // Stops the queue at once; callbacks posted afterwards are dropped.
    void Stop();
    bool IsStarted() const { return m_Started; }
    // Null while stopped. Submit background jobs with the queue's own operations.
    WorkerJobQueue* GetJobQueue() const { return m_JobQueue; }

    // Any thread. Ignored while stopped.
    void AddMainThreadCallback(MainThreadCallback callback, void* userData);
    // Any thread: drops the posted callbacks not yet run with this function and data (their
    // object is going away).
    void RemoveMainThreadCallbacks(MainThreadCallback callback, void* userData);
    // Main thread, once per frame: runs the callbacks posted before the call, in posting order.
    // Callbacks posted meanwhile (also from inside a callback) run in the next call.
    void RunMainThreadCallbacks();

private:
    struct PostedCallback
    {
        MainThreadCallback callback;
        void* userData;
    };

    WorkerJobQueue* m_JobQueue = nullptr;
    dynamic_array<PostedCallback> m_MainThreadCallbacks; // on kMemDynamicArray
    Mutex m_CallbackMutex;
    bool m_Started = false;
};

// The process-wide instance, created and started on first call (from the main thread); the
// cleanup table stops and frees it at shutdown.
BackgroundWorker& GetBackgroundWorker();
// The instance when there is one (objects going away at shutdown must not make a new one).
BackgroundWorker* FindBackgroundWorker();
// Stops and frees the instance now.
void DestroyBackgroundWorker();

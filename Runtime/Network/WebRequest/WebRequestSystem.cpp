#include "Runtime/Network/WebRequest/WebRequestSystem.h"

#include <algorithm>
#include <vector>

#include "Runtime/Core/Allocator/MemoryManager.h"
#include "Runtime/Core/Callbacks/GlobalCallbacks.h"
#include "Runtime/Core/Callbacks/ModuleLifecycleCallbacks.h"
#include "Runtime/Core/Jobs/WorkerJobQueue.h"
#include "Runtime/Core/Threads/Mutex.h"
#include "Runtime/Core/Threads/Thread.h"
#include "Runtime/Network/WebRequest/QuorlWebRequest.h"
#include "Runtime/Network/WebRequest/WebRequestBindings.h"
#include "Runtime/Network/WebRequest/WebRequestModule.h"
#include "Runtime/Objects/ModuleInterfaces.h"
#include "Runtime/Objects/PlayerLoopCallbacks.h"

namespace
{
constexpr uint32_t kWorkerCount = 16;
constexpr size_t kWorkerTempAllocatorSize = 0x8000;

struct WebRequestModuleState
{
    bool initialized = false;
    Mutex liveRequestsMutex;
    std::vector<QuorlWebRequest*> liveRequests;
    WorkerJobQueue* jobQueue = nullptr;
    WebRequestModule module;
};

WebRequestModuleState& State()
{
    static WebRequestModuleState state;
    return state;
}

void NothingToDo() {}
}

void WebRequestSystem::RegisterModule()
{
    ModuleLifecycleCallbacks& callbacks = ModuleLifecycleCallbacks::Get();
    callbacks.initialize.Register(&WebRequestSystem::Initialize);
    callbacks.secondInitialize.Register(&NothingToDo);
    callbacks.cleanup.Register(&WebRequestSystem::Shutdown);
    AddInternalCallModule(WebRequestBindings::GetInternalCalls());
}

void WebRequestSystem::Initialize()
{
    WebRequestModuleState& state = State();
    if (state.initialized)
        return;
    // The queue starts once the engine's own job queue exists.
    GlobalCallbacks::Get().initializedEngineGraphics.Register(&WebRequestSystem::CreateJobQueue);
    state.initialized = true;
    GetPlayerLoopCallbacks().WebRequestsUpdate = &WebRequestSystem::Update;
    SetWebRequestModule(&state.module);
}

void WebRequestSystem::CreateJobQueue()
{
    WebRequestModuleState& state = State();
    if (state.jobQueue != nullptr)
        return;
    state.jobQueue = QUORL_NEW(WorkerJobQueue, kMemWebRequest, kWorkerCount, kWorkerTempAllocatorSize, -1,
                               "QuorlWebRequestJobs", "Worker Thread");
    state.jobQueue->SetWorkersPriority(Thread::kNormalPriority);
}

void WebRequestSystem::Shutdown()
{
    WebRequestModuleState& state = State();
    if (!state.initialized)
        return;
    {
        ScopedMutexLock lock(state.liveRequestsMutex);
        for (QuorlWebRequest* request : state.liveRequests)
        {
            if (request->GetState() == kWebRequestInProgress)
                request->AbortTransport();
        }
    }
    GlobalCallbacks::Get().initializedEngineGraphics.Unregister(&WebRequestSystem::CreateJobQueue);
    if (state.jobQueue != nullptr)
    {
        // Running exchanges end once aborted; their completions run here on the main thread.
        state.jobQueue->Shutdown(WorkerJobQueue::kStopWhenIdle);
        QUORL_DELETE(state.jobQueue, kMemWebRequest);
        state.jobQueue = nullptr;
    }
    state.initialized = false;
    SetWebRequestModule(nullptr);
}

bool WebRequestSystem::IsInitialized()
{
    return State().initialized;
}

void WebRequestSystem::AddRequest(QuorlWebRequest* request)
{
    WebRequestModuleState& state = State();
    ScopedMutexLock lock(state.liveRequestsMutex);
    state.liveRequests.push_back(request);
}

void WebRequestSystem::RemoveRequest(QuorlWebRequest* request)
{
    WebRequestModuleState& state = State();
    ScopedMutexLock lock(state.liveRequestsMutex);
    auto& live = state.liveRequests;
    live.erase(std::remove(live.begin(), live.end(), request), live.end());
}

bool WebRequestSystem::SubmitExchange(JobSetHandle& handle, JobFunction job, void* request)
{
    WorkerJobQueue* queue = State().jobQueue;
    if (queue == nullptr)
        return false;
    queue->SubmitJob(handle, job, request, JobSetHandle(), kJobSubmitRunnable);
    return true;
}

void WebRequestSystem::SubmitCompletion(JobFunction job, void* operation)
{
    WorkerJobQueue* queue = State().jobQueue;
    if (queue == nullptr)
    {
        job(operation); // a request that could not start ends on the main thread at once
        return;
    }
    queue->SubmitMainThreadJob(job, operation, JobSetHandle());
}

void WebRequestSystem::Update()
{
    WorkerJobQueue* queue = State().jobQueue;
    if (queue == nullptr)
        return;
    while (queue->RunOneMainThreadSet()) {}
}

/*
 * Perform reads the objects on the loading thread while OnObjectLoaded feeds two queues, and the
 * main thread drains those queues through IsReadyToIntegrate, even before Perform has ended. Once
 * reading is over, whatever is still pending joins the early queue. The operation is ready when
 * both queues are empty and no procedural generation is in flight.
 */
#include "Runtime/Serialize/Loading/LoadOperation.h"

#include <chrono>

#include "Runtime/Core/Startup/DeterministicRun.h"
#include "Runtime/Objects/ClassIDs.h"
#include "Runtime/Serialize/Loading/LoadingProceduralHooks.h"
#include "Runtime/Objects/Object.h"
#include "Runtime/Serialize/PersistentManager/PersistentManager.h"

namespace
{
constexpr float kReadShare = 0.9f;

// Whole milliseconds, rounded down: 1,999,999 ns count as 1, so a budget of 2 is not yet used up.
int64_t ElapsedMilliseconds(std::chrono::steady_clock::time_point since)
{
    using namespace std::chrono;
    return duration_cast<nanoseconds>(steady_clock::now() - since).count() / 1000000;
}

// A busy pending lock means the loading thread is at work: retry at the next attempt rather than
// wait. A run that must repeat exactly waits instead, or the frame an object arrives on would
// depend on what the loading thread happened to be doing.
bool IntegrateLoadedObjectNow(InstanceID id)
{
    if (IsDeterministicRun())
    {
        GetPersistentManager().IntegrateLoadedObject(id);
        return true;
    }
    return GetPersistentManager().TryIntegrateLoadedObject(id);
}
}

LoadOperation::LoadOperation(std::vector<InstanceID> ids) : m_InstanceIDs(std::move(ids))
{
}

void LoadOperation::OnObjectLoaded(Object* object, void* operation)
{
    auto* self = static_cast<LoadOperation*>(operation);
    if (const LoadingUploadHooks& hooks = GetLoadingUploadHooks(); hooks.findUpload != nullptr)
    {
        const LoadingUpload upload = hooks.findUpload(*object);
        if (upload.ticket != 0)
        {
            self->m_UploadQueue.Push({ upload, object->GetInstanceID() });
            return;
        }
    }
    // Objects of other classes are not queued here; they wait for QueuePendingObjects at the end
    // of Perform.
    const ClassID classID = object->GetCachedClassID();
    if (IsDerivedFrom(classID, kClassIDAnimationClip) || IsDerivedFrom(classID, kClassIDTexture) || IsDerivedFrom(classID, kClassIDMesh))
        self->m_EarlyQueue.Push(object->GetInstanceID());
}

// The result points at m_Progress and at this operation, so it must not outlive the operation.
LoadProgress LoadOperation::MakeProgress(float total)
{
    LoadProgress progress;
    progress.progress = &m_Progress;
    progress.scale = kReadShare;
    progress.total = total;
    progress.callbacks.push_back({ &LoadOperation::OnObjectLoaded, this });
    return progress;
}

void LoadOperation::QueuePendingObjects()
{
    std::vector<InstanceID> pending;
    // Asks the manager for what is pending, not just for m_InstanceIDs. An id that OnObjectLoaded
    // queued earlier can turn up again; the repeat is skipped at integration.
    GetPersistentManager().CollectPendingInstanceIDs(pending);
    for (InstanceID id : pending)
        m_EarlyQueue.Push(id);
}

void LoadOperation::Perform()
{
    LoadProgress progress = MakeProgress(static_cast<float>(m_InstanceIDs.size()));
    GetPersistentManager().LoadObjects(m_InstanceIDs.data(), m_InstanceIDs.size(), progress);
    // Must happen before Perform returns: the operation is then marked performed, and from that
    // point empty queues count as finished.
    QueuePendingObjects();
    std::vector<InstanceID>().swap(m_InstanceIDs);
    m_Progress = 1.0f;
}

bool LoadOperation::IntegrateQueuedObjects(int32_t budgetMs)
{
    const auto start = std::chrono::steady_clock::now();
    InstanceID id;
    // The budget is tested before each object, not during it. With a budget of 4, an object taking
    // 3 ms leaves room to start another; if that takes 5 ms, the call ends at 8.
    while (ElapsedMilliseconds(start) < budgetMs && m_EarlyQueue.Front(id))
    {
        // An id integrated meanwhile (or never pending) is skipped.
        if (!IntegrateLoadedObjectNow(id))
            return false;
        // Popped only after success, so an object that could not be integrated stays at the front
        // for the next attempt.
        m_EarlyQueue.PopFront();
    }
    UploadWait wait;
    while (ElapsedMilliseconds(start) < budgetMs && m_UploadQueue.Front(wait))
    {
        const LoadingUploadHooks& hooks = GetLoadingUploadHooks();
        // An unfinished upload at the front holds back those queued behind it. Without the hook,
        // the upload counts as done.
        if (hooks.isUploadDone != nullptr && !hooks.isUploadDone(wait.upload))
            return false;
        if (!IntegrateLoadedObjectNow(wait.id))
            return false;
        m_UploadQueue.PopFront();
    }
    // The loops also end when time runs out, so emptiness has to be checked again here.
    return m_EarlyQueue.Empty() && m_UploadQueue.Empty();
}

bool LoadOperation::IsReadyToIntegrate(int32_t budgetMs)
{
    // Procedural textures of the load are generated before it counts as done.
    return IntegrateQueuedObjects(budgetMs) && !IsProceduralGenerationInFlight();
}

void LoadOperation::IntegrateMainThread()
{
    m_EarlyQueue.Release();
    m_UploadQueue.Release();
}

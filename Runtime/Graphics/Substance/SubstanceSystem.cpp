/*
 * Moves procedural material work between the main thread and one worker through command queues.
 * The main thread posts commands, and Update hands them over as a batch once the worker is idle.
 * The worker links or computes and appends its answers to the main queue, which a later Update
 * processes. Work records travel by pointer and belong to the side that holds the command.
 * Generated images are gathered per material, uploaded for a limited number of materials per call
 * and closed with a device fence. Counters of commands, outputs and fences tell IsProcessing
 * whether anything is still under way.
 */
#include "Runtime/Graphics/Substance/SubstanceSystem.h"

#include <pthread.h>

#include <algorithm>
#include <chrono>
#include <cstdio>

#include "Runtime/Objects/PPtr.h"
#include "Runtime/Core/Files/PlatformFolders.h"
#include "Runtime/Core/Logging/LogAssert.h"
#include "Runtime/Core/Startup/DeterministicRun.h"
#include "Runtime/Objects/Time/TimeManager.h"
#include "Runtime/Core/Utilities/StringUtilities.h"
#include "Runtime/GfxDevice/GfxDevice.h"
#include "Runtime/GfxDevice/MainGfxDevice.h"
#include "Runtime/Image/BlitImage.h"
#include "Runtime/Image/ImageBuffer.h"
#include "Runtime/Image/ImageUtilities.h"
#include "Runtime/Graphics/Substance/ProceduralMaterial.h"
#include "Runtime/Graphics/Substance/SubstanceCacheFiles.h"
#include "Runtime/Graphics/Substance/SubstanceComputation.h"
#include "Runtime/Graphics/Substance/SubstanceLinkedData.h"
#include "Runtime/Graphics/Substance/SubstancePacking.h"
#include "Runtime/Graphics/Texture/Texture2D.h"
#include "Runtime/Objects/InstanceIDMap.h"
#include "Runtime/Objects/PlayMode.h"
#include "Runtime/Serialize/Loading/LoadingProceduralHooks.h"

namespace
{
SubstanceSystem* gSubstanceSystem = nullptr;
constexpr int kBudgetSlotOffset = 4;
constexpr int kBudgetSlotCount = 32;
constexpr int kBudgetBytesOffset = 72;
constexpr uint8_t kBudgetSlotUsed = 9;
constexpr uint8_t kBudgetSlotIdle = 1;

// Linked data can be destroyed when no system exists, and the handle is then released on the spot.
void ReleaseEngineHandleThroughSystem(ProceduralKit::EngineHandle* handle)
{
    if (gSubstanceSystem != nullptr)
        gSubstanceSystem->ReleaseEngineHandle(handle);
    else
        ProceduralKit::substanceHandleRelease(handle);
}

// A material that can be found, loading it when needed.
ProceduralMaterial* FindProceduralMaterial(InstanceID id)
{
    return PPtr<ProceduralMaterial>(id).Get();
}

// Only what is in memory: results of an unloaded material or texture are dropped, not loaded for.
template<class T>
T* FindSubstanceObjectInMemory(InstanceID id)
{
    Object* object = GetInstanceIDMap().Find(id);
    return object != nullptr && object->IsDerivedFromClass(T::kClassID) ? static_cast<T*>(object) : nullptr;
}

// A work record: a copy of the material's data that the worker may own.
ProceduralMaterialData* NewSubstanceWorkRecord(const ProceduralMaterial& material)
{
    auto* record = new ProceduralMaterialData();
    record->CopyFromMaterial(material);
    return record;
}

constexpr int kTextureInputBlitMode = 2;
constexpr int32_t kTextureInputSwizzledNormal = 3;
}

SubstanceSystem* GetSubstanceSystem()
{
    return gSubstanceSystem;
}

void SubstanceSystem::Create()
{
    if (gSubstanceSystem != nullptr)
        return;
    // Cached outputs live in the engine's cache, next to what else it keeps between runs.
    if (GetSubstanceCacheRoot().empty())
        SetSubstanceCacheRoot(GetTemporaryCachePath() + "/SubstanceCache");
    gSubstanceSystem = new SubstanceSystem();
    LoadingProceduralHooks hooks;
    hooks.isProcessing = [] { return gSubstanceSystem->IsProcessing(); };
    hooks.update = [](bool stopping) { gSubstanceSystem->Update(stopping); };
    hooks.waitForCompletion = [] { gSubstanceSystem->WaitForCompletion(nullptr); };
    SetLoadingProceduralHooks(hooks);
}

void SubstanceSystem::Destroy()
{
    // The hooks call through gSubstanceSystem without a check, so they are removed before the
    // system goes.
    SetLoadingProceduralHooks(LoadingProceduralHooks());
    delete gSubstanceSystem;
    gSubstanceSystem = nullptr;
}

SubstanceSystem::SubstanceSystem() : m_MainThread(std::this_thread::get_id())
{
    // The callbacks must be in place before the engine context is built from them and before the
    // worker can run.
    m_WorkState.postError = [this](const char* message, InstanceID owner, int status) { PostError(message, owner, status); };
    m_WorkState.setCurrentHandle = [this](SubstanceLinkedData* linked) { SetCurrentHandle(linked); };
    m_WorkState.requestTextureInput = [this](InstanceID material, InstanceID texture, ImageBuffer& destination) {
        RequestTextureInput(material, texture, destination);
    };
    ProceduralKit::substanceContextInit(&m_EngineContext, m_WorkState.MakeEngineCallbacks());
    SubstanceLinkedData::SetEngineHandleReleaser(ReleaseEngineHandleThroughSystem);
    m_Worker = std::thread([this] { WorkerLoop(); });
    // Linux takes at most 15 characters for a thread name; this one has 14.
    pthread_setname_np(m_Worker.native_handle(), "QuorlSubstance");
    // First in the queue, so the worker marks the system started before it meets a computation.
    SubstanceCommand start;
    start.kind = kSubstanceStart;
    Post(std::move(start));
}

SubstanceSystem::~SubstanceSystem()
{
    // The flag is set before the semaphore wakes the worker, which then leaves its loop; after the
    // join the queues belong to this thread alone.
    m_Quit.store(true);
    m_WorkSemaphore.release();
    m_Worker.join();
    // Commands that were not processed still own their record and image. Those that were processed
    // left their queue with its Reset.
    for (SubstanceCommandQueue* queue : {&m_Posted, &m_HandedOver, &m_Main})
        for (SubstanceCommand& command : queue->Commands())
        {
            delete command.record;
            ReleaseSubstanceOutputImage(command.image);
        }
    for (ProceduralMaterialData* record : m_PendingLinks)
        delete record;
    for (auto& [material, images] : m_Results)
        for (auto& entry : images)
            ReleaseSubstanceOutputImage(entry.second);
    // Linked data that outlives the system releases its handles itself from now on.
    SubstanceLinkedData::SetEngineHandleReleaser(nullptr);
    if (SubstanceLinkedData* current = m_CurrentLinkedData.exchange(nullptr))
        current->Release();
    ProceduralKit::substanceContextRelease(m_EngineContext);
}

void SubstanceSystem::WorkerLoop()
{
    for (;;)
    {
        m_WorkSemaphore.acquire();
        if (m_Quit.load())
            return;
        ProcessCommands(m_HandedOver);
        // Cleared after the whole batch, because Update may swap the queue this thread is reading
        // as soon as it sees zero.
        m_BatchInFlight.store(0);
    }
}

void SubstanceSystem::Post(SubstanceCommand command)
{
    // Counted before it is queued and uncounted after it has been processed, so a waiter cannot
    // see zero while a command is still on its way.
    m_PendingCommands.fetch_add(1);
    m_Posted.Append(std::move(command));
}

// Retries until the flag goes from 0 to 1. Each wait is limited to a millisecond, so a wake-up
// lost between the failed attempt and the raising of the waiter flag costs no more than that.
void SubstanceSystem::LockMainQueue()
{
    for (;;)
    {
        int32_t expected = 0;
        if (m_MainQueueLock.compare_exchange_strong(expected, 1))
            return;
        m_LockWaiter.store(1);
        m_LockSemaphore.try_acquire_for(std::chrono::milliseconds(1));
    }
}

void SubstanceSystem::UnlockMainQueue()
{
    m_MainQueueLock.store(0);
    int32_t waiting = 1;
    // The semaphore is signalled just when someone has announced a wait.
    if (m_LockWaiter.compare_exchange_strong(waiting, 0))
        m_LockSemaphore.release();
}

// Expects the caller to hold the main queue lock, so that several commands can go in as one group.
void SubstanceSystem::AppendMain(SubstanceCommand command)
{
    m_PendingCommands.fetch_add(1);
    m_Main.Append(std::move(command));
}

void SubstanceSystem::PostMain(SubstanceCommand command)
{
    LockMainQueue();
    AppendMain(std::move(command));
    UnlockMainQueue();
}

void SubstanceSystem::PostError(const char* message, InstanceID material, int status)
{
    SubstanceCommand command;
    command.kind = kSubstanceError;
    command.material = material;
    // The status is logged as unsigned, so -1 shows as 4294967295.
    command.code = static_cast<uint32_t>(status);
    command.message = message;
    PostMain(std::move(command));
}

// Looks at commands not yet handed over. One already with the worker does not count, since it
// carries an older copy of the material. A non-null linked replaces the owner as the key.
bool SubstanceSystem::HoldsPostedCommand(int32_t kind, InstanceID owner, const SubstanceLinkedData* linked) const
{
    for (const SubstanceCommand& command : m_Posted.Commands())
        if (command.kind == kind && command.record != nullptr &&
            (linked != nullptr ? command.record->GetLinkedData() == linked : command.record->owner == owner))
            return true;
    return false;
}

// True means that a link was already waiting, which lets QueueSubstance lower the pending count
// for the duplicate. A new request and a refusal both return false.
bool SubstanceSystem::QueueLink(ProceduralMaterial& material)
{
    if (material.IsBroken() || material.GetSubstanceHandle() != nullptr)
        return false;
    if (HoldsPostedCommand(kSubstanceAddPendingLink, material.GetInstanceID(), nullptr))
        return true;
    PostWorkRecord(kSubstanceAddPendingLink, NewSubstanceWorkRecord(material));
    // Update turns this count into one link command, placed after the posted records so that a
    // single pass links them all.
    m_LinkRequests.fetch_add(1);
    return false;
}

void SubstanceSystem::QueueSubstance(ProceduralMaterial& material, bool synchronous)
{
    if (material.IsBroken() || !material.CheckNotFrozen("QueueSubstance"))
        return;
    const bool playing = IsPlayModeActive();
    const int32_t behavior = material.GetLoadingBehavior();
    if (material.GetSubstanceHandle() == nullptr)
    {
        // Set before QueueLink copies the data into a record: in play mode, LinkPendingMaterials
        // computes an on-request material just when it finds this flag.
        if (playing && GeneratesOnlyOnRequest(behavior))
            material.GetData().m_Flags |= kProceduralGenerationRequested;
        if (QueueLink(material) && !(playing && behavior == kSubstanceBakeAndDiscard))
            material.LowerPendingGenerations();
        return;
    }
    if (!synchronous)
    {
        if (HoldsPostedCommand(kSubstanceCompute, material.GetInstanceID(), nullptr))
        {
            material.LowerPendingGenerations();
            return;
        }
        PostWorkRecord(kSubstanceCompute, NewSubstanceWorkRecord(material));
        return;
    }
    // The synchronous path computes nothing. It frees the input images of the materials on this
    // handle and posts one budget command per linked data, which moves the handle to its second
    // budget level.
    ReleaseInputImagesOfHandle(material.GetSubstanceHandle());
    if (HoldsPostedCommand(kSubstanceApplyBudget, 0, material.GetData().GetLinkedData()))
        return;
    PostWorkRecord(kSubstanceApplyBudget, NewSubstanceWorkRecord(material));
}

void SubstanceSystem::PostWorkRecord(int32_t kind, ProceduralMaterialData* record)
{
    SubstanceCommand command;
    command.kind = kind;
    command.record = record;
    Post(std::move(command));
}

void SubstanceSystem::SetInputValue(ProceduralMaterial& material, SubstanceInput& input, const SubstanceValue& value)
{
    if (!material.IsBroken())
        material.SetInputValue(input, value);
}

void SubstanceSystem::AddAnimatedMaterial(const ProceduralMaterial& material)
{
    if ((material.GetData().m_Flags & kProceduralAnimated) == 0)
        return;
    if (std::find(m_AnimatedMaterials.begin(), m_AnimatedMaterials.end(), material.GetInstanceID()) == m_AnimatedMaterials.end())
        m_AnimatedMaterials.push_back(material.GetInstanceID());
}

void SubstanceSystem::RemoveAnimatedMaterial(InstanceID material)
{
    m_AnimatedMaterials.erase(std::remove(m_AnimatedMaterials.begin(), m_AnimatedMaterials.end(), material), m_AnimatedMaterials.end());
}

void SubstanceSystem::ForgetMaterialOfHandle(ProceduralKit::EngineHandle* handle, InstanceID material)
{
    std::lock_guard<std::mutex> lock(m_HandleUsersMutex);
    m_HandleUsers[handle].erase(material);
}

void SubstanceSystem::ReleaseInputImagesOfHandle(ProceduralKit::EngineHandle* handle)
{
    // Copied so that the mutex is free while materials are looked up and called; a std::mutex must
    // not be locked again by the thread that holds it.
    std::vector<InstanceID> users;
    {
        std::lock_guard<std::mutex> lock(m_HandleUsersMutex);
        auto found = m_HandleUsers.find(handle);
        if (found != m_HandleUsers.end())
            users.assign(found->second.begin(), found->second.end());
    }
    for (InstanceID user : users)
        if (ProceduralMaterial* material = FindProceduralMaterial(user))
            material->FreeInputImages();
}

void SubstanceSystem::ReleaseEngineHandle(ProceduralKit::EngineHandle* handle)
{
    {
        // Removed first, so a new handle at the same address does not inherit old users.
        std::lock_guard<std::mutex> lock(m_HandleUsersMutex);
        m_HandleUsers.erase(handle);
    }
    // While a batch runs the worker may be using the engine, so the main thread leaves the release
    // to a later batch. The worker itself can release at once.
    if (std::this_thread::get_id() == m_MainThread && m_BatchInFlight.load() != 0)
    {
        SubstanceCommand command;
        command.kind = kSubstanceReleaseHandle;
        command.handle = handle;
        Post(std::move(command));
        return;
    }
    ProceduralKit::substanceHandleRelease(handle);
}

void SubstanceSystem::Update(bool skipAnimation)
{
    if (m_LinkRequests.exchange(0) > 0)
    {
        SubstanceCommand link;
        link.kind = kSubstanceLinkPending;
        Post(std::move(link));
    }
    int32_t free = 0;
    // One attempt, no waiting: if the worker holds the lock, its commands are picked up by the
    // next call. Swapping them out keeps the lock short and lets handlers run without holding it.
    if (m_MainQueueLock.compare_exchange_strong(free, 1))
    {
        SubstanceCommandQueue taken;
        taken.Swap(m_Main);
        UnlockMainQueue();
        ProcessCommands(taken);
    }
    int32_t idle = 0;
    // The flag goes up before the swap, as m_HandedOver belongs to the worker while it is 1.
    // Commands posted meanwhile gather for the following batch.
    if (!m_Posted.Empty() && m_BatchInFlight.compare_exchange_strong(idle, 1))
    {
        m_Posted.Swap(m_HandedOver);
        m_WorkSemaphore.release();
    }
    ServiceTextureInputRequest();
    // An animation step can queue new work, which might keep WaitForCompletion from ending.
    if (!m_Waiting && !skipAnimation && IsPlayModeActive())
        UpdateAnimatedMaterials();
    ApplyResults();
}

void SubstanceSystem::UpdateFrame()
{
    Update(false);
    if (IsDeterministicRun())
        WaitForCompletion(nullptr);
}

void SubstanceSystem::UpdateAnimatedMaterials()
{
    TimeManager* time = TimeManager::Get();
    const float now = time != nullptr ? static_cast<float>(time->GetCurTime()) : 0.0f;
    // Copied: an animation step may queue work that changes the list.
    const std::vector<InstanceID> animated = m_AnimatedMaterials;
    for (InstanceID id : animated)
    {
        if (ProceduralMaterial* material = FindProceduralMaterial(id))
            material->UpdateAnimation(now);
        else
            RemoveAnimatedMaterial(id);
    }
}

void SubstanceSystem::ApplyResults()
{
    // Limits the uploads of one call; the remaining materials wait in m_Results for the next.
    const int count = static_cast<int>(std::min<size_t>(m_Results.size(), kMaterialsPerFrame));
    for (int i = 0; i < count; ++i)
    {
        auto entry = m_Results.begin();
        ApplyMaterialResults(entry->first, entry->second);
        m_Results.erase(entry);
    }
    if (count > 0 && m_WaitingOutputs.load() == 0)
    {
        // The uploads are queued on the device; the fence closes the cycle once it has them.
        m_Fences.fetch_add(1);
        SubstanceCommand fence;
        fence.kind = kSubstanceFence;
        if (GfxDevice* device = GetMainGfxDeviceUnchecked())
            fence.code = device->InsertCPUFence();
        Post(std::move(fence));
    }
}

void SubstanceSystem::ApplyMaterialResults(InstanceID id, SubstanceMaterialResults& images)
{
    ProceduralMaterial* material = FindSubstanceObjectInMemory<ProceduralMaterial>(id);
    // Each image is released and uncounted even when its material or texture is gone, or
    // IsProcessing would stay true.
    for (auto& [textureId, image] : images)
    {
        if (material != nullptr)
            if (ProceduralTexture* texture = FindSubstanceObjectInMemory<ProceduralTexture>(textureId))
                texture->ApplyGeneratedOutput(image);
        ReleaseSubstanceOutputImage(image);
        m_WaitingOutputs.fetch_sub(1);
    }
    if (material == nullptr)
        return;
    ProceduralMaterialData& data = material->GetData();
    if ((data.m_Flags & kProceduralLinkedUser) != 0)
    {
        // Clearing the flag pays back AddUser from packing once, however many results follow.
        data.m_Flags &= ~kProceduralLinkedUser;
        if (data.GetLinkedData() != nullptr)
            data.GetLinkedData()->RemoveUser();
    }
    material->LowerPendingGenerations();
}

bool SubstanceSystem::IsProcessing() const
{
    return m_PendingCommands.load() > 0 || m_WaitingOutputs.load() > 0 || m_Fences.load() > 0;
}

// The main thread must drive Update itself here, as the worker depends on it for batches and
// texture inputs. Other threads just poll.
void SubstanceSystem::WaitForCompletion(SubstanceProgress* progress)
{
    m_Waiting = true;
    int32_t count = m_PendingLinkCount.load();
    if (progress != nullptr)
        progress->total += static_cast<float>(count);
    while (IsProcessing())
    {
        if (std::this_thread::get_id() == m_MainThread)
            Update(false);
        if (progress != nullptr)
        {
            const int32_t pending = m_PendingLinkCount.load();
            // A fall from 3 pending links to 1 adds 2 to done, which is capped at total.
            progress->done = std::min(progress->done + static_cast<float>(count - pending), progress->total);
            // With a scale of 1, 3 of 4 done reports 0.75; an empty total reports 1 rather than
            // dividing by zero.
            if (progress->output != nullptr)
                *progress->output = progress->total == 0.0f ? 1.0f : progress->done * progress->scale / progress->total;
            count = pending;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    m_Waiting = false;
}

void SubstanceSystem::ProcessCommands(SubstanceCommandQueue& queue)
{
    for (SubstanceCommand& command : queue.Commands())
    {
        ProcessCommand(command);
        m_PendingCommands.fetch_sub(1);
    }
    queue.Reset();
}

// Serves both queues. Handle users, finished records, outputs, errors and synchronous requests
// arrive on the main thread; linking, computing, budgets, handle releases and fences arrive on the
// worker.
void SubstanceSystem::ProcessCommand(SubstanceCommand& command)
{
    switch (command.kind)
    {
    case kSubstanceAddHandleUser:
    {
        std::lock_guard<std::mutex> lock(m_HandleUsersMutex);
        m_HandleUsers[command.handle].insert(command.material);
        break;
    }
    case kSubstanceApplyBudget:
        ApplyMemoryBudget(command.record->GetLinkedData(), false);
        delete command.record;
        break;
    case kSubstanceError:
    {
        const ProceduralMaterial* material = FindProceduralMaterial(command.material);
        ErrorStringObject(FormatString("%s Material(%s) Error Code (%u)", command.message.c_str(),
                                       material != nullptr ? material->GetName() : "INVALID", command.code),
                          material != nullptr ? command.material : 0);
        break;
    }
    case kSubstanceLinkPending:
        LinkPendingMaterials();
        break;
    case kSubstanceStart:
        m_Started.store(1);
        break;
    case kSubstanceCompute:
        RunComputation(command.record);
        break;
    case kSubstanceQueueSynchronous:
        if (ProceduralMaterial* material = FindProceduralMaterial(command.material))
            QueueSubstance(*material, true);
        break;
    case kSubstanceAddPendingLink:
        m_PendingLinks.push_back(command.record);
        m_PendingLinkCount.fetch_add(1);
        break;
    case kSubstanceFinishAndCompute:
        if (ProceduralMaterial* material = FinishWork(command.record))
            QueueSubstance(*material, false);
        break;
    case kSubstanceReleaseHandle:
        ProceduralKit::substanceHandleRelease(command.handle);
        break;
    case kSubstanceFinishWork:
        FinishWork(command.record);
        break;
    case kSubstanceOutput:
        m_Results[command.material].emplace_back(command.texture, command.image);
        // The output is counted before ProcessCommands uncounts this command, leaving no gap
        // between the two.
        m_WaitingOutputs.fetch_add(1);
        break;
    case kSubstanceFence:
        // Runs on the worker, so the wait does not hold up the main thread.
        if (GfxDevice* device = GetMainGfxDeviceUnchecked())
            device->WaitOnCPUFence(command.code);
        m_Fences.fetch_sub(1);
        break;
    case kSubstanceNotStarted:
        if (ProceduralMaterial* material = FindSubstanceObjectInMemory<ProceduralMaterial>(command.material))
            material->LowerPendingGenerations();
        break;
    default:
        break;
    }
    // The handlers have deleted the record or passed it on, so the command must let go of it.
    command.record = nullptr;
}

ProceduralMaterial* SubstanceSystem::FinishWork(ProceduralMaterialData* record)
{
    ProceduralMaterial* material = FindProceduralMaterial(record->owner);
    if (material != nullptr)
        material->ApplyProcessedData(*record);
    // Deleted even if the material no longer exists; given null, the caller queues nothing.
    delete record;
    return material;
}

void SubstanceSystem::LinkPendingMaterials()
{
    if (m_PendingLinks.empty())
        return;
    PackSubstances(m_PendingLinks, m_EngineContext);
    const bool playing = IsPlayModeActive();
    bool computeLater = false;
    // Held over the whole list, so the main thread sees the batch complete: for each record the
    // handle's user first, then the finished data. It also keeps the records alive here, since the
    // main thread deletes them once it has taken the queue.
    LockMainQueue();
    for (ProceduralMaterialData* record : m_PendingLinks)
    {
        if (record->GetLinkedData() != nullptr)
        {
            SubstanceCommand user;
            user.kind = kSubstanceAddHandleUser;
            user.handle = record->GetLinkedData()->engineHandle;
            user.material = record->owner;
            AppendMain(std::move(user));
        }
        const bool generates = !GeneratesOnlyOnRequest(record->m_LoadingBehavior);
        SubstanceCommand command;
        command.record = record;
        command.kind = kSubstanceFinishWork;
        // A broken record is handed back without a computation. Otherwise, in play mode, an
        // on-request material computes just if a request was flagged, and outside play mode the
        // behavior makes no difference.
        if (!record->IsBroken() && ((record->m_Flags & kProceduralGenerationRequested) != 0 || !playing || generates))
        {
            command.kind = kSubstanceFinishAndCompute;
            computeLater = computeLater || generates;
        }
        AppendMain(std::move(command));
    }
    if (computeLater)
    {
        SubstanceCommand queue;
        queue.kind = kSubstanceQueueSynchronous;
        // Materials linked in one call share a handle, so one of them is enough for the budget
        // command.
        queue.material = m_PendingLinks.back()->owner;
        AppendMain(std::move(queue));
    }
    UnlockMainQueue();
    m_PendingLinks.clear();
    m_PendingLinkCount.store(0);
}

void SubstanceSystem::RunComputation(ProceduralMaterialData* record)
{
    if (m_Started.load() <= 0)
    {
        // Answers with a command so that the main thread lowers the pending count; the record is
        // dropped unprocessed.
        SubstanceCommand notStarted;
        notStarted.kind = kSubstanceNotStarted;
        notStarted.material = record->owner;
        PostMain(std::move(notStarted));
        delete record;
        return;
    }
    ReleaseSubstanceOutputImages(m_WorkState.produced);
    m_WorkState.current = record;
    const bool started = StartSubstanceComputation(*record, m_WorkState);
    const InstanceID owner = record->owner;
    LockMainQueue();
    SubstanceCommand finish;
    finish.kind = kSubstanceFinishWork;
    finish.record = record;
    AppendMain(std::move(finish));
    // With no computation, no result will come to lower the pending count, so this command does
    // it.
    if (!started)
    {
        SubstanceCommand notStarted;
        notStarted.kind = kSubstanceNotStarted;
        notStarted.material = owner;
        AppendMain(std::move(notStarted));
    }
    for (auto& [texture, image] : m_WorkState.produced)
    {
        SubstanceCommand output;
        output.kind = kSubstanceOutput;
        output.material = owner;
        output.texture = texture;
        output.image = image;
        AppendMain(std::move(output));
    }
    // The images now belong to the output commands; releasing them here as well would free them
    // twice.
    m_WorkState.produced.clear();
    UnlockMainQueue();
    m_WorkState.current = nullptr;
}

void SubstanceSystem::RequestTextureInput(InstanceID material, InstanceID texture, ImageBuffer& destination)
{
    // The request is filled in and the served flag lowered before m_RequestFlag goes up, because
    // the main thread may act on it at once. The destination stays valid because this thread waits
    // here.
    m_RequestMaterial = material;
    m_RequestTexture = PPtr<Texture2D>(texture);
    m_RequestDestination = &destination;
    m_RequestServed.store(false);
    m_RequestFlag.store(1);
    // The lock semaphore also wakes lock waiters, so the served flag says when the image is there.
    while (!m_RequestServed.load() && !m_Quit.load())
        m_LockSemaphore.try_acquire_for(std::chrono::milliseconds(1));
}

void SubstanceSystem::ServiceTextureInputRequest()
{
    int32_t requested = 1;
    if (!m_RequestFlag.compare_exchange_strong(requested, 0))
        return;
    ImageBuffer& destination = *m_RequestDestination;
    const Texture2D* texture = m_RequestTexture.Get();
    if (texture != nullptr)
    {
        destination.Reformat(texture->GetDataWidth(), texture->GetDataHeight(), kTexFormatRGBA32, true);
        if (texture->ExtractImage(destination, kTextureInputBlitMode, true, 0))
        {
            if (texture->GetLightmapFormat() == kTextureInputSwizzledNormal)
                UnpackNormalMapXY(destination);
            FlipImageVertical(destination);
            // The flag precedes the semaphore, or the woken worker could find the request unserved
            // and sleep again.
            m_RequestServed.store(true);
            m_LockSemaphore.release();
            return;
        }
        FailTextureInput(texture);
    }
    // An unreadable input computes as opaque red, so the material still completes.
    if (destination.GetData() == nullptr)
        destination.Reformat(1, 1, kTexFormatRGBA32, true);
    ClearImage(destination, ColorRGBA32(255, 0, 0, 255), kClearImageColor | kClearImageAlpha);
    m_RequestServed.store(true);
    m_LockSemaphore.release();
}

void SubstanceSystem::FailTextureInput(const Texture2D* texture)
{
    const ProceduralMaterial* material = FindProceduralMaterial(m_RequestMaterial);
    const char* name = material != nullptr ? material->GetName() : "";
    const bool inMemory = texture->GetCPUData() != nullptr && texture->GetCPUData()->HasBuffer();
    ErrorStringObject(inMemory ? FormatString("ProceduralMaterial(%s): Texture input is compressed in undecompressable format, you "
                                              "should switch it to RAW, then reimport the material",
                                              name)
                               : FormatString("ProceduralMaterial(%s): Unexpected error (Texture input is not in RAM), try a reimport",
                                              name),
                      texture->GetInstanceID());
}

ProceduralKit::BudgetRecord SubstanceSystem::BuildBudgetRecord(bool current, const SubstanceLinkedData& linked, int processorCount) const
{
    ProceduralKit::BudgetRecord record{};
    const int processors = std::max(processorCount, 0);
    // With 8 processors, mode 0 marks all 32 slots used, mode 1 marks one and other modes mark 4.
    // hardware_concurrency may return 0, and half of that is still raised to 1.
    const int usedSlots = m_ProcessorUse == 0 ? kBudgetSlotCount : m_ProcessorUse == 1 ? 1 : std::max(1, processors / 2);
    for (int slot = 0; slot < kBudgetSlotCount; ++slot)
        record[kBudgetSlotOffset + slot] = slot < usedSlots ? kBudgetSlotUsed : kBudgetSlotIdle;
    uint64_t budget = GetSubstanceMemoryBudget(current ? linked.budgetLevel : linked.secondBudgetLevel);
    // The value 1 is not given to the current handle; level 0's 64 MiB replaces it.
    if (current && budget == 1)
        budget = GetSubstanceMemoryBudget(0);
    // Lowest byte first: 128 MiB is 0x08000000, so the 8 lands at offset 75 and the other seven
    // bytes are 0.
    for (int i = 0; i < 8; ++i)
        record[kBudgetBytesOffset + i] = static_cast<uint8_t>(budget >> (8 * i));
    return record;
}

void SubstanceSystem::ApplyMemoryBudget(SubstanceLinkedData* linked, bool current)
{
    if (linked == nullptr || linked->engineHandle == nullptr)
        return;
    const ProceduralKit::BudgetRecord record = BuildBudgetRecord(current, *linked, static_cast<int>(std::thread::hardware_concurrency()));
    // A refused push is logged and the start still follows.
    if (ProceduralKit::substanceHandlePushMemoryBudget(linked->engineHandle, 0, record.data(), nullptr, 0) != 0)
        ErrorString("Failed to set substance memory budget");
    if (ProceduralKit::substanceHandleStart(linked->engineHandle, 0) != 0)
        ErrorString("Failed to update substance memory budget");
}

void SubstanceSystem::SetCurrentHandle(SubstanceLinkedData* linked)
{
    // The current record is held, so a material dropping it meanwhile leaves it valid here.
    SubstanceLinkedData* previous = m_CurrentLinkedData.exchange(nullptr);
    // The handle losing its turn gets its second level, unless the next record uses the same one.
    if (previous != nullptr && linked != nullptr && previous->engineHandle != linked->engineHandle)
        ApplyMemoryBudget(previous, false);
    ApplyMemoryBudget(linked, true);
    // Referenced before the previous one is released, so setting the same record again cannot drop
    // its count to zero.
    if (linked != nullptr)
        linked->AddRef();
    m_CurrentLinkedData.store(linked);
    if (previous != nullptr)
        previous->Release();
}

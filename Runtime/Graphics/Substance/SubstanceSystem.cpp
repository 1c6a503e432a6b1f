#include "Runtime/Graphics/Substance/SubstanceSystem.h"

#include <pthread.h>

#include <algorithm>
#include <chrono>
#include <cstdio>

#include "Runtime/Core/Files/PlatformFolders.h"
#include "Runtime/Core/Logging/LogAssert.h"
#include "Runtime/Graphics/Substance/SubstanceCacheFiles.h"
#include "Runtime/Graphics/Substance/SubstanceComputation.h"
#include "Runtime/Graphics/Substance/SubstanceLinkedData.h"
#include "Runtime/Graphics/Substance/SubstancePacking.h"

namespace
{
SubstanceSystem* gSubstanceSystem = nullptr;
constexpr int kBudgetSlotOffset = 4;
constexpr int kBudgetSlotCount = 32;
constexpr int kBudgetBytesOffset = 72;
constexpr uint8_t kBudgetSlotUsed = 9;
constexpr uint8_t kBudgetSlotIdle = 1;

void ReleaseEngineHandleThroughSystem(ProceduralKit::EngineHandle* handle)
{
    if (gSubstanceSystem != nullptr)
        gSubstanceSystem->ReleaseEngineHandle(handle);
    else
        ProceduralKit::substanceHandleRelease(handle);
}

bool LoadsWithoutGeneration(int32_t behavior)
{
    return behavior == kSubstanceNoGenerationAtLoad || behavior == kSubstanceNoGenerationAtLoadCached;
}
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
}

void SubstanceSystem::Destroy()
{
    delete gSubstanceSystem;
    gSubstanceSystem = nullptr;
}

SubstanceSystem::SubstanceSystem() : m_MainThread(std::this_thread::get_id())
{
    m_WorkState.postError = [this](const char* message, InstanceID owner, int status) { PostError(message, owner, status); };
    m_WorkState.setCurrentHandle = [this](SubstanceLinkedData* linked) { SetCurrentHandle(linked); };
    ProceduralKit::substanceContextInit(&m_EngineContext, m_WorkState.MakeEngineCallbacks());
    SubstanceLinkedData::SetEngineHandleReleaser(ReleaseEngineHandleThroughSystem);
    m_Worker = std::thread([this] { WorkerLoop(); });
    pthread_setname_np(m_Worker.native_handle(), "QuorlSubstance");
    SubstanceCommand start;
    start.kind = kSubstanceStart;
    Post(std::move(start));
}

SubstanceSystem::~SubstanceSystem()
{
    m_Quit.store(true);
    m_WorkSemaphore.release();
    m_Worker.join();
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
        m_BatchInFlight.store(0);
    }
}

void SubstanceSystem::Post(SubstanceCommand command)
{
    m_PendingCommands.fetch_add(1);
    m_Posted.Append(std::move(command));
}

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
    if (m_LockWaiter.compare_exchange_strong(waiting, 0))
        m_LockSemaphore.release();
}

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
    command.code = static_cast<uint32_t>(status);
    command.message = message;
    PostMain(std::move(command));
}

bool SubstanceSystem::QueueLink(ProceduralMaterialData* record)
{
    if (record->IsBroken() || record->GetLinkedData() != nullptr)
    {
        delete record;
        return false;
    }
    for (const SubstanceCommand& command : m_Posted.Commands())
        if (command.kind == kSubstanceAddPendingLink && command.record->owner == record->owner)
        {
            delete record;
            return true;
        }
    SubstanceCommand command;
    command.kind = kSubstanceAddPendingLink;
    command.record = record;
    Post(std::move(command));
    m_LinkRequests.fetch_add(1);
    return false;
}

void SubstanceSystem::QueueComputation(ProceduralMaterialData* record)
{
    for (const SubstanceCommand& command : m_Posted.Commands())
        if (command.kind == kSubstanceCompute && command.record->owner == record->owner)
        {
            if (m_Hooks.lowerPendingGenerations)
                m_Hooks.lowerPendingGenerations(record->owner);
            delete record;
            return;
        }
    SubstanceCommand command;
    command.kind = kSubstanceCompute;
    command.record = record;
    Post(std::move(command));
}

void SubstanceSystem::ReleaseEngineHandle(ProceduralKit::EngineHandle* handle)
{
    {
        std::lock_guard<std::mutex> lock(m_HandleUsersMutex);
        m_HandleUsers.erase(handle);
    }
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

void SubstanceSystem::Update(bool)
{
    if (m_LinkRequests.exchange(0) > 0)
    {
        SubstanceCommand link;
        link.kind = kSubstanceLinkPending;
        Post(std::move(link));
    }
    int32_t free = 0;
    if (m_MainQueueLock.compare_exchange_strong(free, 1))
    {
        SubstanceCommandQueue taken;
        taken.Swap(m_Main);
        UnlockMainQueue();
        ProcessCommands(taken);
    }
    int32_t idle = 0;
    if (!m_Posted.Empty() && m_BatchInFlight.compare_exchange_strong(idle, 1))
    {
        m_Posted.Swap(m_HandedOver);
        m_WorkSemaphore.release();
    }
    ApplyResults();
}

void SubstanceSystem::ApplyResults()
{
    const int count = static_cast<int>(std::min<size_t>(m_Results.size(), kMaterialsPerFrame));
    for (int i = 0; i < count; ++i)
    {
        auto entry = m_Results.begin();
        const InstanceID material = entry->first;
        for (auto& [texture, image] : entry->second)
        {
            if (m_Hooks.applyOutput)
                m_Hooks.applyOutput(texture, image);
            ReleaseSubstanceOutputImage(image);
            m_WaitingOutputs.fetch_sub(1);
        }
        if (m_Hooks.resultsApplied)
            m_Hooks.resultsApplied(material);
        m_Results.erase(entry);
    }
    if (count > 0 && m_WaitingOutputs.load() == 0)
    {
        // The uploads are queued on the device; the fence closes the cycle once it has them.
        m_Fences.fetch_add(1);
        SubstanceCommand fence;
        fence.kind = kSubstanceFence;
        Post(std::move(fence));
    }
}

bool SubstanceSystem::IsProcessing() const
{
    return m_PendingCommands.load() > 0 || m_WaitingOutputs.load() > 0 || m_Fences.load() > 0;
}

void SubstanceSystem::WaitForCompletion(float* progress)
{
    const int32_t total = m_PendingLinkCount.load();
    while (IsProcessing())
    {
        if (std::this_thread::get_id() == m_MainThread)
            Update(false);
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    if (progress != nullptr && total == 0)
        *progress = 1.0f;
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
        const std::string name = m_Hooks.materialName ? m_Hooks.materialName(command.material) : "INVALID";
        char text[512];
        std::snprintf(text, sizeof(text), "%s Material(%s) Error Code (%u)", command.message.c_str(), name.c_str(), command.code);
        ErrorStringObject(text, name == "INVALID" ? 0 : command.material);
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
        if (m_Hooks.queueMaterial)
            m_Hooks.queueMaterial(command.material, true);
        break;
    case kSubstanceAddPendingLink:
        m_PendingLinks.push_back(command.record);
        m_PendingLinkCount.fetch_add(1);
        break;
    case kSubstanceFinishAndCompute:
    {
        const InstanceID owner = command.record->owner;
        const bool found = m_Hooks.applyProcessedData && m_Hooks.applyProcessedData(*command.record);
        delete command.record;
        if (found && m_Hooks.queueMaterial)
            m_Hooks.queueMaterial(owner, false);
        break;
    }
    case kSubstanceReleaseHandle:
        ProceduralKit::substanceHandleRelease(command.handle);
        break;
    case kSubstanceFinishWork:
        FinishWork(command.record);
        break;
    case kSubstanceOutput:
        m_Results[command.material].emplace_back(command.texture, command.image);
        m_WaitingOutputs.fetch_add(1);
        break;
    case kSubstanceFence:
        m_Fences.fetch_sub(1);
        break;
    case kSubstanceNotStarted:
        if (m_Hooks.lowerPendingGenerations)
            m_Hooks.lowerPendingGenerations(command.material);
        break;
    default:
        break;
    }
    command.record = nullptr;
}

void SubstanceSystem::FinishWork(ProceduralMaterialData* record)
{
    if (m_Hooks.applyProcessedData)
        m_Hooks.applyProcessedData(*record);
    delete record;
}

void SubstanceSystem::LinkPendingMaterials()
{
    if (m_PendingLinks.empty())
        return;
    PackSubstances(m_PendingLinks, m_EngineContext);
    const bool playing = m_Hooks.isPlaying && m_Hooks.isPlaying();
    bool computeLater = false;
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
        const bool generates = !LoadsWithoutGeneration(record->m_LoadingBehavior);
        SubstanceCommand command;
        command.record = record;
        command.kind = kSubstanceFinishWork;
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
        SubstanceCommand notStarted;
        notStarted.kind = kSubstanceNotStarted;
        notStarted.material = record->owner;
        PostMain(std::move(notStarted));
        delete record;
        return;
    }
    ReleaseSubstanceOutputImages(m_WorkState.produced);
    const bool started = StartSubstanceComputation(*record, m_WorkState);
    const InstanceID owner = record->owner;
    LockMainQueue();
    SubstanceCommand finish;
    finish.kind = kSubstanceFinishWork;
    finish.record = record;
    AppendMain(std::move(finish));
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
    m_WorkState.produced.clear();
    UnlockMainQueue();
}

ProceduralKit::BudgetRecord SubstanceSystem::BuildBudgetRecord(bool current, const SubstanceLinkedData& linked, int processorCount) const
{
    ProceduralKit::BudgetRecord record{};
    const int processors = std::max(processorCount, 0);
    const int usedSlots = m_ProcessorUse == 0 ? kBudgetSlotCount : m_ProcessorUse == 1 ? 1 : std::max(1, processors / 2);
    for (int slot = 0; slot < kBudgetSlotCount; ++slot)
        record[kBudgetSlotOffset + slot] = slot < usedSlots ? kBudgetSlotUsed : kBudgetSlotIdle;
    uint64_t budget = GetSubstanceMemoryBudget(current ? linked.budgetLevel : linked.secondBudgetLevel);
    if (current && budget == 1)
        budget = GetSubstanceMemoryBudget(0);
    for (int i = 0; i < 8; ++i)
        record[kBudgetBytesOffset + i] = static_cast<uint8_t>(budget >> (8 * i));
    return record;
}

void SubstanceSystem::ApplyMemoryBudget(SubstanceLinkedData* linked, bool current)
{
    if (linked == nullptr || linked->engineHandle == nullptr)
        return;
    const ProceduralKit::BudgetRecord record = BuildBudgetRecord(current, *linked, static_cast<int>(std::thread::hardware_concurrency()));
    if (ProceduralKit::substanceHandlePushMemoryBudget(linked->engineHandle, 0, record.data(), nullptr, 0) != 0)
        ErrorString("Failed to set substance memory budget");
    if (ProceduralKit::substanceHandleStart(linked->engineHandle, 0) != 0)
        ErrorString("Failed to update substance memory budget");
}

void SubstanceSystem::SetCurrentHandle(SubstanceLinkedData* linked)
{
    // The current record is held, so a material dropping it meanwhile leaves it valid here.
    SubstanceLinkedData* previous = m_CurrentLinkedData.exchange(nullptr);
    if (previous != nullptr && linked != nullptr && previous->engineHandle != linked->engineHandle)
        ApplyMemoryBudget(previous, false);
    ApplyMemoryBudget(linked, true);
    if (linked != nullptr)
        linked->AddRef();
    m_CurrentLinkedData.store(linked);
    if (previous != nullptr)
        previous->Release();
}

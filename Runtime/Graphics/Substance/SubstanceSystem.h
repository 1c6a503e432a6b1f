#pragma once
// The process-wide scheduler of procedural-material work: requests become work records on the
// main thread, a worker ("QuorlSubstance") links and computes them, and the main thread takes
// the generated images back, at most 40 materials a frame.
#include <atomic>
#include <cstdint>
#include <functional>
#include <map>
#include <mutex>
#include <semaphore>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "Platform/ProceduralKit/Engine.h"
#include "Runtime/Graphics/Substance/ProceduralMaterialData.h"
#include "Runtime/Graphics/Substance/SubstanceWorkState.h"

enum SubstanceCommandKind : int32_t
{
    kSubstanceAddHandleUser = 0,
    kSubstanceApplyBudget = 1,
    kSubstanceError = 2,
    kSubstanceLinkPending = 3,
    kSubstanceNothing = 4,
    kSubstanceStart = 5,
    kSubstanceCompute = 6,
    kSubstanceQueueSynchronous = 7,
    kSubstanceAddPendingLink = 8,
    kSubstanceFinishAndCompute = 9,
    kSubstanceReleaseHandle = 10,
    kSubstanceFinishWork = 11,
    kSubstanceOutput = 12,
    kSubstanceFence = 13,
    kSubstanceNotStarted = 14,
};

struct SubstanceCommand
{
    int32_t kind = kSubstanceNothing;
    ProceduralMaterialData* record = nullptr;
    ProceduralKit::EngineHandle* handle = nullptr;
    InstanceID material = 0;
    InstanceID texture = 0;
    uint32_t code = 0;
    std::string message;
    ProceduralKit::OutputImage image;
};

// Queues reuse their storage between batches, but let go of it after a burst.
class SubstanceCommandQueue
{
public:
    static constexpr size_t kKeptCapacity = 32;
    void Append(SubstanceCommand command) { m_Commands.push_back(std::move(command)); }
    std::vector<SubstanceCommand>& Commands() { return m_Commands; }
    size_t Size() const { return m_Commands.size(); }
    bool Empty() const { return m_Commands.empty(); }
    size_t Capacity() const { return m_Commands.capacity(); }
    void Swap(SubstanceCommandQueue& other) { m_Commands.swap(other.m_Commands); }
    void Reset()
    {
        const bool burst = m_Commands.size() > kKeptCapacity;
        m_Commands.clear();
        if (burst)
            std::vector<SubstanceCommand>().swap(m_Commands);
    }

private:
    std::vector<SubstanceCommand> m_Commands;
};

// What the system asks of the materials, which live on the main thread only.
struct SubstanceMaterialHooks
{
    // Applies a finished work record to its material; false when the material is gone.
    std::function<bool(const ProceduralMaterialData& record)> applyProcessedData;
    // Uploads an image into a texture; false when the texture is gone.
    std::function<bool(InstanceID texture, const ProceduralKit::OutputImage& image)> applyOutput;
    // Lowers the material's pending generations and clears its linked-user flag; false when gone.
    std::function<bool(InstanceID material)> resultsApplied;
    std::function<void(InstanceID material)> lowerPendingGenerations;
    std::function<void(InstanceID material, bool synchronous)> queueMaterial;
    std::function<bool()> isPlaying;
    // The material's name, "INVALID" when it cannot be found.
    std::function<std::string(InstanceID material)> materialName;
};

class SubstanceSystem
{
public:
    static constexpr int kMaterialsPerFrame = 40;

    SubstanceSystem();
    ~SubstanceSystem();

    static void Create();
    static void Destroy();

    void SetMaterialHooks(SubstanceMaterialHooks hooks) { m_Hooks = std::move(hooks); }

    void Update(bool skipAnimation);
    bool IsProcessing() const;
    void WaitForCompletion(float* progress = nullptr);

    // Main thread: takes ownership of the record.
    bool QueueLink(ProceduralMaterialData* record);
    void QueueComputation(ProceduralMaterialData* record);
    void PostError(const char* message, InstanceID material, int status);
    void ReleaseEngineHandle(ProceduralKit::EngineHandle* handle);

    // Budget record slots: 0 every processor, 1 only the first, 2 half of them.
    void SetProcessorUse(int32_t use) { m_ProcessorUse = use; }
    ProceduralKit::BudgetRecord BuildBudgetRecord(bool current, const SubstanceLinkedData& linked, int processorCount) const;
    void ApplyMemoryBudget(SubstanceLinkedData* linked, bool current);

    ProceduralKit::EngineContext* GetEngineContext() const { return m_EngineContext; }
    const SubstanceCommandQueue& PostedQueue() const { return m_Posted; }

private:
    void Post(SubstanceCommand command);
    void PostMain(SubstanceCommand command);
    void AppendMain(SubstanceCommand command); // main-queue lock held
    void LockMainQueue();
    void UnlockMainQueue();
    void ProcessCommands(SubstanceCommandQueue& queue);
    void ProcessCommand(SubstanceCommand& command);
    void LinkPendingMaterials();
    void RunComputation(ProceduralMaterialData* record);
    void FinishWork(ProceduralMaterialData* record);
    void ApplyResults();
    void SetCurrentHandle(SubstanceLinkedData* linked);
    void WorkerLoop();

    ProceduralKit::EngineContext* m_EngineContext = nullptr;
    SubstanceWorkState m_WorkState;
    SubstanceMaterialHooks m_Hooks;
    std::counting_semaphore<> m_WorkSemaphore{0};
    std::counting_semaphore<> m_LockSemaphore{0};
    std::atomic<int32_t> m_PendingCommands{0};
    std::atomic<int32_t> m_BatchInFlight{0};
    SubstanceCommandQueue m_Posted, m_HandedOver, m_Main;
    std::atomic<int32_t> m_MainQueueLock{0};
    std::atomic<int32_t> m_LockWaiter{0};
    std::atomic<int32_t> m_LinkRequests{0};
    std::vector<ProceduralMaterialData*> m_PendingLinks; // worker only
    std::atomic<int32_t> m_PendingLinkCount{0};
    std::map<InstanceID, std::vector<std::pair<InstanceID, ProceduralKit::OutputImage>>> m_Results;
    std::atomic<int32_t> m_WaitingOutputs{0};
    std::atomic<int32_t> m_Fences{0};
    std::atomic<int32_t> m_Started{0};
    std::atomic<SubstanceLinkedData*> m_CurrentLinkedData{nullptr};
    // Filled on the main thread; a handle released on the worker leaves it too.
    std::mutex m_HandleUsersMutex;
    std::map<ProceduralKit::EngineHandle*, std::set<InstanceID>> m_HandleUsers;
    int32_t m_ProcessorUse = 0;
    std::atomic<bool> m_Quit{false};
    std::thread m_Worker;
    std::thread::id m_MainThread;
};

SubstanceSystem* GetSubstanceSystem();

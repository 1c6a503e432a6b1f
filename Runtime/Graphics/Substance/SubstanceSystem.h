#pragma once
// The process-wide scheduler of procedural-material work: requests become work records on the
// main thread, a worker ("QuorlSubstance") links and computes them, and the main thread takes
// the generated images back, at most 40 materials a frame.
#include <atomic>
#include <cstdint>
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
#include "Runtime/Objects/PPtr.h"

class ImageBuffer;
class ProceduralMaterial;
class Texture2D;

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
    const std::vector<SubstanceCommand>& Commands() const { return m_Commands; }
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

// How far a wait for completion got: `output` (when set) receives done x scale / total.
struct SubstanceProgress
{
    float* output = nullptr;
    float scale = 1.0f;
    float total = 0.0f;
    float done = 0.0f;
};

// A material's generated images waiting for the main thread: {texture InstanceID, image}.
using SubstanceMaterialResults = std::vector<std::pair<InstanceID, ProceduralKit::OutputImage>>;

class SubstanceSystem
{
public:
    static constexpr int kMaterialsPerFrame = 40;

    SubstanceSystem();
    ~SubstanceSystem();

    static void Create();
    static void Destroy();

    void Update(bool skipAnimation);
    // The player loop's update: in a deterministic run, the generations it started are finished
    // and applied before it returns.
    void UpdateFrame();
    bool IsProcessing() const;
    // Main thread: runs the system until nothing is in flight.
    void WaitForCompletion(SubstanceProgress* progress);

    // Main thread. A synchronous request only re-applies the material's memory budget.
    void QueueSubstance(ProceduralMaterial& material, bool synchronous);
    // True when a link request of the material was already waiting.
    bool QueueLink(ProceduralMaterial& material);
    // A broken material takes no input values.
    static void SetInputValue(ProceduralMaterial& material, SubstanceInput& input, const SubstanceValue& value);
    void AddAnimatedMaterial(const ProceduralMaterial& material);
    void RemoveAnimatedMaterial(InstanceID material);
    const std::vector<InstanceID>& GetAnimatedMaterials() const { return m_AnimatedMaterials; }
    void ForgetMaterialOfHandle(ProceduralKit::EngineHandle* handle, InstanceID material);
    void ReleaseInputImagesOfHandle(ProceduralKit::EngineHandle* handle);

    void PostError(const char* message, InstanceID material, int status);
    void ReleaseEngineHandle(ProceduralKit::EngineHandle* handle);
    // Worker: asks the main thread for the pixels of an input texture and waits for them.
    void RequestTextureInput(InstanceID material, InstanceID texture, ImageBuffer& destination);
    void ServiceTextureInputRequest();

    // Budget record slots: 0 every processor, 1 only the first, 2 half of them.
    void SetProcessorUse(int32_t use) { m_ProcessorUse = use; }
    ProceduralKit::BudgetRecord BuildBudgetRecord(bool current, const SubstanceLinkedData& linked, int processorCount) const;
    void ApplyMemoryBudget(SubstanceLinkedData* linked, bool current);

    ProceduralKit::EngineContext* GetEngineContext() const { return m_EngineContext; }
    const SubstanceCommandQueue& PostedQueue() const { return m_Posted; }
    // Whether the worker still holds a handed-over batch.
    bool IsBatchInFlight() const { return m_BatchInFlight.load() != 0; }

private:
    // Takes ownership of the record.
    void PostWorkRecord(int32_t kind, ProceduralMaterialData* record);
    bool HoldsPostedCommand(int32_t kind, InstanceID owner, const SubstanceLinkedData* linked) const;
    void Post(SubstanceCommand command);
    void PostMain(SubstanceCommand command);
    void AppendMain(SubstanceCommand command); // main-queue lock held
    void LockMainQueue();
    void UnlockMainQueue();
    void ProcessCommands(SubstanceCommandQueue& queue);
    void ProcessCommand(SubstanceCommand& command);
    void LinkPendingMaterials();
    void RunComputation(ProceduralMaterialData* record);
    ProceduralMaterial* FinishWork(ProceduralMaterialData* record);
    void ApplyResults();
    void ApplyMaterialResults(InstanceID material, SubstanceMaterialResults& images);
    void UpdateAnimatedMaterials();
    void FailTextureInput(const Texture2D* texture);
    void SetCurrentHandle(SubstanceLinkedData* linked);
    void WorkerLoop();

    ProceduralKit::EngineContext* m_EngineContext = nullptr;
    SubstanceWorkState m_WorkState;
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
    std::map<InstanceID, SubstanceMaterialResults> m_Results;
    std::atomic<int32_t> m_WaitingOutputs{0};
    std::atomic<int32_t> m_Fences{0};
    std::atomic<int32_t> m_Started{0};
    std::atomic<SubstanceLinkedData*> m_CurrentLinkedData{nullptr};
    // One texture-input request at a time, from the worker.
    InstanceID m_RequestMaterial = 0;
    PPtr<Texture2D> m_RequestTexture;
    ImageBuffer* m_RequestDestination = nullptr;
    std::atomic<int32_t> m_RequestFlag{0};
    std::atomic<bool> m_RequestServed{false};
    std::vector<InstanceID> m_AnimatedMaterials;
    bool m_Waiting = false;
    // Filled on the main thread; a handle released on the worker leaves it too.
    std::mutex m_HandleUsersMutex;
    std::map<ProceduralKit::EngineHandle*, std::set<InstanceID>> m_HandleUsers;
    int32_t m_ProcessorUse = 0;
    std::atomic<bool> m_Quit{false};
    std::thread m_Worker;
    std::thread::id m_MainThread;
};

SubstanceSystem* GetSubstanceSystem();

/*
 * Drives playable graphs through the phases of the player loop and deletes playables and released
 * graphs between walks. The player loop's hooks reach a single instance: a frame starts by
 * deleting queued playables and advancing clocks, and each phase then drains the queues, walks its
 * entries and calls the processing functions the players asked for. Entries of job-safe graphs are
 * walked in jobs, the others on the calling thread. Jobs and loops hold on to the entry lists
 * during a phase, so registrations made meanwhile wait in a queue, as unregistrations and
 * deletions do at any time.
 */
#include "Runtime/Animator/Director/DirectorManager.h"

#include <algorithm>

#include "Runtime/Animator/Director/DirectorPlayer.h"
#include "Runtime/Animator/Director/GraphTraversal.h"
#include "Runtime/Animator/Director/Playable.h"
#include "Runtime/Core/Allocator/MemoryManager.h"
#include "Runtime/Core/Callbacks/GlobalCallbacks.h"
#include "Runtime/Core/Jobs/JobSystem.h"
#include "Runtime/Core/Startup/InitCleanup.h"
#include "Runtime/Objects/Time/TimeManager.h"
#include "Runtime/Objects/PlayerLoopCallbacks.h"

namespace
{
DirectorManager* s_Instance = nullptr;

// Before the fixed-step loop: pools refilled, destroyed playables deleted, frame clocks advanced.
void PrepareDirectorFrame()
{
    // The hooks stay installed after Destroy, so each of them has to check for the instance.
    if (s_Instance == nullptr)
        return;
    s_Instance->PrepareFrame();
    if (const TimeManager* time = TimeManager::Get())
        s_Instance->AdvanceVariableTimeGraphs(time->GetDeltaTime(), static_cast<float>(time->GetUnscaledDeltaTime()), time->GetTimeScale());
}

void AdvanceDirectorFixedTime()
{
    if (s_Instance == nullptr)
        return;
    if (const TimeManager* time = TimeManager::Get())
        s_Instance->AdvanceFixedTimeGraphs(time->GetFixedTimestep(), time->GetTimeScale());
}

// The hooks are plain function pointers without arguments, so the phase is baked in as a template
// parameter.
template<uint32_t Phase>
void ProcessDirectorPhase()
{
    if (s_Instance != nullptr)
        s_Instance->ProcessPhase(Phase);
}

void InstallPlayerLoopHooks()
{
    PlayerLoopCallbacks& hooks = GetPlayerLoopCallbacks();
    hooks.DirectorPrepareFrame = &PrepareDirectorFrame;
    hooks.DirectorFixedTime = &AdvanceDirectorFixedTime;
    hooks.DirectorFixedUpdate = &ProcessDirectorPhase<kDirectorPhaseFixedUpdate>;
    hooks.DirectorFixedUpdatePost = &ProcessDirectorPhase<kDirectorPhaseFixedUpdatePost>;
    hooks.DirectorUpdate = &ProcessDirectorPhase<kDirectorPhaseUpdate>;
    hooks.DirectorPreAnimation = &ProcessDirectorPhase<kDirectorPhasePreAnimation>;
    hooks.DirectorPostAnimation = &ProcessDirectorPhase<kDirectorPhasePostAnimation>;
    hooks.DirectorLateUpdate = &ProcessDirectorPhase<kDirectorPhaseLateUpdate>;
    hooks.DirectorPreRender = &ProcessDirectorPhase<kDirectorPhasePreRender>;
}

void CleanupDirectorAtExitPlay()
{
    if (s_Instance != nullptr)
        s_Instance->CleanupAtExitPlay();
}

template<class T>
void SwapRemoveIf(std::vector<T>& list, PlayableGraph* graph)
{
    for (size_t i = 0; i < list.size();)
    {
        // The last element moves into the gap and has not been tested yet, so the index advances
        // only past elements that stay. The order of the list is not kept.
        if (list[i].graph != graph)
        {
            ++i;
            continue;
        }
        list[i] = list.back();
        list.pop_back();
    }
}

bool SwapRemove(std::vector<PlayableGraph*>& list, PlayableGraph* graph)
{
    // Removes the first match only and tells whether there was one; the last element takes its
    // place.
    auto found = std::find(list.begin(), list.end(), graph);
    if (found == list.end())
        return false;
    *found = list.back();
    list.pop_back();
    return true;
}

// The player shuts scripting down before the engine's clean-up runs: destroyed playables let go of
// their script objects while the runtime still lives.
void DrainBeforeScriptingStops()
{
    if (s_Instance != nullptr)
        s_Instance->DrainDeletionQueue();
}

const InitCleanupRegistration s_Registration([](void*) { DirectorManager::Create(); }, [](void*) { DirectorManager::Destroy(); }, 0);
}

void DirectorManager::Create()
{
    if (s_Instance == nullptr)
        s_Instance = QUORL_NEW(DirectorManager, kMemDirector);
    InstallPlayerLoopHooks();
    GlobalCallbacks& callbacks = GlobalCallbacks::Get();
    // Create may run more than once, so each callback is registered only if it is not there yet.
    if (!callbacks.playerQuit.IsRegistered(&DrainBeforeScriptingStops))
        callbacks.playerQuit.Register(&DrainBeforeScriptingStops);
    if (!callbacks.exitPlayMode.IsRegistered(&CleanupDirectorAtExitPlay))
        callbacks.exitPlayMode.Register(&CleanupDirectorAtExitPlay);
}

void DirectorManager::Destroy()
{
    GlobalCallbacks::Get().playerQuit.Unregister(&DrainBeforeScriptingStops);
    GlobalCallbacks::Get().exitPlayMode.Unregister(&CleanupDirectorAtExitPlay);
    QUORL_DELETE(s_Instance, kMemDirector);
    s_Instance = nullptr;
}

// Needs a living instance; code that may run before Create or after Destroy asks Exists first.
DirectorManager& DirectorManager::Get() { return *s_Instance; }

bool DirectorManager::Exists() { return s_Instance != nullptr; }


DirectorManager::~DirectorManager()
{
    // Graphs go before playables, as in ProcessPhase, so the entries of unregistered graphs are
    // gone when their roots are deleted.
    DrainUnregistrationQueue();
    DrainDeletionQueue();
}

void DirectorManager::DetachFromOutputs(Playable& playable)
{
    for (int32_t output = 0; output < playable.GetOutputCount(); ++output)
    {
        Playable* target = playable.GetOutput(output);
        if (target == nullptr)
            continue;
        // One target may read the playable through several inputs, so the search goes on after a
        // match.
        for (int32_t input = 0; input < target->GetInputCount(); ++input)
            if (target->GetInput(input) == &playable)
                target->SetInputConnection(nullptr, input);
        playable.SetOutputConnection(nullptr, output);
    }
}

void DirectorManager::DestroyPlayable(Playable* playable)
{
    // MarkDestroyed refuses a playable that is already marked. That ends the recursion at inputs
    // shared by several playables and keeps a playable from being queued twice.
    if (playable == nullptr || !playable->MarkDestroyed())
        return;
    DetachFromOutputs(*playable);
    for (int32_t input = 0; input < playable->GetInputCount(); ++input)
    {
        Playable* source = playable->GetInput(input);
        if (source == nullptr)
            continue;
        // The link is cut before the recursion, so the source no longer appears as an input here.
        // Sources are queued ahead of the playable that read them.
        Playable::Disconnect(playable, input);
        DestroyPlayable(source);
    }
    // Handles go stale at once, although the object itself lives on until the queue is drained.
    if (PlayableHandleNode* node = playable->GetHandleNode())
    {
        node->playable = nullptr;
        ++node->version;
    }
    // Taken only after the recursion has returned: the mutex is not recursive, and a nested call
    // locks it too.
    std::lock_guard<std::mutex> lock(m_DeletionMutex);
    m_DeletionQueue.push_back(playable);
}

void DirectorManager::DrainDeletionQueue()
{
    std::vector<Playable*> queued;
    {
        // The queue is swapped out under the lock and worked off without it, so releasing a
        // playable may queue others without a deadlock. Those wait for the next drain.
        std::lock_guard<std::mutex> lock(m_DeletionMutex);
        queued.swap(m_DeletionQueue);
    }
    // The entries must drop their root pointers before the playables behind them are freed.
    if (!queued.empty())
        ForgetRoots(queued);
    for (Playable* playable : queued)
    {
        playable->ReleaseManaged();
        QUORL_DELETE(playable, kMemDirector);
    }
}

void DirectorManager::ForgetRoots(const std::vector<Playable*>& queued)
{
    // Sorted as a copy for the binary search, so the caller's list keeps its deletion order.
    std::vector<Playable*> deleted = queued;
    std::sort(deleted.begin(), deleted.end());
    auto isDeleted = [&](const Playable* root) { return std::binary_search(deleted.begin(), deleted.end(), root); };
    for (uint32_t phase = 0; phase < kDirectorPhaseCount; ++phase)
    {
        // The entry stays in its list with a null root; only unregistering the graph removes it.
        for (auto* entries : { &m_ParallelEntries[phase], &m_SerialEntries[phase] })
            for (DirectorUpdateEntry& entry : *entries)
                if (isDeleted(entry.root))
                    entry.root = nullptr;
        for (DirectorPhaseCallback& callback : m_PhaseCallbacks[phase])
            for (DirectorProcessEntry& entry : callback.entries)
                if (isDeleted(entry.root))
                    entry.root = nullptr;
    }
}

void DirectorManager::PrepareFrame()
{
    m_PortPool.Refill();
    DrainDeletionQueue();
}

size_t DirectorManager::GetQueuedDeletionCount()
{
    std::lock_guard<std::mutex> lock(m_DeletionMutex);
    return m_DeletionQueue.size();
}

std::vector<PlayableGraph*> DirectorManager::TakeQueue(std::mutex& mutex, std::vector<PlayableGraph*>& queue)
{
    std::vector<PlayableGraph*> taken;
    std::lock_guard<std::mutex> lock(mutex);
    taken.swap(queue);
    return taken;
}

void DirectorManager::RequestRegistration(PlayableGraph* graph)
{
    // During a phase the jobs hold a pointer to the entry lists, and adding to a list could move
    // its elements. Such graphs join at the start of the next processed phase.
    if (!m_Busy)
    {
        RegisterGraph(graph);
        return;
    }
    std::lock_guard<std::mutex> lock(m_RegistrationMutex);
    m_RegistrationQueue.push_back(graph);
}

// Queued even outside a phase, so the graph must stay alive until the drain. One with a release
// request is deleted there.
void DirectorManager::RequestUnregistration(PlayableGraph* graph)
{
    std::lock_guard<std::mutex> lock(m_UnregistrationMutex);
    m_UnregistrationQueue.push_back(graph);
}

// Each binding becomes one update entry in the graph's own phase, plus one process entry for each
// callback its player asks for. Those callbacks may belong to other phases.
void DirectorManager::RegisterGraph(PlayableGraph* graph)
{
    const uint32_t phase = graph->GetUpdatePhase();
    (phase == kDirectorPhaseFixedUpdate ? m_FixedTimeGraphs : m_VariableTimeGraphs).push_back(graph);
    std::vector<DirectorProcessRequest> requests;
    for (size_t binding = 0; binding < graph->GetBindingCount(); ++binding)
    {
        DirectorPlayer* player = graph->GetPlayer(binding);
        Playable* root = graph->GetRoot(binding);
        const int32_t outputIndex = graph->GetOutputIndex(binding);
        auto& entries = graph->IsJobSafe() ? m_ParallelEntries[phase] : m_SerialEntries[phase];
        entries.push_back({ graph, player, outputIndex, root, graph->GetHash(binding) });

        requests.clear();
        player->GetProcessCallbacks(requests);
        for (const DirectorProcessRequest& request : requests)
        {
            auto& callbacks = m_PhaseCallbacks[request.phase];
            // Entries with the same function in the same phase share one record, so the function
            // is called once with all of them.
            auto record = std::find_if(callbacks.begin(), callbacks.end(),
                                       [&](const DirectorPhaseCallback& callback) { return callback.function == request.function; });
            if (record == callbacks.end())
                record = callbacks.insert(callbacks.end(), DirectorPhaseCallback { request.function, {} });
            record->entries.push_back({ graph, player, outputIndex, root });
        }
    }
}

bool DirectorManager::UnregisterGraph(PlayableGraph* graph)
{
    // Both lists are tried, and a graph found in neither counts as not registered, which leaves
    // the entries alone.
    const bool wasVariable = SwapRemove(m_VariableTimeGraphs, graph);
    const bool wasFixed = SwapRemove(m_FixedTimeGraphs, graph);
    if (!wasVariable && !wasFixed)
        return false;
    RemoveEntriesOf(graph);
    return true;
}

void DirectorManager::RemoveEntriesOf(PlayableGraph* graph)
{
    const uint32_t phase = graph->GetUpdatePhase();
    SwapRemoveIf(m_ParallelEntries[phase], graph);
    SwapRemoveIf(m_SerialEntries[phase], graph);
    // Every phase is searched because a player may have asked for callbacks outside the graph's
    // update phase.
    for (auto& callbacks : m_PhaseCallbacks)
        for (DirectorPhaseCallback& callback : callbacks)
            SwapRemoveIf(callback.entries, graph);
}

void DirectorManager::DrainRegistrationQueue()
{
    for (PlayableGraph* graph : TakeQueue(m_RegistrationMutex, m_RegistrationQueue))
        RegisterGraph(graph);
}

void DirectorManager::DrainUnregistrationQueue()
{
    for (PlayableGraph* graph : TakeQueue(m_UnregistrationMutex, m_UnregistrationQueue))
    {
        // The entries go first, since they point to the graph that may be deleted next.
        UnregisterGraph(graph);
        if (graph->IsReleaseRequested())
            QUORL_DELETE(graph, kMemDirector);
    }
}

// Walks one root and compares the hash of the walk with the one remembered. On a difference the
// player is told and the new hash is kept, so an unchanged graph is not reported again. For
// job-safe graphs this runs on worker threads, and so does the player's callback.
void DirectorManager::UpdateEntry(DirectorUpdateEntry& entry)
{
    GraphVisitor visitor = MakePrepareFrameVisitor();
    visitor.askJobSafe = false;
    FrameData& frame = entry.graph->GetFrameData();
    GraphTraversal(visitor, &frame, entry.root, entry.player, entry.outputIndex);
    if (visitor.hash == entry.hash)
        return;
    frame.flags |= FrameData::kTopologyChanged;
    entry.player->OnGraphTopologyChanged(&frame, entry.root, entry.outputIndex);
    entry.hash = visitor.hash;
}

namespace
{
// Entries walked by one job: a walk of a small tree costs less than a job's hand-over.
constexpr unsigned kEntriesPerJob = 16;
}

// Returns true only when jobs were submitted that the caller must wait for; without a worker queue
// the entries are walked right here. The list must not change until the jobs are done.
bool DirectorManager::SubmitParallelEntries(std::vector<DirectorUpdateEntry>& entries, JobSetHandle& jobs)
{
    if (entries.empty())
        return false;
    if (!HasWorkerJobQueue())
    {
        for (DirectorUpdateEntry& entry : entries)
            UpdateEntry(entry);
        return false;
    }
    auto walkBatch = [](void* data, unsigned batch) {
        auto& list = *static_cast<std::vector<DirectorUpdateEntry>*>(data);
        const size_t end = std::min<size_t>(list.size(), (batch + 1) * size_t { kEntriesPerJob });
        for (size_t index = batch * size_t { kEntriesPerJob }; index < end; ++index)
            UpdateEntry(list[index]);
    };
    // Rounded up so that a partial batch gets a job: 33 entries make 3 batches, 0 to 15, 16 to 31
    // and the single entry 32, where the end is clamped to the list size.
    const int batches = static_cast<int>((entries.size() + kEntriesPerJob - 1) / kEntriesPerJob);
    SubmitJobForEach(jobs, walkBatch, &entries, batches);
    return true;
}

void DirectorManager::ProcessPhase(uint32_t phase)
{
    // Registration comes first, so a graph that waits in both queues is added and then removed.
    // The other way round, the removal would find nothing and the graph would be added after it.
    DrainRegistrationQueue();
    DrainUnregistrationQueue();
    DrainDeletionQueue();
    m_Busy = true;
    JobSetHandle jobs;
    const bool parallel = SubmitParallelEntries(m_ParallelEntries[phase], jobs);
    // These run on the calling thread while the jobs may still be walking the parallel entries.
    for (DirectorUpdateEntry& entry : m_SerialEntries[phase])
        UpdateEntry(entry);
    // The processing functions start only after all walks of the phase have finished.
    if (parallel)
        WaitForJobSet(jobs);
    // Indexed: a processing function may register graphs, which adds records only after the phase.
    for (size_t i = 0; i < m_PhaseCallbacks[phase].size(); ++i)
    {
        const DirectorPhaseCallback& callback = m_PhaseCallbacks[phase][i];
        callback.function(callback.entries);
    }
    m_Busy = false;
}

namespace
{
struct GraphAdvance
{
    const std::vector<PlayableGraph*>* graphs;
    const float* deltaByMode;
    float timeScale;
};
}

void DirectorManager::AdvanceGraphs(const std::vector<PlayableGraph*>& graphs, const float* deltaByMode, float timeScale)
{
    if (graphs.empty())
        return;
    // Lives on the stack and is read by the jobs, which is why this method waits for them before
    // it returns.
    GraphAdvance advance { &graphs, deltaByMode, timeScale };
    auto advanceOne = [](void* data, unsigned index) {
        const auto& work = *static_cast<GraphAdvance*>(data);
        PlayableGraph* graph = (*work.graphs)[index];
        const uint32_t mode = graph->GetTimeMode();
        // Modes below kGraphTimeManual pick their delta from the table; the others advance by 0
        // and never index it.
        graph->AdvanceTime(mode < kGraphTimeManual ? work.deltaByMode[mode] : 0.0f, work.timeScale);
    };
    if (!HasWorkerJobQueue())
    {
        for (unsigned index = 0; index < graphs.size(); ++index)
            advanceOne(&advance, index);
        return;
    }
    JobSetHandle jobs;
    SubmitJobForEach(jobs, advanceOne, &advance, static_cast<int>(graphs.size()));
    WaitForJobSet(jobs);
}

void DirectorManager::AdvanceVariableTimeGraphs(float scaledDelta, float unscaledDelta, float timeScale)
{
    // Indexed by time mode: with 0.01 scaled and 0.02 unscaled, modes 0 and 1 advance by 0.01 and
    // mode 2 by 0.02.
    const float deltaByMode[] = { scaledDelta, scaledDelta, unscaledDelta };
    AdvanceGraphs(m_VariableTimeGraphs, deltaByMode, timeScale);
}

void DirectorManager::AdvanceFixedTimeGraphs(float fixedDelta, float timeScale)
{
    // In a fixed step all three modes advance by the same delta.
    const float deltaByMode[] = { fixedDelta, fixedDelta, fixedDelta };
    AdvanceGraphs(m_FixedTimeGraphs, deltaByMode, timeScale);
}

void DirectorManager::CleanupPlayer(DirectorPlayer* player)
{
    std::vector<PlayableGraph*> owned;
    for (PlayableGraph* graph : m_VariableTimeGraphs)
    {
        // A graph without bindings belongs to no player, and one that also feeds another player
        // stays registered.
        bool onlyThisPlayer = graph->GetBindingCount() > 0;
        for (size_t binding = 0; binding < graph->GetBindingCount(); ++binding)
            onlyThisPlayer &= graph->GetPlayer(binding) == player;
        if (onlyThisPlayer)
            owned.push_back(graph);
    }
    // Done in a second loop because unregistering reorders and shortens the list that the first
    // loop walks.
    for (PlayableGraph* graph : owned)
        UnregisterGraph(graph);
}

void DirectorManager::CleanupAtExitPlay()
{
    // Works off what is still queued without waiting for another phase, graphs before playables.
    DrainUnregistrationQueue();
    DrainDeletionQueue();
    m_CallbackTable.Clear();
}

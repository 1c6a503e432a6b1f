#pragma once
#include <cstddef>
#include <mutex>
#include <vector>

#include "Runtime/Animator/Director/DirectorUpdateEntry.h"
#include "Runtime/Animator/Director/PlayableCallbackTable.h"
#include "Runtime/Animator/Director/PlayableGraph.h"
#include "Runtime/Core/Jobs/JobTypes.h"
#include "Runtime/Animator/Director/PlayableHandle.h"
#include "Runtime/Animator/Director/PlayablePorts.h"

class Playable;

// The process's director: it owns the playables' port pool and handle nodes and deletes destroyed
// playables at a safe point (DrainDeletionQueue), so a tree being walked never loses a node under
// its walker. It advances the registered graphs' clocks and walks their trees in seven phases of
// the player loop. Started and stopped with the engine.
class DirectorManager
{
public:
    static void Create();
    // Deletes what is still queued, then the pools.
    static void Destroy();
    static DirectorManager& Get();
    static bool Exists();

    PlayablePortPool& GetPortPool() { return m_PortPool; }
    PlayableHandleNodePool& GetHandleNodePool() { return m_HandleNodes; }
    PlayableCallbackTable& GetCallbackTable() { return m_CallbackTable; }

    // Destroys the playable and its whole input subtree: each leaves the playable it feeds, its
    // handle node stops naming it and moves to the next version (so every script handle to it goes
    // stale), and it is queued for deletion. A playable already destroyed is left alone.
    void DestroyPlayable(Playable* playable);
    // Releases the script objects of the queued playables and deletes them.
    void DrainDeletionQueue();
    // The director's start of a frame on the main thread: the port classes that ran dry are
    // stocked up and the playables destroyed since the last frame are deleted.
    void PrepareFrame();
    size_t GetQueuedDeletionCount();

    // Graphs enter the phase lists at once, or at the next phase when asked during one.
    void RequestRegistration(PlayableGraph* graph);
    // Graphs leave at the next phase processing; released ones are freed then.
    void RequestUnregistration(PlayableGraph* graph);
    void RegisterGraph(PlayableGraph* graph);
    // False when the graph was in neither time list (nothing else is looked at then).
    bool UnregisterGraph(PlayableGraph* graph);
    // Drains the queues, walks the phase's trees (job-safe ones on job threads) sending
    // PrepareFrame and noticing topology changes, then runs the players' processing functions.
    void ProcessPhase(uint32_t phase);
    // Time modes 0 and 1 take the scaled delta, 2 the unscaled one.
    void AdvanceVariableTimeGraphs(float scaledDelta, float unscaledDelta, float timeScale);
    void AdvanceFixedTimeGraphs(float fixedDelta, float timeScale);
    // A player is going away: its variable-time graphs that bind nobody else leave at once.
    void CleanupPlayer(DirectorPlayer* player);
    // Leaving play: released graphs and destroyed playables are freed, the callback table emptied.
    void CleanupAtExitPlay();
    void DrainUnregistrationQueue();

    const std::vector<DirectorUpdateEntry>& GetParallelEntries(uint32_t phase) const { return m_ParallelEntries[phase]; }
    const std::vector<DirectorUpdateEntry>& GetSerialEntries(uint32_t phase) const { return m_SerialEntries[phase]; }
    const std::vector<DirectorPhaseCallback>& GetPhaseCallbacks(uint32_t phase) const { return m_PhaseCallbacks[phase]; }
    bool IsBusy() const { return m_Busy; }

    DirectorManager() = default;
    ~DirectorManager();
    DirectorManager(const DirectorManager&) = delete;
    DirectorManager& operator=(const DirectorManager&) = delete;

private:
    static void DetachFromOutputs(Playable& playable);
    static void UpdateEntry(DirectorUpdateEntry& entry);
    // Hands the job-safe entries to the job queue in batches; false when they ran here instead.
    static bool SubmitParallelEntries(std::vector<DirectorUpdateEntry>& entries, JobSetHandle& jobs);
    static void AdvanceGraphs(const std::vector<PlayableGraph*>& graphs, const float* deltaByMode, float timeScale);
    void RemoveEntriesOf(PlayableGraph* graph);
    // A bound root destroyed by a script leaves its entries empty instead of dangling.
    void ForgetRoots(const std::vector<Playable*>& queued);
    void DrainRegistrationQueue();
    static std::vector<PlayableGraph*> TakeQueue(std::mutex& mutex, std::vector<PlayableGraph*>& queue);

    std::vector<DirectorUpdateEntry> m_ParallelEntries[kDirectorPhaseCount];
    std::vector<DirectorUpdateEntry> m_SerialEntries[kDirectorPhaseCount];
    std::vector<DirectorPhaseCallback> m_PhaseCallbacks[kDirectorPhaseCount];
    std::vector<PlayableGraph*> m_VariableTimeGraphs;
    std::vector<PlayableGraph*> m_FixedTimeGraphs;
    bool m_Busy = false;

    PlayablePortPool m_PortPool;
    PlayableHandleNodePool m_HandleNodes;
    PlayableCallbackTable m_CallbackTable;
    std::mutex m_DeletionMutex;
    std::vector<Playable*> m_DeletionQueue;
    std::mutex m_RegistrationMutex;
    std::vector<PlayableGraph*> m_RegistrationQueue;
    std::mutex m_UnregistrationMutex;
    std::vector<PlayableGraph*> m_UnregistrationQueue;
};

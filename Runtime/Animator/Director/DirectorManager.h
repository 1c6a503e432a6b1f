#pragma once
#include <cstddef>
#include <mutex>
#include <vector>

#include "Runtime/Animator/Director/PlayableCallbackTable.h"
#include "Runtime/Animator/Director/PlayableHandle.h"
#include "Runtime/Animator/Director/PlayablePorts.h"

class Playable;

// The process's director: it owns the playables' port pool and handle nodes and deletes destroyed
// playables at a safe point (DrainDeletionQueue), so a tree being walked never loses a node under
// its walker. Started and stopped with the engine.
class DirectorManager
{
public:
    static void Create();
    // Deletes what is still queued, then the pools.
    static void Destroy();
    static DirectorManager& Get();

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

    DirectorManager() = default;
    ~DirectorManager();
    DirectorManager(const DirectorManager&) = delete;
    DirectorManager& operator=(const DirectorManager&) = delete;

private:
    static void DetachFromOutputs(Playable& playable);

    PlayablePortPool m_PortPool;
    PlayableHandleNodePool m_HandleNodes;
    PlayableCallbackTable m_CallbackTable;
    std::mutex m_DeletionMutex;
    std::vector<Playable*> m_DeletionQueue;
};

/*
 * Runs the frame of the listed particle systems across the main thread and the job system.
 * UpdateAll prepares the active systems, hands out the collision raycast budgets and starts the
 * jobs; SyncJobs waits for them and runs the main-thread completion; EndUpdateAll then drops the
 * finished systems. Each system stores its own slot in the list, so it can be removed without a
 * search. One global manager is shared by all callers, and code that changes a system calls
 * SyncParticleJobs first.
 */
#include "Runtime/Particles/ParticleSystemManager.h"

#include <algorithm>
#include <array>

#include "Runtime/Core/Allocator/MemoryManager.h"
#include "Runtime/Core/Jobs/JobSystem.h"
#include "Runtime/Particles/CollisionRaycastBudgets.h"
#include "Runtime/Particles/ParticleSystem.h"

namespace
{
ParticleSystemManager* s_Manager = nullptr;

constexpr size_t kInitialCapacity = 32;
constexpr size_t kStackJobCount = 124;
constexpr size_t kLargestSortedList = 64;

void UpdateSystemJob(void* userData)
{
    ParticleSystem& system = *static_cast<ParticleSystem*>(userData);
    // A job gets a single pointer, so the delta time travels in the system itself, stored there
    // before the batch is submitted.
    system.UpdateJob(false, system.GetFrameDeltaTime());
}

bool QueriesPhysics(ParticleSystem& system)
{
    return system.GetCollisionModule().GetEnabled() || system.GetTriggerModule().GetEnabled();
}

// Larger systems first in short lists.
void SortBySize(JobBatchEntry* jobs, size_t count)
{
    // Lists of more than 64 systems keep their order. In shorter ones the stable sort leaves
    // systems with equal particle counts in list order.
    if (count > kLargestSortedList)
        return;
    std::stable_sort(jobs, jobs + count, [](const JobBatchEntry& a, const JobBatchEntry& b) {
        return static_cast<ParticleSystem*>(a.userData)->GetParticles().GetCount() >
               static_cast<ParticleSystem*>(b.userData)->GetParticles().GetCount();
    });
}

void SubmitBatch(JobSetHandle& fence, JobBatchEntry* jobs, size_t count, int flag)
{
    SubmitJobBatchOrRunHere(fence, jobs, static_cast<int>(count), flag);
}

}

ParticleSystemManager::ParticleSystemManager()
    : m_Systems(kMemDynamicArray)
{
    m_Systems.reserve(kInitialCapacity);
}

void ParticleSystemManager::Add(ParticleSystem& system)
{
    system.SetManagerIndex(static_cast<int32_t>(m_Systems.size()));
    m_Systems.push_back(&system);
}

void ParticleSystemManager::Remove(ParticleSystem& system)
{
    const int32_t index = system.GetManagerIndex();
    // The pointer comparison makes removing an unlisted system, or one with a stale index, do
    // nothing.
    if (index < 0 || index >= static_cast<int32_t>(m_Systems.size()) || m_Systems[index] != &system)
        return;
    ParticleSystem* last = m_Systems.back();
    m_Systems[index] = last;
    // Removing B from A, B, C moves C into slot 1. When the removed system is itself the last,
    // this writes its old index back, so the reset to -1 has to come at the end.
    last->SetManagerIndex(index);
    m_Systems.pop_back();
    system.SetManagerIndex(-1);
}

void ParticleSystemManager::UpdateAll(float dt)
{
    m_FrameDeltaTime = dt;
    if (dt == 0.0f)
        return;
    // An inactive system leaves the list; the system moved into its slot is examined next.
    for (size_t i = 0; i < m_Systems.size();)
    {
        ParticleSystem& system = *m_Systems[i];
        if (system.GetGameObjectPtr() != nullptr && system.IsActiveInHierarchy())
        {
            system.GetState().preUpdated = true;
            system.PreUpdate(false, dt);
            ++i;
        }
        else
            system.RemoveFromManager();
    }
    m_JobsRunning = true;
    AssignCollisionRaycastBudgets(m_Systems.data(), m_Systems.size(), GetParticleRaycastPool());
    StartJobs(dt);
}

// One job per system, in two batches: the systems that query the physics scene, waited for at
// once, and the rest, which run on while the frame goes on. Results never depend on the worker
// count: each job touches its own system only.
void ParticleSystemManager::StartJobs(float dt)
{
    const size_t count = m_Systems.size();
    if (count == 0)
        return;
    std::array<JobBatchEntry, 2 * kStackJobCount> stackJobs;
    dynamic_array<JobBatchEntry> heapJobs(kMemTempAlloc);
    JobBatchEntry* physicsJobs = stackJobs.data();
    if (count > kStackJobCount)
    {
        heapJobs.resize_uninitialized(2 * count);
        physicsJobs = heapJobs.data();
    }
    // Each half has room for every system, however they split. With 10 systems the main jobs start
    // at entry 124 of the stack array; with 200 they start at entry 200 of a heap array of 400.
    JobBatchEntry* mainJobs = physicsJobs + std::max(count, kStackJobCount);
    size_t physicsCount = 0, mainCount = 0;
    for (ParticleSystem* system : m_Systems)
    {
        system->SetFrameDeltaTime(dt);
        (QueriesPhysics(*system) ? physicsJobs[physicsCount++] : mainJobs[mainCount++]) = {&UpdateSystemJob, system};
    }
    SortBySize(physicsJobs, physicsCount);
    SortBySize(mainJobs, mainCount);
    JobSetHandle physicsFence;
    SubmitBatch(physicsFence, physicsJobs, physicsCount, kJobSubmitRunnable);
    SubmitBatch(m_MainFence, mainJobs, mainCount, kJobSubmitQueued);
    if (!physicsFence.IsEmpty())
        WaitForJobSet(physicsFence);
}

// The particles' render work does not exist in this build, so there is no graphics fence to wait
// for.
void ParticleSystemManager::SyncJobs(bool /*waitForGraphics*/)
{
    if (!m_JobsRunning)
        return;
    if (!m_MainFence.IsEmpty())
        WaitForJobSet(m_MainFence);
    // Cleared before the completion loop, so a sync requested from inside PostUpdate returns at
    // once instead of completing the systems a second time.
    m_JobsRunning = false;
    if (m_FrameDeltaTime == 0.0f)
        return;
    for (size_t i = 0; i < m_Systems.size(); ++i)
        m_Systems[i]->PostUpdate();
}

// A finished system (no particle left after it stopped emitting) stops playing and leaves.
void ParticleSystemManager::EndUpdateAll()
{
    // The particle counts read below are final only after the jobs and PostUpdate are done, and
    // the list must not shrink while jobs still use its systems.
    SyncJobs(true);
    for (size_t i = 0; i < m_Systems.size();)
    {
        ParticleSystem& system = *m_Systems[i];
        ParticleSystemRuntimeState& state = system.GetState();
        // An empty system that may still emit stays listed, since its next particles may be yet to
        // come.
        if (system.GetParticles().GetCount() == 0 && state.playing && state.stopEmitting)
        {
            state.playing = false;
            system.RemoveFromManager();
        }
        else
            ++i;
    }
}

void CreateParticleSystemManager()
{
    if (s_Manager == nullptr)
        s_Manager = QUORL_NEW(ParticleSystemManager, kMemParticles);
}

void DestroyParticleSystemManager()
{
    if (s_Manager == nullptr)
        return;
    // Completes the jobs while the manager still exists, because it owns the fence they are waited
    // on through.
    s_Manager->SyncJobs(true);
    QUORL_DELETE(s_Manager, kMemParticles);
    s_Manager = nullptr;
}

ParticleSystemManager* GetParticleSystemManager()
{
    return s_Manager;
}

void SyncParticleJobs(bool waitForGraphics)
{
    if (s_Manager != nullptr)
        s_Manager->SyncJobs(waitForGraphics);
}

#pragma once
#include <cstdint>

#include "Runtime/Core/Containers/dynamic_array.h"
#include "Runtime/Core/Jobs/JobTypes.h"

class ParticleSystem;

// The systems that need updating, and their frame: UpdateAll prepares each on the main thread and
// starts one update job per system; SyncJobs completes them; EndUpdateAll drops finished systems.
class ParticleSystemManager
{
public:
    ParticleSystemManager();

    void Add(ParticleSystem& system);
    // The last system takes the removed one's slot.
    void Remove(ParticleSystem& system);

    // dt: the frame's delta time; a frame of 0 updates nothing.
    void UpdateAll(float dt);
    void SyncJobs(bool waitForGraphics);
    void EndUpdateAll();

    int GetSystemCount() const { return static_cast<int>(m_Systems.size()); }
    ParticleSystem& GetSystem(int index) const { return *m_Systems[index]; }
    bool AreJobsRunning() const { return m_JobsRunning; }

private:
    void StartJobs(float dt);

    dynamic_array<ParticleSystem*> m_Systems;
    JobSetHandle m_MainFence;
    bool m_JobsRunning = false;
    float m_FrameDeltaTime = 0.0f;
};

void CreateParticleSystemManager();
void DestroyParticleSystemManager();
// Null outside the class's lifetime.
ParticleSystemManager* GetParticleSystemManager();
// Completes the running update jobs, when there is a manager.
void SyncParticleJobs(bool waitForGraphics);

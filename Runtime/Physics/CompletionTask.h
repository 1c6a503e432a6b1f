#pragma once
#include <atomic>

#include "Platform/PhysicsKit/Tasks.h"

namespace PhysicsKit { class Scene; }

// The task a physics step ends with. A worker sets the done flag; the main thread, which waits
// for it while running queued jobs, reads it (release and acquire, so the step's writes are seen).
// The flag is set as the worker lets go of the task, after its run, so that the next step may
// prepare the task again at once.
class CompletionTask : public PhysicsKit::LightCpuTask
{
public:
    void run() override {}
    void release() override
    {
        LightCpuTask::release();
        m_Done.store(true, std::memory_order_release);
    }
    const char* getName() const override { return "Completion Task"; }

    // Ready for a step of the scene: one reference (the caller's), no continuation, not done.
    void Prepare(PhysicsKit::Scene& scene);
    bool IsDone() const { return m_Done.load(std::memory_order_acquire); }
    PhysicsKit::Scene* GetScene() const { return m_Scene; }

private:
    std::atomic<bool> m_Done{false};
    PhysicsKit::Scene* m_Scene = nullptr;
};

// The one completion task of the physics scene.
CompletionTask& GetPhysicsCompletionTask();

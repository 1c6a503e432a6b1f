/*
 * Readies the one shared completion task for a step, clearing its done flag before binding it to
 * the scene's task manager.
 */
#include "Runtime/Physics/CompletionTask.h"

#include "Platform/PhysicsKit/Scene.h"

void CompletionTask::Prepare(PhysicsKit::Scene& scene)
{
    m_Scene = &scene;
    m_Done.store(false, std::memory_order_relaxed);
    setContinuation(scene.getTaskManager(), nullptr);
}

CompletionTask& GetPhysicsCompletionTask()
{
    static CompletionTask task;
    return task;
}

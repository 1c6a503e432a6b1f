/*
 * Runs a physics kit task through one function, whether it is queued as a job or called directly.
 */
#include "Runtime/Physics/PhysxJobDispatcher.h"

#include "Runtime/Core/Jobs/JobSystem.h"

namespace
{
void RunKitTask(void* userData)
{
    PhysicsKit::BaseTask& task = *static_cast<PhysicsKit::BaseTask*>(userData);
    task.run();
    task.release();
}
}

void PhysxJobDispatcher::submitTask(PhysicsKit::BaseTask& task)
{
    if (!HasWorkerJobQueue())
    {
        RunKitTask(&task);
        return;
    }
    JobSetHandle handle;
    // The job holds only the task's address, so the task must outlive this call.
    SubmitJob(handle, &RunKitTask, &task, kJobSubmitRunnable);
}

uint32_t PhysxJobDispatcher::getWorkerCount() const
{
    return GetWorkerThreadCount();
}

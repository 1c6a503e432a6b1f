#pragma once
#include "Platform/PhysicsKit/Tasks.h"

// Runs the physics kit's tasks as jobs of the engine's job system: each job runs its task and
// then releases it. Without a job queue (tools) a task runs at once on the thread submitting it.
class PhysxJobDispatcher : public PhysicsKit::CpuDispatcher
{
public:
    void submitTask(PhysicsKit::BaseTask& task) override;
    uint32_t getWorkerCount() const override;
};

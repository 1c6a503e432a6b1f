/*
 * Submits a task when its last reference is dropped; releasing a finished task drops the reference
 * it held on its continuation.
 */
#include "Platform/PhysicsKit/Tasks.h"

namespace PhysicsKit
{
void LightCpuTask::setContinuation(TaskManager& manager, LightCpuTask* continuation)
{
    m_TaskManager = &manager;
    setContinuation(continuation);
}

void LightCpuTask::setContinuation(LightCpuTask* continuation)
{
    m_Continuation = continuation;
    m_RefCount.store(1, std::memory_order_relaxed);
    if (continuation != nullptr)
        continuation->addReference();
}

void LightCpuTask::removeReference()
{
    // Acquire-release ordering lets the submitting thread see what the other holders wrote before
    // dropping theirs.
    if (m_RefCount.fetch_sub(1, std::memory_order_acq_rel) == 1 && m_TaskManager != nullptr)
        m_TaskManager->submit(*this);
}

void LightCpuTask::release()
{
    if (m_Continuation != nullptr)
        m_Continuation->removeReference();
}
}

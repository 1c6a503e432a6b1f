#pragma once
#include <atomic>
#include <cstdint>

// The kit's work units and the dispatcher that runs them. A scene splits its step into tasks and
// hands each to the dispatcher once every reference to it is dropped; the dispatcher's user runs
// the task and then releases it, which lets the kit move on to the task's continuation.
namespace PhysicsKit
{
class CpuDispatcher;
class TaskManager;

class BaseTask
{
public:
    virtual ~BaseTask() = default;
    virtual void run() = 0;
    virtual const char* getName() const = 0;
    // Called by the dispatcher's user after run.
    virtual void release() = 0;
};

// A task with a reference count and an optional continuation. The continuation holds a
// reference on behalf of this task until it is released.
class LightCpuTask : public BaseTask
{
public:
    void setContinuation(TaskManager& manager, LightCpuTask* continuation);
    // The reference count becomes 1 and there is no continuation.
    void setContinuation(LightCpuTask* continuation);
    void addReference() { m_RefCount.fetch_add(1, std::memory_order_relaxed); }
    // The last reference submits the task.
    void removeReference();
    int32_t getReference() const { return m_RefCount.load(std::memory_order_acquire); }
    void release() override;

protected:
    TaskManager* m_TaskManager = nullptr;
    LightCpuTask* m_Continuation = nullptr;
    std::atomic<int32_t> m_RefCount{0};
};

class CpuDispatcher
{
public:
    virtual ~CpuDispatcher() = default;
    virtual void submitTask(BaseTask& task) = 0;
    virtual uint32_t getWorkerCount() const = 0;
};

// Hands ready tasks to a scene's dispatcher.
class TaskManager
{
public:
    explicit TaskManager(CpuDispatcher& dispatcher) : m_Dispatcher(dispatcher) {}
    CpuDispatcher& getCpuDispatcher() const { return m_Dispatcher; }
    void submit(BaseTask& task) { m_Dispatcher.submitTask(task); }

private:
    CpuDispatcher& m_Dispatcher;
};
}

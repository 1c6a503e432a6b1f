/*
 * Runs operations one at a time on a worker thread. One mutex guards the queue and both flags, and
 * one condition variable serves worker and waiters alike, so notifications go to all and each
 * rechecks its own condition.
 */
#include "Platform/Sensors/OperationQueue.h"

OperationQueue::OperationQueue() : m_Thread([this] { Run(); }) {}

OperationQueue::~OperationQueue()
{
    {
        std::lock_guard<std::mutex> lock(m_Mutex);
        m_Stopping = true;
    }
    m_Changed.notify_all();
    m_Thread.join();
}

void OperationQueue::AddOperation(std::function<void()> operation)
{
    {
        std::lock_guard<std::mutex> lock(m_Mutex);
        m_Operations.push_back(std::move(operation));
    }
    m_Changed.notify_all();
}

void OperationQueue::WaitUntilAllOperationsAreFinished()
{
    std::unique_lock<std::mutex> lock(m_Mutex);
    // An empty queue is not enough, since the last operation may still be running. Called from
    // inside an operation, this would wait for itself forever.
    m_Changed.wait(lock, [this] { return m_Operations.empty() && !m_Running; });
}

void OperationQueue::Run()
{
    std::unique_lock<std::mutex> lock(m_Mutex);
    for (;;)
    {
        m_Changed.wait(lock, [this] { return m_Stopping || !m_Operations.empty(); });
        if (m_Operations.empty())
            return;
        std::function<void()> operation = std::move(m_Operations.front());
        m_Operations.pop_front();
        m_Running = true;
        lock.unlock();
        // Runs unlocked, so an operation may add further ones.
        operation();
        lock.lock();
        m_Running = false;
        m_Changed.notify_all();
    }
}

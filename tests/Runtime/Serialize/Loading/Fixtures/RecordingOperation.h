#pragma once
#include <atomic>
#include <mutex>
#include <string>
#include <vector>

#include "Runtime/Core/Threads/Semaphore.h"
#include "Runtime/Serialize/Loading/PreloadManagerOperation.h"

namespace loadingtest
{
// Shared record of what the operations did, in order, on either thread.
struct Journal
{
    std::mutex lock;
    std::vector<std::string> events;

    void Add(const std::string& event)
    {
        std::lock_guard<std::mutex> guard(lock);
        events.push_back(event);
    }
    std::vector<std::string> Events()
    {
        std::lock_guard<std::mutex> guard(lock);
        return events;
    }
};

// An operation that records its stages; it can hold its Perform until released, refuse
// activation like a scene load, demand immediate completion, or hold the loading thread.
class RecordingOperation : public PreloadManagerOperation
{
public:
    RecordingOperation(Journal& journal, std::string name, int32_t priority = 0)
        : m_Journal(journal), m_Name(std::move(name))
    {
        SetPriority(priority);
    }
    ~RecordingOperation() override { m_Journal.Add("destroyed " + m_Name); }

    void Perform() override
    {
        performStarted.Signal();
        if (holdPerform)
            performGate.WaitForSignal();
        m_Journal.Add("perform " + m_Name);
    }
    void IntegrateMainThread() override { m_Journal.Add("integrate " + m_Name); }
    bool GetAllowSceneActivation() override { return allowActivation; }
    void SetAllowSceneActivation(bool allow) override { allowActivation = allow; }
    bool MustCompleteImmediately() override { return mustComplete; }
    bool LoadingThreadMayContinue() override { return threadMayContinue; }

    std::atomic<bool> holdPerform { false };
    Semaphore performGate;
    Semaphore performStarted; // signalled as the loading thread enters Perform
    std::atomic<bool> allowActivation { true };
    bool mustComplete = false;
    bool threadMayContinue = true;

private:
    Journal& m_Journal;
    std::string m_Name;
};
}

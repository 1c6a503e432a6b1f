#pragma once
#include <deque>
#include <mutex>

class WorkerJobQueue;

namespace QuorlEngine::CloudWebService
{
using CloudJobFunction = void (*)(void* data);

class ICloudJobScheduler
{
public:
    virtual bool Start() = 0;
    virtual bool Stop() = 0;
    virtual bool Schedule(CloudJobFunction function, void* data) = 0;
    virtual ~ICloudJobScheduler() = default;
};

// One worker thread ("CloudJobScheduler") that runs the handler's jobs one at a time, in
// submission order. Stopping first runs every job already queued.
class CloudJobScheduler : public ICloudJobScheduler
{
public:
    CloudJobScheduler() = default;
    ~CloudJobScheduler() override { Stop(); }
    CloudJobScheduler(const CloudJobScheduler&) = delete;
    CloudJobScheduler& operator=(const CloudJobScheduler&) = delete;

    bool Start() override;
    bool Stop() override;
    // False while stopped.
    bool Schedule(CloudJobFunction function, void* data) override;
    bool IsStarted()
    {
        std::lock_guard<std::mutex> lock(m_Mutex);
        return m_Started;
    }

private:
    struct Job
    {
        CloudJobFunction function;
        void* data;
    };
    // Each queued worker job runs the oldest waiting job, whatever order the queue picks them in.
    static void RunOldest(void* scheduler);
    bool TakeOldest(Job& job);

    bool m_Started = false;
    WorkerJobQueue* m_Queue = nullptr;
    std::mutex m_Mutex;
    std::deque<Job> m_Jobs;
};
} // namespace QuorlEngine::CloudWebService

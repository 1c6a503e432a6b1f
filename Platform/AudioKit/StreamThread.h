#pragma once
// The stream thread ("AudioKitStream"): runs non-blocking opens and keeps every playing stream
// decoded ahead of its voice.
#include <condition_variable>
#include <functional>
#include <mutex>
#include <vector>

#include "Runtime/Core/Threads/Thread.h"

namespace AudioKit
{
class DecoderFrameSource;

class StreamThread
{
public:
    StreamThread();
    ~StreamThread();

    // Starts the thread (not in offline mode, where the caller runs the jobs in update).
    void Start();
    void AddSource(DecoderFrameSource* source);
    // Returns once the thread no longer touches the source.
    void RemoveSource(DecoderFrameSource* source);
    void QueueJob(std::function<void()> job);
    // Runs the queued jobs on the calling thread (offline mode, where no thread runs).
    void RunJobsHere();
    // Waits until no queued or running job is left.
    void WaitForJobs();

private:
    static void* Entry(void* self);
    void Run();
    bool RunOneJob(std::unique_lock<std::mutex>& lock);

    Thread m_Thread;
    std::mutex m_Mutex;
    std::condition_variable m_Wake;
    std::condition_variable m_JobsDone;
    std::vector<std::function<void()>> m_Jobs;
    int m_RunningJobs = 0;
    std::mutex m_SourcesMutex;
    std::vector<DecoderFrameSource*> m_Sources;
    bool m_Quit = false;
    bool m_Threaded = false;
};
}

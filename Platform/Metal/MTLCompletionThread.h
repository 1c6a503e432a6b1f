#pragma once

#include <condition_variable>
#include <deque>
#include <mutex>
#include <thread>

class MTLCommandBuffer;

// Waits, on a thread with a context that shares the device's objects, for the fences of the
// committed command buffers in commit order, and completes each buffer when its fence signalled.
class MTLCompletionThread
{
public:
    MTLCompletionThread() = default;
    MTLCompletionThread(const MTLCompletionThread&) = delete;
    MTLCompletionThread& operator=(const MTLCompletionThread&) = delete;
    ~MTLCompletionThread();

    // Takes a reference on the buffer until it completed; the fence is an OpenGL sync object
    // already flushed to the driver.
    void Enqueue(MTLCommandBuffer* buffer, void* fence);

private:
    struct Entry
    {
        MTLCommandBuffer* buffer;
        void* fence;
    };
    void Run();
    void Start();

    std::mutex m_Mutex;
    std::condition_variable m_Wake;
    std::deque<Entry> m_Entries;
    bool m_Quit = false;
    bool m_Started = false;
    int m_Context = 0;
    std::thread m_Thread;
};

#pragma once
#include <atomic>
#include <cstddef>
#include <cstdint>
#include <ctime>
#include <pthread.h>

// An engine thread: named, with its own temporary allocator for as long as its entry function runs.
class Thread
{
public:
    typedef void* (*EntryFunction)(void* userData);

    enum Priority : int32_t
    {
        kLowPriority = 0,
        kBelowNormalPriority = 1,
        kNormalPriority = 2,
        kHighPriority = 4,
    };

    Thread() = default;
    Thread(const Thread&) = delete;
    Thread& operator=(const Thread&) = delete;

    // The processor mask is kept but not applied: Linux threads are not pinned.
    void Run(EntryFunction entry, void* userData, size_t stackSize = 0, int processorMask = -1);
    void SignalQuit();
    // Joins the thread (after asking it to quit when signalQuit); a thread never run only clears
    // its running flag. A Thread may be run again afterwards.
    void WaitForExit(bool signalQuit = true);

    bool IsRunning() const { return m_Running.load(std::memory_order_acquire); }
    bool IsQuitSignaled() const { return m_QuitRequested.load(std::memory_order_acquire); }

    // Stored always; applied to the running thread through the scheduler.
    void SetPriority(int32_t priority);
    int32_t GetPriority() const { return m_Priority; }
    // What the priority maps to for the scheduler, last computed when it was applied.
    int GetSchedulingPriority() const { return m_SchedulingPriority; }
    int GetCreationPriority() const { return m_CreationPriority; }

    // Linux keeps 15 characters of a thread name; longer names are cut, never refused.
    void SetName(const char* name) { m_Name = name; }
    const char* GetName() const { return m_Name; }
    void SetTempAllocatorSize(size_t size) { m_TempAllocatorSize = size; }
    size_t GetTempAllocatorSize() const { return m_TempAllocatorSize; }
    int GetProcessorMask() const { return m_ProcessorMask; }

    static void Sleep(double seconds);

private:
    static void* RunThreadEntry(void* self);
    void ApplyPriority();
    void Join();

    pthread_t m_Handle = 0;
    bool m_HasHandle = false;
    int m_CreationPriority = 0;
    int m_SchedulingPriority = 0;
    int m_ProcessorMask = -1;
    void* m_UserData = nullptr;
    EntryFunction m_Entry = nullptr;
    std::atomic<bool> m_Running { false };
    std::atomic<bool> m_QuitRequested { false };
    std::atomic<bool> m_Launched { false };
    int32_t m_Priority = kNormalPriority;
    size_t m_TempAllocatorSize = 64 * 1024;
    const char* m_Name = nullptr;
};

// Names the calling thread, cut to the 15 characters Linux keeps.
void SetCurrentThreadName(const char* name);

// The sleep request for a duration: whole seconds plus the fraction at microsecond resolution.
timespec ThreadSleepDuration(double seconds);

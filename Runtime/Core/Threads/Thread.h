#pragma once
#include <atomic>
#include <cstddef>
#include <cstdint>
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

    void Run(EntryFunction entry, void* userData, size_t stackSize = 0, int processorMask = -1);
    void SignalQuit();
    void WaitForExit(bool signalQuit = true);

    bool IsRunning() const { return m_Running.load(std::memory_order_acquire); }
    bool IsQuitSignaled() const { return m_QuitRequested.load(std::memory_order_acquire); }

    // Linux keeps 15 characters of a thread name; longer names are cut, never refused.
    void SetName(const char* name) { m_Name = name; }
    const char* GetName() const { return m_Name; }
    void SetTempAllocatorSize(size_t size) { m_TempAllocatorSize = size; }
    size_t GetTempAllocatorSize() const { return m_TempAllocatorSize; }

    static void Sleep(double seconds);
    static pthread_t GetCurrentThreadID();
    static void InitMainThreadID();
    static bool CurrentThreadIsMainThread();

private:
    static void* RunThreadEntry(void* self);

    pthread_t m_Handle = 0;
    bool m_HasHandle = false;
    void* m_UserData = nullptr;
    EntryFunction m_Entry = nullptr;
    std::atomic<bool> m_Running { false };
    std::atomic<bool> m_QuitRequested { false };
    int32_t m_Priority = kNormalPriority;
    size_t m_TempAllocatorSize = 64 * 1024;
    const char* m_Name = nullptr;
};

void SetCurrentThreadName(const char* name);

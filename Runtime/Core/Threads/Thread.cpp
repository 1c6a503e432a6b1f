#include "Runtime/Core/Threads/Thread.h"

#include <cmath>
#include <cstring>
#include <ctime>

#include "Runtime/Core/Allocator/AllocationRouter.h"
#include "Runtime/Core/Logging/LogAssert.h"
#include "Runtime/Core/Threads/CurrentThread.h"

void SetCurrentThreadName(const char* name)
{
    if (name == nullptr)
        return;
    char shortName[16];
    std::strncpy(shortName, name, sizeof(shortName) - 1);
    shortName[sizeof(shortName) - 1] = '\0';
    pthread_setname_np(pthread_self(), shortName);
}

void Thread::Run(EntryFunction entry, void* userData, size_t stackSize, int)
{
    m_QuitRequested.store(false, std::memory_order_release);
    m_Entry = entry;
    m_UserData = userData;
    m_Running.store(true, std::memory_order_release);

    pthread_attr_t attributes;
    pthread_attr_init(&attributes);
    if (stackSize != 0)
        pthread_attr_setstacksize(&attributes, stackSize);
    int result = pthread_create(&m_Handle, &attributes, &Thread::RunThreadEntry, this);
    pthread_attr_destroy(&attributes);
    m_HasHandle = result == 0;
    if (!m_HasHandle)
    {
        m_Running.store(false, std::memory_order_release);
        ErrorString("Failed to create thread");
    }
}

void* Thread::RunThreadEntry(void* self)
{
    Thread& thread = *static_cast<Thread*>(self);
    GetAllocationRouter().ThreadInitialize(thread.m_TempAllocatorSize);
    SetCurrentThreadName(thread.m_Name);
    void* result = thread.m_Entry(thread.m_UserData);
    thread.m_Running.store(false, std::memory_order_seq_cst);
    GetAllocationRouter().ThreadCleanup();
    return result;
}

void Thread::SignalQuit() { m_QuitRequested.store(true, std::memory_order_seq_cst); }

void Thread::WaitForExit(bool signalQuit)
{
    if (IsRunning() && signalQuit)
        SignalQuit();
    if (m_HasHandle)
    {
        if (pthread_equal(m_Handle, pthread_self()))
        {
            ErrorString(std::string("***Thread '") + (m_Name ? m_Name : "") + "' tried to join itself!***");
        }
        else
        {
            int result = pthread_join(m_Handle, nullptr);
            if (result != 0)
                ErrorString("Error joining threads: " + std::to_string(result));
        }
        m_HasHandle = false;
    }
    m_Running.store(false, std::memory_order_release);
}

void Thread::Sleep(double seconds)
{
    double whole = std::floor(seconds);
    long micros = static_cast<long>((seconds - whole) * 1000000.0);
    timespec request { static_cast<time_t>(whole), micros * 1000 };
    nanosleep(&request, nullptr);
}

pthread_t Thread::GetCurrentThreadID() { return pthread_self(); }
void Thread::InitMainThreadID() { CurrentThread::InitMainThreadID(); }
bool Thread::CurrentThreadIsMainThread() { return CurrentThread::IsMainThread(); }

#include "Runtime/Core/Threads/Thread.h"

#include <cmath>
#include <cstring>
#include <string>

#include "Runtime/Core/Allocator/AllocationRouter.h"
#include "Runtime/Core/Logging/LogAssert.h"
#include "Runtime/Core/Threads/ThreadPriority.h"

namespace
{
const size_t kLinuxThreadNameLength = 15;
}

void SetCurrentThreadName(const char* name)
{
    if (name == nullptr)
        return;
    char shortName[kLinuxThreadNameLength + 1];
    std::strncpy(shortName, name, kLinuxThreadNameLength);
    shortName[kLinuxThreadNameLength] = '\0';
    pthread_setname_np(pthread_self(), shortName);
}

void Thread::Run(EntryFunction entry, void* userData, size_t stackSize, int processorMask)
{
    m_QuitRequested.store(false, std::memory_order_seq_cst);
    m_Entry = entry;
    m_UserData = userData;
    m_ProcessorMask = processorMask;
    m_Launched.store(false, std::memory_order_relaxed);
    m_Running.store(true, std::memory_order_seq_cst);

    pthread_attr_t attributes;
    pthread_attr_init(&attributes);
    if (stackSize != 0)
        pthread_attr_setstacksize(&attributes, stackSize);
    int result = pthread_create(&m_Handle, &attributes, &Thread::RunThreadEntry, this);
    pthread_attr_destroy(&attributes);
    m_HasHandle = result == 0;
    if (!m_HasHandle)
    {
        m_Running.store(false, std::memory_order_seq_cst);
        ErrorString("Failed to create thread: " + std::to_string(result));
        return;
    }

    int policy = 0;
    sched_param parameters {};
    m_CreationPriority = pthread_getschedparam(m_Handle, &policy, &parameters) == 0 ? parameters.sched_priority : 0;
    m_SchedulingPriority = m_CreationPriority;
    if (m_Priority != kNormalPriority)
        ApplyPriority();
    // The handle and the priorities are complete: the thread may now change its own priority.
    m_Launched.store(true, std::memory_order_release);
    m_Launched.notify_all();
}

void* Thread::RunThreadEntry(void* self)
{
    Thread& thread = *static_cast<Thread*>(self);
    // pthread_create may start the thread before it stores the handle; an entry that sets its own
    // priority must not see the handle or the priorities half written.
    thread.m_Launched.wait(false, std::memory_order_acquire);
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
    Join();
    m_Running.store(false, std::memory_order_seq_cst);
}

void Thread::Join()
{
    if (!m_HasHandle)
        return;
    if (pthread_equal(m_Handle, pthread_self()))
    {
        // Joining itself would deadlock: report the broken shutdown order and let the thread
        // free its own resources when it ends.
        ErrorString(std::string("***Thread '") + (m_Name ? m_Name : "") + "' tried to join itself!***");
        pthread_detach(m_Handle);
    }
    else
    {
        int result = pthread_join(m_Handle, nullptr);
        if (result != 0)
            ErrorString("Error joining threads: " + std::to_string(result));
    }
    m_HasHandle = false;
}

void Thread::SetPriority(int32_t priority)
{
    if (priority == m_Priority)
        return;
    m_Priority = priority;
    if (IsRunning() && m_HasHandle)
        ApplyPriority();
}

void Thread::ApplyPriority()
{
    int policy = 0;
    sched_param parameters {};
    if (pthread_getschedparam(m_Handle, &policy, &parameters) != 0)
        return;
    m_SchedulingPriority = ComputeSchedulingPriority(m_Priority, m_CreationPriority, GetSchedulingPriorityRange(policy));
    if (m_SchedulingPriority == parameters.sched_priority)
        return;
    // Refused when the range was injected for a policy that has no such priorities; the engine
    // value stays stored either way.
    parameters.sched_priority = m_SchedulingPriority;
    pthread_setschedparam(m_Handle, policy, &parameters);
}

timespec ThreadSleepDuration(double seconds)
{
    double whole = std::floor(seconds);
    long micros = static_cast<long>((seconds - whole) * 1000000.0);
    return { static_cast<time_t>(whole), micros * 1000 };
}

void Thread::Sleep(double seconds)
{
    timespec request = ThreadSleepDuration(seconds);
    nanosleep(&request, nullptr);
}


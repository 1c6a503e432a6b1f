/*
 * Runs the kit's parallel phases on a fixed number of engine threads. Start creates the threads
 * and waits until each has reported in; Execute hands every worker one task record and blocks
 * until all are done; Stop wakes, joins and deletes them. Each worker shares a slot with the
 * caller, and its two semaphores decide which side may touch the task pointer.
 */
#include "Runtime/GI/Enlighten/HLRTThreadGroup.h"

#include <atomic>
#include <pthread.h>

#include "Runtime/Core/Allocator/MemoryManager.h"
#include "Runtime/Core/Logging/ConsolePrint.h"
#include "Runtime/Core/Startup/DeterministicRun.h"
#include "Runtime/Core/Threads/Thread.h"

namespace
{
// Halfway between the lowest priority and the one threads are created with.
constexpr int32_t kWorkerPriority = Thread::kBelowNormalPriority;
}

HLRTThreadGroup::HLRTThreadGroup(int32_t count) : m_Count(count)
{
}

void HLRTThreadGroup::Release()
{
    QUORL_DELETE(this, kMemGI);
}

HLRTThreadGroup::~HLRTThreadGroup()
{
    // The workers use the slots, so they must have exited before the arrays go.
    Stop();
    m_Threads.clear_dealloc();
    m_Slots.clear_dealloc();
}

void HLRTThreadGroup::Start()
{
    // A second Start first joins the old workers, whose pointers the lines below overwrite.
    Stop();
    m_Threads.resize_initialized(static_cast<size_t>(m_Count), nullptr);
    m_Slots.resize_initialized(static_cast<size_t>(m_Count), nullptr);
    for (int32_t i = 0; i < m_Count; ++i)
    {
        m_Threads[i] = QUORL_NEW(Thread, kMemGI);
        m_Slots[i] = QUORL_NEW(WorkerSlot, kMemGI);
    }
    PrintConsoleVerbose("Setting up %d worker threads for Enlighten.\n", m_Count);
    for (int32_t i = 0; i < m_Count; ++i)
    {
        WorkerSlot* slot = m_Slots[i];
        slot->task = nullptr;
        slot->thread = m_Threads[i];
        slot->start.Reset();
        slot->thread->SetName("EnlightenWorker");
        slot->thread->Run(&WorkerMain, slot);
    }
    // Each worker announces itself before it first waits; waiting for that keeps its line inside
    // the start rather than in whatever the console prints next.
    for (WorkerSlot* slot : m_Slots)
        slot->done.WaitForSignal();
}

void* HLRTThreadGroup::WorkerMain(void* userData)
{
    WorkerSlot* slot = static_cast<WorkerSlot*>(userData);
    Thread* thread = slot->thread;
    thread->SetPriority(kWorkerPriority);
    // Workers start in no fixed order, with ids that differ between runs.
    if (!IsDeterministicRun())
        PrintConsoleVerbose("  Thread -> id: %lx -> priority: %d \n", static_cast<unsigned long>(pthread_self()), thread->GetPriority());
    slot->done.Signal();
    while (!thread->IsQuitSignaled())
    {
        slot->start.WaitForSignal();
        // Stop uses the start signal too, so waking up does not by itself mean there is work.
        if (thread->IsQuitSignaled())
            break;
        if (GIKit::TaskRecord* task = slot->task)
        {
            // Steps run until none is left or the limiter calls a halt; without a limiter the task
            // runs to its end.
            while (GIKit::ExecuteTaskStep(task->worker, task->threadIndex) && (task->limiter == nullptr || !task->limiter->ShouldStop()))
            {
            }
        }
        slot->task = nullptr;
        // The slot must be clean before done is signalled: from then on the caller may post the
        // next task, and a later reset would wipe out its start signal.
        slot->start.Reset();
        slot->done.Signal();
    }
    return nullptr;
}

void HLRTThreadGroup::Execute(GIKit::TaskRecord* tasks, const char*)
{
    for (size_t i = 0; i < m_Slots.size(); ++i)
    {
        // The array needs one record per worker. The task and the reset of done come before the
        // start signal, as a quick worker could otherwise miss its task or have its done signal
        // erased, leaving the wait below hanging.
        m_Slots[i]->task = &tasks[i];
        m_Slots[i]->done.Reset();
        m_Slots[i]->start.Signal();
    }
    for (WorkerSlot* slot : m_Slots)
        slot->done.WaitForSignal();
}

void HLRTThreadGroup::Stop()
{
    for (size_t i = 0; i < m_Threads.size(); ++i)
    {
        // Entries are null after an earlier Stop, so repeated calls do nothing.
        if (m_Threads[i] == nullptr)
            continue;
        m_Threads[i]->SignalQuit();
        // The quit flag must be visible before the wake-up; a worker that woke without seeing it
        // would go back to waiting and the join would not return.
        std::atomic_thread_fence(std::memory_order_seq_cst);
        m_Slots[i]->start.Signal();
        m_Threads[i]->WaitForExit(false);
    }
    for (size_t i = 0; i < m_Threads.size(); ++i)
    {
        QUORL_DELETE(m_Threads[i], kMemGI);
        m_Threads[i] = nullptr;
        QUORL_DELETE(m_Slots[i], kMemGI);
        m_Slots[i] = nullptr;
    }
}

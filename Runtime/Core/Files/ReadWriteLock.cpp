#include "Runtime/Core/Files/ReadWriteLock.h"

void ReadWriteLock::ReadLock()
{
    uint64_t state = m_State.load(std::memory_order_relaxed);
    uint64_t next;
    do
    {
        next = Writers(state) == 0 ? state + 1 : state + (uint64_t(1) << kWaitingReadersShift);
    } while (!m_State.compare_exchange_weak(state, next, std::memory_order_acquire, std::memory_order_relaxed));

    if (Writers(state) != 0)
        m_ReadersSemaphore.WaitForSignal();
}

void ReadWriteLock::ReadUnlock()
{
    const uint64_t previous = m_State.fetch_sub(1, std::memory_order_release);
    if (ActiveReaders(previous) == 1 && Writers(previous) != 0)
        m_WritersSemaphore.Signal();
}

void ReadWriteLock::WriteLock()
{
    const uint64_t previous = m_State.fetch_add(uint64_t(1) << kWritersShift, std::memory_order_acquire);
    if (ActiveReaders(previous) != 0 || Writers(previous) != 0)
        m_WritersSemaphore.WaitForSignal();
}

void ReadWriteLock::WriteUnlock()
{
    uint64_t state = m_State.load(std::memory_order_relaxed);
    uint64_t next;
    uint64_t waitingReaders;
    do
    {
        waitingReaders = WaitingReaders(state);
        next = state - (uint64_t(1) << kWritersShift);
        // Every queued reader becomes active at once.
        next &= ~(kFieldMask << kWaitingReadersShift);
        next += waitingReaders;
    } while (!m_State.compare_exchange_weak(state, next, std::memory_order_release, std::memory_order_relaxed));

    if (waitingReaders != 0)
    {
        for (uint64_t i = 0; i < waitingReaders; ++i)
            m_ReadersSemaphore.Signal();
    }
    else if (Writers(state) > 1)
    {
        m_WritersSemaphore.Signal();
    }
}

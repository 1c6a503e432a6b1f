#pragma once
#include <cstdint>

// The workers' wake-up semaphore: an atomic count in front of a futex, so releasing costs a
// system call only when workers really sleep, and one call however many of them it wakes.
// Negative counts are sleepers.
class LightweightSemaphore
{
public:
    explicit LightweightSemaphore(int32_t maximum) : m_Maximum(maximum) {}

    // Raises the count by n (up to the maximum) and wakes one sleeper per negative step passed.
    void Release(int32_t n);
    void Wait();
    int32_t GetCount() const { return __atomic_load_n(&m_Count, __ATOMIC_ACQUIRE); }

private:
    // Sleepers that were released take one wake-up each from here.
    void TakeWakeUp();

    int32_t m_Count = 0;
    int32_t m_Maximum;
    // Wake-ups handed out and not yet taken; sleepers wait on this word.
    int32_t m_WakeUps = 0;
};

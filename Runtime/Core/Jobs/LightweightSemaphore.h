#pragma once
#include <cstdint>

#include "Runtime/Core/Threads/Semaphore.h"

// The workers' wake-up semaphore: an atomic count in front of a kernel semaphore, so releasing
// costs a system call only for workers that really sleep. Negative counts are sleepers.
class LightweightSemaphore
{
public:
    explicit LightweightSemaphore(int32_t maximum) : m_Maximum(maximum) {}

    // Raises the count by n (up to the maximum) and wakes one sleeper per negative step passed.
    void Release(int32_t n);
    void Wait();
    int32_t GetCount() const { return __atomic_load_n(&m_Count, __ATOMIC_ACQUIRE); }

private:
    int32_t m_Count = 0;
    int32_t m_Maximum;
    Semaphore m_Semaphore;
};

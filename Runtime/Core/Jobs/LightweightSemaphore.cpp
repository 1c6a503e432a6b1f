#include "Runtime/Core/Jobs/LightweightSemaphore.h"

#include <algorithm>
#include <linux/futex.h>
#include <sys/syscall.h>
#include <unistd.h>

namespace
{
const int32_t kLowestCount = -0x7FFFFFFF;

void FutexWait(int32_t* word, int32_t expected)
{
    syscall(SYS_futex, word, FUTEX_WAIT_PRIVATE, expected, nullptr, nullptr, 0);
}

void FutexWake(int32_t* word, int32_t count)
{
    syscall(SYS_futex, word, FUTEX_WAKE_PRIVATE, count, nullptr, nullptr, 0);
}
}

void LightweightSemaphore::Release(int32_t n)
{
    // A sequentially consistent load: a waiter's decrement that it does not see comes after it,
    // and that waiter then sees whatever the caller published before releasing.
    int32_t old = __atomic_load_n(&m_Count, __ATOMIC_SEQ_CST);
    int32_t raised;
    do
    {
        raised = static_cast<int32_t>(std::min<int64_t>(int64_t(old) + n, m_Maximum));
        // Already at the maximum: nobody sleeps, and writing the count again would only take its
        // cache line away from the threads about to wait.
        if (raised == old)
            return;
    } while (!__atomic_compare_exchange_n(&m_Count, &old, raised, true, __ATOMIC_SEQ_CST, __ATOMIC_SEQ_CST));
    const int32_t woken = old < 0 ? std::min(raised, 0) - old : 0;
    if (woken <= 0)
        return;
    __atomic_add_fetch(&m_WakeUps, woken, __ATOMIC_SEQ_CST);
    FutexWake(&m_WakeUps, woken);
}

void LightweightSemaphore::Wait()
{
    int32_t old = GetCount();
    do
    {
        if (old == kLowestCount)
            return;
    } while (!__atomic_compare_exchange_n(&m_Count, &old, old - 1, true, __ATOMIC_SEQ_CST, __ATOMIC_SEQ_CST));
    if (old <= 0)
        TakeWakeUp();
}

void LightweightSemaphore::TakeWakeUp()
{
    for (;;)
    {
        int32_t available = __atomic_load_n(&m_WakeUps, __ATOMIC_ACQUIRE);
        if (available > 0)
        {
            if (__atomic_compare_exchange_n(&m_WakeUps, &available, available - 1, true, __ATOMIC_SEQ_CST, __ATOMIC_SEQ_CST))
                return;
            continue;
        }
        // Returns at once when a wake-up arrived after the load; spurious returns just look again.
        FutexWait(&m_WakeUps, available);
    }
}

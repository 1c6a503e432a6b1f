#include "Runtime/Core/Jobs/LightweightSemaphore.h"

#include <algorithm>

namespace
{
const int32_t kLowestCount = -0x7FFFFFFF;
}

void LightweightSemaphore::Release(int32_t n)
{
    int32_t old = GetCount();
    int32_t raised;
    do
        raised = static_cast<int32_t>(std::min<int64_t>(int64_t(old) + n, m_Maximum));
    while (!__atomic_compare_exchange_n(&m_Count, &old, raised, true, __ATOMIC_SEQ_CST, __ATOMIC_SEQ_CST));
    for (int32_t value = old; value < raised && value < 0; ++value)
        m_Semaphore.Signal();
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
        m_Semaphore.WaitForSignal();
}

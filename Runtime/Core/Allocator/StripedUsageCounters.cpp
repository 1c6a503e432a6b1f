#include "Runtime/Core/Allocator/StripedUsageCounters.h"

namespace
{
std::atomic<bool> g_StripeTaken[StripedUsageCounters::kOwnedStripeCount];

// Claims a free stripe for the thread on first use and frees it when the thread ends; the next
// thread to claim it simply goes on adding to the totals there.
struct StripeClaim
{
    int index = StripedUsageCounters::kOwnedStripeCount;

    StripeClaim()
    {
        for (int candidate = 0; candidate < StripedUsageCounters::kOwnedStripeCount; ++candidate)
            if (!g_StripeTaken[candidate].exchange(true, std::memory_order_acquire))
            {
                index = candidate;
                return;
            }
    }
    ~StripeClaim()
    {
        if (index < StripedUsageCounters::kOwnedStripeCount)
            g_StripeTaken[index].store(false, std::memory_order_release);
    }
};
}

int StripedUsageCounters::ClaimStripe()
{
    thread_local StripeClaim claim;
    t_StripeIndex = claim.index;
    return claim.index;
}

// A stripe passed its highest value: the total may have passed the peak.
void StripedUsageCounters::RaiseHighest(Stripe& stripe, int64_t used)
{
    stripe.highestBytes.store(used, std::memory_order_relaxed);
    RefreshPeak();
}

int64_t StripedUsageCounters::Sum(std::atomic<int64_t> Stripe::*field) const
{
    int64_t total = 0;
    for (const Stripe& stripe : m_Stripes)
        total += (stripe.*field).load(std::memory_order_relaxed);
    return total;
}

size_t StripedUsageCounters::GetBytes() const
{
    int64_t bytes = Sum(&Stripe::bytes);
    return bytes > 0 ? static_cast<size_t>(bytes) : 0;
}

int64_t StripedUsageCounters::GetBlocks() const { return Sum(&Stripe::blocks); }

size_t StripedUsageCounters::GetPeakBytes()
{
    RefreshPeak();
    return m_PeakBytes.load(std::memory_order_relaxed);
}

void StripedUsageCounters::RefreshPeak()
{
    size_t used = GetBytes();
    size_t peak = m_PeakBytes.load(std::memory_order_relaxed);
    while (used > peak && !m_PeakBytes.compare_exchange_weak(peak, used, std::memory_order_relaxed))
    {
    }
}

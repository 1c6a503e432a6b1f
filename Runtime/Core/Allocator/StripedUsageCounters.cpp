#include "Runtime/Core/Allocator/StripedUsageCounters.h"

#include <algorithm>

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

// The stripe passed its limit: the total may have passed the peak. The new limit gives the stripe
// the headroom the peak now has over the total.
void StripedUsageCounters::RefreshLimit(Stripe& stripe, int64_t used)
{
    const int64_t total = Sum(&Stripe::bytes);
    const int64_t headroom = static_cast<int64_t>(RaisePeak(total)) - total;
    stripe.limitBytes.store(used + std::max<int64_t>(headroom, 0), std::memory_order_relaxed);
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

size_t StripedUsageCounters::GetPeakBytes() { return RaisePeak(Sum(&Stripe::bytes)); }

size_t StripedUsageCounters::RaisePeak(int64_t total)
{
    const size_t used = total > 0 ? static_cast<size_t>(total) : 0;
    size_t peak = m_PeakBytes.load(std::memory_order_relaxed);
    while (used > peak && !m_PeakBytes.compare_exchange_weak(peak, used, std::memory_order_relaxed))
    {
    }
    return std::max(peak, used);
}

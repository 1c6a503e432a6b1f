#include "Runtime/Core/Allocator/StripedUsageCounters.h"

#include <algorithm>

namespace
{
std::atomic<bool> g_StripeTaken[StripedUsageCounters::kOwnedStripeCount];
// One past the highest stripe any thread has claimed: the stripes above it have never been
// written, so a sum reads only the ones below it and the shared stripe (a process with a handful
// of allocating threads reads a handful of cache lines, not all of them).
std::atomic<uint32_t> g_ClaimedStripeEnd { 0 };

void NoteClaimedStripe(uint32_t index)
{
    uint32_t end = g_ClaimedStripeEnd.load(std::memory_order_relaxed);
    while (end <= index && !g_ClaimedStripeEnd.compare_exchange_weak(end, index + 1, std::memory_order_release))
    {
    }
}

// Claims a free stripe for the thread on first use and gives it back when the thread ends; the
// next thread to claim it simply goes on adding to the totals there. Blocks the ending thread
// frees after that (from thread-locals destroyed later) go to the shared stripe, so that the
// stripe's next owner is its only plain writer.
struct StripeClaim
{
    uint32_t index = StripedUsageCounters::kSharedStripe;
    uint32_t* owned;

    explicit StripeClaim(uint32_t* ownedStripe) : owned(ownedStripe)
    {
        for (uint32_t candidate = 0; candidate < StripedUsageCounters::kOwnedStripeCount; ++candidate)
            if (!g_StripeTaken[candidate].exchange(true, std::memory_order_acquire))
            {
                index = candidate;
                NoteClaimedStripe(candidate);
                break;
            }
        *owned = index;
    }
    ~StripeClaim()
    {
        *owned = StripedUsageCounters::kSharedStripe;
        if (index < StripedUsageCounters::kOwnedStripeCount)
            g_StripeTaken[index].store(false, std::memory_order_release);
    }
};
}

uint32_t StripedUsageCounters::ClaimStripeOnce()
{
    if (t_OwnedStripe == kUnclaimed)
        thread_local StripeClaim claim(&t_OwnedStripe);
    return t_OwnedStripe;
}

void StripedUsageCounters::ChangeWithoutOwnedStripe(int64_t byteDelta, int64_t blockDelta)
{
    const uint32_t index = ClaimStripeOnce();
    Stripe& stripe = m_Stripes[std::min(index, kSharedStripe)];
    int64_t used;
    if (index < kOwnedStripeCount)
        used = ChangeOwned(stripe, byteDelta, blockDelta);
    else
    {
        stripe.blocks.fetch_add(blockDelta, std::memory_order_relaxed);
        used = stripe.bytes.fetch_add(byteDelta, std::memory_order_relaxed) + byteDelta;
    }
    if (byteDelta > 0 && used > stripe.limitBytes.load(std::memory_order_relaxed))
        RefreshLimit(stripe, used);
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
    const uint32_t claimedEnd = std::min(g_ClaimedStripeEnd.load(std::memory_order_acquire), kOwnedStripeCount);
    int64_t total = (m_Stripes[kSharedStripe].*field).load(std::memory_order_relaxed);
    for (uint32_t stripe = 0; stripe < claimedEnd; ++stripe)
        total += (m_Stripes[stripe].*field).load(std::memory_order_relaxed);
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

#pragma once
#include <atomic>
#include <cstddef>
#include <cstdint>

// Live bytes and block counts of an allocator that takes no lock. Each thread owns a stripe of
// its own cache line and updates it without a locked instruction, so threads allocating at once
// share nothing; threads beyond the owned stripes share one more stripe with atomic adds. A read
// sums the stripes, which is exact whenever no change is in flight (a block freed on another
// thread than it was made on leaves one stripe negative and another positive by the same amount).
// The peak is exact for one allocating thread, whatever other threads free, and a close lower bound
// for several. Each stripe keeps a limit: its bytes at the last sum it made plus the peak's headroom
// over that sum. While only this thread allocates, the other stripes can only have fallen since, so
// below its limit the total cannot pass the peak; only passing the limit sums the stripes again.
// A thread that allocates while another frees therefore sums once per headroom's worth of bytes,
// not on every block. Every read refreshes the peak too.
class StripedUsageCounters
{
public:
    static constexpr int kOwnedStripeCount = 31;

    // Inline: they sit on every allocation and free.
    void Add(size_t bytes)
    {
        const int index = CurrentThreadStripe();
        Stripe& stripe = m_Stripes[index];
        const int64_t used = Change(stripe, static_cast<int64_t>(bytes), 1, index < kOwnedStripeCount);
        if (used > stripe.limitBytes.load(std::memory_order_relaxed))
            RefreshLimit(stripe, used);
    }
    void Remove(size_t bytes)
    {
        const int index = CurrentThreadStripe();
        Change(m_Stripes[index], -static_cast<int64_t>(bytes), -1, index < kOwnedStripeCount);
    }

    size_t GetBytes() const;
    int64_t GetBlocks() const;
    size_t GetPeakBytes();

    // The calling thread's stripe index, the same in every counter set; kOwnedStripeCount (the
    // shared stripe) once all owned ones are taken. A thread's index is freed when it ends.
    static int CurrentThreadStripe()
    {
        const int stripe = t_StripeIndex;
        return stripe >= 0 ? stripe : ClaimStripe();
    }

private:
    struct alignas(64) Stripe
    {
        std::atomic<int64_t> bytes { 0 };
        std::atomic<int64_t> blocks { 0 };
        std::atomic<int64_t> limitBytes { 0 };
    };

    // Answers the stripe's bytes after the change. Only the owning thread writes an owned stripe,
    // so a plain load and store suffice; the shared stripe needs the atomic add.
    static int64_t Change(Stripe& stripe, int64_t byteDelta, int64_t blockDelta, bool owned)
    {
        if (!owned)
        {
            stripe.blocks.fetch_add(blockDelta, std::memory_order_relaxed);
            return stripe.bytes.fetch_add(byteDelta, std::memory_order_relaxed) + byteDelta;
        }
        const int64_t used = stripe.bytes.load(std::memory_order_relaxed) + byteDelta;
        stripe.bytes.store(used, std::memory_order_relaxed);
        stripe.blocks.store(stripe.blocks.load(std::memory_order_relaxed) + blockDelta, std::memory_order_relaxed);
        return used;
    }

    static int ClaimStripe();
    void RefreshLimit(Stripe& stripe, int64_t used);
    int64_t Sum(std::atomic<int64_t> Stripe::*field) const;
    // Raises the peak to the total given and answers the peak after.
    size_t RaisePeak(int64_t total);

    // -1 until the thread's first change claims a stripe.
    static inline thread_local int t_StripeIndex = -1;

    Stripe m_Stripes[kOwnedStripeCount + 1];
    std::atomic<size_t> m_PeakBytes { 0 };
};

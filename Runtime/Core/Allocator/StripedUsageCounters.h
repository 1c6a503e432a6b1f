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
    static constexpr uint32_t kOwnedStripeCount = 31;
    // The stripe of threads that own none: beyond the owned stripes, updated with atomic adds.
    static constexpr uint32_t kSharedStripe = kOwnedStripeCount;

    // Inline: they sit on every allocation and free. A thread with a stripe of its own changes it
    // in place; any other goes out of line.
    void Add(size_t bytes)
    {
        const uint32_t stripe = OwnedStripe();
        if (stripe < kOwnedStripeCount) [[likely]]
            AddToOwned(stripe, bytes);
        else
            ChangeWithoutOwnedStripe(static_cast<int64_t>(bytes), 1);
    }
    void Remove(size_t bytes)
    {
        const uint32_t stripe = OwnedStripe();
        if (stripe < kOwnedStripeCount) [[likely]]
            RemoveFromOwned(stripe, bytes);
        else
            ChangeWithoutOwnedStripe(-static_cast<int64_t>(bytes), -1);
    }

    // The calling thread's own stripe, the same index in every counter set; kOwnedStripeCount or
    // more when it has none (none claimed yet, all taken, or given back as the thread ends).
    static uint32_t OwnedStripe() { return t_OwnedStripe; }
    // The same, claiming a stripe for the thread on its first call; other per-thread structures
    // index their own tables with it.
    static uint32_t ClaimStripeOnce();
    // Only the thread owning the stripe may call these, so a plain load and store suffice.
    void AddToOwned(uint32_t stripe, size_t bytes)
    {
        Stripe& owned = m_Stripes[stripe];
        const int64_t used = ChangeOwned(owned, static_cast<int64_t>(bytes), 1);
        if (used > owned.limitBytes.load(std::memory_order_relaxed)) [[unlikely]]
            RefreshLimit(owned, used);
    }
    void RemoveFromOwned(uint32_t stripe, size_t bytes) { ChangeOwned(m_Stripes[stripe], -static_cast<int64_t>(bytes), -1); }

    size_t GetBytes() const;
    int64_t GetBlocks() const;
    size_t GetPeakBytes();

private:
    struct alignas(64) Stripe
    {
        std::atomic<int64_t> bytes { 0 };
        std::atomic<int64_t> blocks { 0 };
        std::atomic<int64_t> limitBytes { 0 };
    };

    // Answers the stripe's bytes after the change.
    static int64_t ChangeOwned(Stripe& stripe, int64_t byteDelta, int64_t blockDelta)
    {
        const int64_t used = stripe.bytes.load(std::memory_order_relaxed) + byteDelta;
        stripe.bytes.store(used, std::memory_order_relaxed);
        stripe.blocks.store(stripe.blocks.load(std::memory_order_relaxed) + blockDelta, std::memory_order_relaxed);
        return used;
    }

    // Claims a stripe on the thread's first change; then the owned stripe or the shared one.
    void ChangeWithoutOwnedStripe(int64_t byteDelta, int64_t blockDelta);
    void RefreshLimit(Stripe& stripe, int64_t used);
    int64_t Sum(std::atomic<int64_t> Stripe::*field) const;
    // Raises the peak to the total given and answers the peak after.
    size_t RaisePeak(int64_t total);

    static constexpr uint32_t kUnclaimed = ~0u;
    // Initial-exec: one load from the thread block (the engine's code is linked into programs).
    __attribute__((tls_model("initial-exec"))) static inline thread_local uint32_t t_OwnedStripe = kUnclaimed;

    Stripe m_Stripes[kOwnedStripeCount + 1];
    std::atomic<size_t> m_PeakBytes { 0 };
};

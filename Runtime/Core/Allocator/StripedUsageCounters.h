#pragma once
#include <atomic>
#include <cstddef>
#include <cstdint>

// Live bytes and block counts of an allocator that takes no lock. Each thread owns a stripe of
// its own cache line and updates it without a locked instruction, so threads allocating at once
// share nothing; threads beyond the owned stripes share one more stripe with atomic adds. A read
// sums the stripes, which is exact whenever no change is in flight (a block freed on another
// thread than it was made on leaves one stripe negative and another positive by the same amount).
// The peak is refreshed whenever a stripe passes its own highest value and on every read, so it is
// exact for one allocating thread and a close lower bound for several.
class StripedUsageCounters
{
public:
    static constexpr int kOwnedStripeCount = 31;

    void Add(size_t bytes);
    void Remove(size_t bytes);

    size_t GetBytes() const;
    int64_t GetBlocks() const;
    size_t GetPeakBytes();

    // The calling thread's stripe index, the same in every counter set; kOwnedStripeCount (the
    // shared stripe) once all owned ones are taken. A thread's index is freed when it ends.
    static int CurrentThreadStripe();

private:
    struct alignas(64) Stripe
    {
        std::atomic<int64_t> bytes { 0 };
        std::atomic<int64_t> blocks { 0 };
        std::atomic<int64_t> highestBytes { 0 };
    };

    int64_t Sum(std::atomic<int64_t> Stripe::*field) const;
    void RefreshPeak();

    Stripe m_Stripes[kOwnedStripeCount + 1];
    std::atomic<size_t> m_PeakBytes { 0 };
};

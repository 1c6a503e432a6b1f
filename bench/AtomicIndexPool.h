#pragma once
// The plain tool a parallel loop is measured against: persistent std::threads that sleep on an
// atomic between loops and, with the calling thread, take the indices of one loop from a shared
// atomic counter.
//
// A thread out of work watches for a while before it blocks, the workers for a new loop and the
// caller for its loop's end: as long as the job system's threads watch by default
// (WorkerJobQueue::kWatchBeforeBlocking), so that a pair compares the two ways of sharing out a
// loop and not two ways of waiting.
//
// One 64-bit word holds the loop's serial number, its index count and the next index, so a thread
// that takes an index learns in the same step which loop it belongs to and whether it is valid: a
// late worker can never run an index of a loop it did not see published. Two alternating slots hold
// the loops' functions; a slot is written again only two loops later, after its loop completed.
#include <atomic>
#include <chrono>
#include <cstdint>
#include <thread>
#include <vector>

#include "Runtime/Core/Jobs/WorkerJobQueue.h"
#include "Runtime/Core/Threads/SpinPause.h"

class AtomicIndexPool
{
public:
    typedef void (*Body)(void* data, unsigned index);

    explicit AtomicIndexPool(unsigned workers, std::chrono::nanoseconds watchBeforeBlocking = WorkerJobQueue::kWatchBeforeBlocking)
        : m_WatchBeforeBlocking(watchBeforeBlocking)
    {
        for (unsigned i = 0; i < workers; ++i)
            m_Threads.emplace_back([this] { WorkerLoop(); });
    }

    ~AtomicIndexPool()
    {
        m_Stop.store(true, std::memory_order_release);
        Publish(0);
        for (std::thread& thread : m_Threads)
            thread.join();
    }

    AtomicIndexPool(const AtomicIndexPool&) = delete;
    AtomicIndexPool& operator=(const AtomicIndexPool&) = delete;

    unsigned GetWorkerCount() const { return static_cast<unsigned>(m_Threads.size()); }

    // body(data, i) for every i in [0, count), on the workers and the calling thread.
    void ForEach(Body body, void* data, unsigned count)
    {
        if (count == 0)
            return;
        Slot& slot = m_Slots[(m_Serial + 1) & 1];
        slot.body = body;
        slot.data = data;
        slot.done.store(0, std::memory_order_relaxed);
        Publish(count);
        RunIndices();
        const auto finished = [&] { return slot.done.load(std::memory_order_acquire) >= count; };
        if (SpinUntil(m_WatchBeforeBlocking, finished))
            return;
        for (unsigned done; (done = slot.done.load(std::memory_order_acquire)) < count;)
            slot.done.wait(done, std::memory_order_acquire);
    }

private:
    struct Slot
    {
        Body body = nullptr;
        void* data = nullptr;
        std::atomic<unsigned> done { 0 };
    };

    static constexpr int kIndexBits = 22;
    static constexpr uint64_t kIndexMask = (uint64_t(1) << kIndexBits) - 1;

    static uint64_t Pack(uint64_t serial, uint64_t count) { return (serial << (2 * kIndexBits)) | (count << kIndexBits); }
    static unsigned SerialOf(uint64_t word) { return static_cast<unsigned>(word >> (2 * kIndexBits)); }
    static unsigned CountOf(uint64_t word) { return static_cast<unsigned>((word >> kIndexBits) & kIndexMask); }
    static unsigned IndexOf(uint64_t word) { return static_cast<unsigned>(word & kIndexMask); }
    static bool HasWork(uint64_t word) { return IndexOf(word) < CountOf(word); }

    void Publish(unsigned count)
    {
        ++m_Serial;
        m_Word.store(Pack(m_Serial, count), std::memory_order_release);
        m_Word.notify_all();
    }

    // Runs indices until the loop they belong to has none left.
    void RunIndices()
    {
        for (;;)
        {
            const uint64_t word = m_Word.fetch_add(1, std::memory_order_acq_rel);
            if (!HasWork(word))
                return;
            Slot& slot = m_Slots[SerialOf(word) & 1];
            slot.body(slot.data, IndexOf(word));
            if (slot.done.fetch_add(1, std::memory_order_acq_rel) + 1 == CountOf(word))
                slot.done.notify_one();
        }
    }

    // Watches, then sleeps on the word while its loop has no index left; a new loop changes it and
    // wakes all.
    void WorkerLoop()
    {
        for (;;)
        {
            const uint64_t word = m_Word.load(std::memory_order_acquire);
            if (m_Stop.load(std::memory_order_acquire))
                return;
            if (HasWork(word))
                RunIndices();
            else if (!SpinUntil(m_WatchBeforeBlocking, [&] { return m_Word.load(std::memory_order_acquire) != word; }))
                m_Word.wait(word, std::memory_order_acquire);
        }
    }

    const std::chrono::nanoseconds m_WatchBeforeBlocking;
    std::vector<std::thread> m_Threads;
    std::atomic<uint64_t> m_Word { 0 };
    std::atomic<bool> m_Stop { false };
    uint64_t m_Serial = 0; // the caller's alone
    Slot m_Slots[2];
};

/*
 * Guards short sections with one atomic word, entered directly or through two scope classes that
 * lock on construction and unlock on destruction, so an early return still unlocks. Acquire on
 * entry pairs with release on exit, so a thread that gets in sees what the last writer wrote.
 */
#pragma once
#include <atomic>
#include <cstdint>

namespace Glazework
{
// A reader/writer lock on one word for short sections on render threads: readers count up, a
// writer swaps 0 for -15. Neither side sleeps.
class ReadWriteSpinLock
{
public:
    void ReadLock()
    {
        int64_t expected = m_Word.load(std::memory_order_relaxed);
        for (;;)
        {
            // Expecting 0 makes the exchange fail until the writer leaves; expecting -15 would let
            // it succeed and turn the writer's mark into -14.
            if (expected == kWriter)
                expected = 0;
            if (m_Word.compare_exchange_weak(expected, expected + 1, std::memory_order_acquire, std::memory_order_relaxed))
                return;
        }
    }
    void ReadUnlock() { m_Word.fetch_sub(1, std::memory_order_release); }
    void WriteLock()
    {
        // Only a free word will do, so a thread that still holds a read lock would spin here
        // forever.
        int64_t expected = 0;
        while (!m_Word.compare_exchange_weak(expected, kWriter, std::memory_order_acquire, std::memory_order_relaxed))
            expected = 0;
    }
    // A plain store is enough, as no lock call changes the word while a writer holds it.
    void WriteUnlock() { m_Word.store(0, std::memory_order_release); }

private:
    static constexpr int64_t kWriter = -15;
    std::atomic<int64_t> m_Word { 0 };
};

class ReadLockScope
{
public:
    explicit ReadLockScope(ReadWriteSpinLock& lock) : m_Lock(lock) { m_Lock.ReadLock(); }
    ~ReadLockScope() { m_Lock.ReadUnlock(); }
    ReadLockScope(const ReadLockScope&) = delete;
    ReadLockScope& operator=(const ReadLockScope&) = delete;

private:
    ReadWriteSpinLock& m_Lock;
};

class WriteLockScope
{
public:
    explicit WriteLockScope(ReadWriteSpinLock& lock) : m_Lock(lock) { m_Lock.WriteLock(); }
    ~WriteLockScope() { m_Lock.WriteUnlock(); }
    WriteLockScope(const WriteLockScope&) = delete;
    WriteLockScope& operator=(const WriteLockScope&) = delete;

private:
    ReadWriteSpinLock& m_Lock;
};
}

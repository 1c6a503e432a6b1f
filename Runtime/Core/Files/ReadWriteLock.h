#pragma once
#include <atomic>
#include <cstdint>

#include "Runtime/Core/Threads/Semaphore.h"

// A writer-preferring reader-writer lock. New readers queue behind a waiting writer, so readers
// cannot starve a writer; a releasing writer lets in every reader that queued meanwhile before
// the next writer. Not re-entrant: a thread holding the read lock must not take it again.
class ReadWriteLock
{
public:
    void ReadLock();
    void ReadUnlock();
    void WriteLock();
    void WriteUnlock();

private:
    // Three 21-bit counts in one word: active readers, readers waiting for the writers, writers
    // (the holder and the waiting ones).
    static const int kFieldBits = 21;
    static const uint64_t kFieldMask = (uint64_t(1) << kFieldBits) - 1;
    static const int kWaitingReadersShift = kFieldBits;
    static const int kWritersShift = 2 * kFieldBits;

    static uint64_t ActiveReaders(uint64_t state) { return state & kFieldMask; }
    static uint64_t WaitingReaders(uint64_t state) { return (state >> kWaitingReadersShift) & kFieldMask; }
    static uint64_t Writers(uint64_t state) { return (state >> kWritersShift) & kFieldMask; }

    std::atomic<uint64_t> m_State { 0 };
    Semaphore m_ReadersSemaphore;
    Semaphore m_WritersSemaphore;
};

class ReadLockScope
{
public:
    explicit ReadLockScope(ReadWriteLock& lock) : m_Lock(lock) { m_Lock.ReadLock(); }
    ~ReadLockScope() { m_Lock.ReadUnlock(); }
    ReadLockScope(const ReadLockScope&) = delete;
    ReadLockScope& operator=(const ReadLockScope&) = delete;

private:
    ReadWriteLock& m_Lock;
};

class WriteLockScope
{
public:
    explicit WriteLockScope(ReadWriteLock& lock) : m_Lock(lock) { m_Lock.WriteLock(); }
    ~WriteLockScope() { m_Lock.WriteUnlock(); }
    WriteLockScope(const WriteLockScope&) = delete;
    WriteLockScope& operator=(const WriteLockScope&) = delete;

private:
    ReadWriteLock& m_Lock;
};

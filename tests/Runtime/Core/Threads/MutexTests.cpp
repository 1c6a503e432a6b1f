/*
 * Checks that a mutex excludes other threads while letting its holder lock again, and that a
 * semaphore counts signals. Helper threads are joined before the plain variables they wrote are
 * read.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <thread>
#include <vector>

#include "Runtime/Core/Threads/Mutex.h"
#include "Runtime/Core/Threads/Semaphore.h"

namespace
{
TEST(Mutex, IsRecursiveForTheHoldingThreadAndExclusiveForOthers)
{
    Mutex mutex;
    mutex.Lock();
    EXPECT_TRUE(mutex.TryLock());
    bool otherGotIt = true;
    // Tried from another thread, because the holder's own TryLock succeeds.
    std::thread([&] { otherGotIt = mutex.TryLock(); }).join();
    EXPECT_FALSE(otherGotIt);
    // Lock and TryLock each took one level, so it takes two unlocks to free the mutex.
    mutex.Unlock();
    mutex.Unlock();
    std::thread([&] {
        otherGotIt = mutex.TryLock();
        if (otherGotIt)
            mutex.Unlock();
    }).join();
    EXPECT_TRUE(otherGotIt);
}

TEST(Mutex, ScopedLockGuardsACounterAcrossThreads)
{
    Mutex mutex;
    int counter = 0;
    std::vector<std::thread> threads;
    for (int t = 0; t < 4; ++t)
        threads.emplace_back([&] {
            for (int i = 0; i < 10000; ++i)
            {
                ScopedMutexLock lock(mutex);
                ++counter;
            }
        });
    for (std::thread& thread : threads)
        thread.join();
    EXPECT_EQ(counter, 40000);
}

TEST(Semaphore, EverySignalReleasesOneWaitAndResetDropsPendingSignals)
{
    Semaphore semaphore;
    std::atomic<int> passed { 0 };
    std::thread waiter([&] {
        for (int i = 0; i < 3; ++i)
        {
            semaphore.WaitForSignal();
            ++passed;
        }
    });
    // Signals may arrive before the waiter waits, so they must be counted.
    for (int i = 0; i < 3; ++i)
        semaphore.Signal();
    waiter.join();
    EXPECT_EQ(passed.load(), 3);

    semaphore.Signal();
    semaphore.Signal();
    semaphore.Reset();
    std::atomic<bool> woke { false };
    std::thread late([&] {
        semaphore.WaitForSignal();
        woke = true;
    });
    // Gives the late thread time to start and pass the wait if a signal had survived Reset.
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
    EXPECT_FALSE(woke.load());
    semaphore.Signal();
    late.join();
    EXPECT_TRUE(woke.load());
}
}

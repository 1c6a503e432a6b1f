/*
 * Checks a reader-writer lock with real threads: readers share it, a waiting writer holds back
 * readers that come later, and writers exclude everyone else. The ordering test uses pauses to let
 * each thread reach its blocking call, while the contention test relies on a counter that only the
 * lock protects.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <mutex>
#include <thread>
#include <vector>

#include "Runtime/Core/Files/ReadWriteLock.h"

namespace
{
// Gives a just-started thread time to reach the lock and block on it.
void Pause()
{
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
}
}

TEST(ReadWriteLock, ReadersShareTheLock)
{
    ReadWriteLock lock;
    lock.ReadLock();
    std::atomic<bool> secondReaderIn { false };
    std::thread reader([&] {
        lock.ReadLock();
        secondReaderIn = true;
        lock.ReadUnlock();
    });
    // Returns only if the second reader got in while this thread still holds its own read lock; an
    // exclusive lock would hang here.
    reader.join();
    EXPECT_TRUE(secondReaderIn);
    lock.ReadUnlock();
}

TEST(ReadWriteLock, AWaitingWriterGoesBeforeNewReaders)
{
    ReadWriteLock lock;
    std::vector<int> order;
    std::mutex orderMutex;
    auto record = [&](int what) {
        std::lock_guard<std::mutex> guard(orderMutex);
        order.push_back(what);
    };

    lock.ReadLock();
    std::thread writer([&] {
        lock.WriteLock();
        record(1);
        Pause();
        lock.WriteUnlock();
    });
    Pause(); // the writer is now waiting for the first reader
    std::thread lateReader([&] {
        lock.ReadLock();
        record(2);
        lock.ReadUnlock();
    });
    Pause();
    EXPECT_TRUE(order.empty()); // the late reader queued behind the writer
    lock.ReadUnlock();
    writer.join();
    lateReader.join();
    EXPECT_EQ(order, (std::vector<int> { 1, 2 }));
}

TEST(ReadWriteLock, ExcludesWritersUnderContention)
{
    ReadWriteLock lock;
    // A plain int, so only the write lock keeps increments from being lost: 4 writers times 5000
    // rounds give 20000.
    int counter = 0;
    std::atomic<int> readersInside { 0 };
    std::atomic<bool> overlap { false };
    std::vector<std::thread> threads;
    for (int t = 0; t < 4; ++t)
    {
        threads.emplace_back([&] {
            for (int i = 0; i < 5000; ++i)
            {
                lock.WriteLock();
                // Readers raise this count only under the read lock, so a non-zero value here
                // means a reader and a writer were inside together.
                if (readersInside.load() != 0)
                    overlap = true;
                ++counter;
                lock.WriteUnlock();
            }
        });
        threads.emplace_back([&] {
            for (int i = 0; i < 5000; ++i)
            {
                lock.ReadLock();
                ++readersInside;
                --readersInside;
                lock.ReadUnlock();
            }
        });
    }
    for (std::thread& thread : threads)
        thread.join();
    EXPECT_EQ(counter, 20000);
    EXPECT_FALSE(overlap);
}

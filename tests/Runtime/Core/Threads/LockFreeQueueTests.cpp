/*
 * Checks a lock-free first-in, first-out queue together with the pool that supplies its nodes. A
 * node is taken from the pool, filled and enqueued; Dequeue hands out a node carrying the oldest
 * payload, which the caller gives back to the pool. The node that comes out is not the one that
 * went in, so the tests follow payload values, not addresses. The stress test runs this cycle on
 * eight threads, and the last test checks the pool alone across two.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <thread>
#include <vector>

#include "Runtime/Core/Threads/LockFreeNodePool.h"
#include "Runtime/Core/Threads/LockFreeQueue.h"

namespace
{
class LockFreeQueueTest : public testing::Test
{
protected:
    void SetUp() override { m_Pool.Create(8, kMemThread); }
    void TearDown() override
    {
        // Nodes still queued go back while the pool exists, so the pool is destroyed last.
        while (LockFreeQueueNode* node = m_Queue->Dequeue())
            m_Pool.Give(node);
        DestroyLockFreeQueue(m_Queue);
        m_Pool.Destroy();
    }

    void Enqueue(uint64_t value)
    {
        LockFreeQueueNode* node = m_Pool.Take();
        node->payload[0] = value;
        // The complement lets a consumer notice a payload that was mixed with another one or
        // overwritten after the node was recycled.
        node->payload[1] = ~value;
        m_Queue->Enqueue(node);
    }

    LockFreeQueue* m_Queue = CreateLockFreeQueue();
    LockFreeNodePool m_Pool;
};

TEST_F(LockFreeQueueTest, DequeueOfTheOnlyElementHandsOutItsPayloadAndEmptiesTheQueue)
{
    EXPECT_TRUE(m_Queue->IsEmpty());
    EXPECT_EQ(m_Queue->Dequeue(), nullptr);
    LockFreeQueueNode* node = m_Pool.Take();
    node->payload[0] = 42;
    m_Queue->Enqueue(node);
    EXPECT_FALSE(m_Queue->IsEmpty());
    LockFreeQueueNode* out = m_Queue->Dequeue();
    ASSERT_NE(out, nullptr);
    EXPECT_NE(out, node); // the old dummy carries the payload; the enqueued node is the new dummy
    EXPECT_EQ(out->payload[0], 42u);
    EXPECT_TRUE(m_Queue->IsEmpty());
    m_Pool.Give(out);
}

TEST_F(LockFreeQueueTest, IsFirstInFirstOutAndTakesChainsInOneStep)
{
    Enqueue(1);
    LockFreeQueueNode* a = m_Pool.Take();
    LockFreeQueueNode* b = m_Pool.Take();
    a->payload[0] = 2;
    b->payload[0] = 3;
    // The link must be set before the chain is enqueued, since EnqueueChain is told only the first
    // and last node.
    SetNext(a, b);
    m_Queue->EnqueueChain(a, b);
    Enqueue(4);
    for (uint64_t expected = 1; expected <= 4; ++expected)
    {
        LockFreeQueueNode* out = m_Queue->Dequeue();
        ASSERT_NE(out, nullptr);
        EXPECT_EQ(out->payload[0], expected);
        m_Pool.Give(out);
    }
    EXPECT_EQ(m_Queue->Dequeue(), nullptr);
}

// Several producers and consumers share the queue and recycle nodes through one pool: every value
// arrives exactly once, intact, and each producer's values arrive in order for any one consumer.
TEST_F(LockFreeQueueTest, StressDeliversEveryValueOnceAndInProducerOrder)
{
    const int kProducers = 4;
    const int kConsumers = 4;
    const uint64_t kPerProducer = 20000;
    // One slot for each of the 80000 values. A value encodes its producer and index: 45000 is
    // producer 2, index 5000.
    std::vector<std::atomic<int>> seen(kProducers * kPerProducer);
    std::atomic<uint64_t> consumed { 0 };
    std::atomic<int> corrupted { 0 };
    std::atomic<int> outOfOrder { 0 };
    std::vector<std::thread> threads;
    for (int p = 0; p < kProducers; ++p)
        threads.emplace_back([&, p] {
            for (uint64_t i = 0; i < kPerProducer; ++i)
                Enqueue(p * kPerProducer + i);
        });
    for (int c = 0; c < kConsumers; ++c)
        threads.emplace_back([&] {
            // Order is judged within one consumer, because two consumers may finish handling
            // neighbouring values in either order. Starting at -1 lets index 0 pass the first
            // comparison.
            std::vector<int64_t> lastFromProducer(kProducers, -1);
            while (consumed.load() < kProducers * kPerProducer)
            {
                LockFreeQueueNode* node = m_Queue->Dequeue();
                // Null only means that the queue was empty at that moment; the producers may still
                // be running, so the loop ends on the consumed total.
                if (node == nullptr)
                    continue;
                uint64_t value = node->payload[0];
                // The range check also protects the index into seen below.
                if (node->payload[1] != ~value || value >= kProducers * kPerProducer)
                    ++corrupted;
                else
                {
                    ++seen[value];
                    int producer = static_cast<int>(value / kPerProducer);
                    int64_t index = static_cast<int64_t>(value % kPerProducer);
                    // Gaps are fine, since other consumers take the values between; only a repeat
                    // or a step back counts.
                    if (index <= lastFromProducer[producer])
                        ++outOfOrder;
                    lastFromProducer[producer] = index;
                }
                m_Pool.Give(node);
                ++consumed;
            }
        });
    for (std::thread& thread : threads)
        thread.join();

    EXPECT_EQ(corrupted.load(), 0);
    EXPECT_EQ(outOfOrder.load(), 0);
    int wrongCounts = 0;
    // Adds one for each value that was not seen exactly once, so both losses and duplicates show.
    for (std::atomic<int>& count : seen)
        wrongCounts += count.load() != 1;
    EXPECT_EQ(wrongCounts, 0);
    EXPECT_TRUE(m_Queue->IsEmpty());
}

// Each thread returns nodes to a free stack of its own; another thread's take must still find
// them before it allocates new ones.
TEST(LockFreeNodePoolTest, NodesGivenBackOnOneThreadAreTakenOnAnother)
{
    LockFreeNodePool pool;
    pool.Create(0, kMemThread);
    std::vector<LockFreeQueueNode*> given;
    // Joined at once, so the thread has given its nodes back and ended before this thread takes
    // any.
    std::thread([&] {
        for (int i = 0; i < 4; ++i)
            given.push_back(pool.Take());
        for (LockFreeQueueNode* node : given)
            pool.Give(node);
    }).join();
    std::vector<LockFreeQueueNode*> taken;
    for (int i = 0; i < 4; ++i)
        taken.push_back(pool.Take());
    // The pool may hand the nodes out in another order, so both lists are sorted and compared as
    // sets.
    std::sort(given.begin(), given.end());
    std::sort(taken.begin(), taken.end());
    EXPECT_EQ(taken, given);
    for (LockFreeQueueNode* node : taken)
        pool.Give(node);
    pool.Destroy();
}
}

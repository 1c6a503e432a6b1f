/*
 * Checks a lock-free stack that links the caller's own nodes instead of copying them, first on one
 * thread and then under contention. The nodes are locals of each test, and TearDown destroys the
 * stack after they are gone, so a test must empty the stack before it returns. The change counter
 * shows which operations altered the stack. The stress test circulates 64 nodes among eight
 * threads and then counts them in a final drain.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <thread>
#include <vector>

#include "Runtime/Core/Threads/LockFreeStack.h"

namespace
{
struct CountedNode : LockFreeNode
{
    int id;
    // Number of threads holding the node at this moment; above 1 means that the stack handed it
    // out twice.
    std::atomic<int> owners { 0 };
};

class LockFreeStackTest : public testing::Test
{
protected:
    void TearDown() override { DestroyLockFreeStack(m_Stack); }
    LockFreeStack* m_Stack = CreateLockFreeStack();
};

TEST_F(LockFreeStackTest, PopOnEmptyReturnsNullAndLeavesTheCounter)
{
    uint64_t before = m_Stack->GetChangeCount();
    EXPECT_EQ(m_Stack->Pop(), nullptr);
    EXPECT_EQ(m_Stack->PopAll(), nullptr);
    EXPECT_EQ(m_Stack->GetChangeCount(), before);
    EXPECT_TRUE(m_Stack->IsEmpty());
}

TEST_F(LockFreeStackTest, IsLastInFirstOutAndCountsEveryChange)
{
    CountedNode nodes[3];
    for (CountedNode& node : nodes)
        m_Stack->Push(&node);
    EXPECT_EQ(m_Stack->GetChangeCount(), 3u);
    EXPECT_EQ(m_Stack->Pop(), &nodes[2]);
    EXPECT_EQ(m_Stack->Pop(), &nodes[1]);

    // A chain goes on top in one step, keeping its order.
    SetNext(&nodes[1], &nodes[2]);
    m_Stack->PushChain(&nodes[1], &nodes[2]);
    EXPECT_EQ(m_Stack->Pop(), &nodes[1]);
    EXPECT_EQ(m_Stack->Pop(), &nodes[2]);
    EXPECT_EQ(m_Stack->Pop(), &nodes[0]);
    // Three pushes, two pops, one chain push and three pops make 9: the chain counts as one change
    // although it adds two nodes.
    EXPECT_EQ(m_Stack->GetChangeCount(), 9u);
}

TEST_F(LockFreeStackTest, PopAllTakesTheWholeChain)
{
    CountedNode nodes[3];
    for (CountedNode& node : nodes)
        m_Stack->Push(&node);
    LockFreeNode* chain = m_Stack->PopAll();
    EXPECT_TRUE(m_Stack->IsEmpty());
    int length = 0;
    // The nodes stay linked after PopAll, and the last link is null.
    for (LockFreeNode* node = chain; node != nullptr; node = GetNext(node))
        ++length;
    EXPECT_EQ(length, 3);
}

// Threads pop nodes, check nobody else holds them, and push them back. A lost ABA race would
// hand one node to two threads at once or lose nodes.
TEST_F(LockFreeStackTest, StressKeepsEveryNodeExactlyOnce)
{
    const int kNodes = 64;
    const int kThreads = 8;
    const int kRounds = 20000;
    std::vector<CountedNode> nodes(kNodes);
    for (int i = 0; i < kNodes; ++i)
    {
        nodes[i].id = i;
        m_Stack->Push(&nodes[i]);
    }
    std::atomic<int> doubleOwned { 0 };
    std::vector<std::thread> threads;
    for (int t = 0; t < kThreads; ++t)
        threads.emplace_back([&] {
            for (int round = 0; round < kRounds; ++round)
            {
                // Holding two nodes and pushing them back in the order they were popped swaps
                // them: A above B becomes B above A. The same node thus returns to the top with a
                // different successor, which is the situation an ABA race needs.
                CountedNode* taken[2] = { static_cast<CountedNode*>(m_Stack->Pop()), static_cast<CountedNode*>(m_Stack->Pop()) };
                for (CountedNode* node : taken)
                    if (node != nullptr && node->owners.fetch_add(1) != 0)
                        ++doubleOwned;
                for (CountedNode* node : taken)
                    if (node != nullptr)
                    {
                        // Ownership must end before the push: once pushed, the node can be popped
                        // by another thread, which would see the old count and report a false
                        // double owner.
                        node->owners.fetch_sub(1);
                        m_Stack->Push(node);
                    }
            }
        });
    for (std::thread& thread : threads)
        thread.join();

    EXPECT_EQ(doubleOwned.load(), 0);
    std::vector<int> seen(kNodes, 0);
    while (LockFreeNode* node = m_Stack->Pop())
        ++seen[static_cast<CountedNode*>(node)->id];
    for (int i = 0; i < kNodes; ++i)
        EXPECT_EQ(seen[i], 1) << "node " << i;
}
}

#include <gtest/gtest.h>

#include <thread>
#include <vector>

#include "Runtime/Core/Allocator/MemoryManager.h"
#include "Runtime/Core/Pools/MainThreadIntegrationQueue.h"

namespace
{
class RecordingItem : public IntegrationItem
{
public:
    RecordingItem(std::vector<int>& log, int value, int& destroyed) : m_Log(log), m_Value(value), m_Destroyed(destroyed) {}
    ~RecordingItem() override { ++m_Destroyed; }
    void Integrate() override { m_Log.push_back(m_Value); }

private:
    std::vector<int>& m_Log;
    int m_Value;
    int& m_Destroyed;
};

class MainThreadIntegrationQueueTest : public testing::Test
{
protected:
    void SetUp() override { CreateMainThreadIntegrationQueue(); }
    void TearDown() override { DestroyMainThreadIntegrationQueue(); }

    void Post(int value)
    {
        GetMainThreadIntegrationQueue()->Post(QUORL_NEW(RecordingItem, kMemMessageLoop, m_Log, value, m_Destroyed));
    }

    std::vector<int> m_Log;
    int m_Destroyed = 0;
};

TEST_F(MainThreadIntegrationQueueTest, EmptyQueueDoesNothing)
{
    RunMainThreadIntegrations(GetMainThreadIntegrationQueue());
    EXPECT_TRUE(m_Log.empty());
    RunMainThreadIntegrations(nullptr);
}

TEST_F(MainThreadIntegrationQueueTest, IntegratesAndDestroysItemsInPostingOrder)
{
    for (int i = 0; i < 20; ++i) // more than the pool's first 8 nodes
        Post(i);
    RunMainThreadIntegrations(GetMainThreadIntegrationQueue());
    ASSERT_EQ(m_Log.size(), 20u);
    for (int i = 0; i < 20; ++i)
        EXPECT_EQ(m_Log[i], i);
    EXPECT_EQ(m_Destroyed, 20);
    RunMainThreadIntegrations(GetMainThreadIntegrationQueue());
    EXPECT_EQ(m_Log.size(), 20u);
}

TEST_F(MainThreadIntegrationQueueTest, AcceptsItemsFromManyThreadsWhileTheMainThreadDrains)
{
    const int kThreads = 4;
    const int kPerThread = 500;
    std::vector<std::thread> posters;
    for (int t = 0; t < kThreads; ++t)
        posters.emplace_back([&, t] {
            for (int i = 0; i < kPerThread; ++i)
                Post(t * kPerThread + i);
        });
    while (m_Destroyed < kThreads * kPerThread)
        RunMainThreadIntegrations(GetMainThreadIntegrationQueue());
    for (std::thread& poster : posters)
        poster.join();

    std::vector<int> lastPerThread(kThreads, -1);
    for (int value : m_Log)
    {
        int thread = value / kPerThread;
        EXPECT_GT(value, lastPerThread[thread]);
        lastPerThread[thread] = value;
    }
    EXPECT_EQ(m_Log.size(), static_cast<size_t>(kThreads * kPerThread));
}
}

/*
 * Checks that attachments to the managed runtime are counted per thread and limited in number.
 * Plain threads serve where one thread is enough; where the order between threads matters,
 * SteppedThread runs one step per call of Step, so the test decides who acquires or releases next.
 * Entries are shared by the threads, so each test releases what its worker threads acquired.
 */
#include <gtest/gtest.h>

#include <condition_variable>
#include <functional>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

#include "Platform/Vaxo/VaxoTestRuntime.h"
#include "Runtime/Mono/ManagedThreadAttachment.h"
#include "Runtime/Mono/ScriptingGlue.h"

namespace
{
class ManagedThreadAttachmentTest : public VaxoTest
{
};

// Runs `steps` on a thread of its own, one step each time the test says so.
class SteppedThread
{
public:
    explicit SteppedThread(std::vector<std::function<void()>> steps) : m_Steps(std::move(steps)), m_Thread([this] { Run(); }) {}
    // Joins before the members go away. Run ends only after its last step, so a test must call
    // Step once for each step, or this waits forever.
    ~SteppedThread() { m_Thread.join(); }

    void Step()
    {
        std::unique_lock<std::mutex> lock(m_Mutex);
        ++m_Allowed;
        m_Changed.notify_all();
        // Returns only when the step has finished, so the caller may then read what the step
        // wrote. A call beyond the last step would not return, as nothing raises m_Done any more.
        m_Changed.wait(lock, [this] { return m_Done == m_Allowed; });
    }

private:
    void Run()
    {
        for (size_t i = 0; i < m_Steps.size(); ++i)
        {
            {
                std::unique_lock<std::mutex> lock(m_Mutex);
                m_Changed.wait(lock, [this, i] { return m_Allowed > i; });
            }
            // Runs without the mutex held. The test is blocked in Step meanwhile, so the step may
            // use the test's captured locals.
            m_Steps[i]();
            std::lock_guard<std::mutex> lock(m_Mutex);
            ++m_Done;
            m_Changed.notify_all();
        }
    }

    std::vector<std::function<void()>> m_Steps;
    std::mutex m_Mutex;
    std::condition_variable m_Changed;
    size_t m_Allowed = 0;
    size_t m_Done = 0;
    // Declared last because members are initialized in this order: the thread starts at once and
    // uses the steps, the mutex and the counters.
    std::thread m_Thread;
};
}

TEST_F(ManagedThreadAttachmentTest, AThreadAcquiringTwiceStaysAttachedUntilItsLastRelease)
{
    std::thread worker([] {
        ManagedThreadPtr first = AcquireManagedThreadAttachment(GetManagedRootDomain());
        ASSERT_NE(first, nullptr);
        EXPECT_EQ(AcquireManagedThreadAttachment(GetManagedRootDomain()), first);
        EXPECT_TRUE(ReleaseManagedThreadAttachment());
        EXPECT_EQ(GetCurrentManagedThread(), first);
        EXPECT_TRUE(ReleaseManagedThreadAttachment());
        EXPECT_EQ(GetCurrentManagedThread(), nullptr);
        // Two acquires allow two releases; a third finds nothing to release and says so.
        EXPECT_FALSE(ReleaseManagedThreadAttachment());
    });
    worker.join();
}

TEST_F(ManagedThreadAttachmentTest, ANestedAcquireFindsItsOwnEntryPastAFreedOne)
{
    ManagedThreadPtr outer = nullptr;
    SteppedThread early({ [] { AcquireManagedThreadAttachment(GetManagedRootDomain()); }, [] { ReleaseManagedThreadAttachment(); } });
    SteppedThread nested({
        [&] { outer = AcquireManagedThreadAttachment(GetManagedRootDomain()); },
        [&] { EXPECT_EQ(AcquireManagedThreadAttachment(GetManagedRootDomain()), outer); },
        [&] {
            ReleaseManagedThreadAttachment();
            // The inner release must not detach the thread in the middle of the outer call.
            EXPECT_EQ(GetCurrentManagedThread(), outer);
            ReleaseManagedThreadAttachment();
            EXPECT_EQ(GetCurrentManagedThread(), nullptr);
        },
    });
    early.Step();   // entry 0
    nested.Step();  // entry 1
    early.Step();   // entry 0 is free again
    // Entry 0 is free and comes before this thread's entry 1. The acquire must still find entry 1
    // and count it up, not take the free one.
    nested.Step();
    nested.Step();
    EXPECT_NE(outer, nullptr);
}

TEST_F(ManagedThreadAttachmentTest, AFifthThreadIsNotAttachedAndItsScopeSkipsTheCall)
{
    std::vector<std::unique_ptr<SteppedThread>> holders;
    for (int i = 0; i < kMaxManagedThreadAttachments; ++i)
    {
        holders.push_back(std::make_unique<SteppedThread>(std::vector<std::function<void()>> {
            [] { EXPECT_NE(AcquireManagedThreadAttachment(GetManagedRootDomain()), nullptr); },
            [] { ReleaseManagedThreadAttachment(); } }));
        holders.back()->Step();
    }
    std::thread fifth([] {
        EXPECT_EQ(AcquireManagedThreadAttachment(GetManagedRootDomain()), nullptr);
        EXPECT_EQ(GetCurrentManagedThread(), nullptr);
        EXPECT_FALSE(ReleaseManagedThreadAttachment());
        ScopedManagedThreadAttachment scope(GetManagedRootDomain());
        EXPECT_FALSE(scope.CanCallManagedCode());
    });
    fifth.join();
    // The second step frees each entry, which lets the later thread attach, and also lets the
    // holders' destructors join.
    for (auto& holder : holders)
        holder->Step();
    std::thread later([] {
        ScopedManagedThreadAttachment scope(GetManagedRootDomain());
        EXPECT_TRUE(scope.CanCallManagedCode());
        EXPECT_NE(GetCurrentManagedThread(), nullptr);
    });
    later.join();
}

TEST_F(ManagedThreadAttachmentTest, TheMainThreadNeedsNoEntry)
{
    ScopedManagedThreadAttachment scope(GetManagedRootDomain());
    EXPECT_TRUE(scope.CanCallManagedCode());
    // The scope is still alive here, yet there is nothing to release: the main thread can call
    // managed code without holding an entry.
    EXPECT_FALSE(ReleaseManagedThreadAttachment());
}

#include "Runtime/Core/Startup/StaticLazyObject.h"

#include <gtest/gtest.h>

#include <atomic>
#include <latch>
#include <string>
#include <thread>
#include <vector>

#include "Runtime/Core/Startup/InitCleanup.h"

namespace
{
std::vector<std::string> g_LazyObjectCalls;

template<char Name>
struct Tracked
{
    Tracked() { g_LazyObjectCalls.push_back(std::string("construct ") + Name); }
    ~Tracked() { g_LazyObjectCalls.push_back(std::string("destruct ") + Name); }
    int value = 7;
};

void ModuleInit(void*) { g_LazyObjectCalls.push_back("module init"); }
void ModuleCleanup(void*) { g_LazyObjectCalls.push_back("module cleanup"); }

// Registered during static initialisation, in this order: the eager static (created at once),
// the lazy static and the module (order -1, so its init runs first and its cleanup last).
StaticLazyObject<Tracked<'E'>> g_EagerTracked("Eager", "", kMemUtility, StaticLazyObjectBase::kCreateAtRegistration);
StaticLazyObject<Tracked<'L'>> g_LazyTracked("ANameLongerThanThirtyOneCharacters", "Tests", kMemUtility,
                                             StaticLazyObjectBase::kCreateAtInit);
InitCleanupRegistration g_ModuleRegistration(&ModuleInit, &ModuleCleanup, -1);
// Left alone by the init run; made by its first use and still destroyed by the cleanup run.
StaticLazyObject<int> g_FirstUseInt("FirstUse", "", kMemUtility, StaticLazyObjectBase::kCreateOnFirstUse);

// The process table can be run through only once, so one test follows it from start to end.
TEST(StaticLazyObjectTests, ProcessTableCreatesAndDestroysLazyStatics)
{
    EXPECT_STREQ(g_LazyTracked.GetName(), "ANameLongerThanThirtyOneCharact");
    EXPECT_STREQ(g_LazyTracked.GetArea(), "Tests");
    EXPECT_EQ(g_LazyTracked.GetAlignment(), 16u);
    EXPECT_EQ(g_LazyTracked.Get(), nullptr);
    ASSERT_NE(g_EagerTracked.Get(), nullptr);
    EXPECT_EQ(g_LazyObjectCalls, (std::vector<std::string>{"construct E"}));

    RunInitCallbacks();
    EXPECT_EQ(g_FirstUseInt.Get(), nullptr);
    int& firstUse = g_FirstUseInt.GetOrCreate();
    EXPECT_EQ(&firstUse, g_FirstUseInt.Get());
    ASSERT_NE(g_LazyTracked.Get(), nullptr);
    EXPECT_EQ(g_LazyTracked.Get()->value, 7);
    EXPECT_EQ(reinterpret_cast<uintptr_t>(g_LazyTracked.Get()) % 16, 0u);
    EXPECT_EQ(&g_LazyTracked.GetOrCreate(), g_LazyTracked.Get());

    RunCleanupCallbacks();
    EXPECT_EQ(g_FirstUseInt.Get(), nullptr);
    EXPECT_EQ(g_LazyTracked.Get(), nullptr);
    EXPECT_EQ(g_EagerTracked.Get(), nullptr);
    EXPECT_EQ(g_LazyObjectCalls, (std::vector<std::string>{"construct E", "module init", "construct L", "destruct L",
                                                 "destruct E", "module cleanup"}));
}

// Registered in the process table like every record, so it must outlive the table.
StaticLazyObject<int> g_DestroyedInt("Destroyed", "", kMemUtility, StaticLazyObjectBase::kCreateOnFirstUse);

TEST(StaticLazyObjectTests, DestroyFreesAtOnceAndAllowsANewObject)
{
    StaticLazyObject<int>& record = g_DestroyedInt;
    record.GetOrCreate() = 5;
    record.Destroy();
    EXPECT_EQ(record.Get(), nullptr);
    record.Destroy();
    EXPECT_EQ(record.GetOrCreate(), 0);
    record.Destroy();
}

std::atomic<int> g_RacedConstructions { 0 };

struct CountedOnConstruction
{
    CountedOnConstruction() { g_RacedConstructions.fetch_add(1); }
    int value = 11;
};

StaticLazyObject<CountedOnConstruction> g_RacedObject("Raced", "", kMemUtility, StaticLazyObjectBase::kCreateOnFirstUse);

// Threads that reach the first use together (a worker's job and the main thread asking for the
// background worker) get one object, made once and seen whole by each.
TEST(StaticLazyObjectTests, ThreadsRacingToTheFirstUseShareOneObject)
{
    constexpr int kThreads = 8;
    std::latch start(kThreads);
    std::vector<CountedOnConstruction*> seen(kThreads, nullptr);
    std::vector<int> values(kThreads, 0);
    std::vector<std::thread> threads;
    for (int i = 0; i < kThreads; ++i)
        threads.emplace_back([&, i] {
            start.arrive_and_wait();
            seen[i] = &g_RacedObject.GetOrCreate();
            values[i] = seen[i]->value;
        });
    for (std::thread& thread : threads)
        thread.join();
    EXPECT_EQ(g_RacedConstructions.load(), 1);
    for (int i = 0; i < kThreads; ++i)
    {
        EXPECT_EQ(seen[i], g_RacedObject.Get());
        EXPECT_EQ(values[i], 11);
    }
    g_RacedObject.Destroy();
}
}

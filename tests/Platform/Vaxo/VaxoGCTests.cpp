#include <algorithm>
#include <atomic>
#include <iterator>
#include <pthread.h>
#include <thread>
#include <vector>

#include "Platform/Vaxo/VaxoArray.h"
#include "Platform/Vaxo/VaxoClassBuilder.h"
#include "Platform/Vaxo/VaxoGCHandle.h"
#include "Platform/Vaxo/VaxoHeap.h"
#include "Platform/Vaxo/VaxoMonitor.h"
#include "Platform/Vaxo/VaxoStaticRoots.h"
#include "Platform/Vaxo/VaxoString.h"
#include "Platform/Vaxo/VaxoThread.h"
#include "VaxoTestRuntime.h"

namespace
{
std::atomic<int> g_Finalized { 0 };
std::atomic<int> g_FinalizedOffMainThread { 0 };
pthread_t g_MainThread = pthread_self();

struct TestFinalizable : VObject
{
    int32_t id;
    void Finalize()
    {
        ++g_Finalized;
        if (!pthread_equal(pthread_self(), g_MainThread))
            ++g_FinalizedOffMainThread;
    }
};

class VaxoGCTest : public VaxoTest
{
protected:
    void SetUp() override
    {
        VaxoTest::SetUp();
        static bool registered = [] {
            Vaxo::Class<TestFinalizable>("GCTests.dll", "Tests", "Finalizable").Override<&TestFinalizable::Finalize>("Finalize");
            return true;
        }();
        (void)registered;
    }
};

// Objects made in a frame of their own, so no stale reference stays in the test's frame.
__attribute__((noinline)) std::vector<GCHandleId> MakeHandledGarbage(int count, GCHandleKind kind)
{
    std::vector<GCHandleId> handles;
    for (int i = 0; i < count; ++i)
        handles.push_back(Vaxo::NewGCHandle(Vaxo::NewObject(VClassOf<TestAnimal>::Get()), kind));
    return handles;
}

__attribute__((noinline)) void MakeFinalizableGarbage(int count)
{
    for (int i = 0; i < count; ++i)
        Vaxo::NewObject(VClassOf<TestFinalizable>::Get());
}

// Where native code keeps managed references outside the heap: a script class's static field
// declared to the class builder, a native static registered beside its definition, and an object
// kept for the whole run. Any other static is not scanned.
constexpr int kAnchorCount = 100;
TestBird* g_RegisteredAnchors[kAnchorCount];
const Vaxo::StaticRoot kRegisteredAnchorsRoot { &g_RegisteredAnchors };
// Only ever written: volatile keeps the stores, which the compiler would otherwise drop.
TestBird* volatile g_UnregisteredAnchors[kAnchorCount];

struct TestAnchorHolder : VObject
{
    static inline VArrayOf<TestBird*>* s_Anchors = nullptr;
};

void RegisterAnchorHolderClass()
{
    static bool registered = [] {
        Vaxo::Class<TestAnchorHolder>("GCTests.dll", "Tests", "AnchorHolder").StaticField<&TestAnchorHolder::s_Anchors>("s_Anchors");
        return true;
    }();
    (void)registered;
}

struct AnchorKind
{
    const char* name;
    void (*store)(int index, TestBird* bird);
    void (*release)();   // null: kept for good
    bool rooted;
};

const AnchorKind kAnchorKinds[] = {
    { "script class static field",
      [](int index, TestBird* bird) {
          if (TestAnchorHolder::s_Anchors == nullptr)
              TestAnchorHolder::s_Anchors = Vaxo::NewArrayOf<TestBird*>(kAnchorCount);
          VArrayElements<TestBird*>(TestAnchorHolder::s_Anchors)[index] = bird;
      },
      [] { TestAnchorHolder::s_Anchors = nullptr; }, true },
    { "registered native static", [](int index, TestBird* bird) { g_RegisteredAnchors[index] = bird; },
      [] { std::fill(std::begin(g_RegisteredAnchors), std::end(g_RegisteredAnchors), nullptr); }, true },
    { "kept for good", [](int, TestBird* bird) { Vaxo::KeptForever(bird); }, nullptr, true },
    { "unregistered native static", [](int index, TestBird* bird) { g_UnregisteredAnchors[index] = bird; }, nullptr, false },
};

// Each anchor holds a bird whose partner and its name are reachable only through it; the weak
// handles watch the partners.
__attribute__((noinline)) std::vector<GCHandleId> AnchorChains(const AnchorKind& kind)
{
    std::vector<GCHandleId> partners;
    for (int i = 0; i < kAnchorCount; ++i)
    {
        auto* anchor = static_cast<TestBird*>(Vaxo::NewObject(VClassOf<TestBird>::Get()));
        auto* partner = static_cast<TestBird*>(Vaxo::NewObject(VClassOf<TestBird>::Get()));
        partner->name = Vaxo::NewStringUtf8("partner");
        anchor->partner = partner;
        kind.store(i, anchor);
        partners.push_back(Vaxo::NewGCHandle(partner, kGCHandleWeak));
    }
    return partners;
}

int CountLiveTargets(const std::vector<GCHandleId>& handles)
{
    int live = 0;
    for (GCHandleId handle : handles)
        live += Vaxo::GetGCHandleTarget(handle) != nullptr ? 1 : 0;
    return live;
}

void FreeAll(const std::vector<GCHandleId>& handles)
{
    for (GCHandleId handle : handles)
        Vaxo::FreeGCHandle(handle);
}

// Lets go of the kind's root and collects: true once most chains are gone. The static field's
// chains all hang off one array, so a stale word on a stack that happens to hold the array's
// address (the collector is conservative) keeps every chain; which address that is depends on
// what ran before in the process. Then the chains are made again in a new array, which cannot
// take the kept one's place, and let go again.
bool ReleasingTheRootFreesTheChains(const AnchorKind& kind, std::vector<GCHandleId>& partners)
{
    constexpr int kAttempts = 3;
    for (int attempt = 0; attempt < kAttempts; ++attempt)
    {
        if (attempt > 0)
        {
            FreeAll(partners);
            partners = AnchorChains(kind);
        }
        kind.release();
        Vaxo::CollectGarbage();
        Vaxo::CollectGarbage();
        if (CountLiveTargets(partners) < 10)
            return true;
    }
    return false;
}
}

TEST_F(VaxoGCTest, HandleIdsCarryTheirKind)
{
    VObject* object = Vaxo::NewObject(VClassOf<TestAnimal>::Get());
    for (GCHandleKind kind : { kGCHandleWeak, kGCHandleWeakTrackResurrection, kGCHandleNormal, kGCHandlePinned })
    {
        GCHandleId handle = Vaxo::NewGCHandle(object, kind);
        EXPECT_EQ(handle & 7, static_cast<uint32_t>(kind + 1));
        EXPECT_EQ(Vaxo::GetGCHandleKind(handle), kind);
        EXPECT_EQ(Vaxo::GetGCHandleTarget(handle), object);
        Vaxo::FreeGCHandle(handle);
        EXPECT_EQ(Vaxo::GetGCHandleTarget(handle), nullptr);
        Vaxo::FreeGCHandle(handle);  // a second free is ignored
    }
    EXPECT_EQ(Vaxo::GetGCHandleTarget(0), nullptr);
    EXPECT_EQ(Vaxo::GetGCHandleTarget(0xFFFFFFF8u | 5u), nullptr);
}

TEST_F(VaxoGCTest, WeakHandlesClearAfterCollectionAndStrongOnesKeepTheirTargets)
{
    std::vector<GCHandleId> weak = MakeHandledGarbage(200, kGCHandleWeak);
    std::vector<GCHandleId> strong = MakeHandledGarbage(200, kGCHandleNormal);
    std::vector<GCHandleId> pinned = MakeHandledGarbage(200, kGCHandlePinned);
    std::vector<uintptr_t> pinnedAddresses;
    for (GCHandleId handle : pinned)
        pinnedAddresses.push_back(reinterpret_cast<uintptr_t>(Vaxo::GetGCHandleTarget(handle)));
    Vaxo::CollectGarbage();
    Vaxo::CollectGarbage();
    // The collector is conservative: a stray word may keep an odd object, never most of them.
    EXPECT_LT(CountLiveTargets(weak), 20);
    EXPECT_EQ(CountLiveTargets(strong), 200);
    for (size_t i = 0; i < pinned.size(); ++i)
    {
        VObject* target = Vaxo::GetGCHandleTarget(pinned[i]);
        EXPECT_EQ(reinterpret_cast<uintptr_t>(target), pinnedAddresses[i]);
        EXPECT_EQ(target->klass, VClassOf<TestAnimal>::Get());
    }
    FreeAll(weak);
    FreeAll(strong);
    FreeAll(pinned);
}

TEST_F(VaxoGCTest, ObjectsReachableOnlyFromRegisteredStaticsSurviveCollection)
{
    RegisterAnchorHolderClass();
    for (const AnchorKind& kind : kAnchorKinds)
    {
        SCOPED_TRACE(kind.name);
        std::vector<GCHandleId> partners = AnchorChains(kind);
        Vaxo::CollectGarbage();
        Vaxo::CollectGarbage();
        if (!kind.rooted)
        {
            // A few may stay alive through stale words on the stack; most must go.
            EXPECT_LT(CountLiveTargets(partners), 10);
            FreeAll(partners);
            continue;
        }
        ASSERT_EQ(CountLiveTargets(partners), kAnchorCount);
        for (GCHandleId handle : partners)
        {
            auto* partner = static_cast<TestBird*>(Vaxo::GetGCHandleTarget(handle));
            EXPECT_EQ(partner->klass, VClassOf<TestBird>::Get());
            EXPECT_EQ(Vaxo::StringToUtf8(partner->name), "partner");
        }
        // Once the root lets go the chains are garbage, so it was the root that kept them.
        if (kind.release != nullptr)
        {
            EXPECT_TRUE(ReleasingTheRootFreesTheChains(kind, partners));
        }
        FreeAll(partners);
    }
}

TEST_F(VaxoGCTest, FinalizersRunOnlyWhenTheMainThreadAsks)
{
    g_Finalized = 0;
    MakeFinalizableGarbage(500);
    std::thread collector([] {
        VThread* thread = Vaxo::AttachThread(Vaxo::GetRootDomain());
        Vaxo::CollectGarbage();
        EXPECT_EQ(Vaxo::RunPendingFinalizers(), 0);
        Vaxo::DetachThread(thread);
    });
    collector.join();
    EXPECT_EQ(g_Finalized.load(), 0);
    Vaxo::CollectGarbage();
    int ran = Vaxo::RunPendingFinalizers();
    EXPECT_GT(ran, 400);
    EXPECT_EQ(g_Finalized.load(), ran);
    EXPECT_EQ(g_FinalizedOffMainThread.load(), 0);
}

TEST_F(VaxoGCTest, LivenessWalkReportsReachableObjectsOfTheFilterClass)
{
    TestBird* root = static_cast<TestBird*>(Vaxo::NewObject(VClassOf<TestBird>::Get()));
    TestBird* partner = static_cast<TestBird*>(Vaxo::NewObject(VClassOf<TestBird>::Get()));
    root->partner = partner;
    partner->partner = root;  // a cycle is walked once
    root->name = Vaxo::NewStringUtf8("root");
    std::vector<VObject*> found;
    auto report = [](VObject* object, void* data) { static_cast<std::vector<VObject*>*>(data)->push_back(object); };
    Vaxo::LivenessWalk* walk = Vaxo::BeginLivenessWalk(VClassOf<TestAnimal>::Get(), report, &found);
    Vaxo::WalkFromObject(walk, root);
    Vaxo::EndLivenessWalk(walk);
    EXPECT_EQ(found, (std::vector<VObject*> { root, partner }));

    found.clear();
    TestAnimal::s_Population = 0;
    walk = Vaxo::BeginLivenessWalk(nullptr, report, &found);
    Vaxo::WalkFromStatics(walk);
    Vaxo::EndLivenessWalk(walk);
    EXPECT_TRUE(found.empty());
}

TEST_F(VaxoGCTest, AttachedThreadsAllocateAndAreKnown)
{
    EXPECT_NE(Vaxo::GetCurrentThread(), nullptr);
    std::thread worker([] {
        EXPECT_EQ(Vaxo::GetCurrentThread(), nullptr);
        VThread* thread = Vaxo::AttachThread(Vaxo::GetRootDomain());
        EXPECT_EQ(Vaxo::GetCurrentThread(), thread);
        EXPECT_EQ(Vaxo::AttachThread(Vaxo::GetRootDomain()), thread);
        VString* text = Vaxo::NewStringUtf8("from a worker");
        Vaxo::CollectGarbage();
        EXPECT_EQ(Vaxo::StringToUtf8(text), "from a worker");
        Vaxo::DetachThread(thread);
        EXPECT_EQ(Vaxo::GetCurrentThread(), nullptr);
    });
    worker.join();
}

TEST_F(VaxoGCTest, MonitorsAreRecursiveAndExcludeOtherThreads)
{
    VObject* gate = Vaxo::NewObject(VClassOf<TestAnimal>::Get());
    Vaxo::MonitorEnter(gate);
    EXPECT_TRUE(Vaxo::MonitorTryEnter(gate));
    bool otherGotIt = true;
    std::thread other([&] { otherGotIt = Vaxo::MonitorTryEnter(gate); });
    other.join();
    EXPECT_FALSE(otherGotIt);
    Vaxo::MonitorExit(gate);
    Vaxo::MonitorExit(gate);
    std::thread after([&] {
        otherGotIt = Vaxo::MonitorTryEnter(gate);
        if (otherGotIt)
            Vaxo::MonitorExit(gate);
    });
    after.join();
    EXPECT_TRUE(otherGotIt);
    EXPECT_THROW(Vaxo::MonitorEnter(nullptr), VaxoExceptionWrapper);
}

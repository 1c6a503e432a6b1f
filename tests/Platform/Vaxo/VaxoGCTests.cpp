#include <atomic>
#include <pthread.h>
#include <thread>
#include <vector>

#include "Platform/Vaxo/VaxoArray.h"
#include "Platform/Vaxo/VaxoGCHandle.h"
#include "Platform/Vaxo/VaxoHeap.h"
#include "Platform/Vaxo/VaxoMonitor.h"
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

// Native statics are where script classes keep their static fields and where native code caches
// managed objects; they are the collector's roots.
constexpr int kStaticAnchorCount = 100;
TestBird* g_StaticAnchors[kStaticAnchorCount];

// Each anchor holds a bird whose partner and its name are reachable only through it; the weak
// handles watch the partners.
__attribute__((noinline)) std::vector<GCHandleId> AnchorChainsInStatics()
{
    std::vector<GCHandleId> partners;
    for (TestBird*& anchor : g_StaticAnchors)
    {
        anchor = static_cast<TestBird*>(Vaxo::NewObject(VClassOf<TestBird>::Get()));
        auto* partner = static_cast<TestBird*>(Vaxo::NewObject(VClassOf<TestBird>::Get()));
        partner->name = Vaxo::NewStringUtf8("partner");
        anchor->partner = partner;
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

TEST_F(VaxoGCTest, ObjectsReachableOnlyFromNativeStaticsSurviveCollection)
{
    std::vector<GCHandleId> partners = AnchorChainsInStatics();
    Vaxo::CollectGarbage();
    Vaxo::CollectGarbage();
    ASSERT_EQ(CountLiveTargets(partners), kStaticAnchorCount);
    for (GCHandleId handle : partners)
    {
        auto* partner = static_cast<TestBird*>(Vaxo::GetGCHandleTarget(handle));
        EXPECT_EQ(partner->klass, VClassOf<TestBird>::Get());
        EXPECT_EQ(Vaxo::StringToUtf8(partner->name), "partner");
    }

    // Once the statics let go the chains are garbage, so it was the statics that kept them.
    for (TestBird*& anchor : g_StaticAnchors)
        anchor = nullptr;
    Vaxo::CollectGarbage();
    Vaxo::CollectGarbage();
    EXPECT_LT(CountLiveTargets(partners), 10);
    FreeAll(partners);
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

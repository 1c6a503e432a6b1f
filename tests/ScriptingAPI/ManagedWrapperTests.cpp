/*
 * Tests the tie between a native object and its managed wrapper: made on first request, held by a
 * pinned handle, and cut when the native object is destroyed. The native object keeps the handle
 * and the wrapper keeps the native pointer, so the tests look at both ends. When several wrappers
 * compete for one object, the first one bound stays and later callers receive it. The last test
 * covers plain native records, which follow a similar scheme through a handle in the record.
 */
#include <gtest/gtest.h>

#include <thread>

#include "Platform/Vaxo/VaxoCoreTypes.h"
#include "Platform/Vaxo/VaxoException.h"
#include "Platform/Vaxo/VaxoGCHandle.h"
#include "Runtime/Mono/ManagedThreadAttachment.h"
#include "Runtime/Mono/ManagedWrapper.h"
#include "Runtime/Mono/ScriptingGlue.h"
#include "Runtime/Objects/Fixtures/ObjectFixtures.h"
#include "Runtime/Objects/Fixtures/TestClassTree.h"
#include "Runtime/Objects/Transform/Transform.h"
#include "ScriptingTestScripts.h"
#include "ScriptingTestWorld.h"

namespace scriptingtests
{
namespace
{
class ManagedWrapperTest : public testtree::ObjectTest
{
};

struct NativeRecord : TrackedNativeRecord
{
};
}

// The wrapper is found again by three routes after the collection: from the object, from its
// handle and from its instance ID.
TEST_F(ManagedWrapperTest, OneWrapperPerObjectPinnedAcrossACollection)
{
    ::Transform* transform = Make<::Transform>();
    ManagedObjectPtr wrapper = GetOrCreateManagedWrapper(transform);
    ASSERT_NE(wrapper, nullptr);
    EXPECT_EQ(GetManagedObjectClass(wrapper), EngineClass("Transform"));
    const GCHandleId handle = transform->GetGCHandle();
    // Comparing raw pointers across a collection works because the handle is pinned: the wrapper
    // is neither freed nor moved.
    CollectManagedGarbage();
    EXPECT_EQ(GetOrCreateManagedWrapper(transform), wrapper);
    EXPECT_EQ(transform->GetGCHandle(), handle);
    EXPECT_EQ(Vaxo::GetGCHandleKind(handle), kGCHandlePinned);
    EXPECT_EQ(GetGCHandleTarget(handle), wrapper);
    EXPECT_EQ(GetInstanceIDFromWrapper(wrapper), transform->GetInstanceID());
    EXPECT_EQ(GetManagedWrapperForInstanceID(transform->GetInstanceID()), wrapper);
}

TEST_F(ManagedWrapperTest, ADestroyedObjectLeavesAnUnboundWrapperThatRaisesOnUse)
{
    ::Transform* transform = Make<::Transform>();
    ManagedObjectPtr wrapper = GetOrCreateManagedWrapper(transform);
    // Read before the destruction, because the transform's memory must not be touched afterwards.
    const GCHandleId handle = transform->GetGCHandle();
    Object::DestroyAndFree(transform);
    EXPECT_EQ(GetWrapperNativePtr(wrapper), nullptr);
    EXPECT_EQ(GetInstanceIDFromWrapper(wrapper), 0);
    EXPECT_FALSE(Vaxo::IsGCHandleInUse(handle));
    try
    {
        GetNativeObjectOrThrow(wrapper);
        // FAIL records the failure and returns from the test; it does not throw, so the handler
        // below cannot swallow it.
        FAIL() << "an unbound wrapper must raise";
    }
    catch (const VaxoExceptionWrapper& raised)
    {
        EXPECT_STREQ(GetManagedClassName(GetManagedObjectClass(raised.GetException())), "NullReferenceException");
        EXPECT_EQ(ManagedStringToUtf8(static_cast<VException*>(raised.GetException())->message), "");
    }
}

// The wrapper's class comes from the nearest class in the native ancestry that has a managed
// counterpart. The script component is the exception: it gets null and not an ancestor's wrapper.
TEST_F(ManagedWrapperTest, ClassesWithoutAWrapperOfTheirOwnGetTheirAncestorsOrNone)
{
    EXPECT_EQ(GetManagedObjectClass(GetOrCreateManagedWrapper(Make<testtree::AudioListener>())), EngineClass("AudioBehaviour"))
        << "the audio listener has no managed class of its own";
    EXPECT_EQ(GetManagedObjectClass(GetOrCreateManagedWrapper(Make<testtree::Animator>())), EngineClass("Animator"));
    EXPECT_EQ(GetManagedObjectClass(GetOrCreateManagedWrapper(Make<testtree::RectTransform>())), EngineClass("RectTransform"));
    EXPECT_EQ(GetOrCreateManagedWrapper(Make<testtree::MonoBehaviour>()), nullptr);
    EXPECT_EQ(GetOrCreateManagedWrapper(nullptr), nullptr);
    EXPECT_EQ(GetManagedWrapperForInstanceID(0), nullptr);
}

TEST_F(ManagedWrapperTest, OnlyTheWrapperThatWasBoundIsConstructed)
{
    ManagedClassPtr counting = GameClass("Game", "CountingWrapper");
    ASSERT_NE(counting, nullptr);
    // The counter is shared by all instances, so it is reset before counting.
    CountingWrapper::Constructions() = 0;
    ::Transform* transform = Make<::Transform>();
    ManagedObjectPtr exception = nullptr;
    ManagedObjectPtr first = NewManagedWrapperAndConstruct(counting, transform, &exception);
    EXPECT_EQ(CountingWrapper::Constructions(), 1);
    // A second wrapper is requested for the same transform. The result is the first wrapper, and
    // the count stays at 1 because the constructor runs only after a binding has succeeded.
    EXPECT_EQ(NewManagedWrapperAndConstruct(counting, transform, &exception), first) << "the earlier wrapper wins";
    EXPECT_EQ(CountingWrapper::Constructions(), 1) << "the wrapper that lost the binding is not constructed";
    EXPECT_EQ(exception, nullptr);
}

TEST_F(ManagedWrapperTest, AnEarlierWrapperWinsTheBinding)
{
    ::Transform* transform = Make<::Transform>();
    ManagedObjectPtr first = NewManagedWrapperFor(EngineClass("Transform"), transform);
    ManagedObjectPtr second = NewManagedObject(EngineClass("Transform"));
    // Returns the wrapper that holds the binding, which need not be the one passed in. Callers
    // have to go on with the result; here second stays without a native pointer.
    EXPECT_EQ(BindManagedWrapper(second, transform), first);
    EXPECT_EQ(GetWrapperNativePtr(second), nullptr);
}

TEST_F(ManagedWrapperTest, ConcurrentFirstHandOversEndWithOneWrapper)
{
    // Whether two threads really collide is a matter of timing, so the attempt is repeated, each
    // time with a fresh transform that has no wrapper yet.
    for (int round = 0; round < 20; ++round)
    {
        ::Transform* transform = Make<::Transform>();
        ManagedObjectPtr seen[2] = {};
        std::thread threads[2];
        for (int i = 0; i < 2; ++i)
            threads[i] = std::thread([&seen, transform, i] {
                // A new thread has to be attached to the managed domain before it touches managed
                // objects. The index i is captured by value, since the loop changes it while the
                // thread runs, and each thread writes only its own slot, so the array needs no
                // lock.
                ScopedManagedThreadAttachment attachment(GetManagedRootDomain());
                seen[i] = GetOrCreateManagedWrapper(transform);
            });
        // Both threads must have ended before seen is read.
        for (std::thread& thread : threads)
            thread.join();
        ASSERT_NE(seen[0], nullptr);
        EXPECT_EQ(seen[0], seen[1]);
        EXPECT_EQ(GetGCHandleTarget(transform->GetGCHandle()), seen[0]);
    }
}

TEST(TrackedManagedObject, IsReusedWhileItsHandleLivesAndRemadeAfter)
{
    // Zeroed, so the record starts without a handle and the first request has to make an object.
    NativeRecord record {};
    ManagedClassPtr klass = EngineClass("Object");
    ManagedObjectPtr first = GetOrCreateTrackedManagedObject(&record, klass);
    EXPECT_EQ(GetOrCreateTrackedManagedObject(&record, klass), first);
    // The managed object keeps the record's address 16 bytes from its start; a change to the
    // object layout would break this read.
    EXPECT_EQ(*reinterpret_cast<TrackedNativeRecord**>(reinterpret_cast<uint8_t*>(first) + 16), &record);
    // Freeing the handle ends the reuse, even though the record itself lives on. The next request
    // makes another object and puts a new handle in the record, which is freed at the end in turn.
    FreeGCHandle(record.managedHandle);
    ManagedObjectPtr second = GetOrCreateTrackedManagedObject(&record, klass);
    EXPECT_NE(second, first);
    EXPECT_EQ(GetGCHandleTarget(record.managedHandle), second);
    FreeGCHandle(record.managedHandle);
}
}

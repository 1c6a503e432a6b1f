#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <string>
#include <thread>
#include <vector>

#include "Fixtures/LogCapture.h"
#include "Fixtures/ObjectFixtures.h"
#include "Fixtures/TestClassTree.h"
#include "Runtime/Core/Pools/FixedBlockPool.h"
#include "Runtime/Objects/ClassIDs.h"
#include "Runtime/Objects/EventCallbackNodePool.h"
#include "Runtime/Objects/InstanceIDMap.h"
#include "Runtime/Objects/ObjectLookup.h"
#include "Runtime/Objects/ObjectRegistryLock.h"
#include "Runtime/Objects/PPtr.h"
#include "Runtime/Objects/PersistentObjectProvider.h"
#include "Runtime/Objects/RuntimeInstanceID.h"
#include "Platform/Vaxo/VaxoClassBuilder.h"
#include "Platform/Vaxo/VaxoGCHandle.h"
#include "Platform/Vaxo/VaxoRuntime.h"
#include "Runtime/Mono/ManagedWrapper.h"

namespace
{
using testtree::ObjectTest;

TEST(ObjectLayout, InstanceIDIsTheFirstMemberAfterTheVtablePointer)
{
    EXPECT_EQ(Object::GetOffsetOfInstanceIDInCPlusPlusObject(), 8u);
    EditorExtension probe(kMemBaseObject);
    const char* bytes = reinterpret_cast<const char*>(&probe);
    EXPECT_EQ(*reinterpret_cast<const InstanceID*>(bytes + 8), 0);
}

TEST_F(ObjectTest, RunTimeIdsStepByMinusTwoAndShareTheCounterWithSceneHandles)
{
    // The first id the process hands out is -12; other suites may have run first in this program.
    const InstanceID first = Make<EditorExtension>()->GetInstanceID();
    const InstanceID second = Make<EditorExtension>()->GetInstanceID();
    EXPECT_EQ(second, first - 2);
    EXPECT_EQ(first % 2, 0);
    EXPECT_LE(first, -12);
    const InstanceID sceneHandle = AllocateRuntimeInstanceID();
    EXPECT_EQ(sceneHandle, second - 2);
    EXPECT_EQ(Make<EditorExtension>()->GetInstanceID(), sceneHandle - 2);
}

TEST_F(ObjectTest, ProduceRegistersAndCachesTheClassID)
{
    testtree::Camera* camera = Make<testtree::Camera>();
    ASSERT_NE(camera, nullptr);
    EXPECT_EQ(PPtrBase::Dereference(camera->GetInstanceID()), camera);
    EXPECT_EQ(camera->GetCachedClassID(), kClassIDCamera);
    EXPECT_EQ(camera->GetMemoryLabel(), kMemBaseObject);
    EXPECT_STREQ(Object::GetClassNameOf(camera), "Camera");
    EXPECT_TRUE(camera->IsDerivedFromClass<testtree::Behaviour>());
    EXPECT_FALSE(camera->IsDerivedFromClass(kClassIDTransform));
}

TEST_F(ObjectTest, ProduceWithAGivenIdHonoursTheCreationMode)
{
    Object* mainThread = Track(Object::Produce(kClassIDEditorExtension, 1000, kMemBaseObject, kCreateObjectDefault));
    EXPECT_EQ(PPtrBase::Dereference(1000), mainThread);

    Object* loaded = Object::Produce(kClassIDEditorExtension, 1002, kMemBaseObject, kCreateObjectFromNonMainThread);
    EXPECT_EQ(loaded->GetInstanceID(), 1002);
    EXPECT_EQ(loaded->GetCachedClassID(), kClassIDEditorExtension);
    EXPECT_EQ(PPtrBase::Dereference(1002), nullptr);
    Object::RegisterLoadedObject(Track(loaded));
    EXPECT_EQ(PPtrBase::Dereference(1002), loaded);

    LockObjectRegistry();
    Object* cloned = Track(Object::Produce(kClassIDEditorExtension, kInstanceIDNone, kMemBaseObject, kCreateObjectDefaultNoLock));
    UnlockObjectRegistry();
    EXPECT_LT(cloned->GetInstanceID(), 0);
    EXPECT_EQ(PPtrBase::Dereference(cloned->GetInstanceID()), cloned);
}

// A web request's worker makes its downloaded texture while the main thread keeps dereferencing
// objects: the worker must not touch the map the main thread reads without a lock, and every
// object it made is found on the main thread once its id is known there.
TEST_F(ObjectTest, ObjectsProducedOnAWorkerAreFoundOnTheMainThreadWhileItLooksUp)
{
    constexpr int kCount = 300;
    const InstanceID existing = Make<EditorExtension>()->GetInstanceID();
    std::vector<std::atomic<InstanceID>> published(kCount);
    std::thread worker([&published] {
        for (std::atomic<InstanceID>& slot : published)
        {
            Object* object = Object::Produce(kClassIDEditorExtension, kInstanceIDNone, kMemBaseObject, kCreateObjectFromNonMainThread);
            Object::HandOverToMainThread(object);
            slot.store(object->GetInstanceID(), std::memory_order_release);
        }
    });
    std::vector<InstanceID> seen;
    size_t missedExisting = 0;
    for (std::atomic<InstanceID>& slot : published)
    {
        InstanceID id = kInstanceIDNone;
        while ((id = slot.load(std::memory_order_acquire)) == kInstanceIDNone)
            missedExisting += PPtrBase::Dereference(existing) == nullptr ? 1 : 0;
        Object* found = PPtrBase::Dereference(id);
        EXPECT_NE(found, nullptr) << id;
        if (found == nullptr)
            continue;
        EXPECT_EQ(found->GetInstanceID(), id);
        EXPECT_EQ(found->GetCachedClassID(), kClassIDEditorExtension);
        Track(found);
        seen.push_back(id);
    }
    worker.join();
    EXPECT_EQ(missedExisting, 0u);
    std::sort(seen.begin(), seen.end());
    EXPECT_EQ(std::adjacent_find(seen.begin(), seen.end()), seen.end()) << "two objects share an id";
}

// The worker may still be filling its object in: the main thread neither finds nor lists it
// until the worker has handed it over.
TEST_F(ObjectTest, AWorkersObjectReachesTheMainThreadOnlyOnceHandedOver)
{
    Object* object = nullptr;
    std::thread([&object] {
        object = Object::Produce(kClassIDEditorExtension, kInstanceIDNone, kMemBaseObject, kCreateObjectFromNonMainThread);
    }).join();
    const InstanceID id = object->GetInstanceID();
    std::vector<InstanceID> listed;
    Object::FindAllObjectIDsOfClass(kClassIDEditorExtension, listed, false);
    EXPECT_EQ(std::count(listed.begin(), listed.end(), id), 0);
    EXPECT_EQ(PPtrBase::Dereference(id), nullptr);

    std::thread([object] { Object::HandOverToMainThread(object); }).join();
    listed.clear();
    Object::FindAllObjectIDsOfClass(kClassIDEditorExtension, listed, false);
    EXPECT_EQ(std::count(listed.begin(), listed.end(), id), 1);
    EXPECT_EQ(Track(PPtrBase::Dereference(id)), object);
}

TEST_F(ObjectTest, AnObjectDeletedBeforeTheMainThreadRegisteredItIsNeverRegistered)
{
    InstanceID id = kInstanceIDNone;
    std::thread worker([&id] {
        Object* object = Object::Produce(kClassIDEditorExtension, kInstanceIDNone, kMemBaseObject, kCreateObjectFromNonMainThread);
        Object::HandOverToMainThread(object);
        id = object->GetInstanceID();
        Object::Delete(object);
    });
    worker.join();
    EXPECT_LT(id, 0);
    EXPECT_EQ(PPtrBase::Dereference(id), nullptr);
    EXPECT_FALSE(GetInstanceIDMap().Contains(id));
}

TEST_F(ObjectTest, ProduceGivesNullForUnknownAndAbstractClasses)
{
    const size_t registered = GetInstanceIDMap().size();
    for (ClassID classID : std::initializer_list<ClassID>{kClassIDObject, kClassIDGameManager, kClassIDGlobalGameManager, kClassIDLevelGameManager,
                            kClassIDBehaviour, 7, 1011, -1})
        EXPECT_EQ(Object::Produce(classID, kInstanceIDNone, kMemBaseObject, kCreateObjectDefault), nullptr) << classID;
    EXPECT_EQ(GetInstanceIDMap().size(), registered);
}

TEST_F(ObjectTest, ASecondRegistrationOfAnIdKeepsTheFirstObject)
{
    Object* first = Track(Object::Produce(kClassIDEditorExtension, 2000, kMemBaseObject, kCreateObjectDefault));
    Object* second = Object::Produce(kClassIDEditorExtension, 2000, kMemBaseObject, kCreateObjectDefault);
    EXPECT_EQ(PPtrBase::Dereference(2000), first);
    Object::Delete(second); // never registered: deleting it leaves the first one registered
    EXPECT_EQ(PPtrBase::Dereference(2000), first);
}

struct DestroyProbe
{
    Object* expected = nullptr;
    bool foundWhileDestroying = false;
    int calls = 0;
};

void RecordDestroy(void* userData, Object* sender, int kind)
{
    auto* probe = static_cast<DestroyProbe*>(userData);
    ++probe->calls;
    EXPECT_EQ(kind, kObjectEventWillDestroy);
    probe->foundWhileDestroying = PPtrBase::Dereference(sender->GetInstanceID()) == probe->expected;
}

TEST_F(ObjectTest, DestroyCallbacksRunWhileTheObjectIsStillRegistered)
{
    Object* object = Make<EditorExtension>();
    const InstanceID id = object->GetInstanceID();
    DestroyProbe probe{object};
    object->AddEventCallback(&RecordDestroy, &probe);

    Object::PreDeleteCleanup(object);
    EXPECT_EQ(probe.calls, 1);
    EXPECT_TRUE(probe.foundWhileDestroying);
    EXPECT_EQ(object->GetInstanceID(), 0);
    EXPECT_EQ(PPtrBase::Dereference(id), nullptr);
    EXPECT_FALSE(object->HasEventCallback(&RecordDestroy, &probe));
    Object::DeleteAfterCleanup(object);
}

void RemoveSelf(void* userData, Object* sender, int)
{
    ++*static_cast<int*>(userData);
    sender->RemoveEventCallback(&RemoveSelf, userData);
}

TEST_F(ObjectTest, EventCallbacksRunNewestFirstAndMayRemoveThemselves)
{
    Object* object = Make<EditorExtension>();
    int first = 0, second = 0;
    object->AddEventCallback(&RemoveSelf, &first);
    object->AddEventCallback(&RemoveSelf, &second);
    object->InvokeEventCallbacks(kObjectEventBecameVisible);
    EXPECT_EQ(first, 1);
    EXPECT_EQ(second, 1);
    EXPECT_FALSE(object->HasEventCallback(&RemoveSelf, &first));
    EXPECT_FALSE(object->HasEventCallback(&RemoveSelf, &second));
}

TEST_F(ObjectTest, DuplicateCallbacksAreRemovedOneAtATime)
{
    Object* object = Make<EditorExtension>();
    int count = 0;
    object->AddEventCallback(&RemoveSelf, &count);
    object->AddEventCallback(&RemoveSelf, &count);
    object->RemoveEventCallback(&RemoveSelf, &count);
    EXPECT_TRUE(object->HasEventCallback(&RemoveSelf, &count));
    object->RemoveEventCallback(&RemoveSelf, &count);
    EXPECT_FALSE(object->HasEventCallback(&RemoveSelf, &count));
    object->RemoveEventCallback(&RemoveSelf, &count); // nothing left: no effect
}

// The runtime's shutdown gives the node pool's bubbles back only while no node is in use (a node
// of an object that outlives it stays valid), and nodes added later come from a new bubble.
TEST_F(ObjectTest, TheCallbackNodePoolIsReleasedOnlyWhenNoNodeIsInUse)
{
    FixedBlockPool& pool = GetEventCallbackNodePool();
    ASSERT_EQ(pool.GetBlocksInUse(), 0u) << "an earlier test left an event callback registered";
    Object* object = Make<EditorExtension>();
    int calls = 0;
    object->AddEventCallback(&RemoveSelf, &calls);
    ReleaseEventCallbackNodePool();
    EXPECT_EQ(pool.GetBubbleCount(), 1u);
    object->InvokeEventCallbacks(kObjectEventBecameVisible);
    EXPECT_EQ(calls, 1);

    ReleaseEventCallbackNodePool();
    EXPECT_EQ(pool.GetBubbleCount(), 0u);
    object->AddEventCallback(&RemoveSelf, &calls);
    EXPECT_EQ(pool.GetBubbleCount(), 1u);
    object->InvokeEventCallbacks(kObjectEventBecameVisible);
    EXPECT_EQ(calls, 2);
}

TEST_F(ObjectTest, HideFlagsKeepSixBitsAndLeaveTheOtherFieldsAlone)
{
    Object* object = Make<testtree::Material>();
    object->SetIsPersistent(true);
    object->SetHideFlags(0x7F);
    EXPECT_EQ(object->GetHideFlags(), 0x3F);
    EXPECT_TRUE(object->IsPersistent());
    EXPECT_EQ(object->GetCachedClassID(), kClassIDMaterial);
    EXPECT_EQ(object->GetMemoryLabel(), kMemBaseObject);
    object->SetIsPersistent(false);
}

TEST_F(ObjectTest, FindAllObjectsOfClassTakesDerivedClassesAndSortsById)
{
    testtree::Camera* camera = Make<testtree::Camera>();
    testtree::AudioSource* source = Make<testtree::AudioSource>();
    Make<testtree::Material>();

    std::vector<Object*> objects;
    Object::FindAllObjectsOfClass(kClassIDBehaviour, objects, true);
    ASSERT_EQ(objects.size(), 2u);
    EXPECT_EQ(objects[0], source); // ids descend with creation: the later object sorts first
    EXPECT_EQ(objects[1], camera);

    std::vector<InstanceID> ids;
    Object::FindAllObjectIDsOfClass(kClassIDBehaviour, ids, true);
    EXPECT_EQ(ids, (std::vector<InstanceID>{source->GetInstanceID(), camera->GetInstanceID()}));
}

TEST_F(ObjectTest, RemoveLoadedInstanceIDsClearsOnlyRegisteredIds)
{
    Object* object = Make<EditorExtension>();
    int32_t ids[] = {object->GetInstanceID(), 424242, 0};
    RemoveLoadedInstanceIDs(ids, 3);
    EXPECT_EQ(ids[0], 0);
    EXPECT_EQ(ids[1], 424242);
}

// A persistent manager that records what the object core asks of it.
class FakePersistentManager : public PersistentObjectProvider
{
public:
    Object* LoadObject(InstanceID id) override { loads.push_back(id); return loadResult; }
    Object* FindOrReserveObject(InstanceID id) override { reserves.push_back(id); return nullptr; }
    Object* FindPendingObject(InstanceID id) override { return id == pendingID ? loadResult : nullptr; }
    bool IsObjectLoadable(InstanceID id) override { return id == loadableID; }
    void ForgetPersistentObject(InstanceID id, int destroyed) override { forgotten.push_back({id, destroyed}); }

    std::vector<InstanceID> loads, reserves;
    std::vector<std::pair<InstanceID, int>> forgotten;
    Object* loadResult = nullptr;
    InstanceID pendingID = 0, loadableID = 0;
};

class LookupTest : public ObjectTest
{
protected:
    void SetUp() override { SetPersistentObjectProvider(&manager); }
    void TearDown() override
    {
        ObjectTest::TearDown();
        SetPersistentObjectProvider(nullptr);
    }
    FakePersistentManager manager;
};

TEST_F(LookupTest, OnlyPositiveUnregisteredIdsAreLoaded)
{
    EXPECT_EQ(PPtrBase::Dereference(0), nullptr);
    EXPECT_EQ(PPtrBase::Dereference(-4000), nullptr);
    EXPECT_TRUE(manager.loads.empty());

    Object* registered = Make<EditorExtension>();
    EXPECT_EQ(PPtr<EditorExtension>(registered->GetInstanceID()).Get(), registered);
    EXPECT_TRUE(manager.loads.empty());

    EXPECT_EQ(PPtrBase::Dereference(4000), nullptr);
    EXPECT_EQ(manager.loads, (std::vector<InstanceID>{4000}));
}

// A stored reference can name an object of any class: a typed dereference answers only objects of
// its class or a derived one, and reports a mismatch once; an untyped one answers any object.
TEST_F(LookupTest, ATypedReferenceToAnObjectOfAnotherClassReadsAsNone)
{
    frametest::LogCapture log;
    testtree::Camera* camera = Make<testtree::Camera>();
    testtree::Material* material = Make<testtree::Material>();
    const InstanceID cameraID = camera->GetInstanceID();

    EXPECT_EQ(PPtr<testtree::Camera>(cameraID).Get(), camera);
    EXPECT_EQ(PPtr<testtree::Behaviour>(cameraID).Get(), camera);
    EXPECT_EQ(PPtr<::Component>(cameraID).Get(), camera);
    EXPECT_EQ(PPtr<Object>(cameraID).Get(), camera);
    EXPECT_TRUE(log.Messages().empty());

    EXPECT_EQ(PPtr<testtree::Material>(cameraID).Get(), nullptr);
    EXPECT_EQ(PPtr<testtree::AudioSource>(cameraID).Get(), nullptr);
    EXPECT_EQ(PPtr<testtree::Camera>(material->GetInstanceID()).Get(), nullptr);
    // Each names the object, what it is and what was expected.
    ASSERT_EQ(log.Messages().size(), 3u);
    EXPECT_NE(log.Messages()[0].find(std::to_string(cameraID)), std::string::npos);
    EXPECT_NE(log.Messages()[0].find("names an object of class Camera where class Material is expected"), std::string::npos);
    EXPECT_NE(log.Messages()[1].find("names an object of class Camera where class AudioSource is expected"), std::string::npos);
    EXPECT_NE(log.Messages()[2].find("names an object of class Material where class Camera is expected"), std::string::npos);

    // An object loaded for the reference is checked the same way.
    manager.loadResult = material;
    EXPECT_EQ(PPtr<testtree::Camera>(4000).Get(), nullptr);
    EXPECT_EQ(PPtr<testtree::Material>(4000).Get(), material);
    EXPECT_EQ(PPtr<testtree::Camera>(0).Get(), nullptr);
}

TEST_F(LookupTest, PendingAndLoadableQueriesAskThePersistentManagerWithoutLoading)
{
    Object* pending = Make<EditorExtension>();
    manager.loadResult = pending;
    manager.pendingID = 6000;
    manager.loadableID = 6002;

    EXPECT_EQ(FindObjectIncludingPending(6000, kFindObjectIncludePending), pending);
    EXPECT_EQ(FindObjectIncludingPending(6004, kFindObjectIncludePending), nullptr);
    EXPECT_TRUE(IsInstanceIDLoadable(6002));
    EXPECT_FALSE(IsInstanceIDLoadable(6004));
    EXPECT_TRUE(IsInstanceIDLoadable(pending->GetInstanceID()));
    EXPECT_TRUE(manager.loads.empty());

    InstanceIDToObjectThreadSafe(6006, true);
    EXPECT_EQ(manager.reserves, (std::vector<InstanceID>{6006}));
}

TEST_F(LookupTest, DestroyingForgetsFileAssociationsFirst)
{
    Object* persistent = Track(Object::Produce(kClassIDEditorExtension, 8000, kMemBaseObject, kCreateObjectDefault));
    persistent->SetIsPersistent(true);
    Object::DestroyAndFree(persistent);
    EXPECT_EQ(PPtrBase::Dereference(8000), nullptr);

    Object* byID = Track(Object::Produce(kClassIDEditorExtension, 8002, kMemBaseObject, kCreateObjectDefault));
    (void)byID;
    DestroyObjectByInstanceID(8002);
    EXPECT_FALSE(GetInstanceIDMap().Contains(8002));

    EXPECT_EQ(manager.forgotten, (std::vector<std::pair<InstanceID, int>>{{8000, 1}, {8002, 0}}));
}

struct TestWrapper : VObject
{
    void* cachedPtr;
};

TEST_F(ObjectTest, DestroyDetachesTheManagedWrapper)
{
    static VClass* wrapperClass = [] {
        Vaxo::StartRuntime(VRuntimeOptions {});
        return Vaxo::Class<TestWrapper>("ObjectTests.dll", "Tests", "Wrapper").Get();
    }();
    Object* object = Make<EditorExtension>();
    VObject* wrapper = Vaxo::NewObject(wrapperClass);
    EXPECT_EQ(BindManagedWrapper(wrapper, object), wrapper);
    const GCHandleId handle = object->GetGCHandle();
    EXPECT_EQ(Vaxo::GetGCHandleKind(handle), kGCHandlePinned);
    EXPECT_EQ(Vaxo::GetGCHandleTarget(handle), wrapper);
    EXPECT_EQ(GetWrapperNativePtr(wrapper), object);

    Object::DestroyAndFree(object);
    EXPECT_FALSE(Vaxo::IsGCHandleInUse(handle));
    EXPECT_EQ(GetWrapperNativePtr(wrapper), nullptr);
}

TEST(ImmediateDestroy, FlagIsGlobal)
{
    EXPECT_FALSE(IsImmediateDestroyForbidden());
    SetImmediateDestroyForbidden(true);
    EXPECT_TRUE(IsImmediateDestroyForbidden());
    SetImmediateDestroyForbidden(false);
}
}

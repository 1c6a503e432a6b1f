/*
 * Checks how objects get from a file into memory through the persistent manager. A read creates
 * the object and leaves it in the pending table; integration then registers it under its id and
 * post-loads it, after which the id map finds it. The tests take the different ways in, such as a
 * PPtr, a whole file, a list of ids, a reservation or a second thread, and look at the state
 * between reading and integration. The probe's own records, its value, its post-load modes and
 * what it resolved while being read, show whether an object was read and post-loaded once.
 */
#include "PersistentManagerFixture.h"

#include <algorithm>
#include <climits>
#include <future>
#include <iterator>
#include <thread>

#include "Runtime/Objects/ObjectLookup.h"
#include "Runtime/Serialize/PostLoad/PostLoadQueue.h"

using namespace fileprobes;

namespace
{
class PersistentManagerLoadingTest : public PersistentManagerTest
{
protected:
    // The base runs first because Write needs its folder. The two files differ in form, b.assets
    // being big-endian and a.assets having no type trees, so links between them cross from one
    // form to the other.
    void SetUp() override
    {
        PersistentManagerTest::SetUp();
        // a.assets object 1 links to b.assets object 7 and lists a.assets object 2 and b.assets object 8.
        Write("b.assets", "{\"bigEndian\":true,\"objects\":["
                          "{\"pathID\":7,\"class\":320,\"fields\":{\"m_Value\":70,\"m_Name\":\"seven\"}},"
                          "{\"pathID\":8,\"class\":320,\"fields\":{\"m_Value\":80}}]}");
        Write("a.assets", "{\"version\":14,\"typeTrees\":false,\"externals\":[{\"path\":\"b.assets\"}],\"objects\":["
                          "{\"pathID\":1,\"class\":320,\"fields\":{\"m_Value\":10,\"m_Link\":{\"m_FileID\":1,\"m_PathID\":7},"
                          "\"m_Links\":[{\"m_FileID\":0,\"m_PathID\":2},{\"m_FileID\":1,\"m_PathID\":8}]}},"
                          "{\"pathID\":2,\"class\":320,\"fields\":{\"m_Value\":20,\"m_Link\":{\"m_FileID\":0,\"m_PathID\":1}}},"
                          "{\"pathID\":3,\"class\":320,\"fields\":{\"m_Value\":30}},"
                          "{\"pathID\":10,\"class\":320,\"fields\":{\"m_Value\":100}}]}");
    }
    void TearDown() override
    {
        // Cleared before the base TearDown, which integrates pending objects and may still read
        // reserved ones. The flags are static and would otherwise carry over into the next test.
        FileProbe::s_DereferenceWhileReading = false;
        FileProbe::s_ResolveLinkWhileReading = false;
        PersistentManagerTest::TearDown();
    }
};

TEST_F(PersistentManagerLoadingTest, PPtrLoadsOnDemandAcrossFiles)
{
    const InstanceID id = Manager().GetInstanceIDForFileObject("a.assets", 1);
    FileProbe* probe = Probe(id);
    ASSERT_NE(probe, nullptr);
    EXPECT_TRUE(IsRegistered(id));
    EXPECT_EQ(probe->m_Value, 10);
    EXPECT_EQ(probe->postLoadModes, std::vector<int>{3});
    EXPECT_EQ(probe->threadedPostLoads, 1);

    // The id of a link is known without its target being loaded; Get is what loads it.
    EXPECT_EQ(probe->m_Link.GetInstanceID(), Manager().GetInstanceIDForFileObject("b.assets", 7));
    FileProbe* linked = static_cast<FileProbe*>(probe->m_Link.Get());
    ASSERT_NE(linked, nullptr);
    EXPECT_EQ(linked->m_Value, 70);
    EXPECT_STREQ(linked->m_Name.c_str(), "seven");
    ASSERT_EQ(probe->m_Links.size(), 2u);
    // Object 2 links back to object 1, so the two form a cycle, and the link carries the id of the
    // object already loaded.
    EXPECT_EQ(static_cast<FileProbe*>(probe->m_Links[0].Get())->m_Link.GetInstanceID(), id);
    EXPECT_EQ(static_cast<FileProbe*>(probe->m_Links[1].Get())->m_Value, 80);
}

TEST_F(PersistentManagerLoadingTest, MissingObjectOrFileGivesNull)
{
    EXPECT_EQ(Probe(Manager().GetInstanceIDForFileObject("a.assets", 99)), nullptr);
    EXPECT_EQ(Probe(Manager().GetInstanceIDForFileObject("nowhere.assets", 1)), nullptr);
    EXPECT_EQ(Probe(1001), nullptr);
}

TEST_F(PersistentManagerLoadingTest, WholeFileWithPreallocatedRange)
{
    Manager().GetIDTable().SetHighestID(100);
    const int64_t locals[] = {3, 10};
    InstanceID ids[2] = {};
    LoadProgress progress;
    float reported = 0;
    progress.progress = &reported;
    progress.total = 2;
    ASSERT_EQ(Manager().LoadWholeFile("a.assets", locals, ids, 2, PersistentManager::kPreallocateIDs, progress), 0);
    // An id in a range is the highest id + 2 + 2 * path id: from 100, path id 3 gives 108 and path
    // id 10 gives 122. The highest id moves to 122, so the whole range is taken.
    EXPECT_EQ(ids[0], 108);
    EXPECT_EQ(ids[1], 122);
    EXPECT_EQ(Manager().GetIDTable().GetHighestID(), 122);
    EXPECT_EQ(reported, 1.0f);
    GlobalObjectRef ref;
    // Until integration the object is only pending and not registered. It has no id table entry to
    // lead back to the file, and it is not persistent once integrated.
    EXPECT_FALSE(Manager().InstanceIDToGlobalRef(108, ref));
    EXPECT_FALSE(IsRegistered(108));
    EXPECT_NE(Manager().FindPendingObject(108), nullptr);

    Manager().IntegrateAllPending();
    FileProbe* three = static_cast<FileProbe*>(GetInstanceIDMap().Find(108));
    ASSERT_NE(three, nullptr);
    EXPECT_EQ(three->m_Value, 30);
    EXPECT_FALSE(three->IsPersistent());
    EXPECT_EQ(three->postLoadModes, std::vector<int>{3});
}

// A ranged load of dense identifiers keeps its objects in the range's array: references resolved
// while reading, forward, backward and to an object of the range outside the selection, each find
// the one object of their id, which is read before integration and post-loaded once.
TEST_F(PersistentManagerLoadingTest, RangedLoadResolvesReferencesInsideItsRangeToOneObjectEach)
{
    Write("c.assets", "{\"version\":14,\"typeTrees\":false,\"objects\":["
                      "{\"pathID\":1,\"class\":320,\"fields\":{\"m_Value\":10,\"m_Link\":{\"m_FileID\":0,\"m_PathID\":2}}},"
                      "{\"pathID\":2,\"class\":320,\"fields\":{\"m_Value\":20}},"
                      "{\"pathID\":3,\"class\":320,\"fields\":{\"m_Value\":30,\"m_Link\":{\"m_FileID\":0,\"m_PathID\":4}}},"
                      "{\"pathID\":4,\"class\":320,\"fields\":{\"m_Value\":40,\"m_Link\":{\"m_FileID\":0,\"m_PathID\":1}}}]}");
    FileProbe::s_ResolveLinkWhileReading = true;
    Manager().GetIDTable().SetHighestID(100);
    // Object 2 is left out and comes in only through the link of object 1. Object 3 links forward
    // to 4, and object 4 back to 1.
    const int64_t locals[] = {1, 3, 4};
    InstanceID ids[3] = {};
    LoadProgress progress;
    ASSERT_EQ(Manager().LoadWholeFile("c.assets", locals, ids, 3, PersistentManager::kPreallocateIDs, progress), 0);
    // 100 + 2 + 2 * 1 for path id 1; path ids 2, 3 and 4 follow as 106, 108 and 110 in the table
    // below.
    ASSERT_EQ(ids[0], 104);
    Manager().IntegrateAllPending();

    const struct
    {
        InstanceID id;
        int value;
        InstanceID resolved; // none: no link
    } expected[] = {{104, 10, 106}, {106, 20, kInstanceIDNone}, {108, 30, 110}, {110, 40, 104}};
    for (const auto& e : expected)
    {
        FileProbe* probe = static_cast<FileProbe*>(GetInstanceIDMap().Find(e.id));
        ASSERT_NE(probe, nullptr) << e.id;
        EXPECT_EQ(probe->m_Value, e.value) << e.id;
        EXPECT_EQ(probe->postLoadModes, std::vector<int>{3}) << e.id;
        // Compares pointers, so a second object made for the same id would fail here.
        EXPECT_EQ(probe->resolvedWhileReading, e.resolved != kInstanceIDNone ? GetInstanceIDMap().Find(e.resolved) : nullptr)
            << e.id;
    }
    EXPECT_EQ(Manager().FindPendingObject(104, false), nullptr) << "nothing is left pending";
}

// One load that cannot use a range: the highest id before it and the path ids asked for. The name
// becomes part of the test's name.
struct RangeFallbackCase
{
    const char* name;
    InstanceID highest;
    std::vector<int64_t> locals;
};

class PreallocationFallback : public PersistentManagerLoadingTest, public ::testing::WithParamInterface<RangeFallbackCase>
{
};

// Ranges that would pass the largest id, or identifiers outside [0, m], would give ids that wrap
// or collide: such loads take one id per object instead, and still leave no id-table entries.
TEST_P(PreallocationFallback, TakesOneIdPerObject)
{
    const RangeFallbackCase& c = GetParam();
    Manager().GetIDTable().SetHighestID(c.highest);
    std::vector<InstanceID> ids(c.locals.size());
    LoadProgress progress;
    ASSERT_EQ(Manager().LoadWholeFile("a.assets", c.locals.data(), ids.data(), static_cast<int>(ids.size()),
                                      PersistentManager::kPreallocateIDs, progress), 0);
    // Tells the two ways apart: in a range path id 1 would get highest + 4, while one id per
    // object gives the first of them highest + 2.
    EXPECT_EQ(ids[0], c.highest + 2);
    EXPECT_GE(Manager().GetIDTable().GetHighestID(), c.highest);
    GlobalObjectRef ref;
    EXPECT_FALSE(Manager().InstanceIDToGlobalRef(ids[0], ref));
    Manager().IntegrateAllPending();
    FileProbe* first = static_cast<FileProbe*>(GetInstanceIDMap().Find(ids[0]));
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->m_Value, 10);
    EXPECT_FALSE(first->IsPersistent());
}

// From INT_MAX - 21, path id 10 would need INT_MAX - 21 + 2 + 20 = INT_MAX + 1. Twice 2^40 does
// not fit an id, and -4 would give 102 - 8 = 94, below the highest id and possibly in use.
INSTANTIATE_TEST_SUITE_P(Cases, PreallocationFallback,
                         ::testing::Values(RangeFallbackCase{"RangePastTheLargestId", INT_MAX - 21, {1, 3, 10}},
                                           RangeFallbackCase{"IdentifierPast32Bits", 100, {1, int64_t(1) << 40}},
                                           RangeFallbackCase{"NegativeIdentifier", 100, {1, -4}}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(PersistentManagerLoadingTest, WholeFileAndIntegrateLoadsEveryObjectPersistent)
{
    ASSERT_EQ(Manager().LoadWholeFileAndIntegrate("a.assets"), 0);
    const InstanceID id = Manager().GetInstanceIDForFileObject("a.assets", 10);
    // Registered without a call to Probe, so the load itself integrated it. It is persistent,
    // unlike an object from a ranged load.
    ASSERT_TRUE(IsRegistered(id));
    EXPECT_TRUE(GetInstanceIDMap().Find(id)->IsPersistent());
    EXPECT_EQ(Manager().LoadWholeFileAndIntegrate("missing.assets"), 1);
}

TEST_F(PersistentManagerLoadingTest, LoadObjectsSkipsLoadedIdsAndStillAdvances)
{
    const InstanceID loaded = Manager().GetInstanceIDForFileObject("a.assets", 2);
    ASSERT_NE(Probe(loaded), nullptr);
    const InstanceID ids[] = {loaded, Manager().GetInstanceIDForFileObject("a.assets", 3)};
    LoadProgress progress;
    float reported = 0;
    progress.progress = &reported;
    progress.total = 2;
    std::vector<Object*> read;
    // The callback reaches the vector through its data pointer and collects the objects really
    // read, so the one loaded before does not appear.
    progress.callbacks.push_back({[](Object* object, void* out) { static_cast<std::vector<Object*>*>(out)->push_back(object); }, &read});
    Manager().LoadObjects(ids, 2, progress);
    // Both ids count towards the total of 2, so the progress reaches 1 although one object is
    // read.
    EXPECT_EQ(reported, 1.0f);
    ASSERT_EQ(read.size(), 1u);
    EXPECT_EQ(read[0]->GetInstanceID(), ids[1]);
    EXPECT_EQ(Probe(loaded)->postLoadModes.size(), 1u);
}

TEST_F(PersistentManagerLoadingTest, DereferenceDuringAReadIsARecursionError)
{
    FileProbe::s_DereferenceWhileReading = true;
    ConsoleCapture capture;
    FileProbe* probe = Probe(Manager().GetInstanceIDForFileObject("a.assets", 2));
    ASSERT_NE(probe, nullptr);
    // The dereference gives null and logs an error, but the read itself goes on, so the value
    // still arrives.
    EXPECT_EQ(probe->dereferencedWhileReading, nullptr);
    EXPECT_EQ(probe->m_Value, 20);
    EXPECT_TRUE(Logged(capture, "Recursive Serialization is not supported. You can't dereference a PPtr while loading."));
}

// A game object loaded alone on the main thread resolves its components while it is read: they
// are reserved, read before anything is integrated, and post-loaded with it.
TEST_F(PersistentManagerLoadingTest, ReferenceResolvedDuringAMainThreadReadIsReadWithIt)
{
    FileProbe::s_ResolveLinkWhileReading = true;
    ConsoleCapture capture;
    // Object 2 links to object 1, so reading it asks for an object that is not loaded yet.
    const InstanceID id = Manager().GetInstanceIDForFileObject("a.assets", 2);
    const InstanceID linkID = Manager().GetInstanceIDForFileObject("a.assets", 1);
    FileProbe* probe = Probe(id);
    ASSERT_NE(probe, nullptr);
    ASSERT_NE(probe->resolvedWhileReading, nullptr);
    EXPECT_EQ(probe->resolvedWhileReading->GetInstanceID(), linkID);
    EXPECT_TRUE(IsRegistered(linkID));
    EXPECT_EQ(static_cast<FileProbe*>(probe->resolvedWhileReading)->m_Value, 10);
    EXPECT_EQ(static_cast<FileProbe*>(probe->resolvedWhileReading)->postLoadModes, std::vector<int>{3});
    // Resolving a link this way is allowed during a read, where a plain dereference is refused.
    EXPECT_FALSE(Logged(capture, "Recursive Serialization"));
}

TEST_F(PersistentManagerLoadingTest, ReservedObjectIsReadBeforeIntegration)
{
    const InstanceID id = Manager().GetInstanceIDForFileObject("a.assets", 3);
    // Creates the object and leaves its reading for later. The integration below fills this same
    // object, so the pointer stays good.
    Object* reserved = Manager().FindOrReserveObject(id);
    ASSERT_NE(reserved, nullptr);
    EXPECT_EQ(static_cast<FileProbe*>(reserved)->m_Value, 7); // created, not read
    EXPECT_EQ(Manager().FindPendingObject(id), nullptr);       // not complete
    // Passing false also accepts an object that is not complete.
    EXPECT_EQ(Manager().FindPendingObject(id, false), reserved);
    Manager().IntegrateAllPending();
    EXPECT_TRUE(IsRegistered(id));
    EXPECT_EQ(static_cast<FileProbe*>(reserved)->m_Value, 30);
}

TEST_F(PersistentManagerLoadingTest, LoadingThreadReadsWaitInThePendingTable)
{
    const InstanceID id = Manager().GetInstanceIDForFileObject("b.assets", 7);
    std::promise<void> read;
    std::promise<void> release;
    // The loader reads under the load lock and stays there until it is released, so the checks in
    // between see a finished read while another thread holds the lock.
    std::thread loader([&] {
        Manager().LockLoading();
        Manager().ReadObjectFromFile(id);
        read.set_value();
        release.get_future().wait();
        Manager().UnlockLoading();
    });
    read.get_future().wait();
    EXPECT_FALSE(IsRegistered(id));
    EXPECT_NE(FindObjectIncludingPending(id, kFindObjectIncludePending), nullptr);
    std::vector<InstanceID> pending;
    Manager().CollectPendingInstanceIDs(pending);
    EXPECT_EQ(pending, std::vector<InstanceID>{id});

    // The main thread integrates the finished object while the loading thread still holds the load lock.
    FileProbe* probe = Probe(id);
    // Released and joined before the assertion: a failed ASSERT returns from the test, and
    // destroying a std::thread that is still joinable ends the program.
    release.set_value();
    loader.join();
    ASSERT_NE(probe, nullptr);
    EXPECT_TRUE(IsRegistered(id));
    EXPECT_EQ(probe->m_Value, 70);
    EXPECT_EQ(probe->postLoadModes, std::vector<int>{3});
    EXPECT_EQ(Manager().FindPendingObject(id, false), nullptr);
}

// Reserves six objects in scrambled order, the id table's highest id raised by jump[k] before
// the k-th; they must be queued by ascending id, whether their ids lie close together (one file's
// objects) or far apart (objects whose ids were given at different times).
void ExpectReservedQueuedByAscendingId(PersistentManager& manager, const std::vector<InstanceID>& jumps)
{
    const std::pair<const char*, int64_t> objects[] = {{"a.assets", 10}, {"a.assets", 2}, {"b.assets", 8},
                                                       {"a.assets", 1},  {"a.assets", 3}, {"b.assets", 7}};
    std::vector<InstanceID> reserved;
    for (size_t k = 0; k < std::size(objects); ++k)
    {
        // Raising the highest id just before an id is given moves that id: a jump of 100 puts it
        // 102 past the one before, a jump of 0 puts it 2 past.
        manager.GetIDTable().SetHighestID(manager.GetIDTable().GetHighestID() + jumps[k]);
        reserved.push_back(manager.GetInstanceIDForFileObject(objects[k].first, objects[k].second));
        ASSERT_NE(manager.FindOrReserveObject(reserved.back()), nullptr);
    }
    std::vector<InstanceID> queued;
    manager.CollectPendingInstanceIDs(queued);
    std::sort(reserved.begin(), reserved.end());
    // The whole lists are compared, so a missing or doubled id fails as well as a wrong order.
    EXPECT_EQ(queued, reserved);
}

TEST_F(PersistentManagerLoadingTest, PendingObjectsCloseTogetherAreQueuedByAscendingId)
{
    ExpectReservedQueuedByAscendingId(Manager(), {0, 0, 0, 0, 0, 0});
}

TEST_F(PersistentManagerLoadingTest, PendingObjectsFarApartAreQueuedByAscendingId)
{
    // The third id lands 5000002 past the second, and the fifth 102 past the fourth.
    ExpectReservedQueuedByAscendingId(Manager(), {0, 0, 5000000, 0, 100, 0});
}

TEST_F(PersistentManagerLoadingTest, TryIntegrateIntegratesAFinishedRecordAndSkipsOthers)
{
    const InstanceID id = Manager().GetInstanceIDForFileObject("a.assets", 3);
    ASSERT_NE(Manager().ReadObjectFromFile(id), nullptr);
    EXPECT_FALSE(IsRegistered(id));
    // True means that nothing is left to integrate for this id, which is why the second call below
    // returns it as well.
    EXPECT_TRUE(Manager().TryIntegrateLoadedObject(id));
    EXPECT_TRUE(IsRegistered(id));
    EXPECT_EQ(Manager().FindPendingObject(id, false), nullptr);
    EXPECT_TRUE(Manager().TryIntegrateLoadedObject(id)) << "an id no longer pending is skipped";
}

TEST_F(PersistentManagerLoadingTest, InstanceIDToObjectLoadingIfNeededLoadsWhatIsNotLoaded)
{
    EXPECT_EQ(InstanceIDToObjectLoadingIfNeeded(kInstanceIDNone), nullptr);
    const InstanceID id = Manager().GetInstanceIDForFileObject("a.assets", 3);
    EXPECT_FALSE(IsRegistered(id));
    Object* loaded = InstanceIDToObjectLoadingIfNeeded(id);
    ASSERT_NE(loaded, nullptr);
    EXPECT_TRUE(IsRegistered(id));
    EXPECT_EQ(InstanceIDToObjectLoadingIfNeeded(id), loaded) << "a loaded object is found, not read again";
}

TEST_F(PersistentManagerLoadingTest, TakenPendingObjectsAreIntegratedByTheCaller)
{
    const InstanceID id = Manager().GetInstanceIDForFileObject("a.assets", 3);
    ASSERT_NE(Manager().ReadObjectFromFile(id), nullptr);
    PostLoadQueue queue(kMemTempAlloc);
    // Moves the record out of the pending table into the caller's queue. The manager no longer
    // integrates it, so the caller has to register and post-load it.
    Manager().TakePendingObjects(&id, 1, queue);
    EXPECT_EQ(Manager().FindPendingObject(id, false), nullptr);
    queue.RegisterAll();
    queue.PostLoadAllById();
    EXPECT_TRUE(IsRegistered(id));
}

TEST_F(PersistentManagerLoadingTest, ReloadFromDiskRereadsTheObject)
{
    FileProbe* probe = Probe(Manager().GetInstanceIDForFileObject("a.assets", 3));
    ASSERT_NE(probe, nullptr);
    probe->m_Value = -1;
    // Reads into the existing object, so pointers to it stay good; the -1 gives way to 30, and a
    // second post-load is recorded.
    EXPECT_TRUE(Manager().ReloadFromDisk(*probe));
    EXPECT_EQ(probe->m_Value, 30);
    EXPECT_EQ(probe->postLoadModes, (std::vector<int>{3, 3}));

    ConsoleCapture capture;
    // Made without an id, so there is no file to read it from again.
    Object* runtime = Object::Produce(FileProbe::kClassID, kInstanceIDNone, kMemBaseObject, kCreateObjectDefault);
    EXPECT_FALSE(Manager().ReloadFromDisk(*runtime));
    EXPECT_TRUE(Logged(capture, "Trying to reload asset from disk that is not stored on disk"));
}

TEST_F(PersistentManagerLoadingTest, UnproducibleClassIsReported)
{
    Write("odd.assets", "{\"objects\":[{\"pathID\":1,\"class\":1012,\"bytes\":\"\"}]}");
    ConsoleCapture capture;
    Object* object = Manager().LoadObject(Manager().GetInstanceIDForFileObject("odd.assets", 1));
    EXPECT_EQ(object, nullptr);
    EXPECT_TRUE(Logged(capture, "Could not produce class with ID 1011."));
}
TEST_F(PersistentManagerTest, MainThreadAndLoadingThreadShareObjectsWithoutDoubles)
{
    constexpr int kCount = 200;
    std::string json = "{\"objects\":[";
    for (int i = 1; i <= kCount; ++i)
        json += (i > 1 ? "," : "") + std::string("{\"pathID\":") + std::to_string(i) + ",\"class\":320,\"fields\":{\"m_Value\":" + std::to_string(i) + "}}";
    Write("many.assets", json + "]}");
    std::vector<InstanceID> ids;
    for (int i = 1; i <= kCount; ++i)
        ids.push_back(Manager().GetInstanceIDForFileObject("many.assets", i));

    std::thread loader([&] {
        for (InstanceID id : ids)
            Manager().ReadObjectFromFile(id);
    });
    // The main thread goes from 200 down while the loader goes from 1 up, so they cross on the way
    // and may want the same object at once. EXPECT keeps the loop going after a failure, so the
    // join below is still reached.
    for (auto id = ids.rbegin(); id != ids.rend(); ++id)
        EXPECT_NE(Probe(*id), nullptr);
    loader.join();
    Manager().IntegrateAllPending();
    for (int i = 0; i < kCount; ++i)
    {
        FileProbe* probe = static_cast<FileProbe*>(GetInstanceIDMap().Find(ids[i]));
        ASSERT_NE(probe, nullptr);
        // ids[0] belongs to path id 1, which holds the value 1. The single post-load entries below
        // show that the two threads did not both finish the same object.
        EXPECT_EQ(probe->m_Value, i + 1);
        EXPECT_EQ(probe->postLoadModes, std::vector<int>{3});
        EXPECT_EQ(probe->threadedPostLoads, 1);
    }
}
}

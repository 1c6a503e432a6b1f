/*
 * Checks by instance ID which objects survive an unused-asset pass or a batch deletion. The
 * marking tests build a small scene, call UnloadUnusedAssets and look the IDs up again, while the
 * last two tests call DeleteObjectsByID directly, with and without its thread. Objects that may be
 * deleted are remembered by ID, because a pointer or reference to them would dangle after the
 * pass. Markers and callbacks are registered globally, so a test that sets one also removes it.
 */
#include <gtest/gtest.h>

#include "../Fixtures/DeleteRecordLog.h"
#include "AssetHolder.h"
#include "Runtime/Core/Callbacks/GlobalCallbacks.h"
#include "Runtime/Objects/GameObject.h"
#include "Runtime/Objects/InstanceIDMap.h"
#include "Runtime/Objects/Scene/Fixtures/SceneFixtures.h"
#include "Runtime/Objects/Services/BatchDeleteObjects.h"
#include "Runtime/SceneManager/GenericSlowGarbageCollector.h"
#include "Runtime/SceneManager/UnloadUnusedAssets.h"

using unloadtest::AssetHolder;

namespace
{
class UnloadUnusedAssetsTest : public scenetest::SceneTest
{
protected:
    static bool IsLoaded(InstanceID id) { return GetInstanceIDMap().Find(id) != nullptr; }

    Object& MakeAsset() { return *Make<scenetest::Texture2D>(); }
};

TEST_F(UnloadUnusedAssetsTest, AnUnreferencedAssetGoesAndAReferencedOneStays)
{
    const InstanceID unused = MakeAsset().GetInstanceID();
    Object& used = MakeAsset();
    // Nothing refers to this asset either, so only the flag set on the next line separates its
    // fate from that of the unused one.
    const InstanceID protectedAsset = MakeAsset().GetInstanceID();
    GetInstanceIDMap().Find(protectedAsset)->SetHideFlags(32);
    GameObject& holder = MakeGameObject("holder");
    Attach<AssetHolder>(holder).asset = PPtr<Object>(used.GetInstanceID());

    UnloadUnusedAssets(false);

    EXPECT_FALSE(IsLoaded(unused));
    EXPECT_TRUE(IsLoaded(used.GetInstanceID()));
    EXPECT_TRUE(IsLoaded(protectedAsset)) << "the don't-unload hide flag keeps an asset";
    EXPECT_TRUE(IsLoaded(holder.GetInstanceID())) << "scene game objects are never candidates";
}

// A class with a marker of its own keeps what the marker names instead of what its stored fields
// name; taking the marker away brings the walk over the fields back.
TEST_F(UnloadUnusedAssetsTest, AClassesOwnMarkerDecidesWhatItKeeps)
{
    // A lambda without captures can still name a static local, which is how the marker below reads
    // the ID.
    static InstanceID s_Named = kInstanceIDNone;
    const InstanceID inField = MakeAsset().GetInstanceID();
    s_Named = MakeAsset().GetInstanceID();
    GameObject& holderObject = MakeGameObject("holder");
    AssetHolder& holder = Attach<AssetHolder>(holderObject);
    holder.asset = PPtr<Object>(inField);

    GenericSlowGarbageCollector::SetReferencedAssetsMarker(AssetHolder::kClassID, [](const Object&, GenerateIDFunctor& marker) {
        marker.VisitInstanceID(s_Named, 0);
    });
    UnloadUnusedAssets(false);
    // The marker belongs to the class ID and not to this holder, so it has to go before the second
    // pass and before later tests use AssetHolder.
    GenericSlowGarbageCollector::SetReferencedAssetsMarker(AssetHolder::kClassID, nullptr);
    EXPECT_FALSE(IsLoaded(inField)) << "the marker, not the field, decides";
    EXPECT_TRUE(IsLoaded(s_Named));

    const InstanceID laterInField = MakeAsset().GetInstanceID();
    // From here the field names the new asset and nothing names s_Named, so the second pass must
    // reverse the outcome: the field's asset stays and the formerly marked one goes.
    holder.asset = PPtr<Object>(laterInField);
    UnloadUnusedAssets(false);
    EXPECT_TRUE(IsLoaded(laterInField)) << "without the marker the field keeps its asset";
    EXPECT_FALSE(IsLoaded(s_Named));
}

TEST_F(UnloadUnusedAssetsTest, AScriptComponentOnNoGameObjectIsACandidate)
{
    // Made without Attach, so the component has no game object that could keep it loaded.
    const InstanceID detached = Make<scenetest::MonoBehaviour>()->GetInstanceID();
    UnloadUnusedAssets(false);
    EXPECT_FALSE(IsLoaded(detached));
}

TEST_F(UnloadUnusedAssetsTest, LoadingWhileMarkingReportsTheErrorAndDeletesNothing)
{
    const InstanceID unused = MakeAsset().GetInstanceID();
    // The callback captures nothing and receives only the collector, so it reaches the local
    // vector through this static pointer.
    static std::vector<InstanceID>* s_Loaded;
    std::vector<InstanceID> loaded;
    s_Loaded = &loaded;
    auto loadDuringMark = [](GenericSlowGarbageCollector&) {
        s_Loaded->push_back(Object::Produce(scenetest::Texture2D::kClassID, kInstanceIDNone, kMemBaseObject, kCreateObjectDefault)->GetInstanceID());
    };
    // The unary plus turns the lambda into a plain function pointer, so Unregister is given the
    // same callback that Register was.
    GlobalCallbacks::Get().garbageCollectAdditionalRoots.Register(+loadDuringMark);
    UnloadUnusedAssets(false);
    // Unregistered straight after the pass, because a later run of the callback would write
    // through a pointer to a vector that ends with this test.
    GlobalCallbacks::Get().garbageCollectAdditionalRoots.Unregister(+loadDuringMark);

    EXPECT_TRUE(Logged("UnloadUnusedAssets incorrect caused some assets to load. This can easily cause deadlocks or crashes."));
    EXPECT_TRUE(IsLoaded(unused)) << "a pass whose marks cannot be trusted deletes nothing";
    // These objects came from Object::Produce and not from Make, so their IDs are added to the
    // fixture's list by hand.
    m_Others.insert(m_Others.end(), loaded.begin(), loaded.end());
}

TEST_F(UnloadUnusedAssetsTest, SixHundredDeletionsLeaveInRecordsOf256And256And88)
{
    std::vector<InstanceID> ids;
    for (int i = 0; i < 600; ++i)
        ids.push_back(MakeAsset().GetInstanceID());
    // The log exists before the thread starts, so it is in place for the first record.
    playertest::DeleteRecordLog records;
    StartBatchDeleteThread();
    // 600 IDs fill two records of 256 and leave 600 - 512 = 88 for the third. Counts and lookups
    // are read only after the thread has been stopped.
    DeleteObjectsByID(ids.data(), ids.size());
    StopBatchDeleteThread();

    EXPECT_EQ((std::vector<uint32_t> { 256, 256, 88, 0 }), records.Counts()) << "the last record ends the thread";
    for (InstanceID id : ids)
        ASSERT_FALSE(IsLoaded(id));
}

TEST_F(UnloadUnusedAssetsTest, DeletingWithoutTheThreadFreesAtOnceAndSkipsIdsNotLoaded)
{
    // The ID that is not loaded sits between two loaded ones, so the deletion has to get past it
    // to reach the last.
    const InstanceID ids[] = { MakeAsset().GetInstanceID(), 123456, MakeAsset().GetInstanceID() };
    DeleteObjectsByID(ids, 3);
    EXPECT_FALSE(IsLoaded(ids[0]));
    EXPECT_FALSE(IsLoaded(ids[2]));
}
}

/*
 * Checks a network view on its own and with its manager: the component it observes, its per-player
 * scope and initial-state bits, how its ID is assigned and validated, and what it stores. Scope
 * and initial-state bits are indexed by player slot and grow on demand, though by different rules.
 * Assigning a view ID also resizes the scope to the manager's used slots, so the order of SetScope
 * and SetViewID matters. The level prefix belongs to a load and is not part of the stored data.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "NetworkViewFixture.h"
#include "Runtime/Objects/Fixtures/StoredFields.h"

namespace nettest
{
namespace
{
using NetworkViewComponent = NetworkViewTest;

// rfind with start position 0 can match only at the beginning of the line, so this tests for a
// prefix without searching the rest.
bool AnyLineStartsWith(const std::string& prefix)
{
    for (const std::string& line : NetworkLogLines())
    {
        if (line.rfind(prefix, 0) == 0)
            return true;
    }
    return false;
}
}

TEST_F(NetworkViewComponent, ResetObservesTheTransformAndKeepsAChosenObservedComponent)
{
    NetworkView& view = MakeView();
    EXPECT_EQ(view.GetObserved(), &TransformOf(view));
    NetworkView& other = MakeView();
    // Any component other than the transform will do. The reset fills in the transform only where
    // nothing was chosen, so this choice has to survive it.
    view.SetObserved(&other);
    view.ResetToDefaults();
    EXPECT_EQ(view.GetObserved(), &other);
}

TEST_F(NetworkViewComponent, ScopeBeyondTheSetGrowsItAndAnswersInScope)
{
    NetworkView& view = MakeView();
    ASSERT_EQ(view.GetScopeSize(), 0u);
    // The question itself changes the view: asking for slot 4 of an empty set grows it to 5
    // entries and puts slot 4 in scope.
    EXPECT_TRUE(view.IsInScope(4));
    EXPECT_EQ(view.GetScopeSize(), 5u);
    view.SetScope(4, false);
    EXPECT_FALSE(view.IsInScope(4));
    EXPECT_FALSE(view.IsInScope(2)) << "the other slots added by the growth start out of scope";
    view.SetScope(2, true);
    EXPECT_TRUE(view.IsInScope(2));
}

TEST_F(NetworkViewComponent, InitialStateBitsGrowOnlyWhenSet)
{
    NetworkView& view = MakeView();
    // Drops the lines logged while the view was made, so that the check below sees only what
    // SetInitialStateSent logs.
    NetworkLogLines().clear();
    view.SetInitialStateSent(7, false);
    EXPECT_FALSE(view.IsInitialStateSent(7));
    EXPECT_FALSE(AnyLineStartsWith("Initial state being sent")) << "nothing changes and nothing is logged";
    view.SetInitialStateSent(3, true);
    EXPECT_TRUE(view.IsInitialStateSent(3));
    // Setting slot 3 also makes room for the slots below it, but leaves them unset.
    EXPECT_FALSE(view.IsInitialStateSent(2));
    view.SetInitialStateSent(3, false);
    EXPECT_TRUE(Logged("Initial state being sent to index 3"));
    EXPECT_FALSE(view.IsInitialStateSent(3));
}

TEST_F(NetworkViewComponent, AssigningAViewIDSizesTheScopeToTheUsedPlayerSlots)
{
    ASSERT_TRUE(Manager().InitializeServer(4, 0, false));
    PeerHandle first = RegisterScriptedClient();
    PeerHandle second = RegisterScriptedClient();
    ASSERT_EQ(Manager().GetUsedPlayerSlotCount(), 2u);
    NetworkView& view = MakeView();
    // Grows the scope to 6 entries, more than the two players in use, so that the ID assignment
    // has something to cut.
    view.SetScope(5, false);
    view.SetViewID(NetworkViewID { 0, 7, NetworkViewID::kAllocatedID });
    EXPECT_EQ(view.GetScopeSize(), 2u) << "a larger set is cut to the used slots";
    NetworkView& fresh = MakeView(NetworkView::kReliableDeltaCompressed, NetworkViewID());
    fresh.SetViewID(NetworkViewID::SceneID(9));
    ASSERT_EQ(fresh.GetScopeSize(), 2u);
    // Slots added by an ID assignment start in scope, unlike those that IsInScope adds below the
    // slot it was asked for.
    EXPECT_TRUE(fresh.IsInScope(0));
    EXPECT_TRUE(fresh.IsInScope(1));
    EXPECT_EQ(fresh.GetViewID(), NetworkViewID::SceneID(9));
}

TEST_F(NetworkViewComponent, SceneViewIDsTakeTheLevelPrefixOfTheirLoad)
{
    Manager().SetSceneLevelPrefix(3);
    NetworkView& scene = MakeView(NetworkView::kReliableDeltaCompressed, NetworkViewID::SceneID(4));
    NetworkView& allocated = MakeView(NetworkView::kReliableDeltaCompressed, NetworkViewID { 0, 4, NetworkViewID::kAllocatedID });
    // MakeView already called OnPostLoad with 0, which leaves the prefix alone. The call with 1
    // makes the scene view take prefix 3, while the allocated ID keeps 0.
    scene.OnPostLoad(1);
    allocated.OnPostLoad(1);
    EXPECT_EQ(scene.GetViewID().m_LevelPrefix, 3u);
    EXPECT_EQ(allocated.GetViewID().m_LevelPrefix, 0u);
    NetworkView& notFromALoad = MakeView(NetworkView::kReliableDeltaCompressed, NetworkViewID::SceneID(5));
    notFromALoad.OnPostLoad(0);
    EXPECT_EQ(notFromALoad.GetViewID().m_LevelPrefix, 0u);
}

TEST_F(NetworkViewComponent, InvalidOrRepeatedSceneViewIDsAreReplacedPastTheLargest)
{
    // The views hold IDs 4, 4 and 2, so the largest is 4 and each replacement is 4 + 1 = 5.
    NetworkView& first = MakeView(NetworkView::kReliableDeltaCompressed, NetworkViewID::SceneID(4));
    NetworkView& second = MakeView(NetworkView::kSyncOff, NetworkViewID::SceneID(4));
    MakeView(NetworkView::kUnreliable, NetworkViewID::SceneID(2));
    // 7 is a valid scene ID that no other view holds, so it comes back as it is.
    EXPECT_EQ(Manager().ValidateSceneViewID(first, NetworkViewID::SceneID(7)), NetworkViewID::SceneID(7));
    EXPECT_EQ(Manager().ValidateSceneViewID(first, NetworkViewID::SceneID(2)), NetworkViewID::SceneID(5));
    EXPECT_EQ(Manager().ValidateSceneViewID(second, NetworkViewID::SceneID(4)), NetworkViewID::SceneID(5));
    EXPECT_TRUE(Logged("Fixing invalid scene view ID SceneID: 4 Level Prefix: 0"));
    // ID 0 and an allocated ID are not valid scene IDs. The answer is 5 again because
    // ValidateSceneViewID only returns an ID and does not give it to the view.
    EXPECT_EQ(Manager().ValidateSceneViewID(first, NetworkViewID::SceneID(0)), NetworkViewID::SceneID(5));
    EXPECT_EQ(Manager().ValidateSceneViewID(first, NetworkViewID { 0, 9, NetworkViewID::kAllocatedID }), NetworkViewID::SceneID(5));
}

TEST_F(NetworkViewComponent, StoresSynchronizationObservedAndViewIDWithoutTheLevelPrefix)
{
    NetworkView& view = MakeView(NetworkView::kUnreliable, NetworkViewID { 6, 21, NetworkViewID::kSceneID });
    const TypeTree tree = storedtest::BuildTree(view);
    // Names, types and order of the fields form the stored layout, so a renamed or moved field
    // fails here.
    EXPECT_EQ(storedtest::ChildFields(tree), (std::vector<std::string> { "m_GameObject:PPtr<GameObject>", "m_Enabled:UInt8",
                                                                         "m_StateSynchronization:int", "m_Observed:PPtr<Component>",
                                                                         "m_ViewID:NetworkViewID" }));
    const size_t viewID = storedtest::FindNode(tree, "m_ViewID", "NetworkViewID");
    EXPECT_EQ(storedtest::ChildFields(tree, viewID), (std::vector<std::string> { "m_ID:unsigned int", "m_Type:unsigned int" }));

    // Made with other settings than the source, so that matching values afterwards must come from
    // the bytes read.
    NetworkView& copy = MakeView(NetworkView::kReliableDeltaCompressed, NetworkViewID());
    ASSERT_TRUE(storedtest::ReadBytes(copy, storedtest::WriteBytes(view)));
    EXPECT_EQ(copy.GetStateSynchronization(), NetworkView::kUnreliable);
    // The observed component is stored as a reference, so the copy ends up observing the first
    // view's transform and not its own.
    EXPECT_EQ(copy.GetObserved(), view.GetObserved());
    // The source had prefix 6. It is not stored, so the copy reads back 0.
    EXPECT_EQ(copy.GetViewID(), (NetworkViewID { 0, 21, NetworkViewID::kSceneID }));
}
}

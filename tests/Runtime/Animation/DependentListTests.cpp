/*
 * Checks that links between dependent lists stay matched on both sides when a partner unlinks, is
 * destroyed, or leaves while a message is being delivered.
 */
#include <vector>

#include <gtest/gtest.h>

#include "AnimationTestSupport.h"

namespace
{
using animtest::AnimationTest;

TEST_F(AnimationTest, DependentEdgesStayConsistentWhenEitherSideLeaves)
{
    MotionUserProbe& hub = MakeProbe(0);
    MotionUserProbe& left = MakeProbe(1);
    MotionUserProbe& right = MakeProbe(2);
    DependentLink single(&right);
    // The hub's entries are now left at 0, the single link at 1 and right at 2.
    hub.dependents.Connect(left.dependents);
    hub.dependents.LinkSingle(single);
    hub.dependents.Connect(right.dependents);
    ASSERT_EQ(hub.dependents.GetCount(), 3u);

    // Removing the last entry moves nothing; the single link keeps its place.
    right.dependents.UnlinkAll();
    EXPECT_EQ(hub.dependents.GetCount(), 2u);
    EXPECT_EQ(single.GetIndex(), 1);
    // Removing the first moves the single link into its place.
    left.dependents.UnlinkAll();
    EXPECT_EQ(hub.dependents.GetCount(), 1u);
    EXPECT_EQ(single.GetIndex(), 0);
    single.Unlink();
    // A second Unlink must do nothing.
    single.Unlink();
    EXPECT_EQ(single.GetList(), nullptr);
    EXPECT_EQ(hub.dependents.GetCount(), 0u);
}

TEST_F(AnimationTest, DestroyingAListRemovesOneEntryFromEachPartner)
{
    MotionUserProbe& a = MakeProbe(1);
    MotionUserProbe& b = MakeProbe(2);
    {
        DependentList middle(nullptr);
        middle.Connect(a.dependents);
        middle.Connect(b.dependents);
        // a and b now hold two entries each: middle and one another. Destroying middle may take
        // only its own.
        a.dependents.Connect(b.dependents);
    }
    EXPECT_EQ(a.dependents.GetCount(), 1u);
    EXPECT_EQ(b.dependents.GetCount(), 1u);
    EXPECT_EQ(a.dependents.GetLinkedOwner(0), &b);
}

TEST_F(AnimationTest, ReceiverLeavingDuringDeliveryNeitherSkipsNorRepeats)
{
    AnimationClip& clip = MakeClip();
    std::vector<MotionUserProbe*> probes;
    for (int tag = 1; tag <= 4; ++tag)
    {
        probes.push_back(&MakeProbe(tag));
        clip.LinkDependentList(probes.back()->dependents);
    }
    probes[2]->leaveWhenTold = true;
    clip.OnPostLoad(0);
    // Delivery runs from the last entry to the first. When probe 3 leaves index 2, probe 4 moves
    // into that place. It has already been told, and index 1 comes next, so none is missed or told
    // twice.
    EXPECT_EQ(animtest::DeliveryJournal(), (std::vector<int>{4, 3, 2, 1}));
    animtest::DeliveryJournal().clear();
    clip.OnPostLoad(0);
    EXPECT_EQ(animtest::DeliveryJournal(), (std::vector<int>{4, 2, 1}));
}
}

/*
 * Loads controllers and clips from text through the shared fixture, then checks what a controller
 * keeps about its clips and whom it tells of changes. News travels from a clip through its link to
 * the controller, and from there to the users linked with LinkUser. The tests rename or destroy
 * objects and read what the probes received.
 */
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "ControllerTestSupport.h"
#include "Runtime/Animator/AnimationSetBindings.h"
#include "Runtime/Objects/ClassIDs.h"

using controllertest::ControllerTest;

namespace
{
const char* const kModified = "OnDidModifyAnimatorController";

// Entries are passed on unfiltered, so a clip given twice is referenced twice.
std::string ControllerOverClips(const std::vector<const Object*>& clips)
{
    return controllertest::LayoutControllerFields(controllertest::ClipReferences(clips));
}

TEST_F(ControllerTest, PostLoadBuildsTheSetBindingsOnce)
{
    AnimationClip& clip = LoadClip(controllertest::MuscleClipFields("[" + controllertest::Binding(1, 1, kClassIDTransform) + "]", 3));
    AnimatorController& controller = LoadController(ControllerOverClips({&clip, &clip}));
    const AnimationSetBindings* built = controller.GetAnimationSetBindings();
    ASSERT_NE(built, nullptr);
    // Both list entries bind the same single transform, and it is counted once.
    EXPECT_EQ(built->transformCount, 1u);
    // A repeated post-load must keep the set; comparing addresses shows that it was not built
    // anew.
    controller.OnPostLoad(0);
    EXPECT_EQ(controller.GetAnimationSetBindings(), built);
    // A clip listed twice is linked twice.
    EXPECT_EQ(controller.GetClipLinks().GetCount(), 2u);
}

TEST_F(ControllerTest, ControllerWithoutClipsLinksNothing)
{
    AnimatorController& controller = LoadController(controllertest::LayoutControllerFields("[]"));
    // The layout's leaves play clips 0 and 1, which an empty list does not have.
    EXPECT_EQ(controller.GetControllerConstant(true), nullptr);
    // Exactly one message may result from the load and the query together.
    EXPECT_EQ(controllertest::CountLoggedContaining("AnimatorController 'Layout' cannot be played"), 1);
    AnimatorController& empty = MakeController();
    empty.RebuildClipLinks();
    EXPECT_EQ(empty.GetClipLinks().GetCount(), 0u);
    EXPECT_TRUE(empty.GetAnimationClipsCopy().empty());
}

TEST_F(ControllerTest, ClipChangesReachEveryUserAsControllerChanges)
{
    AnimationClip& first = LoadClip(controllertest::MuscleClipFields("[]", 0));
    AnimationClip& second = LoadClip(controllertest::MuscleClipFields("[]", 0));
    AnimatorController& controller = LoadController(ControllerOverClips({&first, &second}));
    ControllerUserProbe& a = MakeProbe();
    ControllerUserProbe& b = MakeProbe();
    controller.LinkUser(a.dependents);
    controller.LinkUser(b.dependents);

    second.SetName("Renamed");
    // Comparing the whole list also proves that nothing arrived before the rename.
    EXPECT_EQ(a.received, std::vector<std::string>{kModified});
    EXPECT_EQ(b.received, std::vector<std::string>{kModified});
    // Destroying a linked clip counts as a change too: each probe goes from one message to two,
    // and the links drop from two to one.
    Destroy(first);
    EXPECT_EQ(a.received.size(), 2u);
    EXPECT_EQ(b.received.size(), 2u);
    EXPECT_EQ(controller.GetClipLinks().GetCount(), 1u);
}

TEST_F(ControllerTest, DeletingTheControllerTellsUsersBeforeUnlinking)
{
    AnimationClip& clip = LoadClip(controllertest::MuscleClipFields("[]", 0));
    AnimatorController& controller = LoadController(ControllerOverClips({&clip, &clip}));
    ControllerUserProbe& user = MakeProbe();
    controller.LinkUser(user.dependents);
    Destroy(controller);
    // This has to be an ASSERT, because the next check indexes the first entry.
    ASSERT_EQ(user.received, std::vector<std::string>{kModified});
    EXPECT_TRUE(user.linkedWhenTold[0]);
    EXPECT_EQ(user.dependents.GetCount(), 0u);
    // The clip no longer leads to the controller.
    clip.SetName("After");
    EXPECT_EQ(user.received.size(), 1u);
}
}

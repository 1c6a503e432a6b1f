/*
 * Checks what an animation clip derives from its contents and whom it tells about changes. Curves
 * and events are added by hand or read from a stored description, and OnPostLoad then computes the
 * range and sends notifications. The remaining tests cover length, human curves, dependents, the
 * static clip callback and clip collection.
 */
#include <limits>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "AnimationTestSupport.h"
#include "TestSupport/StoredObjects.h"

namespace
{
using animtest::AnimationTest;

// Only the key times matter to these tests; the values merely run from 0 to 1 on each axis.
Vector3Curve PositionCurve(float start, float stop)
{
    Vector3Curve curve;
    curve.curve.GetKeys().push_back(KeyframeTpl<Vector3f>(start, Vector3f()));
    curve.curve.GetKeys().push_back(KeyframeTpl<Vector3f>(stop, Vector3f(1, 1, 1)));
    return curve;
}

AnimationEvent EventAt(float time)
{
    AnimationEvent event;
    event.time = time;
    return event;
}

TEST_F(AnimationTest, RangeCoversCurvesAndFiniteEvents)
{
    struct Case
    {
        const char* name;
        // A plain function pointer, so the lambdas in the table cannot capture anything.
        void (*fill)(AnimationClip&);
        // The range is computed by OnPostLoad. Without that call it stays 0 to 0 even though the
        // clip has a curve, while an empty clip that was post-loaded gets 0 to 1.
        bool postLoad;
        std::pair<float, float> range;
    } cases[] = {
        {"empty", [](AnimationClip&) {}, true, {0.0f, 1.0f}},
        {"never post-loaded", [](AnimationClip& clip) { clip.GetPositionCurves().push_back(PositionCurve(0, 2)); }, false, {0.0f, 0.0f}},
        {"one reference curve at 30 Hz",
         [](AnimationClip& clip) {
             // The last key of a reference curve lasts one more sample, so at 30 Hz a key at 2
             // ends the range at 2 + 1/30, about 2.033.
             clip.SetSampleRate(30.0f);
             PPtrCurve curve;
             curve.curve.push_back({0.0f, PPtr<Object>()});
             curve.curve.push_back({2.0f, PPtr<Object>()});
             clip.GetPPtrCurves().push_back(curve);
         },
         true, {0.0f, 2.0f + 1.0f / 30.0f}},
        {"event before the curves, infinite event after",
         [](AnimationClip& clip) {
             clip.GetPositionCurves().push_back(PositionCurve(0, 2));
             // An event before the curves moves the start back to -1, while the infinite one is
             // left out and the stop stays at 2.
             clip.GetEvents().push_back(EventAt(-1.0f));
             clip.GetEvents().push_back(EventAt(std::numeric_limits<float>::infinity()));
         },
         true, {-1.0f, 2.0f}},
        {"curves of every kind widen it",
         [](AnimationClip& clip) {
             // The range is the union of both curves: 0.5 to 1 and 0.25 to 3 give 0.25 to 3.
             clip.GetScaleCurves().push_back(PositionCurve(0.5f, 1));
             clip.GetEulerCurves().push_back(PositionCurve(0.25f, 3));
         },
         true, {0.25f, 3.0f}},
    };
    for (const Case& test : cases)
    {
        SCOPED_TRACE(test.name);
        AnimationClip& clip = MakeClip();
        test.fill(clip);
        if (test.postLoad)
            clip.OnPostLoad(0);
        EXPECT_FLOAT_EQ(clip.GetRange().first, test.range.first);
        EXPECT_FLOAT_EQ(clip.GetRange().second, test.range.second);
    }
}

TEST_F(AnimationTest, LengthOfLegacyClipsComesFromTheirCurves)
{
    const StoredObject stored = DescribeStored("AnimationClip", animtest::FullClipFields());
    AnimationClip& clip = MakeClip();
    ASSERT_TRUE(ReadStored(clip, stored));
    // Ends at 3 while the muscle clip ends at 2, so the length shows which source was used.
    clip.GetPositionCurves().push_back(PositionCurve(0.0f, 3.0f));
    clip.OnPostLoad(0);
    EXPECT_FLOAT_EQ(clip.GetLength(), 2.0f); // the muscle clip's 0..2
    // Switching to legacy takes effect at once, without another OnPostLoad, and leaves the motion
    // duration at 2.
    clip.SetLegacy(true);
    EXPECT_FLOAT_EQ(clip.GetLength(), 3.0f); // the curves' range stop
    EXPECT_FLOAT_EQ(clip.GetMotionDuration(), 2.0f);
    // The vector's length is 5 and the factor is 1 + 1 = 2, which gives 10.
    EXPECT_FLOAT_EQ(clip.GetEffectiveSpeed(), 10.0f); // |(3, 0, 4)| x ((2 / 2)^2 + 1)
    EXPECT_TRUE(clip.IsLooping());

    AnimationClip& bare = MakeClip();
    bare.OnPostLoad(0);
    EXPECT_EQ(bare.GetLength(), 1.0f);
    EXPECT_EQ(bare.GetMotionDuration(), 0.0f);
    EXPECT_EQ(bare.GetEffectiveSpeed(), 0.0f);
    EXPECT_FALSE(bare.IsLooping());
}

TEST_F(AnimationTest, HumanCurvesStartAfterTheRootChannels)
{
    // Both parts have to fit: the class must be 95, and the attribute must be a muscle name beyond
    // the root channels. LeftFootT.x on class 4 fails the first test and RootQ.w the second.
    struct Case
    {
        const char* attribute;
        int classID;
        bool human;
    } cases[] = {{"RootQ.w", 95, false}, {"LeftFootT.x", 95, true}, {"LeftFootT.x", 4, false}, {"m_Alpha", 95, false}};
    for (const Case& test : cases)
    {
        SCOPED_TRACE(test.attribute);
        AnimationClip& clip = MakeClip();
        FloatCurve curve;
        curve.attribute = test.attribute;
        curve.classID = test.classID;
        clip.GetFloatCurves().push_back(curve);
        EXPECT_EQ(clip.HasHumanCurves(), test.human);
    }
    // A muscle clip's bindings count when it has a muscle clip.
    const StoredObject stored = DescribeStored("AnimationClip", animtest::FullClipFields());
    AnimationClip& clip = MakeClip();
    ASSERT_TRUE(ReadStored(clip, stored));
    // With the float curves gone, the answer can come only from the muscle clip's bindings.
    clip.GetFloatCurves().clear();
    EXPECT_TRUE(clip.HasHumanCurves());
    // Changing this one attribute flips the answer, so no other binding in the clip counts as
    // human.
    clip.GetGenericBindings()[0].attribute = 13;
    EXPECT_FALSE(clip.HasHumanCurves());
}

TEST_F(AnimationTest, DependentsHearChangesLastToFirst)
{
    AnimationClip& clip = MakeClip();
    MotionUserProbe& first = MakeProbe(1);
    MotionUserProbe& second = MakeProbe(2);
    MotionUserProbe& third = MakeProbe(3);
    // Linked in the order 1, 2, 3 and notified in the order 3, 2, 1.
    for (MotionUserProbe* probe : {&first, &second, &third})
        clip.LinkDependentList(probe->dependents);
    clip.OnPostLoad(0);
    EXPECT_EQ(animtest::DeliveryJournal(), (std::vector<int>{3, 2, 1}));

    animtest::DeliveryJournal().clear();
    // Unlinking the middle probe must leave its neighbours on both sides connected.
    second.dependents.UnlinkAll();
    clip.SetName("Walk");
    // Setting the same name again is not a change, so each remaining probe hears only one of the
    // two calls.
    clip.SetName("Walk");
    EXPECT_EQ(animtest::DeliveryJournal(), (std::vector<int>{3, 1}));
    // The journal was cleared but this list was not, so it still holds the post-load message as
    // well as the rename.
    EXPECT_EQ(third.received, (std::vector<std::string>{"OnDidModifyMotion", "OnDidModifyMotion"}));

    Destroy(clip);
    EXPECT_EQ(first.received.back(), "OnDidDeleteMotion");
    // Deleting the clip also unlinks it, so the probe keeps no entry for a clip that is gone.
    EXPECT_EQ(first.dependents.GetCount(), 0u);
}

// Global because the callback is a lambda without captures and has nowhere else to record its
// calls.
std::vector<std::pair<AnimationClip*, AnimationStateList*>> g_ClipCallbacks;

TEST_F(AnimationTest, ClipCallbackHearsLoadsAndDeletion)
{
    g_ClipCallbacks.clear();
    AnimationClip::SetDidModifyClipCallback([](AnimationClip* clip, AnimationStateList& states) { g_ClipCallbacks.push_back({clip, &states}); });
    AnimationClip& clip = MakeClip();
    // Taken while the clip is alive; after Destroy the pointer is only compared, never followed.
    AnimationStateList* states = &clip.GetLegacyStates();
    clip.OnPostLoad(0);
    Destroy(clip);
    // Reset before the first ASSERT, which can leave the test early and would otherwise keep the
    // static callback set for later tests.
    AnimationClip::SetDidModifyClipCallback(nullptr);
    ASSERT_EQ(g_ClipCallbacks.size(), 2u);
    EXPECT_EQ(g_ClipCallbacks[0].first, &clip);
    // On deletion the clip argument is null, so a listener can recognise the clip only by its
    // state list.
    EXPECT_EQ(g_ClipCallbacks[1].first, nullptr);
    EXPECT_EQ(g_ClipCallbacks[1].second, states);
}

TEST_F(AnimationTest, ClipCollectsItself)
{
    AnimationClip& clip = MakeClip();
    // A single clip reports just its own instance ID.
    const dynamic_array<InstanceID> clips = clip.CollectAnimationClips();
    ASSERT_EQ(clips.size(), 1u);
    EXPECT_EQ(clips[0], clip.GetInstanceID());
}
}

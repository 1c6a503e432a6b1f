/*
 * Launches tweens on test objects, steps frames, and checks that counting, stopping, pausing and
 * resuming reach the intended runners. Calls can address everything, one object, a kind of tween,
 * or a name with or without children. The tests step frames after a launch, since the first one
 * starts the runner, and step again after a selective stop before counting.
 */
#include "TweenTestWorld.h"

namespace tweentests
{
namespace
{
// Linear easing keeps the position proportional to the time run; duration and delay are in
// seconds.
TweenRunner* Move(QuorlEngine::GameObject* target, float x, float duration, float delay = 0.0f)
{
    return Launch(target, "position", "goal", {Text("x"), Boxed(x), Text("duration"), Boxed(duration), Text("delay"), Boxed(delay), Text("easing"), Text("linear")});
}

TEST(TweenControl, StopAllEmptiesTheRegistry)
{
    QuorlEngine::GameObject* a = NewRecordedObject("A");
    QuorlEngine::GameObject* b = NewRecordedObject("B");
    Move(a, 1.0f, 1.0f);
    Move(b, 1.0f, 1.0f);
    StepFrames(2);
    EXPECT_EQ(TweenRunner::Count(), 2);
    TweenRunner::Stop();
    // Stopping everything must empty the registry at once, before another frame passes.
    EXPECT_EQ(TweenRunner::Count(), 0);
    StepFrame();
    EXPECT_EQ(TweenRunner::Count(a) + TweenRunner::Count(b), 0);
}

TEST(TweenControl, SelectorsMatchTheKindsStartIgnoringCase)
{
    QuorlEngine::GameObject* target = NewRecordedObject("Selected");
    Move(target, 1.0f, 1.0f);
    Launch(target, "scale", "goal", {Text("x"), Boxed(2.0f)});
    StepFrames(2);
    // A kind is the type and method joined, here positiongoal, and a selector matches when the
    // kind begins with it.
    EXPECT_EQ(TweenRunner::Count(Text("POSITION")), 1);
    EXPECT_EQ(TweenRunner::Count(Text("positiongoal")), 1);
    EXPECT_EQ(TweenRunner::Count(Text("")), 2);
    EXPECT_EQ(TweenRunner::Count(target, Text("scale")), 1);
    // Longer than the kind, so it matches nothing and both tweens stay: the selector must be the
    // start of the kind, not the reverse.
    TweenRunner::Stop(Text("positiongoalandmore"));
    StepFrame();
    EXPECT_EQ(TweenRunner::Count(target), 2);
    TweenRunner::Stop(Text("Position"));
    StepFrame();
    EXPECT_EQ(TweenRunner::Count(target), 1);
    EXPECT_EQ(TweenRunner::Count(Text("scale")), 1);
}

TEST(TweenControl, NamedStopAndChildrenDepthFirst)
{
    QuorlEngine::GameObject* root = NewRecordedObject("Root");
    QuorlEngine::GameObject* child = NewRecordedObject("Child");
    QuorlEngine::GameObject* grandchild = NewRecordedObject("Grandchild");
    child->get_transform()->SetParent(root->get_transform());
    grandchild->get_transform()->SetParent(child->get_transform());
    Launch(root, "position", "goal", {Text("x"), Boxed(1.0f), Text("name"), Text("slide")});
    Launch(child, "position", "goal", {Text("x"), Boxed(1.0f), Text("name"), Text("slide")});
    Launch(grandchild, "scale", "goal", {Text("x"), Boxed(2.0f), Text("name"), Text("grow")});
    StepFrames(2);
    // With false the stop stays on the root, so the child's tween of the same name goes on.
    TweenRunner::StopNamed(root, Text("slide"), false);
    StepFrame();
    EXPECT_EQ(TweenRunner::Count(root), 0);
    EXPECT_EQ(TweenRunner::Count(child), 1);
    // The root has no tween left by now, yet the call must still go down to the child and the
    // grandchild.
    TweenRunner::Stop(root, true);
    StepFrame();
    EXPECT_EQ(TweenRunner::Count(child) + TweenRunner::Count(grandchild), 0);
    EXPECT_EQ(TweenRunner::Count(), 0);
}

TEST(TweenControl, PausedDelayKeepsItsRestEvenWhenPausedTwice)
{
    QuorlEngine::GameObject* target = NewRecordedObject("Waiting");
    TweenRunner* runner = Move(target, 1.0f, 0.1f, 1.0f);
    StepFrames(24);   // 0.4 s into the delay (the first frame starts the runner)
    TweenRunner::Pause(target);
    // The second pause must not take the elapsed 0.4 s off again, which would leave 0.2 instead of
    // 0.6.
    TweenRunner::Pause();
    // The tolerance of 0.02 s is a little more than one frame.
    EXPECT_NEAR(runner->delay, 0.6f, 0.02f);
    // One second passes, longer than the 0.6 s of delay left, so a pause that did not hold would
    // show as movement.
    StepFrames(60);
    EXPECT_EQ(target->get_transform()->get_position().x, 0.0f);
    TweenRunner::Resume(target);
    // 30 frames are 0.5 s, short of the remaining 0.6. Another 30 make 1 s, enough for the delay
    // and the 0.1 s move.
    StepFrames(30);
    EXPECT_EQ(target->get_transform()->get_position().x, 0.0f) << "still waiting out the rest";
    StepFrames(30);
    EXPECT_EQ(target->get_transform()->get_position().x, 1.0f);
}

TEST(TweenControl, PausedRunHoldsItsPlaceAndResumingAnUnpausedObjectChangesNothing)
{
    QuorlEngine::GameObject* target = NewRecordedObject("Held");
    Move(target, 1.0f, 1.0f);
    // One frame to start the runner and 30 to run put it about halfway when it is paused.
    StepFrames(31);
    TweenRunner::Pause(Text("position"));
    const float held = target->get_transform()->get_position().x;
    StepFrames(30);
    EXPECT_EQ(target->get_transform()->get_position().x, held);
    TweenRunner::Resume();
    // 40 frames are about 0.67 s, which covers the remaining half second.
    StepFrames(40);
    EXPECT_EQ(target->get_transform()->get_position().x, 1.0f);
    QuorlEngine::GameObject* idle = NewRecordedObject("Idle", Vector3 {2.0f, 0.0f, 0.0f});
    TweenRunner::Resume(idle);
    StepFrame();
    EXPECT_EQ(idle->get_transform()->get_position().x, 2.0f);
}
}
}

/*
 * Runs tweens frame by frame and checks what they do to the scene, the messages they send and what
 * is left registered afterwards. Launch is given a family, an operation and a key and value list
 * directly, so the tests reach the runner without the public starters. Callbacks are read back by
 * message name through ReceiptsOf, with the position and argument recorded for each. Count() gives
 * the overall number of tweens and Count(object) the number on one object; the two can differ
 * after a failure. Frames last 1/60 s unless a test passes another length.
 */
#include <cmath>

#include "TweenTestWorld.h"

#include "Platform/Vaxo/VaxoString.h"
#include "ScriptingAPI/Time.h"
#include "ScriptingAPI/ValueTypeIdentity.h"

namespace tweentests
{
namespace
{
// The receipt must carry a boxed float, as the updates of a scalar value tween do.
float ArgumentAsFloat(const Received& receipt) { return QuorlEngine::UnboxedAs<float>(receipt.argument); }

TEST(TweenRunnerScene, LinearPositionTweenEndsExactlyOnItsGoalWithOneCompleteCallback)
{
    QuorlEngine::GameObject* mover = NewRecordedObject("Mover");
    // Duration is boxed as an int and easing is given as text, so this launch also covers the
    // conversion of both.
    Launch(mover, "position", "goal",
           {Text("location"), Boxed(Vector3 {10.0f, 0.0f, 0.0f}), Text("duration"), Boxed(1), Text("easing"), Text("Linear"),
            Text("updatecallback"), Text("OnTweenStep"), Text("completecallback"), Text("OnTweenDone")});
    int frames = 0;
    // One second is 60 frames; the limit of 62 leaves two over and keeps a tween that never
    // completes from hanging the test.
    while (ReceiptsOf("OnTweenDone").empty() && frames < 62)
    {
        StepFrame();
        ++frames;
    }
    const std::vector<Received> steps = ReceiptsOf("OnTweenStep");
    ASSERT_FALSE(steps.empty());
    // The first update reports the starting position, hence k - 1: step 31 is expected at 10 * 30
    // / 60 = 5.
    for (size_t k = 1; k <= steps.size(); ++k)
        EXPECT_NEAR(steps[k - 1].position.x, 10.0f * static_cast<float>(k - 1) / 60.0f, 1e-3f) << "step " << k;
    ASSERT_EQ(ReceiptsOf("OnTweenDone").size(), 1u) << "within " << frames << " frames";
    EXPECT_EQ(mover->get_transform()->get_position().x, 10.0f);
    // Further frames would reveal a second completion message or a runner that carries on after
    // its end.
    StepFrames(3);
    EXPECT_EQ(ReceiptsOf("OnTweenDone").size(), 1u);
    EXPECT_EQ(TweenRunner::Count(), 0);
    EXPECT_EQ(TweenRunner::Count(mover), 0);
}

TEST(TweenRunnerScene, ValueTweenDeliversEachStepsValueAndEndsOnTheGoal)
{
    QuorlEngine::GameObject* counter = NewRecordedObject("Counter");
    Launch(counter, "value", "scalar",
           {Text("origin"), Boxed(0.0f), Text("goal"), Boxed(10.0f), Text("duration"), Boxed(1.0f), Text("easing"), Text("linear"),
            Text("updatecallback"), Text("OnTweenValue")});
    StepFrames(70);
    const std::vector<Received> steps = ReceiptsOf("OnTweenValue");
    // Progress from 0/60 to 60/60 takes 61 updates, both ends included.
    ASSERT_GE(steps.size(), 61u);
    // The last two updates are left out of the linear check, because the final one is placed on
    // the goal whatever the frame time says. Writing k + 1 < size also avoids subtracting from an
    // unsigned size.
    for (size_t k = 1; k + 1 < steps.size(); ++k)
        EXPECT_NEAR(ArgumentAsFloat(steps[k - 1]), 10.0f * static_cast<float>(k - 1) / 60.0f, 1e-3f) << "step " << k;
    EXPECT_EQ(ArgumentAsFloat(steps.back()), 10.0f);
    EXPECT_EQ(TweenRunner::Count(), 0);
}

TEST(TweenRunnerScene, DelayHoldsTheStartAndCallbacksGoToTheNamedReceiverWithTheirParameter)
{
    QuorlEngine::GameObject* mover = NewRecordedObject("Delayed");
    QuorlEngine::GameObject* listener = NewRecordedObject("Listener", Vector3 {5.0f, 5.0f, 5.0f});
    Launch(mover, "position", "goal",
           {Text("x"), Boxed(1.0f), Text("duration"), Boxed(0.25f), Text("delay"), Boxed(0.5f), Text("startcallback"), Text("OnTweenStart"),
            Text("completecallback"), Text("OnTweenValue"), Text("completecallbacktarget"), listener, Text("completecallbackparam"), Text("done")});
    // The 0.5 s delay lasts 30 frames, so after 25 nothing may have started. The next 40 bring the
    // total to 65, well past the 45 that delay and movement need together.
    StepFrames(25);
    EXPECT_TRUE(ReceiptsOf("OnTweenStart").empty());
    EXPECT_EQ(mover->get_transform()->get_position().x, 0.0f);
    StepFrames(40);
    ASSERT_EQ(ReceiptsOf("OnTweenStart").size(), 1u);
    const std::vector<Received> done = ReceiptsOf("OnTweenValue");
    ASSERT_EQ(done.size(), 1u);
    // The listener stands at x = 5 and the mover ends at x = 1, so the recorded position tells
    // which of them received the message.
    EXPECT_EQ(done[0].position.x, 5.0f) << "sent to the listener";
    EXPECT_EQ(Vaxo::StringToUtf8(static_cast<VString*>(done[0].argument)), "done");
    EXPECT_EQ(mover->get_transform()->get_position().x, 1.0f);
}

TEST(TweenRunnerScene, RestartLoopRewindsAndBackAndForthReturns)
{
    QuorlEngine::GameObject* looper = NewRecordedObject("Looper");
    QuorlEngine::GameObject* swinger = NewRecordedObject("Swinger");
    Launch(looper, "position", "goal",
           {Text("x"), Boxed(1.0f), Text("duration"), Boxed(0.25f), Text("easing"), Text("linear"), Text("loopmode"), Text("restart"),
            Text("completecallback"), Text("OnTweenDone")});
    Launch(swinger, "position", "goal",
           {Text("x"), Boxed(2.0f), Text("duration"), Boxed(0.25f), Text("easing"), Text("linear"), Text("loopmode"), Text("BackAndForth")});
    StepFrames(60);
    // Sixty frames hold four passes of 0.25 s; asking for only three leaves room for frames spent
    // on restarting.
    EXPECT_GE(ReceiptsOf("OnTweenDone").size(), 3u);
    EXPECT_EQ(TweenRunner::Count(looper), 1);
    EXPECT_EQ(TweenRunner::Count(), 2);
    TweenRunner::Stop();
    // The counts are read after a frame step, so the test does not settle what they are directly
    // after Stop.
    StepFrame();
    EXPECT_EQ(TweenRunner::Count(), 0);
    EXPECT_EQ(TweenRunner::Count(looper), 0);
    // Stop can catch the swing anywhere along its way, so only the bounds of its range can be
    // checked.
    EXPECT_GE(swinger->get_transform()->get_position().x, 0.0f);
    EXPECT_LE(swinger->get_transform()->get_position().x, 2.0f);
}

TEST(TweenRunnerScene, SecondTweenOfAFamilyReplacesTheFirstUnlessItIsTheSame)
{
    QuorlEngine::GameObject* mover = NewRecordedObject("Contested");
    Launch(mover, "position", "goal", {Text("x"), Boxed(5.0f), Text("duration"), Boxed(1.0f)});
    StepFrames(3);
    // Launched while the first tween is still on its way to 5. Ending at exactly -5 shows that the
    // newcomer took over and the first no longer writes the position.
    Launch(mover, "position", "goal", {Text("x"), Boxed(-5.0f), Text("duration"), Boxed(1.0f)});
    StepFrames(3);
    EXPECT_EQ(TweenRunner::Count(mover), 1);
    EXPECT_EQ(TweenRunner::Count(), 1);
    StepFrames(70);
    EXPECT_EQ(mover->get_transform()->get_position().x, -5.0f);

    QuorlEngine::GameObject* twin = NewRecordedObject("Twin");
    Launch(twin, "position", "goal", {Text("x"), Boxed(3.0f), Text("duration"), Boxed(1.0f)});
    StepFrames(3);
    // Same goal and same duration as the tween already running, unlike the pair above whose goals
    // differ.
    Launch(twin, "position", "goal", {Text("x"), Boxed(3.0f), Text("duration"), Boxed(1.0f)});
    StepFrames(3);
    EXPECT_EQ(TweenRunner::Count(twin), 1) << "the identical newcomer is dropped";
}

TEST(TweenRunnerScene, KindWithoutApplierLogsOnceAndIsReleasedWithoutStepping)
{
    TweenLogCapture log;
    QuorlEngine::GameObject* target = NewRecordedObject("Unknown");
    Launch(target, "wobble", "goal", {Text("updatecallback"), Text("OnTweenStep")});
    Launch(NewRecordedObject("Silent"), "sound", "goal", {Text("volume"), Boxed(0.5f)});
    // Several frames are stepped so that an error repeated every frame would push the counts below
    // past one for each object.
    StepFrames(5);
    EXPECT_EQ(log.CountContaining("nothing to animate"), 1);
    EXPECT_EQ(log.CountContaining("needs an AudioSource"), 1);
    EXPECT_EQ(log.CountOfType(kLogTypeError), 2);
    EXPECT_TRUE(ReceiptsOf("OnTweenStep").empty());
    EXPECT_EQ(TweenRunner::Count(), 0);
    EXPECT_EQ(TweenRunner::Count(target), 0);
}

TEST(TweenRunnerScene, WrongTypedArgumentIsReportedAndTheTweenReleased)
{
    TweenLogCapture log;
    QuorlEngine::GameObject* target = NewRecordedObject("WrongType");
    // The operation is named outright as scalar, so the text origin gets as far as the runner and
    // fails there on the cast, not in the choice of operation that TweenValue makes.
    Launch(target, "value", "scalar", {Text("origin"), Text("zero"), Text("goal"), Boxed(1.0f), Text("updatecallback"), Text("OnTweenStep")});
    StepFrames(5);
    EXPECT_EQ(log.CountContaining("InvalidCastException"), 1);
    EXPECT_EQ(log.CountOfType(kLogTypeError), 1);
    EXPECT_EQ(TweenRunner::Count(), 0);
    EXPECT_TRUE(ReceiptsOf("OnTweenStep").empty());
}

TEST(TweenRunnerScene, PathOfOnePointIsRefusedAndAnEmptyPathToo)
{
    TweenLogCapture log;
    VArrayOf<Vector3>* single = Vaxo::NewArrayOf<Vector3>(1);
    Launch(NewRecordedObject("OnePoint"), "position", "goal", {Text("path"), single});
    Launch(NewRecordedObject("NoPoint"), "position", "goal", {Text("path"), Vaxo::NewArrayOf<Vector3>(0)});
    StepFrames(4);
    // One entry for each of the two objects: the array of one point and the empty array are
    // refused with the same message.
    EXPECT_EQ(log.CountContaining("at least two points"), 2);
    EXPECT_EQ(TweenRunner::Count(), 0);
}

TEST(TweenRunnerScene, ZeroDurationInAFrameOfNoTimeStillEndsOnTheGoal)
{
    QuorlEngine::GameObject* mover = NewRecordedObject("Instant");
    Launch(mover, "position", "goal", {Text("x"), Boxed(4.0f), Text("duration"), Boxed(0.0f), Text("completecallback"), Text("OnTweenDone")});
    // Frames of length 0 with a duration of 0 would make elapsed time over duration 0/0, which is
    // not a number, so completion cannot depend on that fraction reaching 1.
    StepFrames(4, 0.0);
    ASSERT_EQ(ReceiptsOf("OnTweenDone").size(), 1u);
    EXPECT_EQ(mover->get_transform()->get_position().x, 4.0f);
}

TEST(TweenRunnerScene, CallbackThatIsNotTextStopsTheRunnerAndKeepsItsTable)
{
    TweenLogCapture log;
    QuorlEngine::GameObject* target = NewRecordedObject("BadCallback");
    Launch(target, "position", "goal", {Text("x"), Boxed(1.0f), Text("startcallback"), Boxed(3.0f)});
    StepFrames(3);
    EXPECT_EQ(log.CountContaining("must name a message"), 1);
    // The two counts part here: no runner is left on the object, yet its table is still registered
    // and counted overall.
    EXPECT_EQ(TweenRunner::Count(target), 0);
    EXPECT_EQ(TweenRunner::Count(), 1);
}

TEST(TweenRunnerScene, ReleaseRemovesItsOwnTableWhenCopiesShareItsId)
{
    QuorlEngine::GameObject* first = NewRecordedObject("First");
    QuorlEngine::GameObject* second = NewRecordedObject("Second");
    Launch(first, "position", "goal", {Text("id"), Text("shared"), Text("x"), Boxed(1.0f), Text("duration"), Boxed(0.1f)});
    Launch(second, "position", "goal", {Text("id"), Text("shared"), Text("x"), Boxed(1.0f), Text("duration"), Boxed(2.0f)});
    // The first tween needs 6 frames and the second 120, so after 20 only the first has finished.
    // Removing by id alone could take the wrong table, since both carry the same one.
    StepFrames(20);
    ASSERT_EQ(TweenRunner::Count(), 1);
    EXPECT_EQ(TweenRunner::Count(second), 1);
    auto* remaining = static_cast<Game::TweenArgs*>(TweenRunner::registry->get_Item(0));
    // The surviving table is identified by its target, because the id cannot tell the two apart.
    EXPECT_TRUE(QuorlEngine::Object::op_Equality(static_cast<QuorlEngine::Object*>(remaining->get_Item(Text("target"))), second));
}

TEST(TweenRunnerScene, RealTimeTweensIgnoreTheTimeScale)
{
    QuorlEngine::GameObject* scaled = NewRecordedObject("Scaled");
    QuorlEngine::GameObject* real = NewRecordedObject("Real");
    QuorlEngine::Time::set_timeScale(0.5f);
    Launch(scaled, "position", "goal", {Text("x"), Boxed(1.0f), Text("duration"), Boxed(0.5f), Text("easing"), Text("linear")});
    Launch(real, "position", "goal", {Text("x"), Boxed(1.0f), Text("duration"), Boxed(0.5f), Text("easing"), Text("linear"), Text("realtime"), Boxed(true)});
    // Forty frames are about 0.67 s of real time but only 0.33 s at half scale, so of the two 0.5
    // s tweens only the real-time one can be finished.
    StepFrames(40);
    EXPECT_EQ(real->get_transform()->get_position().x, 1.0f);
    EXPECT_LT(scaled->get_transform()->get_position().x, 1.0f);
    // The time scale is global and would slow later tests. The checks above are EXPECTs, which do
    // not leave the test on failure, so this line is still reached.
    QuorlEngine::Time::set_timeScale(1.0f);
}

TEST(TweenRunnerScene, RunnerAddedWithoutATableRemovesItself)
{
    TweenLogCapture log;
    QuorlEngine::GameObject* target = NewRecordedObject("Bare");
    // Adding the component by hand skips the registration that a launch performs, so the runner
    // finds no table for itself.
    target->AddComponent<TweenRunner>();
    StepFrames(2);
    EXPECT_EQ(log.CountContaining("without a registered argument table"), 1);
    EXPECT_EQ(TweenRunner::Count(target), 0);
}
}
}

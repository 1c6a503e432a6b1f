/*
 * Launches tweens from argument tables and checks the start and goal values they work out, then
 * where the object ends up. Those values are filled in on the runner's first frame, so a test
 * steps a frame before it reads them. Tests of the end state step more frames than the duration
 * needs at 1/60 s each and can then ask for the exact goal. The two curve functions are called
 * directly, without an object.
 */
#include <cmath>

#include "TweenTestWorld.h"

#include "Platform/Vaxo/VaxoArray.h"
#include "ScriptingAPI/AudioSource.h"

namespace tweentests
{
namespace
{
// The tests read slot 0 as the start and slot 1 as the goal, after a stepped frame has filled the
// array.
Vector3 Slot(TweenRunner* runner, int32_t slot) { return Vaxo::ArrayAt<Vector3>(runner->vectorTargets, slot); }

TEST(TweenTargets, ShortestAngleTurnsTheShortWayOnce)
{
    struct Case
    {
        float start, end, expected;
    };
    // At 1.0 the result is the adjusted end itself. From 10 to 350 is 340 degrees forward, so the
    // end becomes 350 - 360 = -10; from 350 to 10 it becomes 370. For 540 one full turn is taken
    // off, which leaves 180.
    for (const Case& c : {Case {10, 350, -10}, Case {350, 10, 370}, Case {0, 540, 180}, Case {0, 90, 90}})
        EXPECT_EQ(TweenRunner::ShortestAngleLerp(c.start, c.end, 1.0f), c.expected) << c.start << " -> " << c.end;
}

TEST(TweenTargets, RotationGoalsAndAddedTurns)
{
    QuorlEngine::GameObject* goal = NewRecordedObject("Turned");
    goal->get_transform()->set_eulerAngles({0, 10, 0});
    TweenRunner* toGoal = Launch(goal, "rotation", "goal", {Text("y"), Boxed(350.0f)});
    QuorlEngine::GameObject* relative = NewRecordedObject("Relative");
    TweenRunner* turns = Launch(relative, "rotation", "relative", {Text("amount"), Boxed(Vector3 {0, 0.5f, 0})});
    QuorlEngine::GameObject* offset = NewRecordedObject("Offset");
    TweenRunner* degrees = Launch(offset, "rotation", "offset", {Text("amount"), Boxed(Vector3 {0, 0.5f, 0})});
    StepFrame();
    // The goal is stored as -10 and not as 350, so the turn from 10 covers 20 degrees.
    EXPECT_NEAR(Slot(toGoal, 1).y, -10.0f, 1e-3f);
    // A relative amount counts whole turns, so 0.5 is 180 degrees, while the offset below takes
    // the same 0.5 as degrees.
    EXPECT_NEAR(Slot(turns, 1).y - Slot(turns, 0).y, 180.0f, 1e-3f);
    EXPECT_NEAR(Slot(degrees, 1).y - Slot(degrees, 0).y, 0.5f, 1e-4f);
}

TEST(TweenTargets, ScaleRelativeMultipliesOnlyTheGivenAxis)
{
    QuorlEngine::GameObject* target = NewRecordedObject("Scaled");
    target->get_transform()->set_localScale({1, 2, 3});
    Launch(target, "scale", "relative", {Text("x"), Boxed(2.0f), Text("duration"), Boxed(0.1f)});
    // Twelve frames are 0.2 s, past the 0.1 s duration, so the scale rests exactly on 1 * 2 = 2
    // with the other axes untouched.
    StepFrames(12);
    const Vector3 scale = target->get_transform()->get_localScale();
    EXPECT_EQ(scale.x, 2.0f);
    EXPECT_EQ(scale.y, 2.0f);
    EXPECT_EQ(scale.z, 3.0f);
}

TEST(TweenTargets, RateTurnsDistanceIntoDuration)
{
    TweenRunner* value = Launch(NewRecordedObject("Rated"), "value", "scalar",
                                {Text("origin"), Boxed(0.0f), Text("goal"), Boxed(10.0f), Text("rate"), Boxed(5.0f), Text("duration"), Boxed(9.0f)});
    StepFrame();
    // The distance of 10 at a rate of 5 takes 2 seconds, and this replaces the duration of 9 given
    // in the same table.
    EXPECT_EQ(value->duration, 2.0f);
}

TEST(TweenTargets, PathFromTheObjectOrFromElsewhere)
{
    VArrayOf<Vector3>* path = Vaxo::NewArrayOf<Vector3>(3);
    Vaxo::ArrayAt<Vector3>(path, 0) = {0, 0, 0};
    Vaxo::ArrayAt<Vector3>(path, 1) = {1, 0, 0};
    Vaxo::ArrayAt<Vector3>(path, 2) = {2, 1, 0};
    QuorlEngine::GameObject* walker = NewRecordedObject("OnPath");
    TweenRunner* onPath = Launch(walker, "position", "goal", {Text("path"), path, Text("duration"), Boxed(0.1f), Text("easing"), Text("linear")});
    TweenRunner* away = Launch(NewRecordedObject("Away", {5, 5, 5}), "position", "goal", {Text("path"), path});
    QuorlEngine::GameObject* jumper = NewRecordedObject("Jumper", {5, 5, 5});
    TweenRunner* jumps = Launch(jumper, "position", "goal", {Text("path"), path, Text("pathfromcurrent"), Boxed(false)});
    StepFrame();
    // The array holds two entries more than the path walked. The walker stands on the first of the
    // three points, so 3 + 2 = 5; the object at (5, 5, 5) adds its own position as a point, so 6;
    // with pathfromcurrent off that point is left out again.
    EXPECT_EQ(Vaxo::ArrayLength(onPath->vectorTargets), 5);
    EXPECT_EQ(Vaxo::ArrayLength(away->vectorTargets), 6);
    EXPECT_EQ(Vaxo::ArrayLength(jumps->vectorTargets), 5);
    EXPECT_EQ(jumper->get_transform()->get_position().x, 0.0f) << "jumps onto the path at its first step";
    StepFrames(10);
    EXPECT_NEAR(walker->get_transform()->get_position().x, 2.0f, 1e-5f);
    EXPECT_NEAR(walker->get_transform()->get_position().y, 1.0f, 1e-5f);
}

TEST(TweenTargets, PunchCurveValues)
{
    // The three inner values lie on 2^(-10t) * sin(2 * pi * t / 0.3): at 0.05 that is 0.707 *
    // 0.866 = 0.612, and at 0.25 the sine has turned negative.
    EXPECT_NEAR(TweenRunner::PunchCurve(1.0f, 0.05f), 0.612f, 2e-3f);
    EXPECT_NEAR(TweenRunner::PunchCurve(1.0f, 0.1f), 0.433f, 2e-3f);
    EXPECT_NEAR(TweenRunner::PunchCurve(1.0f, 0.25f), -0.153f, 2e-3f);
    // The decaying sine alone would still give about 0.0008 here, so the exact zero at the end has
    // to be kept as a case of its own.
    EXPECT_EQ(TweenRunner::PunchCurve(1.0f, 1.0f), 0.0f);
    EXPECT_EQ(TweenRunner::PunchCurve(1.0f, 0.0f), 0.0f);
}

TEST(TweenTargets, ShakeStaysInItsShrinkingRangeAndEndsAtTheStart)
{
    QuorlEngine::GameObject* shaken = NewRecordedObject("Shaken", {1, 2, 3});
    TweenRunner* shake = Launch(shaken, "shake", "location", {Text("amount"), Boxed(Vector3 {1, 0, 0}), Text("duration"), Boxed(0.5f)});
    StepFrame();
    for (int frame = 0; frame < 30; ++frame)
    {
        // Progress is read before the frame, when the range is still the wider one, so the bound
        // also holds for the position written by the step.
        const float range = 1.0f - shake->progress;
        StepFrame();
        const Vector3 at = shaken->get_transform()->get_position();
        EXPECT_LE(std::fabs(at.x - 1.0f), range + 1e-5f);
        // The amount is zero on y and z, so these must not move even by rounding.
        EXPECT_EQ(at.y, 2.0f);
        EXPECT_EQ(at.z, 3.0f);
    }
    // With these, 34 frames or about 0.57 s have passed, more than the 0.5 s duration, so the
    // shake is over.
    StepFrames(3);
    EXPECT_EQ(shaken->get_transform()->get_position().x, 1.0f);
}

TEST(TweenTargets, PunchScaleWithoutAmountKeepsTheScale)
{
    QuorlEngine::GameObject* punched = NewRecordedObject("Punched");
    Launch(punched, "punch", "scale", {Text("duration"), Boxed(0.2f)});
    // Fifteen frames are 0.25 s, so the check covers the whole punch and the frames after its end.
    for (int frame = 0; frame < 15; ++frame)
    {
        StepFrame();
        EXPECT_EQ(punched->get_transform()->get_localScale().x, 1.0f);
    }
}

TEST(TweenTargets, OffsetInSelfSpaceFollowsTheObjectsAxes)
{
    QuorlEngine::GameObject* turned = NewRecordedObject("TurnedMover");
    turned->get_transform()->set_eulerAngles({0, 90, 0});
    Launch(turned, "position", "offset", {Text("amount"), Boxed(Vector3 {0, 0, 5}), Text("duration"), Boxed(0.1f), Text("easing"), Text("linear")});
    // With a yaw of 90 the object's own +z points along the world's +x, so an offset of 5 on z has
    // to arrive as x = 5.
    StepFrames(10);
    const Vector3 at = turned->get_transform()->get_position();
    EXPECT_NEAR(at.x, 5.0f, 1e-4f);
    EXPECT_NEAR(at.z, 0.0f, 1e-4f);
}

TEST(TweenTargets, FacingAlongOneAxisAndSoundEnds)
{
    QuorlEngine::GameObject* facer = NewRecordedObject("Facer");
    TweenRunner* facing = Launch(facer, "facing", "goal", {Text("lookat"), Boxed(Vector3 {5, 5, 0}), Text("axis"), Text("y")});
    StepFrame();
    // The point lies above the object as well as beside it, so without the axis there would be a
    // pitch too. Limited to y, the other angles keep their start values.
    EXPECT_EQ(Slot(facing, 1).x, Slot(facing, 0).x);
    EXPECT_EQ(Slot(facing, 1).z, Slot(facing, 0).z);
    EXPECT_NEAR(Slot(facing, 1).y, 90.0f, 1e-3f);

    QuorlEngine::GameObject* speaker = NewRecordedObject("Speaker");
    QuorlEngine::AudioSource* source = speaker->AddComponent<QuorlEngine::AudioSource>();
    source->set_volume(0.2f);
    Launch(speaker, "sound", "goal", {Text("volume"), Boxed(1.0f), Text("duration"), Boxed(0.1f)});
    StepFrames(10);
    EXPECT_EQ(source->get_volume(), 1.0f);
}
}
}

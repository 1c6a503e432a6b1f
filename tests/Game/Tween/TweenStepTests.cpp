/*
 * Checks the tween steps that a script calls once per frame, by running one step on a fresh object
 * and comparing the result with a plain smoothing step worked out beside it. PlainStep supplies
 * that expected number, and the object's transform, light or audio source supplies the actual one.
 * A player frame is stepped before the steps that are compared, and both sides are computed within
 * that same frame. The last test uses a launched tween instead, which advances with the player's
 * frames.
 */
#include <cmath>

#include "TweenTestWorld.h"

#include "ScriptingAPI/AudioSource.h"
#include "ScriptingAPI/Light.h"
#include "ScriptingAPI/Mathf.h"
#include "ScriptingAPI/RaisedException.h"

namespace tweentests
{
namespace
{
// The velocity starts at zero on each call and is dropped afterwards, so this is one smoothing
// frame from rest. No frame time is passed in, so call it in the same frame as the step it is
// compared with.
float PlainStep(float current, float goal, float smoothing)
{
    float velocity = 0.0f;
    return QuorlEngine::Mathf::SmoothDampFrame(current, goal, &velocity, smoothing);
}

TEST(TweenSteps, PositionApproachesWithoutOvershootAndRestsAtItsGoal)
{
    GameObject* follower = NewRecordedObject("Follower");
    StepFrame();
    float previous = 0.0f;
    // No player frame passes inside the loop: each call starts from the position the last one
    // wrote, and the two bounds catch a step backwards or past 4.
    for (int call = 0; call < 120; ++call)
    {
        TweenRunner::StepPositionToward(follower, Vector3 {4, 0, 0}, 1.0f);
        const float x = follower->get_transform()->get_position().x;
        EXPECT_GE(x, previous);
        EXPECT_LE(x, 4.0f);
        previous = x;
    }
    EXPECT_NEAR(previous, 4.0f, 1e-3f);
    GameObject* resting = NewRecordedObject("Resting", {1, 2, 3});
    // The table holds a duration but no location, so the object has to stay where it stands.
    TweenRunner::StepPositionToward(resting, Game::MakeArgsFrom({Text("duration"), Boxed(1.0f)}));
    EXPECT_EQ(resting->get_transform()->get_position().y, 2.0f);
}

TEST(TweenSteps, SmoothingTimesFollowTheDuration)
{
    GameObject* first = NewRecordedObject("Smoothed");
    StepFrame();
    TweenRunner::StepPositionToward(first, Vector3 {10, 0, 0}, 1.0f);
    // A duration of 1 gives a smoothing time of 0.05.
    EXPECT_EQ(first->get_transform()->get_position().x, PlainStep(0.0f, 10.0f, 0.05f));
    GameObject* instant = NewRecordedObject("Instant");
    TweenRunner::StepPositionToward(instant, Vector3 {10, 0, 0}, 0.0f);
    // A duration of 0 still smooths, with the tiny time 0.0001, so one step lands almost on the
    // goal but need not equal it.
    EXPECT_EQ(instant->get_transform()->get_position().x, PlainStep(0.0f, 10.0f, 0.0001f));
    EXPECT_GT(instant->get_transform()->get_position().x, 9.99f);
    GameObject* facer = NewRecordedObject("StepFacer");
    TweenRunner::StepFacingToward(facer, Vector3 {5, 0, 0}, 1.0f);
    // Facing uses a shorter time than position does: 0.0075 for a duration of 1. The point on +x
    // seen from the origin is a yaw of 90.
    EXPECT_NEAR(facer->get_transform()->get_eulerAngles().y, PlainStep(0.0f, 90.0f, 0.0075f), 1e-3f);
}

TEST(TweenSteps, RotationTurnsTowardZeroAndIgnoresSingleAxes)
{
    GameObject* turned = NewRecordedObject("StepTurned");
    turned->get_transform()->set_eulerAngles({0, 40, 0});
    StepFrame();
    // The x of 30 is not taken as a goal: y heads from 40 to 0 and x stays at 0.
    TweenRunner::StepRotationToward(turned, Game::MakeArgsFrom({Text("x"), Boxed(30.0f), Text("duration"), Boxed(1.0f)}));
    const Vector3 angles = turned->get_transform()->get_eulerAngles();
    EXPECT_NEAR(angles.y, PlainStep(40.0f, 0.0f, 0.05f), 1e-3f);
    EXPECT_NEAR(angles.x, 0.0f, 1e-3f);
}

TEST(TweenSteps, ColoursOfTheSubtreeAndSoundAsThePlainStep)
{
    GameObject* parent = NewRecordedObject("StepParent");
    GameObject* left = NewRecordedObject("StepLeft");
    GameObject* right = NewRecordedObject("StepRight");
    left->get_transform()->SetParent(parent->get_transform());
    right->get_transform()->SetParent(parent->get_transform());
    for (GameObject* object : {parent, left, right})
        object->AddComponent<QuorlEngine::Light>()->set_color({0, 0, 0, 1});
    StepFrame();
    TweenRunner::StepColourToward(parent, Color {1, 0, 0, 1}, 1.0f);
    for (GameObject* object : {parent, left, right})
        EXPECT_EQ(object->GetComponent<QuorlEngine::Light>()->get_color().r, PlainStep(0.0f, 1.0f, 0.05f));
    // With children set to false only the parent's red falls, so it drops below the child's, which
    // was equal to it until here.
    TweenRunner::StepColourToward(parent, Game::MakeArgsFrom({Text("red"), Boxed(0.0f), Text("children"), Boxed(false)}));
    EXPECT_LT(parent->GetComponent<QuorlEngine::Light>()->get_color().r, left->GetComponent<QuorlEngine::Light>()->get_color().r);

    GameObject* speaker = NewRecordedObject("StepSpeaker");
    QuorlEngine::AudioSource* source = speaker->AddComponent<QuorlEngine::AudioSource>();
    source->set_volume(0.2f);
    TweenRunner::StepSoundToward(speaker, 1.0f, 1.0f, 1.0f);
    EXPECT_NEAR(source->get_volume(), PlainStep(0.2f, 1.0f, 0.05f), 1e-6f);
}

TEST(TweenSteps, MissingTargetsAreReportedAndNothingChanges)
{
    TweenLogCapture log;
    GameObject* plain = NewRecordedObject("StepPlain");
    plain->AddComponent<QuorlEngine::Light>()->set_color({0.5f, 0.5f, 0.5f, 1});
    TweenRunner::StepSoundToward(plain, 1.0f, 1.0f, 1.0f);
    TweenRunner::StepFacingToward(plain, Game::MakeArgsFrom({Text("duration"), Boxed(1.0f)}));
    EXPECT_EQ(log.CountOfType(kLogTypeError), 2);
    // Opacity raises where the two steps above log, so the error count is read before this call.
    EXPECT_EQ(scriptingtests::Raised([plain] { TweenRunner::StepOpacityToward(plain, Game::MakeArgsFrom({Text("duration"), Boxed(1.0f)})); }).first,
              "NullReferenceException");
    EXPECT_EQ(plain->GetComponent<QuorlEngine::Light>()->get_color().a, 1.0f);
}

TEST(TweenSteps, OrientedPositionTweenLooksWhereItGoes)
{
    GameObject* runner = NewRecordedObject("Oriented");
    TweenRunner::TweenPositionTo(runner, Game::MakeArgsFrom({Text("location"), Boxed(Vector3 {10, 0, 0}), Text("orient"), Boxed(true), Text("duration"), Boxed(1.0f)}));
    // Thirty frames are half of the one-second run, so the heading is read while the object still
    // moves along +x.
    StepFrames(30);
    EXPECT_NEAR(runner->get_transform()->get_eulerAngles().y, 90.0f, 1.0f);
}
}
}

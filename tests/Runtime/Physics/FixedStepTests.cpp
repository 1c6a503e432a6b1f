/*
 * Runs the physics world in fixed steps of 0.02 s and checks where bodies end up, which collision
 * messages arrive and what is logged. The fixtures build boxes, advance the world and then compare
 * each Transform with a closed-form fall or with the body itself. InterpolatedFrames replaces the
 * clock with a test-driven one, so that rendered frames and fixed steps can fall out of phase. Its
 * Frame method repeats the order of the player loop: restore poses, simulate, interpolate.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "PhysicsWorldFixture.h"
#include "Platform/PhysicsKit/RigidActor.h"
#include "Runtime/Objects/Time/MonotonicClock.h"
#include "Runtime/Physics/PhysicsEventMask.h"
#include "Runtime/Physics/PhysicsFixedStep.h"

namespace
{
class FixedStep : public PhysicsWorldTest
{
};

// Height after a number of steps when velocity is updated before position. Step k then moves the
// body by 9.81 * 0.02² * k, and the sum over k is steps * (steps + 1) / 2. After 10 steps from 5
// the factor is 55, the drop is 0.2158 and the result is about 4.784. The continuous formula g *
// t² / 2 would give 0.1962 instead.
float ClosedFormFall(float start, int steps)
{
    return start - 9.81f * 0.02f * 0.02f * static_cast<float>(steps * (steps + 1)) / 2.0f;
}

Vector3f PositionOf(GameObject& gameObject)
{
    return static_cast<Transform*>(gameObject.FindTransformComponent())->GetWorldPosition();
}
}

TEST_F(FixedStep, AFallingBodyFollowsTheClosedFormInItsTransform)
{
    GameObject& box = MakeBox("Box", Vector3f(0, 5, 0), Vector3f(1, 1, 1), {.rigidbody = true});
    for (int n : {1, 10, 25})
    {
        // Advances by the difference to the steps already taken, so the loop runs 1, 9 and 15
        // steps to reach the totals 1, 10 and 25.
        Step(n - PhysicsMessageRecorder::CurrentStep());
        EXPECT_NEAR(PositionOf(box).y, ClosedFormFall(5.0f, n), 1e-4f) << n << " steps";
    }
}

TEST_F(FixedStep, ABoxFallsOntoTheGroundCollidesOnceAndComesToRest)
{
    MakeBox("Ground", Vector3f(0, 0, 0), Vector3f(20, 1, 20), {.receiverMask = kCollisionEnterExitEventBit});
    GameObject& box = MakeBox("Box", Vector3f(0, 3, 0), Vector3f(1, 1, 1), {.rigidbody = true, .receiverMask = kCollisionEnterExitEventBit});
    // 150 steps are 3 s. The impact comes after about 0.64 s, near step 32, which leaves the rest
    // for settling and falling asleep.
    Step(150);

    const auto enters = Messages("OnCollisionEnter", "Box");
    // An assertion rather than an expectation, because enters[0] is read next.
    ASSERT_EQ(enters.size(), 1u);
    // Free fall of 2 - 0.01 (contact offset) before the faces touch.
    const float impactTime = std::sqrt(2.0f * 2.0f / 9.81f);
    EXPECT_NEAR(enters[0].step * 0.02f, impactTime, 0.04f);
    const CollisionRecord& boxSide = enters[0].collision;
    // The kit reports after its solver, so the momentum the ground took is the impact's measure.
    EXPECT_NEAR(Magnitude(boxSide.totalImpulse), 9.81f * impactTime, 0.5f);
    EXPECT_GE(boxSide.points.size(), 1u);
    EXPECT_LE(boxSide.points.size(), 16u);

    const auto groundEnters = Messages("OnCollisionEnter", "Ground");
    ASSERT_EQ(groundEnters.size(), 1u);
    EXPECT_EQ(groundEnters[0].other, "Box");
    EXPECT_NE(enters[0].side, groundEnters[0].side) << "each side gets the record from its own side";
    // The impulse is equal for both receivers; it is not negated for the other side.
    EXPECT_EQ(groundEnters[0].collision.totalImpulse, boxSide.totalImpulse);

    // The ground's top is at 0.5 and the box's half height is 0.5, so a resting centre lies at
    // 1.0.
    EXPECT_NEAR(PositionOf(box).y, 1.0f, 0.05f);
    EXPECT_TRUE(Get<Rigidbody>(box).IsSleeping()) << "asleep within 3 s";
}

TEST_F(FixedStep, OnlyStaticCollidersAreNotSteppedButWarningsStillFlush)
{
    GameObject& ground = MakeBox("Ground", Vector3f(0, 0, 0), Vector3f(2, 4, 6), {});
    static_cast<Transform*>(ground.FindTransformComponent())->SetLocalScale(Vector3f(1, -1, 1));
    Get<BoxCollider>(ground).SetSize(Vector3f(2, 4, 6));
    // No body exists here, yet the warning about the negative y scale must still come out, and
    // three steps must not repeat it.
    Step(3);
    EXPECT_EQ(Logged(std::string(BoxCollider::kNegativeScaleWarning) + " Scene hierarchy path \"Ground\""), 1) << "logged once";
    EXPECT_TRUE(PhysicsMessageRecorder::Log().empty());
}

// Seventy nested links put the body below the last depth list, number 63. It is filed in that list
// instead of being dropped, and its Transform must still be written after a step.
TEST_F(FixedStep, ABodyDeeperThan63IsAnErrorAndWrittenBackWithTheDeepest)
{
    GameObject* parent = nullptr;
    for (int depth = 0; depth < 70; ++depth)
    {
        parent = &MakeNode("Link", parent);
        parent->Activate();
    }
    GameObject& body = MakeBox("Deep", Vector3f(0, 5, 0), Vector3f(1, 1, 1), {.rigidbody = true}, parent);
    EXPECT_GE(Logged("Too deep hierarchy to perform rigidbody ordering. Nested rigidbodies might look strange"), 1);
    EXPECT_FALSE(GetPhysicsManager().GetDepthList(63).IsEmpty());
    Step(1);
    EXPECT_NEAR(PositionOf(body).y, ClosedFormFall(5.0f, 1), 1e-4f);
}

// The write-back of a lone body must not keep a later body's kinematic child from hearing that
// its parent moved: the child's own body follows the parent.
TEST_F(FixedStep, AKinematicChildOfAFallingBodyFollowsItAfterALoneBodyIsWritten)
{
    MakeBox("Lone", Vector3f(10, 5, 0), Vector3f(1, 1, 1), {.rigidbody = true});
    GameObject& parent = MakeBox("Parent", Vector3f(0, 5, 0), Vector3f(1, 1, 1), {.rigidbody = true});
    // Positions passed to MakeBox are in world space even with a parent: the child starts at y =
    // 5, not 10. The 3 units in x keep it from touching the parent.
    GameObject& child = MakeBox("Child", Vector3f(3, 5, 0), Vector3f(1, 1, 1), {.rigidbody = true, .kinematic = true}, &parent);
    Step(10);
    EXPECT_NEAR(PositionOf(child).y, ClosedFormFall(5.0f, 10), 1e-4f) << "the transform follows its parent";
    const Vector3f bodyPosition = Get<Rigidbody>(child).GetPosition();
    EXPECT_NEAR(bodyPosition.y, PositionOf(child).y, 1e-5f) << "and so does the kinematic body";
    EXPECT_NEAR(bodyPosition.x, 3.0f, 1e-5f);
}

namespace
{
// Time in seconds returned by TestClock. It moves only when SetUp or Frame changes it.
double s_Now = 0.0;
double TestClock() { return s_Now; }

// Frames of the player loop's fixed-step phase, on a clock the test moves.
class InterpolatedFrames : public FixedStep
{
protected:
    void SetUp() override
    {
        FixedStep::SetUp();
        // The clock gets its start value before it is installed and time is reset, so the first
        // Frame measures only the seconds it adds.
        s_Now = 100.0;
        SetMonotonicClockSource(&TestClock);
        m_Time->ResetTime(true);
        m_Time->Update();
    }
    void TearDown() override
    {
        // Removes the test clock before the base fixture is torn down, so that later tests don't
        // read a frozen time.
        SetMonotonicClockSource(nullptr);
        FixedStep::TearDown();
    }
    // Runs one rendered frame, which may hold no fixed step, one or several, depending on how far
    // the clock has moved past the last step.
    void Frame(double seconds)
    {
        s_Now += seconds;
        m_Time->Update();
        bool first = true;
        while (m_Time->StepFixedTime())
        {
            // Poses are restored once, ahead of the frame's first step, because the Transforms may
            // still show interpolated positions from the frame before. A frame without a step has
            // no need of it.
            if (first)
                RestorePhysicsPoses();
            first = false;
            SimulateFixedStep();
        }
        // Runs even when no step was taken, since the display time has moved on all the same.
        InterpolateRigidbodies();
    }
};
}

TEST_F(InterpolatedFrames, InterpolateShowsThreeQuartersOfTheLastStepAndExtrapolateRunsAhead)
{
    GameObject& interpolated = MakeBox("Interpolated", Vector3f(0, 50, 0), Vector3f(1, 1, 1), {.rigidbody = true});
    GameObject& extrapolated = MakeBox("Extrapolated", Vector3f(10, 50, 0), Vector3f(1, 1, 1), {.rigidbody = true});
    Get<Rigidbody>(interpolated).SetInterpolation(kInterpolate);
    Get<Rigidbody>(extrapolated).SetInterpolation(kExtrapolate);
    for (int frame = 0; frame < 50; ++frame)
        Frame(0.02);
    ASSERT_NEAR(m_Time->GetFixedTime(), 1.0, 1e-4);
    const float before = Get<Rigidbody>(interpolated).GetPosition().y;
    // 0.015 s is less than a step, so the bodies stay put while the display time moves three
    // quarters of the way through the next step: 0.015 / 0.02 = 0.75.
    Frame(0.015);
    ASSERT_NEAR(m_Time->GetCurTime(), 1.015, 1e-4);
    ASSERT_NEAR(m_Time->GetFixedTime(), 1.0, 1e-4) << "no fixed step in this frame";

    Rigidbody& body = Get<Rigidbody>(interpolated);
    const float previous = body.GetInterpolationRecord()->previousPosition.y;
    // Exact equality, because interpolation writes to the Transform and must leave the body's own
    // position alone.
    EXPECT_EQ(body.GetPosition().y, before);
    EXPECT_NEAR(PositionOf(interpolated).y, 0.75f * before + 0.25f * previous, 1e-3f);

    Rigidbody& ahead = Get<Rigidbody>(extrapolated);
    // Extrapolation adds velocity times the 0.015 s since the last step. At roughly 9.8 units per
    // second downwards that is about 0.15 lower.
    EXPECT_NEAR(PositionOf(extrapolated).y, ahead.GetPosition().y + 0.015f * ahead.GetVelocity().y, 1e-3f);
}

TEST_F(InterpolatedFrames, ABodyTeleportedThisFrameIsNotInterpolated)
{
    GameObject& gameObject = MakeBox("Body", Vector3f(0, 50, 0), Vector3f(1, 1, 1), {.rigidbody = true});
    Rigidbody& body = Get<Rigidbody>(gameObject);
    body.SetInterpolation(kInterpolate);
    for (int frame = 0; frame < 5; ++frame)
        Frame(0.02);
    body.SetPosition(Vector3f(0, 80, 0));
    // At 0.005 s no fixed step follows the teleport, so the reset mark must still be set after
    // interpolation has run. Blending would otherwise draw the body between its old height and 80.
    Frame(0.005);
    EXPECT_NE(body.GetInterpolationRecord()->reset, 0);
}

TEST_F(FixedStep, ACompoundBodysRootGetsOneEnterPerTouchingChildAndTheChildrenNone)
{
    MakeBox("Ground", Vector3f(0, 0, 0), Vector3f(20, 1, 20), {});
    GameObject& root = MakeBox("Root", Vector3f(0, 3, 0), Vector3f(1, 1, 1), {.rigidbody = true, .receiverMask = kCollisionEnterExitEventBit});
    // The children have no body of their own, so their colliders belong to the root's. Both ask
    // for enter messages, which shows that their silence below is not for want of listening.
    MakeBox("Left", Vector3f(-1.5f, 3, 0), Vector3f(1, 1, 1), {.receiverMask = kCollisionEnterExitEventBit}, &root);
    MakeBox("Right", Vector3f(1.5f, 3, 0), Vector3f(1, 1, 1), {.receiverMask = kCollisionEnterExitEventBit}, &root);
    Step(100);

    const auto enters = Messages("OnCollisionEnter", "Root");
    ASSERT_EQ(enters.size(), 3u) << "its own box and the two children each touch the ground";
    std::vector<const Collider*> touching;
    for (const RecordedPhysicsMessage& enter : enters)
        touching.push_back(enter.collision.colliders[enter.side]);
    // std::unique finds only adjacent duplicates, hence the sort. If it returns the end, all three
    // colliders differ.
    std::sort(touching.begin(), touching.end());
    EXPECT_EQ(std::unique(touching.begin(), touching.end()), touching.end()) << "one enter per child pair";
    EXPECT_TRUE(Messages("OnCollisionEnter", "Left").empty());
    EXPECT_TRUE(Messages("OnCollisionEnter", "Right").empty());
}

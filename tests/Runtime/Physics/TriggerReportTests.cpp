/*
 * Checks when trigger enter, stay and exit messages are sent and which objects receive them. Most
 * tests drop a box through a static trigger, advance the world a fixed number of steps and then
 * read the log of the message recorders. The step counts matter: by the fall formula in the first
 * test, the box enters at about step 36 and leaves at about step 53, so 40 steps stop inside and
 * 60 go past.
 */
#include <gtest/gtest.h>

#include "PhysicsWorldFixture.h"
#include "Runtime/Physics/PhysicsEventMask.h"

namespace
{
class TriggerReports : public PhysicsWorldTest
{
protected:
    // A dynamic box falling from y = 4 through a static trigger (2, 2, 2) at the origin.
    void MakeFallThrough(uint32_t triggerMask)
    {
        m_Trigger = &MakeBox("Trigger", Vector3f(0, 0, 0), Vector3f(2, 2, 2), {.trigger = true, .receiverMask = triggerMask});
        m_Box = &MakeBox("Box", Vector3f(0, 4, 0), Vector3f(1, 1, 1), {.rigidbody = true});
    }

    GameObject* m_Trigger = nullptr;
    GameObject* m_Box = nullptr;

    static std::vector<std::string> Sequence(const std::string& gameObject)
    {
        std::vector<std::string> out;
        for (const RecordedPhysicsMessage& entry : Messages("", gameObject))
            out.push_back(entry.message);
        return out;
    }
};
}

TEST_F(TriggerReports, EnterAndAFirstStayInOneStepThenStaysThenExitWithoutStay)
{
    MakeFallThrough(kTriggerStayEventBit);
    Step(60);
    const auto enters = Messages("OnTriggerEnter", "Trigger");
    const auto stays = Messages("OnTriggerStay", "Trigger");
    const auto exits = Messages("OnTriggerExit", "Trigger");
    ASSERT_EQ(enters.size(), 1u);
    ASSERT_EQ(exits.size(), 1u);
    EXPECT_EQ(enters[0].other, "Box");
    // The bottom face passes y = 1 once the stepped fall exceeds 2.5.
    int overlapStep = 1;
    // Velocity is updated before position, so n steps of 0.02 s fall g * dt * dt * n * (n + 1) /
    // 2. That is 2.47 for n = 35 and 2.61 for n = 36, so the loop stops at 36.
    while (9.81f * 0.02f * 0.02f * static_cast<float>(overlapStep * (overlapStep + 1)) / 2.0f <= 2.5f)
        ++overlapStep;
    EXPECT_GE(enters[0].step, overlapStep);
    EXPECT_LE(enters[0].step, overlapStep + 1);
    ASSERT_FALSE(stays.empty());
    EXPECT_EQ(stays.front().step, enters[0].step);
    // The enter step has a stay and the exit step has none. Entering at 36 and leaving at 53 would
    // give 17 stays, for steps 36 to 52.
    EXPECT_EQ(static_cast<int>(stays.size()), exits[0].step - enters[0].step) << "one stay every overlapping step";
    EXPECT_LT(stays.back().step, exits[0].step);
    EXPECT_EQ(Messages("OnTriggerEnter", "Box").size(), 1u) << "the other collider's body hears it too";
}

TEST_F(TriggerReports, WithoutAStayReceiverNoStayUntilAMaskApplicationTracksIt)
{
    MakeFallThrough(0);
    Step(40);
    ASSERT_EQ(Messages("OnTriggerEnter", "Trigger").size(), 1u);
    EXPECT_TRUE(Messages("OnTriggerStay").empty());

    PhysicsMessageRecorder& late = *Make<PhysicsMessageRecorder>();
    // The mask is set before the component is added, so the recorder already asks for stay events
    // when it joins the box.
    late.SetMask(kTriggerStayEventBit);
    m_Box->AddComponentInternal(&late);
    Step(1);
    EXPECT_FALSE(Messages("OnTriggerStay").empty()) << "the rigid body's mask application tracked the pair";
}

TEST_F(TriggerReports, DisablingTheTriggerWhileInsideSendsNoExit)
{
    MakeFallThrough(kTriggerStayEventBit);
    Step(40);
    ASSERT_EQ(Messages("OnTriggerEnter", "Trigger").size(), 1u);
    Get<BoxCollider>(*m_Trigger).SetEnabled(false);
    // These further steps carry the box out of the trigger's volume, where an enabled trigger
    // would have reported an exit.
    Step(40);
    EXPECT_TRUE(Messages("OnTriggerExit").empty());
}

TEST_F(TriggerReports, IgnoredLayersGiveNothing)
{
    GetPhysicsManager().IgnoreLayerCollision(8, 9, true);
    MakeFallThrough(kTriggerStayEventBit);
    // The layers are assigned before the first step, so the pair is ignored from the start and
    // even the enter message is missing from the log.
    Get<BoxCollider>(*m_Trigger).GetGameObject().SetLayer(8);
    m_Box->SetLayer(9);
    Step(60);
    EXPECT_TRUE(PhysicsMessageRecorder::Log().empty());
}

TEST_F(TriggerReports, ATriggerOnAChildOfARigidbodyReachesChildAndParent)
{
    MakeBox("Ground", Vector3f(0, 0, 0), Vector3f(20, 1, 20), {});
    GameObject& parent = MakeBox("Parent", Vector3f(0, 10, 0), Vector3f(1, 1, 1), {.rigidbody = true});
    MakeBox("Child", Vector3f(0, 10, 0), Vector3f(1, 1, 1), {.trigger = true}, &parent);
    // The parent's bottom face falls 9 units to reach the ground's top at 0.5, which takes about
    // 68 steps.
    Step(100);
    EXPECT_EQ(Messages("OnTriggerEnter", "Child").size(), 1u);
    EXPECT_EQ(Messages("OnTriggerEnter", "Parent").size(), 1u);
}

TEST_F(TriggerReports, AKinematicCapsuleTriggerMovedIntoAStaticTriggerEntersThenExits)
{
    MakeBox("Zone", Vector3f(0, 0, 0), Vector3f(2, 2, 2), {.trigger = true});
    GameObject& character = MakeNode("Character");
    static_cast<Transform*>(character.FindTransformComponent())->SetWorldPosition(Vector3f(-5, 0, 0));
    // This object is not made by MakeBox, so its recorder is added by hand.
    character.AddComponentInternal(Make<PhysicsMessageRecorder>());
    CapsuleCollider& capsule = Attach<CapsuleCollider>(character);
    capsule.SetIsTrigger(true);
    Rigidbody& body = Attach<Rigidbody>(character);
    body.SetIsKinematic(true);
    character.Activate();

    // The first move stops at the centre of the zone, so a step sees the overlap before the second
    // move leaves it.
    body.MovePosition(Vector3f(0, 0, 0));
    Step(2);
    EXPECT_EQ(Messages("OnTriggerEnter", "Character").size(), 1u);
    body.MovePosition(Vector3f(5, 0, 0));
    Step(2);
    EXPECT_EQ(Messages("OnTriggerExit", "Character").size(), 1u);
    EXPECT_EQ(Messages("OnTriggerEnter", "Zone").size(), 1u);
}

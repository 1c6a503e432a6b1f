/*
 * Builds contact and trigger pairs by hand from real shapes and passes them to a PhysicsReports
 * object, so cases a simulation rarely gives can be tested directly. Recording only takes the
 * pairs in, and messages reach the receivers when Process runs. Trigger pairs are also remembered
 * between passes, so that an exit can be reported after a shape is gone. The tests then look at
 * the recorded messages, the log and the number of remembered pairs.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "PhysicsWorldFixture.h"
#include "Platform/PhysicsKit/RigidActor.h"
#include "Platform/PhysicsKit/Shape.h"
#include "Runtime/Physics/PhysicsEventMask.h"
#include "Runtime/Objects/Services/DestroyObjectImmediate.h"

// Reports as the kit would hand them over, delivered through the reports' own passes.
namespace
{
class CraftedReports : public PhysicsWorldTest
{
protected:
    // Both objects need an active BoxCollider, because the shape is used without a check. The
    // first argument becomes side 0 of the pair, and the event marks the touch as new. Of each
    // point only the normal is filled in.
    static PhysicsKit::ContactPair ContactBetween(GameObject& a, GameObject& b, size_t points)
    {
        PhysicsKit::ContactPair pair;
        pair.events = PhysicsKit::kPairNotifyTouchFound;
        GameObject* sides[2] = {&a, &b};
        for (int side = 0; side < 2; ++side)
        {
            pair.shapes[side] = Get<BoxCollider>(*sides[side]).GetShape();
            pair.actors[side] = pair.shapes[side]->getActor();
        }
        pair.points.resize(points);
        for (size_t i = 0; i < points; ++i)
            pair.points[i].normal = PhysicsKit::Vec3{0.0f, 1.0f, 0.0f};
        return pair;
    }

    // The order matters: the first object must be the trigger. Status tells whether the touch
    // began or ended, and flags can mark either shape as removed, with shape 0 being the
    // trigger's.
    static PhysicsKit::TriggerPair TriggerBetween(GameObject& trigger, GameObject& other, uint32_t status, uint32_t flags = 0)
    {
        PhysicsKit::TriggerPair pair;
        pair.triggerShape = Get<BoxCollider>(trigger).GetShape();
        pair.triggerActor = pair.triggerShape->getActor();
        pair.otherShape = Get<BoxCollider>(other).GetShape();
        pair.otherActor = pair.otherShape->getActor();
        pair.status = status;
        pair.flags = flags;
        return pair;
    }

    static bool LoggedContaining(const std::string& text)
    {
        const auto& messages = scenetest::LoggedMessages();
        return std::any_of(messages.begin(), messages.end(), [&](const std::string& m) { return m.find(text) != std::string::npos; });
    }

    // Fed only by the test itself, so the pairs it remembers are those recorded here.
    PhysicsReports m_Reports;
};
}

TEST_F(CraftedReports, TwentyContactPointsReachTheReceiversAsSixteen)
{
    GameObject& ground = MakeBox("Ground", Vector3f(0, 0, 0), Vector3f(20, 1, 20), {.receiverMask = kCollisionEnterExitEventBit});
    GameObject& box = MakeBox("Box", Vector3f(0, 1, 0), Vector3f(1, 1, 1), {.rigidbody = true, .receiverMask = kCollisionEnterExitEventBit});
    const PhysicsKit::ContactPair pair = ContactBetween(box, ground, 20);
    m_Reports.RecordContacts(&pair, 1);
    m_Reports.Process();

    const auto enters = Messages("OnCollisionEnter");
    // Both objects have a receiver for enter and exit, so one pair gives two messages.
    ASSERT_EQ(enters.size(), 2u) << "one per side";
    for (const RecordedPhysicsMessage& enter : enters)
        EXPECT_EQ(enter.collision.points.size(), CollisionRecord::kMaxContactPoints) << enter.gameObject;
}

TEST_F(CraftedReports, PairsWithARemovedShapeAreReportedOnlyWhenTheMapsKnowThem)
{
    GameObject& zone = MakeBox("Zone", Vector3f(0, 0, 0), Vector3f(2, 2, 2), {.trigger = true});
    GameObject& box = MakeBox("Box", Vector3f(0, 0, 0), Vector3f(1, 1, 1), {.rigidbody = true, .receiverMask = kCollisionEnterExitEventBit});
    GameObject& stranger = MakeBox("Stranger", Vector3f(5, 0, 0), Vector3f(1, 1, 1), {.rigidbody = true});

    const PhysicsKit::TriggerPair found = TriggerBetween(zone, box, PhysicsKit::kPairNotifyTouchFound);
    // The touch has to be recorded and processed first. This puts the pair into the maps, and the
    // exit below depends on that.
    m_Reports.RecordTriggers(&found, 1);
    m_Reports.Process();
    ASSERT_EQ(Messages("OnTriggerEnter", "Box").size(), 1u);

    // The pair the maps hold gives its exit from their record; one they never held gives nothing.
    const PhysicsKit::TriggerPair removed[] = {
        TriggerBetween(zone, box, PhysicsKit::kPairNotifyTouchLost, PhysicsKit::kPairRemovedShape0),
        TriggerBetween(zone, stranger, PhysicsKit::kPairNotifyTouchLost, PhysicsKit::kPairRemovedShape1),
    };
    // The two pairs go in together, with the removed flag on the trigger's side in one and on the
    // other side in the second. Only the pair known from the earlier enter may give a message.
    m_Reports.RecordTriggers(removed, 2);
    m_Reports.Process();
    EXPECT_EQ(Messages("OnTriggerExit", "Box").size(), 1u);
    EXPECT_TRUE(Messages("OnTriggerExit", "Stranger").empty());
    // Process reports the exit, and this separate pass then drops the pair. After it neither map
    // holds anything.
    m_Reports.EraseRemovedTriggerPairs();
    EXPECT_EQ(m_Reports.GetStayPairCount() + m_Reports.GetOtherPairCount(), 0u);

    // Contacts of an actor whose shape was removed are dropped whole.
    PhysicsKit::ContactPair contact = ContactBetween(box, stranger, 4);
    // Box has a receiver and the pair carries four points, so without this flag the contact would
    // be delivered.
    contact.flags = PhysicsKit::kPairRemovedShape1;
    m_Reports.RecordContacts(&contact, 1);
    m_Reports.Process();
    EXPECT_TRUE(Messages("OnCollisionEnter").empty());
}

TEST_F(CraftedReports, DestroyImmediateInsideAReceiverIsRefusedAndTheObjectLives)
{
    GameObject& ground = MakeBox("Ground", Vector3f(0, 0, 0), Vector3f(20, 1, 20), {});
    GameObject& box = MakeBox("Box", Vector3f(0, 1, 0), Vector3f(1, 1, 1), {.rigidbody = true, .receiverMask = kCollisionEnterExitEventBit});
    // Kept so that the object can be looked up by ID afterwards, as the reference would dangle if
    // it had been destroyed.
    const InstanceID boxID = box.GetInstanceID();
    // The callback runs while Process is delivering messages and tries to destroy the very object
    // that receives the message. Delivery still needs that object, so the call has to be refused.
    PhysicsMessageRecorder::OnMessage() = [](PhysicsMessageRecorder& recorder, const RecordedPhysicsMessage&) {
        DestroyObjectImmediate(recorder.GetGameObjectPtr());
    };
    const PhysicsKit::ContactPair pair = ContactBetween(box, ground, 1);
    m_Reports.RecordContacts(&pair, 1);
    m_Reports.Process();
    // The hook is shared by all recorders, so it is cleared here to keep it from acting in later
    // tests.
    PhysicsMessageRecorder::OnMessage() = nullptr;

    EXPECT_TRUE(LoggedContaining("Destroying GameObjects immediately is not permitted during physics trigger/contact"));
    EXPECT_NE(PPtr<GameObject>(boxID).Get(), nullptr);
    // The same call outside delivery goes through, so the refusal lasts only while messages are
    // being sent.
    DestroyObjectImmediate(&box);
    EXPECT_EQ(PPtr<GameObject>(boxID).Get(), nullptr) << "allowed again after delivery";
}

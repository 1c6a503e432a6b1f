/*
 * Sets up a small physics world and drives it by hand: boxes are built, steps are simulated one by
 * one, and the recorded messages are filtered for the checks. Setup also resets the recorder's
 * shared state, which would otherwise carry over from the test before. Teardown drops the callback
 * and the time manager before the base fixture's own teardown.
 */
#include "PhysicsWorldFixture.h"

#include "Runtime/Objects/ManagerTable.h"
#include "Runtime/Physics/PhysicsFixedStep.h"

void PhysicsWorldTest::SetUp()
{
    PhysicsManagerTest::SetUp();
    MakeInstalledManager();
    m_Time = Make<TimeManager>();
    GetManagerTable().Set(TimeManager::kManagerTableSlot, m_Time);
    PhysicsMessageRecorder::Log().clear();
    PhysicsMessageRecorder::CurrentStep() = 0;
    PhysicsMessageRecorder::OnMessage() = nullptr;
}

void PhysicsWorldTest::TearDown()
{
    PhysicsMessageRecorder::OnMessage() = nullptr;
    GetManagerTable().Set(TimeManager::kManagerTableSlot, nullptr);
    PhysicsManagerTest::TearDown();
}

GameObject& PhysicsWorldTest::MakeBox(const char* name, const Vector3f& position, const Vector3f& size, const BodyOptions& options,
                                      GameObject* parent)
{
    GameObject& gameObject = MakeNode(name, parent);
    static_cast<Transform*>(gameObject.FindTransformComponent())->SetWorldPosition(position);
    if (options.recorder)
    {
        PhysicsMessageRecorder& recorder = *Make<PhysicsMessageRecorder>();
        recorder.SetMask(options.receiverMask);
        gameObject.AddComponentInternal(&recorder);
    }
    BoxCollider& box = Attach<BoxCollider>(gameObject);
    box.SetSize(size);
    box.SetIsTrigger(options.trigger);
    if (options.rigidbody)
    {
        Rigidbody& body = Attach<Rigidbody>(gameObject);
        body.SetIsKinematic(options.kinematic);
    }
    // Activation comes last, when the position, size, trigger and kinematic settings are already
    // in place.
    gameObject.Activate();
    return gameObject;
}

void PhysicsWorldTest::Step(int count)
{
    for (int i = 0; i < count; ++i)
    {
        // Counted up before the simulation, so messages of the first step carry 1, and 0 marks
        // those recorded before any step.
        ++PhysicsMessageRecorder::CurrentStep();
        SimulateFixedStep();
    }
}

std::vector<RecordedPhysicsMessage> PhysicsWorldTest::Messages(const std::string& message, const std::string& gameObject)
{
    // Returns copies in the order of arrival, so the result stays as it is while later steps add
    // to the log.
    std::vector<RecordedPhysicsMessage> out;
    for (const RecordedPhysicsMessage& entry : PhysicsMessageRecorder::Log())
        if ((message.empty() || entry.message == message) && (gameObject.empty() || entry.gameObject == gameObject))
            out.push_back(entry);
    return out;
}

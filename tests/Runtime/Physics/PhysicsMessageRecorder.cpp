/*
 * Turns the six trigger and collision messages into entries of one log that tests read afterwards.
 * RegisterHandlers ties all six to a single handler, which notes the receiver, the message, the
 * step and the other side, appends the entry and then calls the optional callback. The log, step
 * counter and callback are statics shared by all recorders, so they have to be reset between
 * tests.
 */
#include "PhysicsMessageRecorder.h"

#include "Runtime/Objects/BuiltinComponentMessages.h"
#include "Runtime/Objects/GameObject.h"
#include "Runtime/Objects/MessageDispatchTable.h"
#include "Runtime/Physics/Collider.h"

QUORL_IMPLEMENT_OBJECT_CLASS(PhysicsMessageRecorder)

namespace
{
// Gives an empty name for a null component or one without a game object, so such a message is
// still recorded.
std::string NameOf(const Component* component)
{
    return component != nullptr && component->GetGameObjectPtr() != nullptr ? component->GetGameObject().GetName() : "";
}

void Record(Object* receiver, int messageIndex, MessageData* data)
{
    auto& recorder = *static_cast<PhysicsMessageRecorder*>(receiver);
    RecordedPhysicsMessage entry;
    entry.gameObject = NameOf(&recorder);
    entry.message = GetMessageDispatchTable()->GetMessageName(messageIndex);
    entry.step = PhysicsMessageRecorder::CurrentStep();
    if (data->type == kMessageParameterCollision)
    {
        const auto& record = *static_cast<const CollisionRecord*>(data->scriptObject);
        entry.collision = record;
        entry.side = record.swappedSide;
        // swappedSide is the receiver's own index: with 0 the other collider is colliders[1], with
        // 1 it is colliders[0].
        entry.other = NameOf(record.colliders[1 - record.swappedSide]);
    }
    else
        entry.other = NameOf(static_cast<Component*>(data->object));
    PhysicsMessageRecorder::Log().push_back(entry);
    // The callback gets the local entry, not the one in the log, so it stays valid if the log
    // grows or is cleared meanwhile.
    if (auto callback = PhysicsMessageRecorder::OnMessage())
        callback(recorder, entry);
}
}

void PhysicsMessageRecorder::RegisterHandlers()
{
    MessageDispatchTable& table = *GetMessageDispatchTable();
    for (const ComponentMessage* message : {&kOnTriggerEnter, &kOnTriggerStay, &kOnTriggerExit})
        table.RegisterHandler(kClassID, *message, &Record, Collider::kClassID);
    for (const ComponentMessage* message : {&kOnCollisionEnter, &kOnCollisionStay, &kOnCollisionExit})
        table.RegisterHandler(kClassID, *message, &Record, kMessageParameterCollision);
}


std::vector<RecordedPhysicsMessage>& PhysicsMessageRecorder::Log()
{
    static std::vector<RecordedPhysicsMessage> log;
    return log;
}

int& PhysicsMessageRecorder::CurrentStep()
{
    static int step = 0;
    return step;
}

void (*&PhysicsMessageRecorder::OnMessage())(PhysicsMessageRecorder&, const RecordedPhysicsMessage&)
{
    static void (*callback)(PhysicsMessageRecorder&, const RecordedPhysicsMessage&) = nullptr;
    return callback;
}

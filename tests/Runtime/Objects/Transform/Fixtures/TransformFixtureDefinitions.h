/*
 * Builds real game objects for the transform suites and records the messages their listeners
 * receive. Class set-up makes Record the listener's handler, so each message it handles lands in
 * one shared list, which HeardBy filters by object and message name. The list and the callback are
 * shared by the whole program, so SetUp empties the one and TearDown clears the other. The
 * functions are not inline, so including this in a second source file of the same program would
 * define them twice.
 */
#pragma once
// The fixtures' records and set-up; compile once per test program.
#include "Runtime/Objects/BuiltinComponentMessages.h"
#include "Runtime/Objects/MessageDispatchTable.h"
#include "Runtime/Mono/RegisterMonoClasses.h"
#include "Runtime/Objects/RegisterObjectClasses.h"
#include "Runtime/Serialize/Transfer/TransferSlots.h"
#include "TransformFixtures.h"

namespace transformtest
{
QUORL_IMPLEMENT_OBJECT_CLASS(Listener)
QUORL_IMPLEMENT_OBJECT_CLASS(Linker)
QUORL_IMPLEMENT_TRANSFER(Linker)

std::vector<Heard>& HeardMessages()
{
    static std::vector<Heard> heard;
    return heard;
}

std::function<void(Object&, const std::string&)>& OnHeard()
{
    static std::function<void(Object&, const std::string&)> action;
    return action;
}

namespace
{
void Record(Object* receiver, int messageIndex, MessageData* data)
{
    // The index is turned into a name so that tests can compare messages by their text.
    const std::string name = GetMessageDispatchTable()->GetMessageName(messageIndex);
    // A message may come without data; its argument is then recorded as 0.
    HeardMessages().push_back({receiver->GetInstanceID(), name, data != nullptr ? data->scalar : 0});
    // The callback runs after the entry is stored, so it finds the current message at the end of
    // the list.
    if (OnHeard())
        OnHeard()(*receiver, name);
}

void DestroyAllOfClass(ClassID classID)
{
    // The objects are gathered first, so destroying them does not disturb the search.
    std::vector<Object*> objects;
    Object::FindAllObjectsOfClass(classID, objects, false);
    for (Object* object : objects)
        Object::DestroyAndFree(object);
}
}

void SetUpTransformTestClasses()
{
    // Order matters here. The engine classes are set up before the two test classes, which derive
    // from Component, and the second initialization pass takes in the records just added.
    RegisterObjectClasses();
    RegisterMonoClasses();
    ClassRegistry::InitializeAllClasses();
    Listener::InitClassRecord();
    Linker::InitClassRecord();
    ClassRegistry::InitializeAllClasses();
    // As the engine starts: classes register their handlers in their static set-up.
    CreateMessageDispatchTable();
    ClassRegistry::CallStaticInitializers();
    // Handlers have to be registered between creating the table and building it. The build comes
    // last so that it covers the engine's handlers and the listener's alike.
    MessageDispatchTable& table = *GetMessageDispatchTable();
    table.RegisterHandler(Listener::kClassID, kOnTransformChanged, &Record, kMessageParameterInt);
    table.RegisterHandler(Listener::kClassID, kOnBeforeTransformParentChanged, &Record, 0);
    table.RegisterHandler(Listener::kClassID, kOnTransformParentChanged, &Record, 0);
    table.RegisterHandler(Listener::kClassID, kOnTransformChildrenChanged, &Record, 0);
    table.RegisterHandler(Listener::kClassID, kOnRectTransformDimensionsChange, &Record, 0);
    table.RegisterHandler(Listener::kClassID, kOnRectTransformRemoved, &Record, 0);
    BuildMessageDispatchTable();
}

void TransformTest::SetUp()
{
    HeardMessages().clear();
}

void TransformTest::TearDown()
{
    // The callback goes first: destroying objects may send messages, and a test's callback may
    // refer to locals that no longer exist.
    OnHeard() = nullptr;
    DestroyAllOfClass(kClassIDComponent);
    DestroyAllOfClass(kClassIDGameObject);
}

Transform& TransformTest::MakeNode(const char* name, Transform* parent, bool listening)
{
    auto* gameObject = static_cast<GameObject*>(Object::Produce(kClassIDGameObject, kInstanceIDNone, kMemBaseObject, kCreateObjectDefault));
    gameObject->SetName(name);
    auto* transform = static_cast<Transform*>(Object::Produce(kClassIDTransform, kInstanceIDNone, kMemBaseObject, kCreateObjectDefault));
    // The transform is added first and so has component index 0; a listener, or else the first
    // component attached later, gets index 1.
    gameObject->AddComponentInternal(transform);
    if (listening)
        gameObject->AddComponentInternal(static_cast<Component*>(
            Object::Produce(Listener::kClassID, kInstanceIDNone, kMemBaseObject, kCreateObjectDefault)));
    if (parent != nullptr)
        transform->SetParent(parent, false);
    return *transform;
}

Transform& TransformTest::MakeNodeAt(const char* name, Transform* parent, const Vector3f& position,
                                     const Quaternionf& rotation, const Vector3f& scale)
{
    Transform& transform = MakeNode(name, parent);
    transform.SetLocalTRS(position, rotation, scale);
    return transform;
}

std::vector<Heard> TransformTest::HeardBy(const Transform& transform, const char* message)
{
    std::vector<Heard> result;
    for (const Heard& heard : HeardMessages())
    {
        // A node without a listener yields an empty result, not an error. Matches keep the order
        // in which they were heard.
        Listener* listener = nullptr;
        GameObject& gameObject = transform.GetGameObject();
        for (int i = 0; i < gameObject.GetComponentCount(); ++i)
        {
            if (gameObject.GetComponentClassIDAtIndex(i) == Listener::kClassID)
                listener = static_cast<Listener*>(&gameObject.GetComponentAtIndex(i));
        }
        if (listener != nullptr && heard.receiver == listener->GetInstanceID() && heard.message == message)
            result.push_back(heard);
    }
    return result;
}
}

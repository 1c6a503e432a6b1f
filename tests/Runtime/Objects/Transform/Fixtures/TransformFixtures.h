#pragma once
// Game objects with real transforms, a listener component that records the transform messages it
// gets, and a component holding one reference, for the hierarchy, math and cloning suites.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "Runtime/Objects/ClassIDs.h"
#include "Runtime/Objects/GameObject.h"
#include "Runtime/Objects/MessageData.h"
#include "Runtime/Objects/ObjectClassDefinition.h"
#include "Runtime/Objects/Transform/Transform.h"
#include "Runtime/Core/Transfer/TransferVisitorRoles.h"

namespace transformtest
{
struct Heard
{
    InstanceID receiver;
    std::string message;
    int64_t argument;
    bool operator==(const Heard&) const = default;
};

std::vector<Heard>& HeardMessages();
// Run after a message is recorded, when set.
std::function<void(Object& receiver, const std::string& message)>& OnHeard();

// Handles "OnTransformChanged" and the parent and children messages.
class Listener : public Component
{
    QUORL_DECLARE_OBJECT_CLASS(Listener, Component, 20)
    explicit Listener(MemoryLabel label) : Component(label) {}
};

// A component with one object reference, copied and remapped by cloning.
class Linker : public Component
{
    QUORL_DECLARE_OBJECT_CLASS(Linker, Component, 33)
    QUORL_DECLARE_TRANSFER()
    explicit Linker(MemoryLabel label) : Component(label) {}

    PPtr<Object> m_Target;
    int32_t m_Value = 0;
};

template<class TransferVisitor>
void Linker::TransferFields(TransferVisitor& transfer)
{
    Super::TransferFields(transfer);
    transfer.Transfer(m_Target, "m_Target");
    transfer.Transfer(m_Value, "m_Value");
}

void SetUpTransformTestClasses();

class TransformTest : public ::testing::Test
{
protected:
    void SetUp() override;
    void TearDown() override;

    // A game object with a transform (and a listener when asked) under parent, keeping its local values.
    Transform& MakeNode(const char* name, Transform* parent = nullptr, bool listening = false);
    Transform& MakeNodeAt(const char* name, Transform* parent, const Vector3f& position, const Quaternionf& rotation,
                          const Vector3f& scale);
    template<class T>
    T& Attach(Transform& transform)
    {
        auto* component = static_cast<T*>(Object::Produce(T::kClassID, kInstanceIDNone, kMemBaseObject, kCreateObjectDefault));
        transform.GetGameObject().AddComponentInternal(component);
        return *component;
    }

    static std::vector<Heard> HeardBy(const Transform& transform, const char* message);
};
}

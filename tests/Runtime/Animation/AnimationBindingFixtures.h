#pragma once
// Small components with animatable fields, a test kind of custom binding and a fixture that
// builds hierarchies of game objects, for the binding cache and legacy binder suites.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Runtime/Animation/AnimationBindingCache.h"
#include "Runtime/Objects/Component.h"
#include "Runtime/Objects/GameObject.h"
#include "Runtime/Objects/ObjectClassDefinition.h"
#include "Runtime/Objects/Transform/Transform.h"
#include "Runtime/Serialize/Transfer/TransferOptions.h"

struct TintFields
{
    float r = 0;
    float g = 0;
    static const char* GetTypeString() { return "Tint"; }
    template<class TransferVisitor>
    void TransferFields(TransferVisitor& transfer)
    {
        transfer.Transfer(r, "r");
        transfer.Transfer(g, "g");
    }
};

// One field of every kind the cache tells apart.
class AnimatedFields : public Component
{
    QUORL_DECLARE_OBJECT_CLASS(AnimatedFields, Component, 321)
    QUORL_DECLARE_TRANSFER()
    explicit AnimatedFields(MemoryLabel label) : Component(label) {}

    float m_Weight = 0;
    bool m_Visible = false;
    uint8_t m_Count = 0;
    uint8_t m_Toggle = 0;
    float m_Locked = 0;
    int32_t m_Number = 0;
    TintFields m_Tint;
};

template<class TransferVisitor>
void AnimatedFields::TransferFields(TransferVisitor& transfer)
{
    Super::TransferFields(transfer);
    transfer.Transfer(m_Weight, "m_Weight");
    transfer.Transfer(m_Visible, "m_Visible");
    transfer.Transfer(m_Count, "m_Count");
    transfer.Transfer(m_Toggle, "m_Toggle", kTransferTreatIntegerAsBool);
    transfer.Transfer(m_Locked, "m_Locked", kTransferNotAnimatable);
    transfer.Transfer(m_Number, "m_Number");
    transfer.Transfer(m_Tint, "m_Tint");
}

// A base class whose derived classes put a field of one name at different offsets.
class ValueBase : public Component
{
    QUORL_DECLARE_OBJECT_CLASS(ValueBase, Component, 322)
    explicit ValueBase(MemoryLabel label) : Component(label) {}
};

class NarrowValue : public ValueBase
{
    QUORL_DECLARE_OBJECT_CLASS(NarrowValue, ValueBase, 323)
    QUORL_DECLARE_TRANSFER()
    explicit NarrowValue(MemoryLabel label) : ValueBase(label) {}
    float m_Value = 0;
};

template<class TransferVisitor>
void NarrowValue::TransferFields(TransferVisitor& transfer)
{
    Super::TransferFields(transfer);
    transfer.Transfer(m_Value, "m_Value");
}

class WideValue : public ValueBase
{
    QUORL_DECLARE_OBJECT_CLASS(WideValue, ValueBase, 319)
    QUORL_DECLARE_TRANSFER()
    explicit WideValue(MemoryLabel label) : ValueBase(label) {}
    double m_Padding[4] = {};
    float m_Value = 0;
};

template<class TransferVisitor>
void WideValue::TransferFields(TransferVisitor& transfer)
{
    Super::TransferFields(transfer);
    transfer.Transfer(m_Value, "m_Value");
}

namespace animtest
{
void QueueBindingTestClasses();

// A custom kind serving "probe.<n>" float curves of AnimatedFields: it stores n in the binding's
// attribute and writes m_Weight + n, so reads and writes show the kind was used.
class ProbeBinding : public IAnimationBinding
{
public:
    static constexpr int kKind = 23;
    float ReadFloat(const BoundProperty& bound) const override;
    void WriteFloat(const BoundProperty& bound, float value) const override;
    void WriteReference(const BoundProperty&, InstanceID) const override {}
    InstanceID ReadReference(const BoundProperty&) const override { return 0; }
    bool MatchAttribute(const std::string& attributeName, bool isPPtrCurve, GenericBinding& binding) const override;
    int32_t BindTarget(Object& component, const GenericBinding& binding, BoundProperty& bound) const override;
    std::string AttributeFromPropertyPath(Object&, const char*) const override { return {}; }
    std::string PropertyPathFromBound(const BoundProperty&) const override { return {}; }
};

// Game objects with transforms, destroyed after each test.
class BindingTest : public ::testing::Test
{
protected:
    void TearDown() override;
    Transform& MakeNode(const char* name, Transform* parent = nullptr);
    template<class T>
    T& Attach(Transform& transform)
    {
        auto* component = static_cast<T*>(Object::Produce(T::kClassID, kInstanceIDNone, kMemBaseObject, kCreateObjectDefault));
        transform.GetGameObject().AddComponentInternal(component);
        return *component;
    }
};
}

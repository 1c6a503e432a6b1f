/*
 * Implements the test components' class hooks, the probe kind of custom binding and the fixture
 * that builds and destroys nodes. For the probe, MatchAttribute puts the number from the name into
 * the binding, BindTarget copies it into the bound property, and ReadFloat and WriteFloat use it
 * as an offset on m_Weight.
 */
#include "AnimationBindingFixtures.h"

#include <cstdlib>

#include "Runtime/Objects/ClassIDs.h"
#include "Runtime/Serialize/Transfer/TransferSlots.h"
#include "TestSupport/TestRenderer.h"

QUORL_IMPLEMENT_OBJECT_CLASS(AnimatedFields)
QUORL_IMPLEMENT_TRANSFER(AnimatedFields)
QUORL_IMPLEMENT_OBJECT_CLASS(ValueBase)
QUORL_IMPLEMENT_OBJECT_CLASS(NarrowValue)
QUORL_IMPLEMENT_TRANSFER(NarrowValue)
QUORL_IMPLEMENT_OBJECT_CLASS(WideValue)
QUORL_IMPLEMENT_TRANSFER(WideValue)

namespace animtest
{
void QueueBindingTestClasses()
{
    QueueClassRegistrationOf<AnimatedFields>();
    QueueClassRegistrationOf<ValueBase>();
    QueueClassRegistrationOf<NarrowValue>();
    QueueClassRegistrationOf<WideValue>();
    QueueClassRegistrationOf<TestRenderer>();
}

float ProbeBinding::ReadFloat(const BoundProperty& bound) const
{
    return static_cast<AnimatedFields*>(bound.targetObject)->m_Weight - float(bound.target);
}

void ProbeBinding::WriteFloat(const BoundProperty& bound, float value) const
{
    // The unchecked cast relies on BindTarget having accepted only components derived from
    // AnimatedFields.
    static_cast<AnimatedFields*>(bound.targetObject)->m_Weight = value + float(bound.target);
}

bool ProbeBinding::MatchAttribute(const std::string& attributeName, bool isPPtrCurve, GenericBinding& binding) const
{
    // rfind with position 0 can match only at the very start, which makes it a prefix test.
    if (isPPtrCurve || attributeName.rfind("probe.", 0) != 0)
        return false;
    // Skips the six characters of "probe.", so "probe.5" gives 5. atoi gives 0 when no digits
    // follow, and BindTarget refuses 0.
    binding.attribute = uint32_t(std::atoi(attributeName.c_str() + 6));
    return true;
}

int32_t ProbeBinding::BindTarget(Object& component, const GenericBinding& binding, BoundProperty& bound) const
{
    // Both checks come before the first write, so a refusal leaves bound untouched.
    if (!component.IsDerivedFromClass(AnimatedFields::kClassID) || binding.attribute == 0)
        return kUnboundValueType;
    // For this kind target holds the number itself, not the address of a field.
    bound.target = binding.attribute;
    return kFloatValueType;
}

void BindingTest::TearDown()
{
    for (ClassID classID : {kClassIDComponent, kClassIDGameObject})
    {
        // Collected afresh for each class, so the second pass lists only objects that outlived the
        // first.
        std::vector<Object*> objects;
        Object::FindAllObjectsOfClass(classID, objects, false);
        for (Object* object : objects)
            Object::DestroyAndFree(object);
    }
}

Transform& BindingTest::MakeNode(const char* name, Transform* parent)
{
    auto* gameObject = static_cast<GameObject*>(Object::Produce(kClassIDGameObject, kInstanceIDNone, kMemBaseObject, kCreateObjectDefault));
    gameObject->SetName(name);
    auto* transform = static_cast<Transform*>(Object::Produce(kClassIDTransform, kInstanceIDNone, kMemBaseObject, kCreateObjectDefault));
    gameObject->AddComponentInternal(transform);
    if (parent != nullptr)
        transform->SetParent(parent, false);
    // The caller gets a reference only; TearDown destroys the node.
    return *transform;
}
}

/*
 * Lets animation curves read and write the local z of a RectTransform as a single float.
 * MatchAttribute accepts the one supported name and stamps the hash computed at construction into
 * the binding. BindTarget accepts only that hash and reports a float value, after which ReadFloat
 * and WriteFloat work on the bound target object. Register hands one shared instance to the
 * animation module, and its methods keep nothing about a target between calls.
 */
#include "Runtime/Objects/Transform/RectTransformPropertyBinding.h"

#include <cstring>

#include "Runtime/Core/Allocator/MemoryManager.h"
#include "Runtime/Kinemo/NameHash.h"
#include "Runtime/Objects/IAnimation.h"
#include "Runtime/Objects/ModuleInterfaces.h"
#include "Runtime/Objects/Transform/RectTransform.h"

namespace UI
{
namespace
{
RectTransformPropertyBinding* s_Binding = nullptr;

// The post-load mode with which an animated z re-runs the layout and the driven properties.
constexpr int kPostLoadAfterAnimation = 16;

// A null target or an object of another class gives null, which ReadFloat answers with 0 and
// WriteFloat ignores.
RectTransform* RectTransformOf(const BoundProperty& bound)
{
    Object* target = bound.targetObject;
    return target != nullptr && target->IsDerivedFromClass(RectTransform::kClassID) ? static_cast<RectTransform*>(target) : nullptr;
}
}

RectTransformPropertyBinding::RectTransformPropertyBinding()
    : m_LocalPositionZHash(kinemo::NameHash(kLocalPositionZ))
{
}

void RectTransformPropertyBinding::Register()
{
    IAnimation* animation = GetKinemoAnimationModule();
    // When a binding already exists, a repeated call leaves it in place instead of allocating a
    // second one over the pointer.
    if (animation == nullptr || s_Binding != nullptr)
        return;
    s_Binding = QUORL_NEW(RectTransformPropertyBinding, kMemAnimation);
    animation->RegisterPropertyBinding(RectTransform::kClassID, kRectTransformPropertyBinding, s_Binding);
}

void RectTransformPropertyBinding::Unregister()
{
    QUORL_DELETE(s_Binding, kMemAnimation);
    s_Binding = nullptr;
}

float RectTransformPropertyBinding::ReadFloat(const BoundProperty& bound) const
{
    RectTransform* transform = RectTransformOf(bound);
    return transform != nullptr ? transform->GetLocalPosition().z : 0.0f;
}

void RectTransformPropertyBinding::WriteFloat(const BoundProperty& bound, float value) const
{
    RectTransform* transform = RectTransformOf(bound);
    if (transform == nullptr)
        return;
    Vector3f position = transform->GetLocalPosition();
    // An unchanged z stops here, so a curve that holds its value doesn't run OnPostLoad again on
    // every write.
    if (position.z == value)
        return;
    transform->SetLocalPosition(Vector3f(position.x, position.y, value));
    transform->OnPostLoad(kPostLoadAfterAnimation);
}

void RectTransformPropertyBinding::WriteReference(const BoundProperty&, InstanceID) const
{
}

InstanceID RectTransformPropertyBinding::ReadReference(const BoundProperty&) const
{
    return kInstanceIDNone;
}

bool RectTransformPropertyBinding::MatchAttribute(const std::string& attributeName, bool, GenericBinding& binding) const
{
    if (attributeName != kLocalPositionZ)
        return false;
    binding.attribute = m_LocalPositionZHash;
    return true;
}

int32_t RectTransformPropertyBinding::BindTarget(Object&, const GenericBinding& binding, BoundProperty& bound) const
{
    // The hash has to be the one MatchAttribute wrote; for another attribute the bound property is
    // left untouched.
    if (binding.attribute != m_LocalPositionZHash)
        return kUnboundValueType;
    bound.target = binding.attribute;
    return kFloatValueType;
}

std::string RectTransformPropertyBinding::AttributeFromPropertyPath(Object&, const char* propertyPath) const
{
    return propertyPath != nullptr && std::strcmp(propertyPath, kLocalPositionZ) == 0 ? kLocalPositionZ : std::string();
}

std::string RectTransformPropertyBinding::PropertyPathFromBound(const BoundProperty&) const
{
    return kLocalPositionZ;
}
}

#include "Runtime/Mono/MonoBehaviourPropertyBinding.h"

#include "Runtime/Core/Allocator/MemoryManager.h"
#include "Runtime/Mono/MonoBehaviour.h"
#include "Runtime/Objects/IAnimation.h"
#include "Runtime/Objects/ModuleInterfaces.h"

namespace
{
constexpr const char* kEnabledProperty = "m_Enabled";

MonoBehaviourPropertyBinding* s_ScriptEnabledBinding = nullptr;

MonoBehaviour& BehaviourOf(const BoundProperty& bound)
{
    return *static_cast<MonoBehaviour*>(bound.targetObject);
}
}

void MonoBehaviourPropertyBinding::Register()
{
    IAnimation* animation = GetKinemoAnimationModule();
    if (animation == nullptr || s_ScriptEnabledBinding != nullptr)
        return;
    s_ScriptEnabledBinding = QUORL_NEW(MonoBehaviourPropertyBinding, kMemAnimation);
    animation->RegisterPropertyBinding(MonoBehaviour::kClassID, kMonoBehaviourEnabledBinding, s_ScriptEnabledBinding);
}

void MonoBehaviourPropertyBinding::Unregister()
{
    QUORL_DELETE(s_ScriptEnabledBinding, kMemAnimation);
    s_ScriptEnabledBinding = nullptr;
}

float MonoBehaviourPropertyBinding::ReadFloat(const BoundProperty& bound) const
{
    return BehaviourOf(bound).GetEnabled() ? 1.0f : 0.0f;
}

void MonoBehaviourPropertyBinding::WriteFloat(const BoundProperty& bound, float value) const
{
    BehaviourOf(bound).SetEnabled(AnimatedFloatIsTrue(value));
}

void MonoBehaviourPropertyBinding::WriteReference(const BoundProperty&, InstanceID) const {}

InstanceID MonoBehaviourPropertyBinding::ReadReference(const BoundProperty&) const
{
    return kInstanceIDNone;
}

// The binding needs no code of its own: the attribute already names the one property it serves.
bool MonoBehaviourPropertyBinding::MatchAttribute(const std::string& attributeName, bool isPPtrCurve, GenericBinding&) const
{
    return !isPPtrCurve && attributeName == kEnabledProperty;
}

int32_t MonoBehaviourPropertyBinding::BindTarget(Object&, const GenericBinding&, BoundProperty&) const
{
    return kBoolValueType;
}

std::string MonoBehaviourPropertyBinding::AttributeFromPropertyPath(Object&, const char*) const
{
    return std::string();
}

std::string MonoBehaviourPropertyBinding::PropertyPathFromBound(const BoundProperty&) const
{
    return std::string();
}

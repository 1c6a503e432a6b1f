#pragma once
#include <cstdint>
#include <string>

#include "Runtime/Objects/AnimationBinding.h"

// Lets clips switch a script component on and off: the only animatable property of a script
// component itself (not of its script's fields) is "m_Enabled", read and written as a bool.
class MonoBehaviourPropertyBinding final : public IAnimationBinding
{
public:
    // Registers the binding for script components when the build has an animation module.
    static void Register();
    static void Unregister();

    float ReadFloat(const BoundProperty& bound) const override;
    void WriteFloat(const BoundProperty& bound, float value) const override;
    void WriteReference(const BoundProperty& bound, InstanceID reference) const override;
    InstanceID ReadReference(const BoundProperty& bound) const override;
    bool MatchAttribute(const std::string& attributeName, bool isPPtrCurve, GenericBinding& binding) const override;
    int32_t BindTarget(Object& component, const GenericBinding& binding, BoundProperty& bound) const override;
    std::string AttributeFromPropertyPath(Object& component, const char* propertyPath) const override;
    std::string PropertyPathFromBound(const BoundProperty& bound) const override;
};

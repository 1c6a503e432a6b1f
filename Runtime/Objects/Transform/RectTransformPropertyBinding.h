#pragma once
#include <cstdint>
#include <string>

#include "Runtime/Objects/AnimationBinding.h"

namespace UI
{
// Lets animation curves drive a RectTransform's local z; x and y belong to the layout. Only the
// path "m_LocalPosition.z" binds, named by its CRC-32 as the curve binders name attributes.
class RectTransformPropertyBinding final : public IAnimationBinding
{
public:
    static constexpr const char* kLocalPositionZ = "m_LocalPosition.z";

    // Registers the binding with the animation module when the build has one.
    static void Register();
    static void Unregister();

    float ReadFloat(const BoundProperty& bound) const override;
    void WriteFloat(const BoundProperty& bound, float value) const override;
    void WriteReference(const BoundProperty& bound, InstanceID reference) const override;
    InstanceID ReadReference(const BoundProperty& bound) const override;
    bool MatchAttribute(const std::string& attributeName, bool isPPtrCurve, GenericBinding& binding) const override;
    int32_t BindTarget(Object& component, const GenericBinding& binding, BoundProperty& bound) const override;
    // The attribute a serialized property path names: "m_LocalPosition.z" for that path, else "".
    std::string AttributeFromPropertyPath(Object& component, const char* propertyPath) const override;
    std::string PropertyPathFromBound(const BoundProperty& bound) const override;

    RectTransformPropertyBinding();
    ~RectTransformPropertyBinding() = default;

private:
    uint32_t m_LocalPositionZHash;
};
}

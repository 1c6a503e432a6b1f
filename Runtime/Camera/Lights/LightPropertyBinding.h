#pragma once
#include <cstdint>
#include <string>

#include "Runtime/Objects/AnimationBinding.h"

class Light;

// The light's animatable properties: colour channels, cookie size, halo, intensity, range, four
// shadow values and spot angle, each named by the CRC-32 of its attribute path.
class LightPropertyBinding final : public IAnimationBinding
{
public:
    static constexpr int kAttributeCount = 13;

    // Registers the binding with the animation module when the build has one.
    static void Register();
    static void Unregister();
    // The CRC-32 of an attribute path, as the curve binders name attributes.
    static uint32_t HashAttribute(const char* path);

    float ReadFloat(const BoundProperty& bound) const override;
    void WriteFloat(const BoundProperty& bound, float value) const override;
    void WriteReference(const BoundProperty& bound, InstanceID reference) const override;
    InstanceID ReadReference(const BoundProperty& bound) const override;
    bool MatchAttribute(const std::string& attributeName, bool isPPtrCurve, GenericBinding& binding) const override;
    int32_t BindTarget(Object& component, const GenericBinding& binding, BoundProperty& bound) const override;
    std::string AttributeFromPropertyPath(Object& component, const char* propertyPath) const override;
    std::string PropertyPathFromBound(const BoundProperty& bound) const override;

    LightPropertyBinding();
    ~LightPropertyBinding() = default;

private:
    // Index of the attribute with that hash; -1 when none.
    int FindAttribute(uint32_t hash) const;

    uint32_t m_Hashes[kAttributeCount];
};

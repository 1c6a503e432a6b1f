#pragma once
#include <cstdint>
#include <string>

#include "Runtime/Objects/AnimationBinding.h"

// Animatable native properties of one class, served to animation curves by the path's CRC-32: a
// fixed table of getter/setter pairs that a subsystem fills when its module loads. Bool
// properties report kBoolValueType and read back 0 or 1.
class GenericPropertyBinding final : public IAnimationBinding
{
public:
    using Getter = float (*)(Object& target);
    using Setter = void (*)(Object& target, float value);
    static constexpr int kCapacity = 16;

    // Adds the property at the next free entry; a full table refuses it with an error.
    bool Register(const char* path, int32_t valueType, Getter getter, Setter setter);
    int GetCount() const { return m_Count; }

    float ReadFloat(const BoundProperty& bound) const override;
    void WriteFloat(const BoundProperty& bound, float value) const override;
    void WriteReference(const BoundProperty& bound, InstanceID reference) const override;
    InstanceID ReadReference(const BoundProperty& bound) const override;
    bool MatchAttribute(const std::string& attributeName, bool isPPtrCurve, GenericBinding& binding) const override;
    int32_t BindTarget(Object& component, const GenericBinding& binding, BoundProperty& bound) const override;
    std::string AttributeFromPropertyPath(Object& component, const char* propertyPath) const override;
    std::string PropertyPathFromBound(const BoundProperty& bound) const override;

private:
    int IndexOfHash(uint32_t pathHash) const;

    uint32_t m_PathHashes[kCapacity] = {};
    Getter m_Getters[kCapacity] = {};
    Setter m_Setters[kCapacity] = {};
    int32_t m_ValueTypes[kCapacity] = {};
    // The registered paths, so a bound property can name its path again.
    std::string m_Paths[kCapacity];
    int m_Count = 0;
};

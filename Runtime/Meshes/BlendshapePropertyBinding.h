#pragma once
#include <cstdint>
#include <string>

#include "Runtime/Objects/AnimationBinding.h"

// Animation curves on a SkinnedMeshRenderer's blend-shape weights: the attribute "blendShape."
// followed by a channel name binds to that channel of the renderer's mesh (matched by the CRC-32
// of the name), and the serialized path "m_BlendShapeWeights.Array.data[i]" names channel i.
class BlendshapePropertyBinding final : public IAnimationBinding
{
public:
    // Registers the binding with the animation module when the build has one.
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

    BlendshapePropertyBinding() = default;
    ~BlendshapePropertyBinding() = default;
};

#pragma once
#include <cstdint>
#include <string>

#include "Runtime/Objects/AnimationBinding.h"

class GenericPropertyBinding;

// What animation curves drive on every renderer: the material in each slot (object-reference
// curves on "m_Materials.Array.data[i]"), material properties seen by that renderer alone
// ("material._Color.r", "material._Cutoff": written into the renderer's own property sheet, never
// into the shared material) and whether it receives shadows.

// Material slots.
class RendererAnimationBinding final : public IAnimationBinding
{
public:
    float ReadFloat(const BoundProperty& bound) const override;
    void WriteFloat(const BoundProperty& bound, float value) const override;
    void WriteReference(const BoundProperty& bound, InstanceID reference) const override;
    InstanceID ReadReference(const BoundProperty& bound) const override;
    bool MatchAttribute(const std::string& attributeName, bool isPPtrCurve, GenericBinding& binding) const override;
    int32_t BindTarget(Object& component, const GenericBinding& binding, BoundProperty& bound) const override;
    std::string AttributeFromPropertyPath(Object& component, const char* propertyPath) const override;
    std::string PropertyPathFromBound(const BoundProperty& bound) const override;
};

// Per-renderer material property values. The bound attribute holds the property (a name hash
// while matching, the property id once bound) in bits 0-27, the component in bits 28-29, bit 30
// for a colour letter and bit 31 for a plain float.
class RendererMaterialAnimationBinding final : public IAnimationBinding
{
public:
    static constexpr uint32_t kPropertyMask = 0x0fffffff;
    static constexpr int kComponentShift = 28;
    static constexpr uint32_t kColorLetterBit = 1u << 30;
    static constexpr uint32_t kPlainFloatBit = 1u << 31;

    float ReadFloat(const BoundProperty& bound) const override;
    void WriteFloat(const BoundProperty& bound, float value) const override;
    void WriteReference(const BoundProperty& bound, InstanceID reference) const override;
    InstanceID ReadReference(const BoundProperty& bound) const override;
    bool MatchAttribute(const std::string& attributeName, bool isPPtrCurve, GenericBinding& binding) const override;
    int32_t BindTarget(Object& component, const GenericBinding& binding, BoundProperty& bound) const override;
    std::string AttributeFromPropertyPath(Object& component, const char* propertyPath) const override;
    std::string PropertyPathFromBound(const BoundProperty& bound) const override;
};

namespace RendererAnimationBindings
{
// With an animation module: the material bindings and the native properties ("m_ReceiveShadows"),
// made and registered for the Renderer class.
void Register();
// Adds the renderer's native animatable properties ("m_ReceiveShadows", a bool) to the table.
void RegisterNativeProperties(GenericPropertyBinding& table);
void Unregister();
}

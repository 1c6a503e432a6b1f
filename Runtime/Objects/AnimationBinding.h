#pragma once
#include <cstdint>
#include <string>

#include "Runtime/Objects/GenericBinding.h"
#include "Runtime/Objects/ObjectTypes.h"

class Object;
class IAnimationBinding;

// What kind of value a resolved binding holds: a bool, a float, or (any other code >= 0) an
// object reference whose code is the referenced ClassID; -1 when the binding cannot be resolved.
constexpr int32_t kBoolValueType = 100001;
constexpr int32_t kFloatValueType = 100002;
constexpr int32_t kUnboundValueType = -1;

// How a bound property is read and written.
enum BindType : int32_t
{
    kUnbound = 0,
    kBindLocalPosition = 1,
    kBindLocalRotation = 2,
    kBindLocalScale = 3,
    kBindLocalEuler = 4,
    kBindFloat = 5,
    kBindBool = 6,
    kBindGameObjectActive = 7,
    kBindMaterialReference = 8,
    kBindObjectReference = 9,
    kBindMaterialFloat = 10,
    kBindMaterialVectorComponent = 11,
    kBindMaterialScaleOffsetComponent = 12,
    kFirstCustomBindType = 20,
};

// Custom kinds a curve binding can name; kind 8 is the animator's own muscle and root values.
constexpr int kAnimatorMuscleBindingKind = 8;
constexpr int kCustomBindingKindCount = 29;
enum CustomBindingKind : int
{
    kBlendshapeBinding = 20,
    kRendererMaterialReferenceBinding = 21,
    kRendererMaterialPropertyBinding = 22,
    kMonoBehaviourEnabledBinding = 24,
    kLightPropertyBinding = 25,
    kGenericPropertyBinding = 26,
    kParticleSystemPropertyBinding = 27,
    kRectTransformPropertyBinding = 28,
};

// One binding resolved on a real object: where the value lives and how to reach it.
struct BoundProperty
{
    // The value's address for field kinds; for custom and material kinds a slot the binder fills
    // (an index or a hash).
    uint64_t target = 0;
    int32_t bindType = kUnbound;
    IAnimationBinding* customBinding = nullptr;
    Object* targetObject = nullptr; // not owned
};

// A kind of animatable property that a subsystem serves for its own class. Implementations are
// process-wide objects owned by their subsystem; the binding layer never copies or frees them.
class IAnimationBinding
{
public:
    virtual float ReadFloat(const BoundProperty& bound) const = 0;
    // Bool properties take true when value lies outside -0.001..0.001.
    virtual void WriteFloat(const BoundProperty& bound, float value) const = 0;
    virtual void WriteReference(const BoundProperty& bound, InstanceID reference) const = 0;
    virtual InstanceID ReadReference(const BoundProperty& bound) const = 0;
    // True when this kind serves the attribute for that curve type; may store its own code in
    // binding.attribute.
    virtual bool MatchAttribute(const std::string& attributeName, bool isPPtrCurve, GenericBinding& binding) const = 0;
    // Fills bound.target when the component has the property; answers the value-type code or -1.
    virtual int32_t BindTarget(Object& component, const GenericBinding& binding, BoundProperty& bound) const = 0;
    virtual std::string AttributeFromPropertyPath(Object& component, const char* propertyPath) const = 0;
    virtual std::string PropertyPathFromBound(const BoundProperty& bound) const = 0;

protected:
    ~IAnimationBinding() = default;
};

// The float written to a bool property counts as true outside this dead zone.
inline bool AnimatedFloatIsTrue(float value)
{
    return value < -0.001f || value > 0.001f;
}

#pragma once
#include <cstdint>
#include <vector>

#include "Runtime/Animation/AnimationBinding.h"
#include "Runtime/Kinemo/ValueArray.h"

class Object;
class Transform;
struct AnimationSetBindings;
namespace kinemo
{
struct AvatarConstant;
}

// The float and object-reference properties an animator's values drive: one bound property per
// float binding of the set (float slot i) and per reference binding (int slot i), resolved on the
// transform their path names below the animator. A binding nothing answers stays unbound and is
// neither read nor written; a target that is destroyed is forgotten.
class AnimatorPropertyBindings
{
public:
    void Bind(Transform& root, const AnimationSetBindings& set);
    // A flattened hierarchy: a binding's path names a skeleton node, and it resolves on the first
    // transform whose path is that node's name; a path that is no node stays unbound.
    void BindToSkeletonNodes(Transform& root, const AnimationSetBindings& set, const kinemo::AvatarConstant& avatar);
    void Clear();

    // The scene's current values, as defaults for what no clip animates.
    void ReadValues(kinemo::ValueArray& values) const;
    // Each run of changed values on one object ends with one post-load notification of it, so it
    // takes the new values as a loaded object takes its data.
    void WriteFloatValues(const kinemo::ValueArray& values) const;
    void WriteReferenceValues(const kinemo::ValueArray& values) const;

    // Every binding whose target is the object becomes unbound.
    void Forget(const Object* object);
    template<class Visit>
    void ForEachTarget(Visit&& visit) const
    {
        for (const std::vector<BoundProperty>* group : { &m_Floats, &m_References })
            for (const BoundProperty& bound : *group)
                if (bound.targetObject != nullptr)
                    visit(*bound.targetObject);
    }
    const std::vector<BoundProperty>& GetFloats() const { return m_Floats; }
    // The renderers whose material properties the floats drive, each once per run of bindings.
    void CollectMaterialRenderers(std::vector<InstanceID>& renderers) const;

private:
    std::vector<BoundProperty> m_Floats;
    std::vector<BoundProperty> m_References;
};

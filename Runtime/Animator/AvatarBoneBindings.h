#pragma once
#include <cstdint>
#include <vector>

#include "Runtime/Kinemo/AvatarConstant.h"

class Object;
class Transform;
struct AnimationSetBindings;

// The transforms under an animator that stand for its avatar's skeleton nodes. Of a humanoid
// avatar the human bones bind, with the hips' ancestors up to the skeleton root; each node takes
// the first transform of the hierarchy (parents before children) whose path from the root is the
// node's ID. Nodes nothing answers stay unbound and are never written.
class AvatarBoneBindings
{
public:
    void Bind(Transform& root, const kinemo::AvatarConstant& avatar);
    void Clear();
    // A transform going away stands for no node any more.
    void Forget(const Object* object);

    uint32_t GetNodeCount() const { return uint32_t(m_NodeTransforms.size()); }
    Transform* GetNodeTransform(uint32_t node) const { return node < m_NodeTransforms.size() ? m_NodeTransforms[node] : nullptr; }
    // The transforms of human bones, which the humanoid pose drives and generic curves leave alone.
    const std::vector<Transform*>& GetHumanBoneTransforms() const { return m_HumanBoneTransforms; }
    // Local position and rotation of every bound node from first on.
    void WritePose(const kinemo::skeleton::SkeletonPose& pose, uint32_t first) const;

    // A flattened hierarchy has no node transforms: the root's direct children whose name is a
    // node ID, or whose skinned mesh's root bone is one, are exposed and follow that node.
    void BindExposed(Transform& root, const kinemo::AvatarConstant& avatar);
    uint32_t GetExposedCount() const { return uint32_t(m_Exposed.size()); }
    Transform* GetExposedTransform(uint32_t index) const { return index < m_Exposed.size() ? m_Exposed[index].transform : nullptr; }
    // Each exposed transform's local position and rotation: its node's global matrix seen from
    // node 0's.
    void WriteExposed(const kinemo::skeleton::AffinePose& global) const;
    // Exposed transforms take their node's scale too when a clip scales the node or a node above
    // it (not across a humanoid's human bones); otherwise their scale is left as it is.
    void MarkExposedScale(const AnimationSetBindings& set, const kinemo::AvatarConstant& avatar);
    bool IsExposedScaled(uint32_t index) const { return index < m_Exposed.size() && m_Exposed[index].scaled; }

    // For each name of the avatar's flattened skeleton, the first transform of the hierarchy
    // (parents before children) whose path from the root has that name's hash, or null.
    static std::vector<Transform*> FindTransformsByNodeName(Transform& root, const kinemo::AvatarConstant& avatar);

private:
    struct ExposedTransform
    {
        Transform* transform;
        int32_t node;
        // The node its skinned mesh's root bone names, else its own.
        int32_t skinningNode;
        bool scaled;
    };

    std::vector<Transform*> m_NodeTransforms;
    std::vector<Transform*> m_HumanBoneTransforms;
    std::vector<ExposedTransform> m_Exposed;
};

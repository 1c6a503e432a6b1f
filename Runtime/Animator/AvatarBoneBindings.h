#pragma once
#include <cstdint>
#include <vector>

#include "Runtime/Animator/Kinemo/AvatarConstant.h"

class Object;
class Transform;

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

private:
    std::vector<Transform*> m_NodeTransforms;
    std::vector<Transform*> m_HumanBoneTransforms;
};

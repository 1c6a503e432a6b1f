#pragma once
#include <cstdint>
#include <vector>

#include "Runtime/Kinemo/ValueArray.h"

class Object;
class Transform;
struct AnimationSetBindings;
namespace kinemo
{
struct AvatarConstant;
}

// The transforms an animator's values drive: for each transform value of the set's value array
// (position, rotation or scale of one path below the animator), the transform the path names. A
// path nothing in the hierarchy answers stays unbound and is neither read nor written.
class AnimatorTransformBindings
{
public:
    struct Entry
    {
        Transform* transform;
        uint32_t type;   // the value kind: position, rotation or scale
        uint32_t index;  // the value's slot in its group
        bool root;       // the animator's own transform
        int64_t bindingIndex; // the set's transform binding, -1 when it has none
    };
    // Which bound values a write reaches: the animator's own transform is written by its root
    // motion step (only its scale when root motion moves it), the hierarchy below afterwards.
    enum class WriteScope
    {
        kBelowRoot,
        kRootScale,
        kRoot,
    };

    // Same-named children: the first one of a path binds. The excluded transforms (a humanoid's
    // bones, which its pose drives) bind nothing.
    void Bind(Transform& root, const kinemo::ValueArrayConstant& values, const std::vector<Transform*>& excluded = {},
              const AnimationSetBindings* set = nullptr);
    void Clear() { m_Entries.clear(); }
    // Leaves out the trailing constant transform bindings of the set whose constant the scene
    // already holds (within 1e-5): they would write what is there. True when every constant
    // binding was left out, so clips need sample only their animated curves.
    bool LeaveOutConstantsTheSceneHolds(const AnimationSetBindings& set);
    // A flattened hierarchy's scene is the avatar's skeleton pose: true when the pose holds every
    // constant of a transform binding whose path is a skeleton node.
    static bool SkeletonPoseHoldsEveryConstant(const AnimationSetBindings& set, const kinemo::AvatarConstant& avatar);
    // The transform's values are no longer written: it is going away.
    void Forget(const Object* object);

    // The scene's current values of the bound transforms, as defaults for what no clip animates.
    void ReadValues(kinemo::ValueArray& values) const;
    // The values the mask marks, into their transforms.
    void WriteValues(const kinemo::ValueArray& values, const kinemo::ValueArrayMask& mask, WriteScope scope) const;
    const std::vector<Entry>& GetEntries() const { return m_Entries; }

    // The transform at the path (the CRC-32 of "child/grandchild", 0 for root itself), or null.
    static Transform* FindTransformByPathHash(Transform& root, uint32_t pathHash);

private:
    std::vector<Entry> m_Entries;
};

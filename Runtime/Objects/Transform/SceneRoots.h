#pragma once
#include "Runtime/Core/Containers/IntrusiveList.h"

class Transform;

// Membership of a root transform in one scene's list of roots.
struct SceneRootNode
{
    IntrusiveListNode<SceneRootNode> link{this};
    Transform* owner = nullptr;
    struct SceneRoots* scene = nullptr;

    bool IsLinked() const { return link.IsInList(); }
    void Unlink();
};

// The root transforms of one scene in joining order. The scene manager owns the scenes; until it
// exists, whoever makes a scene registers it as active or loaded here.
struct SceneRoots
{
    SceneRoots() = default;
    SceneRoots(const SceneRoots&) = delete;
    SceneRoots& operator=(const SceneRoots&) = delete;
    ~SceneRoots();

    void Add(SceneRootNode& node);
    bool Contains(const Transform& transform) const;
    SceneRootNode* First() const;

    IntrusiveList<SceneRootNode> roots;
};

// The scene that takes transforms made roots at run time, and the most recently loaded one, which
// takes transforms post-loaded without a scene. Either may be null.
SceneRoots* GetActiveSceneRoots();
void SetActiveSceneRoots(SceneRoots* scene);
SceneRoots* GetLastLoadedSceneRoots();
void SetLastLoadedSceneRoots(SceneRoots* scene);

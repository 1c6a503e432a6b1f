#pragma once

class Transform;

// Membership of a root transform in one scene's list of roots.
struct SceneRootNode
{
    SceneRootNode* previous = nullptr;
    SceneRootNode* next = nullptr;
    Transform* owner = nullptr;
    struct SceneRoots* scene = nullptr;

    bool IsLinked() const { return previous != nullptr; }
    void Unlink();
};

// The root transforms of one scene in joining order. The scene manager owns the scenes; until it
// exists, whoever makes a scene registers it as active or loaded here.
struct SceneRoots
{
    SceneRoots();
    SceneRoots(const SceneRoots&) = delete;
    SceneRoots& operator=(const SceneRoots&) = delete;
    ~SceneRoots();

    void Add(SceneRootNode& node);
    bool Contains(const Transform& transform) const;

    SceneRootNode root;
};

// The scene that takes transforms made roots at run time, and the most recently loaded one, which
// takes transforms post-loaded without a scene. Either may be null.
SceneRoots* GetActiveSceneRoots();
void SetActiveSceneRoots(SceneRoots* scene);
SceneRoots* GetLastLoadedSceneRoots();
void SetLastLoadedSceneRoots(SceneRoots* scene);

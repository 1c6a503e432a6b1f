/*
 * Keeps each scene's root transforms in an intrusive list, and non-owning pointers to the active
 * and the last loaded scene. Add and Unlink change a node's link and scene pointer together. A
 * destroyed scene unlinks its nodes and clears the pointers that name it.
 */
#include "Runtime/Objects/Transform/SceneRoots.h"

namespace
{
SceneRoots* s_ActiveScene = nullptr;
SceneRoots* s_LastLoadedScene = nullptr;
}

void SceneRootNode::Unlink()
{
    link.RemoveFromList();
    scene = nullptr;
}

SceneRoots::~SceneRoots()
{
    while (SceneRootNode* first = First())
        first->Unlink();
    if (s_ActiveScene == this)
        s_ActiveScene = nullptr;
    if (s_LastLoadedScene == this)
        s_LastLoadedScene = nullptr;
}

void SceneRoots::Add(SceneRootNode& node)
{
    roots.PushBack(node.link);
    node.scene = this;
}

bool SceneRoots::Contains(const Transform& transform) const
{
    bool found = false;
    roots.ForEach([&](const SceneRootNode& node) {
        // Each visit overwrites found, so the walk must stop at the match.
        found = node.owner == &transform;
        return !found;
    });
    return found;
}

SceneRootNode* SceneRoots::First() const
{
    IntrusiveListNode<SceneRootNode>* first = roots.First();
    return first != nullptr ? first->GetOwner() : nullptr;
}

SceneRoots* GetActiveSceneRoots()
{
    return s_ActiveScene;
}

void SetActiveSceneRoots(SceneRoots* scene)
{
    s_ActiveScene = scene;
}

SceneRoots* GetLastLoadedSceneRoots()
{
    return s_LastLoadedScene;
}

void SetLastLoadedSceneRoots(SceneRoots* scene)
{
    s_LastLoadedScene = scene;
}

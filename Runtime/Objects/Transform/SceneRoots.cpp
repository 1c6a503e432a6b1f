#include "Runtime/Objects/Transform/SceneRoots.h"

namespace
{
SceneRoots* s_ActiveScene = nullptr;
SceneRoots* s_LastLoadedScene = nullptr;
}

void SceneRootNode::Unlink()
{
    if (!IsLinked())
        return;
    previous->next = next;
    next->previous = previous;
    previous = nullptr;
    next = nullptr;
    scene = nullptr;
}

SceneRoots::SceneRoots()
{
    root.previous = &root;
    root.next = &root;
}

SceneRoots::~SceneRoots()
{
    while (root.next != &root)
        root.next->Unlink();
    if (s_ActiveScene == this)
        s_ActiveScene = nullptr;
    if (s_LastLoadedScene == this)
        s_LastLoadedScene = nullptr;
}

void SceneRoots::Add(SceneRootNode& node)
{
    node.Unlink();
    node.previous = root.previous;
    node.next = &root;
    root.previous->next = &node;
    root.previous = &node;
    node.scene = this;
}

bool SceneRoots::Contains(const Transform& transform) const
{
    for (const SceneRootNode* node = root.next; node != &root; node = node->next)
    {
        if (node->owner == &transform)
            return true;
    }
    return false;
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

#pragma once

namespace Quorl
{
class Component;
}
using Component = Quorl::Component;
class GameObject;

// What game objects need of the transform hierarchy. The transform component installs it; until
// then every transform is a root without children.
class ITransformHierarchy
{
public:
    virtual ~ITransformHierarchy() = default;

    // The game object of the transform's parent, or null for a root.
    virtual GameObject* GetParentGameObject(Component& transform) = 0;
    virtual int GetChildCount(Component& transform) = 0;
    virtual GameObject* GetChildGameObject(Component& transform, int index) = 0;
    // Moves the source's parent and children to the destination, with its local values when asked.
    virtual void MoveTransformLinks(Component& source, Component& destination, bool copyValues) = 0;
    virtual void RemoveFromParent(Component& transform) = 0;
};

ITransformHierarchy* GetTransformHierarchy();
void SetTransformHierarchy(ITransformHierarchy* hierarchy);

// Null-safe helpers for callers that hold a game object's transform, or none.
GameObject* GetParentGameObjectOf(Component* transform);
int GetTransformChildCount(Component* transform);
GameObject* GetTransformChildGameObject(Component* transform, int index);

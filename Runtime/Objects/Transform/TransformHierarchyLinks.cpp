/*
 * Answers the game objects' questions about parents and children by casting each component to a
 * Transform and reading its links. One object without state does this; StaticInitialize registers
 * it and StaticCleanup withdraws it. The largest task is the component swap, which reads the old
 * local values, releases both stores, moves the links and only then rebuilds the store and writes
 * the values back.
 */
#include <algorithm>

#include "Runtime/Objects/TransformHierarchyAccess.h"
#include "Runtime/Objects/Transform/RectTransform.h"
#include "Runtime/Objects/Transform/Transform.h"

namespace
{
Transform& AsTransform(Component& component)
{
    // The cast is unchecked, so callers must pass a component that is a Transform.
    return static_cast<Transform&>(component);
}

// The game objects' view of the hierarchy, answered by the transforms.
class TransformHierarchyLinks : public ITransformHierarchy
{
public:
    GameObject* GetParentGameObject(Component& transform) override
    {
        Transform* father = AsTransform(transform).GetParent();
        return father != nullptr ? father->GetGameObjectPtr() : nullptr;
    }

    int GetChildCount(Component& transform) override { return AsTransform(transform).GetChildCount(); }

    GameObject* GetChildGameObject(Component& transform, int index) override
    {
        return AsTransform(transform).GetChild(index).GetGameObjectPtr();
    }

    // The component swap: the destination takes the source's place with its father, children,
    // scene and, when asked, its local values.
    void MoveTransformLinks(Component& source, Component& destination, bool copyValues) override
    {
        Transform& from = AsTransform(source);
        Transform& to = AsTransform(destination);
        // Read before the release below: the current values are in the tree while there is one,
        // and in the serialized fields otherwise.
        const Vector3f position = from.HasTree() ? from.GetLocalPosition() : from.GetSerializedPosition();
        const Quaternionf rotation = from.HasTree() ? from.GetLocalRotation() : from.GetSerializedRotation();
        const Vector3f scale = from.HasTree() ? from.GetLocalScale() : from.GetSerializedScale();
        if (from.HasTree())
            TransformTreeOps::Release(from.GetTree());
        if (to.HasTree())
            TransformTreeOps::Release(to.GetTree());

        MoveFather(from, to);
        MoveChildren(from, to);
        // The scene is read from the source's node before that node is unlinked.
        if (SceneRoots* scene = from.GetSceneRootNode().scene)
            scene->Add(to.GetSceneRootNode());
        from.GetSceneRootNode().Unlink();

        // Rebuild needs the final links, and the setters below come after it so that they write to
        // the new store.
        TransformTreeOps::Rebuild(to);
        if (copyValues)
        {
            to.SetLocalPosition(position);
            to.SetLocalRotation(rotation);
            to.SetLocalScale(scale);
            if (to.GetClassID() == UI::RectTransform::kClassID)
                static_cast<UI::RectTransform&>(to).TakeOverLocalPosition(position);
        }
    }

    void RemoveFromParent(Component& transform) override { AsTransform(transform).RemoveFromParent(true); }

private:
    static void MoveFather(Transform& from, Transform& to)
    {
        Transform* father = from.GetParent();
        if (father == nullptr)
            return;
        dynamic_array<Transform*>& siblings = father->GetChildrenInternal();
        // Replacing in place keeps the sibling index: children A, from, B become A, to, B.
        std::replace(siblings.begin(), siblings.end(), &from, &to);
        to.SetFatherInternal(father);
        from.SetFatherInternal(nullptr);
    }

    static void MoveChildren(Transform& from, Transform& to)
    {
        // The children keep their order and go behind any that the destination already has.
        for (Transform* child : from.GetChildrenInternal())
        {
            child->SetFatherInternal(&to);
            to.GetChildrenInternal().push_back(child);
        }
        from.GetChildrenInternal().clear();
    }
};

TransformHierarchyLinks s_Links;
}

void Transform::StaticInitialize()
{
    SetTransformHierarchy(&s_Links);
}

void Transform::StaticCleanup()
{
    // A hierarchy registered by someone else in the meantime stays in place.
    if (GetTransformHierarchy() == &s_Links)
        SetTransformHierarchy(nullptr);
}

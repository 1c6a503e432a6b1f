/*
 * Keeps one shared pointer to the installed hierarchy and forwards queries to it; for a null
 * transform, or with nothing installed, they answer as for a root without children. A child index
 * is passed on as given, without a range check.
 */
#include "Runtime/Objects/TransformHierarchyAccess.h"

namespace
{
ITransformHierarchy* s_Hierarchy = nullptr;
}

ITransformHierarchy* GetTransformHierarchy()
{
    return s_Hierarchy;
}

void SetTransformHierarchy(ITransformHierarchy* hierarchy)
{
    s_Hierarchy = hierarchy;
}

GameObject* GetParentGameObjectOf(Component* transform)
{
    return transform != nullptr && s_Hierarchy != nullptr ? s_Hierarchy->GetParentGameObject(*transform) : nullptr;
}

int GetTransformChildCount(Component* transform)
{
    return transform != nullptr && s_Hierarchy != nullptr ? s_Hierarchy->GetChildCount(*transform) : 0;
}

GameObject* GetTransformChildGameObject(Component* transform, int index)
{
    return transform != nullptr && s_Hierarchy != nullptr ? s_Hierarchy->GetChildGameObject(*transform, index) : nullptr;
}

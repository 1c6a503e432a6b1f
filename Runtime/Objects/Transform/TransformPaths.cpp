/*
 * Builds slash-separated paths from transform names and resolves such paths back to transforms.
 * The relative search uses up one component per call and recurses with the rest; a leading slash
 * hands over to the search through the active game objects, which returns to the relative search
 * for what follows the first name. Both share one nesting counter, which bounds the recursion.
 */
#include <cstring>

#include "Runtime/Objects/ActiveGameObjectLists.h"
#include "Runtime/Objects/GameObject.h"
#include "Runtime/Objects/Transform/Transform.h"

namespace
{
int s_PathNesting = 0;

// Counts one level of path lookup for as long as it lives.
class PathNestingScope
{
public:
    PathNestingScope() { ++s_PathNesting; }
    ~PathNestingScope() { --s_PathNesting; }
    // A copy would lower the counter a second time when destroyed.
    PathNestingScope(const PathNestingScope&) = delete;
    PathNestingScope& operator=(const PathNestingScope&) = delete;
    bool IsTooDeep() const { return s_PathNesting > Transform::kMaxPathNesting; }
};

size_t ComponentLength(const char* path)
{
    // "Arm/Hand" gives 3, and a path without a slash gives its whole length.
    const char* slash = std::strchr(path, '/');
    return slash != nullptr ? static_cast<size_t>(slash - path) : std::strlen(path);
}

bool NameEquals(const char* name, const char* component, size_t length)
{
    // The component is not terminated at its end, so the lengths are compared first: "Armour" does
    // not match "Arm/Hand".
    return std::strlen(name) == length && std::memcmp(name, component, length) == 0;
}

// The match of one game object against the path's first component and the rest after it.
Transform* MatchActiveGameObject(GameObject& gameObject, const char* path, size_t length, bool rootOnly)
{
    if (!NameEquals(gameObject.GetName(), path, length))
        return nullptr;
    auto* transform = static_cast<Transform*>(gameObject.FindTransformComponent());
    if (transform == nullptr || (rootOnly && transform->GetParent() != nullptr))
        return nullptr;
    if (path[length] == '\0')
        return transform;
    // Skips the slash. The next level must be active, while deeper levels are searched without
    // that condition.
    return transform->FindRelativeTransformWithPath(path + length + 1, true);
}
}

EngineString Transform::CalculateTransformPath(const Transform& transform, const Transform* stopAt)
{
    EngineString path;
    // The stopping transform is left out: for Body/Arm/Hand, stopping at Body gives "Arm/Hand". If
    // it is null or not an ancestor, the path starts at the root.
    for (const Transform* current = &transform; current != nullptr && current != stopAt; current = current->m_Father)
    {
        const char* name = current->GetName();
        path = path.empty() ? EngineString(name) : EngineString(name) + "/" + path;
    }
    return path;
}

// Siblings of equal names are tried in order: a later one may hold the rest of the path.
Transform* Transform::FindRelativeTransformWithPath(const char* path, bool activeOnly)
{
    PathNestingScope nesting;
    if (nesting.IsTooDeep())
        return nullptr;
    if (path[0] == '\0')
        return this;
    if (path[0] == '.' && path[1] == '.' && (path[2] == '\0' || path[2] == '/'))
    {
        // At a root, ".." finds nothing, whatever follows it.
        if (path[2] == '\0' || m_Father == nullptr)
            return m_Father;
        return m_Father->FindRelativeTransformWithPath(path + 3, false);
    }
    if (path[0] == '/')
        return FindActiveTransformWithPath(path);

    const size_t length = ComponentLength(path);
    for (Transform* child : m_Children)
    {
        // Only direct children are filtered; the recursion below passes false.
        if (activeOnly && (child->GetGameObjectPtr() == nullptr || !child->GetGameObjectPtr()->IsActiveInHierarchy()))
            continue;
        if (!NameEquals(child->GetName(), path, length))
            continue;
        if (path[length] == '\0')
            return child;
        if (Transform* found = child->FindRelativeTransformWithPath(path + length + 1, false))
            return found;
    }
    return nullptr;
}

Transform* Transform::FindActiveTransformWithPath(const char* path)
{
    const bool rootOnly = path[0] == '/';
    if (rootOnly)
        ++path;
    ActiveGameObjectLists* lists = GetActiveGameObjectLists();
    // A lone "/" finds nothing, unlike the empty relative path, which gives the transform itself.
    if (path[0] == '\0' || lists == nullptr)
        return nullptr;
    const size_t length = ComponentLength(path);
    Transform* result = nullptr;
    auto visit = [&](GameObject& gameObject) {
        result = MatchActiveGameObject(gameObject, path, length, rootOnly);
        // Asks to go on only while nothing is found, since a further call would overwrite the
        // result.
        return result == nullptr;
    };
    // Tagged objects come first, so they win over untagged ones that match the same path.
    lists->tagged.ForEach(visit);
    if (result == nullptr)
        lists->untagged.ForEach(visit);
    return result;
}

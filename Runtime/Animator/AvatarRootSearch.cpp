/*
 * Scores the transforms of a hierarchy by how much of an avatar's skeleton lies below them and
 * returns the best one. FindAvatarRoot lists the hierarchy with parents first, then scores
 * candidates either by recursive path hashes or by a flat comparison of child names, and may stop
 * before the end of the list. The CRC register is handed down the recursion, so each level adds
 * only its own names.
 */
#include "Runtime/Animator/AvatarRootSearch.h"

#include "Runtime/Kinemo/NameHash.h"
#include "Runtime/Core/Containers/dynamic_array.h"
#include "Runtime/Objects/Transform/Transform.h"

namespace
{
constexpr char kPathSeparator = '/';

void CollectHierarchy(Transform& transform, dynamic_array<Transform*>& list)
{
    list.push_back(&transform);
    for (int i = 0; i < transform.GetChildCount(); ++i)
        CollectHierarchy(transform.GetChild(i), list);
}
}

Transform* FindChildByPathHash(const Transform& transform, uint32_t parentRegister, uint32_t target, int start, uint32_t& childRegister)
{
    // With no children the loop body is not entered, so the modulo cannot divide by zero. With
    // start 2 and three children the order is 2, 0, 1.
    const int count = transform.GetChildCount();
    for (int k = 0; k < count; ++k)
    {
        Transform& child = transform.GetChild((start + k) % count);
        const uint32_t childState = kinemo::ContinuePathHash(parentRegister, kPathSeparator, child.GetName());
        if (CrcFinalize(childState) == target)
        {
            childRegister = childState;
            return &child;
        }
    }
    return nullptr;
}

int CountSkeletonPathMatches(const Transform& transform, const kinemo::skeleton::Skeleton& skeleton, int32_t parent, uint32_t parentRegister)
{
    int sum = 0, found = 0;
    // Starting at the parent's own index relies on nodes being stored after their parents. Passing
    // found as the search start makes the first try a hit when the children lie in skeleton order.
    for (uint32_t j = uint32_t(parent); j < skeleton.m_NodeCount; ++j)
    {
        if (skeleton.m_Node[j].m_ParentId != parent)
            continue;
        uint32_t childRegister = 0;
        if (const Transform* child = FindChildByPathHash(transform, parentRegister, skeleton.m_ID[j], found, childRegister))
        {
            sum += 1 + CountSkeletonPathMatches(*child, skeleton, int32_t(j), childRegister);
            ++found;
        }
    }
    return sum;
}

int CountChildNameMatches(const Transform& transform, uint32_t nodeCount, const uint32_t* nameHashes)
{
    int sum = 0;
    for (int i = 0; i < transform.GetChildCount(); ++i)
    {
        const uint32_t hash = kinemo::NameHash(transform.GetChild(i).GetName());
        for (uint32_t k = 0; k < nodeCount; ++k)
            sum += nameHashes[k] == hash ? 1 : 0;
    }
    return sum;
}

Transform* FindAvatarRoot(const kinemo::skeleton::Skeleton& skeleton, const uint32_t* nameHashes, Transform& start, bool matchPaths)
{
    dynamic_array<Transform*> candidates(kMemTempAlloc);
    candidates.reserve(size_t(skeleton.m_NodeCount) * 2);
    CollectHierarchy(start, candidates);
    Transform* best = nullptr;
    int bestScore = 0;
    for (size_t i = 0; i < candidates.size(); ++i)
    {
        const int score = matchPaths ? CountSkeletonPathMatches(*candidates[i], skeleton, 0, CrcInit())
                                     : CountChildNameMatches(*candidates[i], skeleton.m_NodeCount, nameHashes);
        // Strictly greater keeps the earlier candidate on a tie, and a score of 0 leaves the
        // result null.
        if (score > bestScore)
        {
            best = candidates[i];
            bestScore = score;
        }
        // Every later candidate has fewer transforms below it than remain after this one.
        if (size_t(bestScore) >= candidates.size() - i - 1)
            break;
    }
    return best;
}

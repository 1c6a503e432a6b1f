#pragma once
#include <cstdint>

#include "Runtime/Kinemo/Skeleton.h"

class Transform;

// Finding, below an animator, the transform that plays its avatar's root: each candidate scores
// how many skeleton nodes it finds below itself, by path hash or by name hash. Paths hash
// incrementally (a child's CRC register continues its parent's), so no path text is built.

// The first child, searching from start round the children, whose path (parent register, "/",
// name) hashes to target; its register goes to childRegister. Null when none does.
Transform* FindChildByPathHash(const Transform& transform, uint32_t parentRegister, uint32_t target, int start, uint32_t& childRegister);
// The skeleton nodes below node parent found below the transform, by path hash.
int CountSkeletonPathMatches(const Transform& transform, const kinemo::skeleton::Skeleton& skeleton, int32_t parent, uint32_t parentRegister);
// Over the direct children: how many of the first nodeCount name hashes equal each child's.
int CountChildNameMatches(const Transform& transform, uint32_t nodeCount, const uint32_t* nameHashes);
// The best scoring transform of start's subtree (the first of equals, in pre-order); null when
// none scores.
Transform* FindAvatarRoot(const kinemo::skeleton::Skeleton& skeleton, const uint32_t* nameHashes, Transform& start, bool matchPaths);

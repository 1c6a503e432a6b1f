#pragma once
#include <cstdint>

#include "Runtime/Core/Math/Matrix4x4f.h"
#include "Runtime/Objects/IAnimation.h"

class Animator;

// A skinned mesh driven by an animator whose hierarchy was flattened: its bones are nodes of the
// animator's avatar skeleton, and the skinning matrices come from the animator's evaluated pose.

// The avatar skeleton node of each bone path hash (0xFFFF from the first one the skeleton lacks,
// which is logged). False when the animator has real bone transforms, has no avatar skeleton, or
// a bone is missing.
bool MapBonesToSkeleton(const Animator& animator, const uint32_t* boneHashes, int32_t count, uint16_t* nodes);

// Fills the job's matrices: each bone's global matrix seen from the mesh root (scale removed),
// times its bind pose; then frees the record and releases the mesh data. Runs on a worker after
// the animator's job fence.
void RunAnimatorSkinningJob(AnimatorSkinningJob* job);

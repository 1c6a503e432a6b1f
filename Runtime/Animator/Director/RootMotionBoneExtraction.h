#pragma once
#include "Runtime/Kinemo/AvatarConstant.h"
#include "Runtime/Kinemo/KinemoMathTypes.h"
#include "Runtime/Kinemo/ValueArrayPose.h"
#include "Runtime/Serialize/Blob/KinemoAllocator.h"

// A generic avatar's root motion moves its root by the motion transform; the bone the motion was
// taken from must not move a second time. Re-expresses the root-motion bone's values so that its
// world pose stays what the values gave while the root stands at motionX instead of the identity.
// The chain from the bone up to the root (the root excluded) is written back; nothing happens for
// an avatar without a root-motion skeleton or when the temporary poses cannot be made.
void ExtractRootMotionBone(const kinemo::AvatarConstant& avatar, const kinemo::TransformValueIndex* indices, const kinemo::math::xform& motionX,
                           kinemo::ValueArray& values, kinemo::memory::Allocator& temp);

#pragma once
// The skinning kernels compiled for FMA instructions (x86-64 only); call them only when the
// processor has FMA. Same results as the portable ones.
#include "Runtime/Core/Math/Matrix4x4f.h"

#if defined(__x86_64__) && defined(__GNUC__) && !defined(__clang__)
#define QUORL_HAS_FMA_SKINNING 1
namespace SkinningFma
{
#define QUORL_DECLARE_FMA_SKIN_KERNEL(suffix)                                                                          \
    void SkinVertices##suffix(const Matrix4x4f*, const void*, const void*, const void*, void*);
QUORL_DECLARE_FMA_SKIN_KERNEL(1BonePos)
QUORL_DECLARE_FMA_SKIN_KERNEL(1BonePosNormal)
QUORL_DECLARE_FMA_SKIN_KERNEL(1BonePosNormalTangent)
QUORL_DECLARE_FMA_SKIN_KERNEL(2BonePos)
QUORL_DECLARE_FMA_SKIN_KERNEL(2BonePosNormal)
QUORL_DECLARE_FMA_SKIN_KERNEL(2BonePosNormalTangent)
QUORL_DECLARE_FMA_SKIN_KERNEL(4BonePos)
QUORL_DECLARE_FMA_SKIN_KERNEL(4BonePosNormal)
QUORL_DECLARE_FMA_SKIN_KERNEL(4BonePosNormalTangent)
#undef QUORL_DECLARE_FMA_SKIN_KERNEL
}
#endif

// The skinning kernels built for processors with FMA instructions; SkinningKernels.cpp calls
// them when the running processor has them.
#if defined(__x86_64__) && defined(__GNUC__) && !defined(__clang__)
#pragma GCC target("fma")
#include "Runtime/Core/Math/SkinningKernelLoop.h"
#include "Runtime/Core/Math/SkinningKernelsFma.h"

#define QUORL_DEFINE_SKIN_KERNEL(prefix, suffix, bones, normal, tangent)                                               \
    void prefix##suffix(const Matrix4x4f* b, const void* s, const void* e, const void* i, void* d)                     \
    {                                                                                                                  \
        SkinVerticesLoop<bones, normal, tangent>(b, s, e, i, d);                                                       \
    }

namespace SkinningFma
{
QUORL_DEFINE_SKIN_KERNELS(SkinVertices)
}
#endif

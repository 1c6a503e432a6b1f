/*
 * Defines the portable entry points for skinning and selects one by bone count and channels. Each
 * kernel hands over to its FMA twin when the processor has the instructions, and otherwise runs
 * the shared loop compiled here. On platforms without the FMA build, the dispatch macro expands to
 * nothing.
 */
#include "Runtime/Core/Math/SkinningKernels.h"

#include "Runtime/Core/Math/SkinningKernelLoop.h"
#include "Runtime/Core/Math/SkinningKernelsFma.h"

namespace
{
#if QUORL_HAS_FMA_SKINNING
bool DetectFmaInstructions()
{
    // This runs during static initialisation, so the processor data is set up explicitly before
    // the query.
    __builtin_cpu_init();
    return __builtin_cpu_supports("fma");
}
// Decided once at start-up so that the kernels themselves take no guard or lock.
const bool kUseFmaKernels = DetectFmaInstructions();
// The return leaves the enclosing kernel, so the portable loop after it runs only when the flag is
// false. That includes a call made before the flag is initialised, when it still reads as zero.
#define QUORL_FMA_DISPATCH(suffix, ...)                                                                                \
    if (kUseFmaKernels)                                                                                                \
        return SkinningFma::SkinVertices##suffix(__VA_ARGS__);
#else
#define QUORL_FMA_DISPATCH(suffix, ...)
#endif
}

// Both builds round every multiply-add once, so the processor's choice never changes the bytes.
#define QUORL_DEFINE_SKIN_KERNEL(prefix, suffix, bones, normal, tangent)                                               \
    void prefix##suffix(const Matrix4x4f* b, const void* s, const void* e, const void* i, void* d)                     \
    {                                                                                                                  \
        QUORL_FMA_DISPATCH(suffix, b, s, e, i, d)                                                                      \
        SkinVerticesLoop<bones, normal, tangent>(b, s, e, i, d);                                                       \
    }

QUORL_DEFINE_SKIN_KERNELS(SkinVertices)

SkinVerticesKernel SelectSkinVerticesKernel(int bonesPerVertex, bool hasNormals, bool hasTangents)
{
    // Rows stand for 1, 2 and 4 bones, columns for position, plus normal, plus tangent.
    static const SkinVerticesKernel kKernels[3][3] = {
        {SkinVertices1BonePos, SkinVertices1BonePosNormal, SkinVertices1BonePosNormalTangent},
        {SkinVertices2BonePos, SkinVertices2BonePosNormal, SkinVertices2BonePosNormalTangent},
        {SkinVertices4BonePos, SkinVertices4BonePosNormal, SkinVertices4BonePosNormalTangent},
    };
    if (hasTangents && !hasNormals)
        return nullptr;
    // Four bones with normals and tangents select row 2, column 2; three bones give -1 and so
    // null.
    const int row = bonesPerVertex == 1 ? 0 : bonesPerVertex == 2 ? 1 : bonesPerVertex == 4 ? 2 : -1;
    if (row < 0)
        return nullptr;
    return kKernels[row][hasTangents ? 2 : hasNormals ? 1 : 0];
}

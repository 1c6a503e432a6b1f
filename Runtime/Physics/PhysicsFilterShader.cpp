/*
 * Decides for a pair of shapes whether it is suppressed and, if not, which contact, trigger and
 * continuous-detection flags it gets. The decision comes from the shapes' filter data, the
 * manager's layer settings and a registered query held in a global.
 */
#include "Runtime/Physics/PhysicsFilterShader.h"

#include "Runtime/Physics/PhysicsManager.h"

namespace
{
IgnoredColliderPairQuery g_IgnoredColliderPair = nullptr;

uintptr_t ColliderOf(const PhysicsKit::FilterData& data)
{
    return static_cast<uintptr_t>(data.word1) | (static_cast<uintptr_t>(data.word3) << 32);
}

bool IsPairIgnored(const PhysicsKit::FilterData& data0, const PhysicsKit::FilterData& data1)
{
    const uintptr_t first = ColliderOf(data0);
    const uintptr_t second = ColliderOf(data1);
    // No query, or a shape without a collider address, means the pair is not ignored.
    return g_IgnoredColliderPair != nullptr && first != 0 && second != 0 && g_IgnoredColliderPair(first, second);
}

// A static shape against a continuous body, or a dynamic shape against a continuous-dynamic one.
bool NeedsContinuousDetection(uint32_t a, uint32_t b)
{
    // Shifting by 2 lines the continuous bits up with the body kinds. Static 1 against dynamic
    // continuous 6 matches, as 6 >> 2 is 1; plain dynamic 2 needs 14, as 14 >> 2 is 3. The mask
    // keeps a shifted detection-off bit from matching kFilterContinuous.
    return (((a & (b >> 2)) | (b & (a >> 2))) & 0x3FF3) != 0;
}
}

void SetIgnoredColliderPairQuery(IgnoredColliderPairQuery query) { g_IgnoredColliderPair = query; }

PhysicsKit::FilterFlags PhysicsFilterShader(PhysicsKit::FilterObjectAttributes attributes0, PhysicsKit::FilterData data0,
                                            PhysicsKit::FilterObjectAttributes attributes1, PhysicsKit::FilterData data1,
                                            PhysicsKit::PairFlags& pairFlags, const void* /*constantBlock*/, uint32_t /*constantBlockSize*/)
{
    const int layer0 = static_cast<int>(data0.word0 & kFilterLayerMask);
    const int layer1 = static_cast<int>(data1.word0 & kFilterLayerMask);
    const bool layersIgnored = PhysicsManagerExists() && GetPhysicsManager().GetIgnoreLayerCollision(layer0, layer1);
    if (((data0.word2 | data1.word2) & kFilterDetectionOff) || layersIgnored || IsPairIgnored(data0, data1))
    {
        pairFlags = 0;
        return PhysicsKit::kFilterSuppress;
    }
    // A report wanted by either shape is enabled for the pair, and the shift discards the layers:
    // 0x21C05 | 0x21403 is 0x21C07, which gives 0x21C.
    pairFlags = (data0.word0 | data1.word0) >> kFilterReportShift;
    if ((attributes0 | attributes1) & PhysicsKit::kFilterObjectTrigger)
        pairFlags |= PhysicsKit::kPairTriggerDefault;
    else
        pairFlags |= PhysicsKit::kPairContactDefault;
    if (NeedsContinuousDetection(data0.word2, data1.word2))
        pairFlags |= PhysicsKit::kPairSolveContact | PhysicsKit::kPairDetectCcdContact;
    return PhysicsKit::kFilterDefault;
}

/*
 * Sets up a human with no bones mapped and a normalised mass per bone, and decides whether a
 * loaded one can be used.
 */
#include "Runtime/Kinemo/Human.h"

#include <algorithm>

namespace kinemo::human
{
// Indexed by HumanBone. The eyes and the jaw, the last three, weigh nothing.
const float kDefaultHumanBoneMass[kHumanBoneCount] = {
    12.0f, 10.0f, 10.0f, 4.0f, 4.0f, 0.8f, 0.8f, 2.5f, 24.0f, 1.0f, 4.0f, 0.5f,
    0.5f,  2.0f,  2.0f,  1.5f, 1.5f, 0.5f, 0.5f, 0.2f, 0.2f,  0.0f, 0.0f, 0.0f,
};

Hand::Hand()
{
    // Unmapped must be -1, since 0 is a valid node index.
    std::fill_n(m_HandBoneIndex, kHandBoneCount, -1);
}

Human::Human()
{
    std::fill_n(m_HumanBoneIndex, kHumanBoneCount, -1);
    std::fill_n(m_ColliderIndex, kHumanBoneCount, -1);
    // Summed in single precision, in bone order.
    float total = 0.0f;
    for (float mass : kDefaultHumanBoneMass)
        total += mass;
    // The hips, for example, get 12 / 82.5, about 0.145.
    for (size_t i = 0; i < kHumanBoneCount; ++i)
        m_HumanBoneMass[i] = kDefaultHumanBoneMass[i] / total;
}

bool HasHumanSkeleton(const Human* human)
{
    return human != nullptr && !human->m_Skeleton.IsNull() && human->m_Skeleton->m_NodeCount > 0;
}

bool IsHumanComplete(const Human& human)
{
    if (!HasHumanSkeleton(&human))
        return false;
    constexpr HumanBone kRequiredBones[] = {kHips,         kSpine,         kHead,         kLeftUpperLeg, kRightUpperLeg,
                                            kLeftLowerLeg, kRightLowerLeg, kLeftFoot,     kRightFoot,    kLeftUpperArm,
                                            kRightUpperArm, kLeftLowerArm, kRightLowerArm, kLeftHand,    kRightHand};
    // Converted to signed so that the comparison with the signed bone indices stays a signed one.
    const int32_t nodeCount = int32_t(human.m_Skeleton->m_NodeCount);
    for (const HumanBone bone : kRequiredBones)
        if (human.m_HumanBoneIndex[bone] < 0 || human.m_HumanBoneIndex[bone] >= nodeCount)
            return false;
    float massSum = 0.0f;
    for (const float mass : human.m_HumanBoneMass)
        massSum += mass;
    // Masses that are all zero fail here, and so does a NaN sum, as it compares false.
    return massSum > 0.0f;
}
}

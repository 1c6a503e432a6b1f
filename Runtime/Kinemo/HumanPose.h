#pragma once
#include <cstddef>
#include <cstdint>

#include "Runtime/Kinemo/HumanPoseMask.h"
#include "Runtime/Kinemo/KinemoMathTypes.h"
#include "Runtime/Serialize/Blob/BlobArrays.h"

// A humanoid pose: root, look-at, the four IK goals, both hands and every muscle value.
// Constructed as the default pose: identity transforms, zero weights and degrees of freedom.
namespace kinemo::human
{
constexpr size_t kGoalCount = 4;
constexpr size_t kHandDoFCount = 20;
constexpr size_t kHumanDoFCount = 52;
constexpr size_t kHumanTDoFCount = 7;

struct HumanGoal
{
    math::xform m_X;
    float m_WeightT = 0.0f;
    float m_WeightR = 0.0f;
    math::float3 m_HintT;
    float m_HintWeightT = 0.0f;

    static constexpr size_t kStoredSize = 64;
    static const char* GetTypeString() { return "HumanGoal"; }
    template<class TransferVisitor>
    void TransferFields(TransferVisitor& transfer)
    {
        transfer.Transfer(m_X, "m_X");
        transfer.Transfer(m_WeightT, "m_WeightT");
        transfer.Transfer(m_WeightR, "m_WeightR");
        transfer.Transfer(m_HintT, "m_HintT");
        transfer.Transfer(m_HintWeightT, "m_HintWeightT");
    }
};

struct HandPose
{
    math::xform m_GrabX;
    float m_DoFArray[kHandDoFCount] = {};
    float m_Override = 0.0f;
    float m_CloseOpen = 0.0f;
    float m_InOut = 0.0f;
    float m_Grab = 0.0f;

    static constexpr size_t kStoredSize = 140;
    static const char* GetTypeString() { return "HandPose"; }
    template<class TransferVisitor>
    void TransferFields(TransferVisitor& transfer)
    {
        transfer.Transfer(m_GrabX, "m_GrabX");
        TransferStaticArray(transfer, m_DoFArray, "m_DoFArray");
        transfer.Transfer(m_Override, "m_Override");
        transfer.Transfer(m_CloseOpen, "m_CloseOpen");
        transfer.Transfer(m_InOut, "m_InOut");
        transfer.Transfer(m_Grab, "m_Grab");
    }
};

struct alignas(16) HumanPose
{
    math::xform m_RootX;
    math::float3 m_LookAtPosition;
    math::float4 m_LookAtWeight;
    HumanGoal m_GoalArray[kGoalCount];
    HandPose m_LeftHandPose;
    HandPose m_RightHandPose;
    float m_DoFArray[kHumanDoFCount] = {};
    math::float3 m_TDoFArray[kHumanTDoFCount];

    static constexpr size_t kStoredSize = 908;
    static const char* GetTypeString() { return "HumanPose"; }
    template<class TransferVisitor>
    void TransferFields(TransferVisitor& transfer)
    {
        transfer.Transfer(m_RootX, "m_RootX");
        transfer.Transfer(m_LookAtPosition, "m_LookAtPosition");
        transfer.Transfer(m_LookAtWeight, "m_LookAtWeight");
        TransferStaticArray(transfer, m_GoalArray, "m_GoalArray");
        transfer.Transfer(m_LeftHandPose, "m_LeftHandPose");
        transfer.Transfer(m_RightHandPose, "m_RightHandPose");
        TransferStaticArray(transfer, m_DoFArray, "m_DoFArray");
        TransferStaticArray(transfer, m_TDoFArray, "m_TDoFArray");
    }
};

constexpr uint32_t kMaskRootBit = 0;
constexpr uint32_t kMaskFirstMuscleBit = 1;
constexpr uint32_t kMaskFirstGoalBit = 53;
constexpr uint32_t kMaskLeftHandBit = 57;
constexpr uint32_t kMaskRightHandBit = 58;
constexpr uint32_t kMaskFirstTDoFBit = 59;

inline HumanPoseMask FullHumanPoseMask()
{
    return HumanPoseMask{0xFFFFFFFFu, 0xFFFFFFFFu, 3u};
}
inline bool IsFullHumanPoseMask(const HumanPoseMask& mask)
{
    return mask.word0 == 0xFFFFFFFFu && mask.word1 == 0xFFFFFFFFu && mask.word2 == 3u;
}
inline bool MaskHasLeftFootGoal(const HumanPoseMask& mask) { return mask.Test(kMaskFirstGoalBit); }
inline bool MaskHasRightFootGoal(const HumanPoseMask& mask) { return mask.Test(kMaskFirstGoalBit + 1); }

// The pose arithmetic touches root and goal transforms, muscles, finger muscles and translation
// degrees only; weights, hints, look-at and the hands' grab values stay as constructed.
void HumanPoseReset(HumanPose& pose);
void HumanPoseCopy(HumanPose& destination, const HumanPose& source, bool musclesOnly);
// Selected parts copied, the others reset; the full mask copies everything.
void HumanPoseCopyMasked(HumanPose& destination, const HumanPose& source, const HumanPoseMask& mask);
void HumanPoseResetMasked(HumanPose& pose, const HumanPoseMask& mask);
// out may be a or b.
void HumanPoseAdd(HumanPose& out, const HumanPose& a, const HumanPose& b);
void HumanPoseSub(HumanPose& out, const HumanPose& a, const HumanPose& b);
void HumanPoseWeight(HumanPose& out, const HumanPose& in, float w);
// Left and right exchanged, in place.
void HumanPoseMirror(HumanPose& pose);
// A transform seen in the mirror: x negated, the rotation's y and z parts negated.
math::xform MirroredXform(const math::xform& x);
// A goal's transform mirrored and turned into the other side's goal frame (feet half a turn about
// y, hands about z).
math::xform MirroredGoalXform(const math::xform& x, uint32_t goal);
}

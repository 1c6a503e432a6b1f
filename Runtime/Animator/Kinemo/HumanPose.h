/*
 * Plain data for a humanoid pose, together with the code that serializes it. HumanPose nests the
 * goal and hand structures, and each type hands its fields to a visitor in declaration order. Each
 * also states its stored size by hand, so a change to a field has to be carried through to its
 * transfer call, its own kStoredSize and that of the pose around it.
 */
#pragma once
#include <cstddef>

#include "Runtime/Animator/Kinemo/KinemoMathTypes.h"
#include "Runtime/Serialize/Blob/BlobArrays.h"

// A humanoid pose: root, look-at, the four IK goals, both hands and every muscle value.
// Constructed as the default pose: identity transforms, zero weights and degrees of freedom.
namespace kinemo::human
{
constexpr size_t kGoalCount = 4;
// Five fingers with four values each, as in the finger names of the generic bindings.
constexpr size_t kHandDoFCount = 20;
// Equals the number of body muscle names in the generic bindings; finger values are kept apart, in
// the hand poses.
constexpr size_t kHumanDoFCount = 52;
constexpr size_t kHumanTDoFCount = 7;

struct HumanGoal
{
    math::xform m_X;
    float m_WeightT = 0.0f;
    float m_WeightR = 0.0f;
    math::float3 m_HintT;
    float m_HintWeightT = 0.0f;

    // The three weights and the hint position take 3 * 4 + 12 = 24 bytes, which leaves 40 for the
    // transform.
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

    // 40 for the transform, 20 * 4 = 80 for the finger values and 16 for the four floats make 136;
    // the array takes 4 bytes more than its elements.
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

struct HumanPose
{
    math::xform m_RootX;
    math::float3 m_LookAtPosition;
    math::float4 m_LookAtWeight;
    HumanGoal m_GoalArray[kGoalCount];
    HandPose m_LeftHandPose;
    HandPose m_RightHandPose;
    float m_DoFArray[kHumanDoFCount] = {};
    math::float3 m_TDoFArray[kHumanTDoFCount];

    // Sums to 40 + 12 + 16 for root and look-at, 4 * 64 for the goals, 2 * 140 for the hands, 52 *
    // 4 and 7 * 12 for the two value arrays, and 4 extra bytes for each of the three arrays: 908.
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
}

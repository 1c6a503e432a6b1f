#pragma once
#include <cstddef>
#include <cstdint>

#include "Runtime/Kinemo/KinemoMathTypes.h"
#include "Runtime/Kinemo/Skeleton.h"
#include "Runtime/Serialize/Blob/BlobArrays.h"
#include "Runtime/Serialize/Blob/OffsetPtr.h"

// The humanoid description an avatar maps onto its skeleton: which human skeleton node plays each
// of the 24 human bones and each finger phalange, the bones' masses and the per-avatar tuning of
// twist, stretch, scale and feet spacing.
namespace kinemo::human
{
enum HumanBone : uint32_t
{
    kHips,
    kLeftUpperLeg,
    kRightUpperLeg,
    kLeftLowerLeg,
    kRightLowerLeg,
    kLeftFoot,
    kRightFoot,
    kSpine,
    kChest,
    kNeck,
    kHead,
    kLeftShoulder,
    kRightShoulder,
    kLeftUpperArm,
    kRightUpperArm,
    kLeftLowerArm,
    kRightLowerArm,
    kLeftHand,
    kRightHand,
    kLeftToes,
    kRightToes,
    kLeftEye,
    kRightEye,
    kJaw,
    kHumanBoneCount
};

constexpr size_t kFingerCount = 5;
constexpr size_t kPhalangeCount = 3;
constexpr size_t kHandBoneCount = kFingerCount * kPhalangeCount;

// Finger f's phalange p is at 3f + p; -1 where the avatar has no such bone.
struct Hand
{
    int32_t m_HandBoneIndex[kHandBoneCount];

    Hand();

    static const char* GetTypeString() { return "Hand"; }
    template<class TransferVisitor>
    void TransferFields(TransferVisitor& transfer)
    {
        TransferStaticArray(transfer, m_HandBoneIndex, "m_HandBoneIndex");
    }
};

// An attachment point on a human bone.
struct alignas(16) Handle
{
    math::xform m_X;
    uint32_t m_ParentHumanIndex = 0xFFFFFFFF;
    uint32_t m_ID = 0xFFFFFFFF;

    static constexpr size_t kStoredSize = 48;
    static const char* GetTypeString() { return "Handle"; }
    template<class TransferVisitor>
    void TransferFields(TransferVisitor& transfer)
    {
        transfer.Transfer(m_X, "m_X");
        transfer.Transfer(m_ParentHumanIndex, "m_ParentHumanIndex");
        transfer.Transfer(m_ID, "m_ID");
    }
};

// A bone's collision shape; the motion types and limits are carried for the tools.
struct alignas(16) Collider
{
    math::xform m_X;
    uint32_t m_Type = 1;
    uint32_t m_XMotionType = 0;
    uint32_t m_YMotionType = 0;
    uint32_t m_ZMotionType = 0;
    float m_MinLimitX = 0.0f;
    float m_MaxLimitX = 0.0f;
    float m_MaxLimitY = 0.0f;
    float m_MaxLimitZ = 0.0f;

    static constexpr size_t kStoredSize = 72;
    static const char* GetTypeString() { return "Collider"; }
    template<class TransferVisitor>
    void TransferFields(TransferVisitor& transfer)
    {
        transfer.Transfer(m_X, "m_X");
        transfer.Transfer(m_Type, "m_Type");
        transfer.Transfer(m_XMotionType, "m_XMotionType");
        transfer.Transfer(m_YMotionType, "m_YMotionType");
        transfer.Transfer(m_ZMotionType, "m_ZMotionType");
        transfer.Transfer(m_MinLimitX, "m_MinLimitX");
        transfer.Transfer(m_MaxLimitX, "m_MaxLimitX");
        transfer.Transfer(m_MaxLimitY, "m_MaxLimitY");
        transfer.Transfer(m_MaxLimitZ, "m_MaxLimitZ");
    }
};

// Constructed with no skeleton, every bone unmapped and the default masses normalised to sum 1.
struct alignas(16) Human
{
    math::xform m_RootX;
    OffsetPtr<skeleton::Skeleton> m_Skeleton;
    OffsetPtr<skeleton::SkeletonPose> m_SkeletonPose;
    OffsetPtr<Hand> m_LeftHand;
    OffsetPtr<Hand> m_RightHand;
    uint32_t m_HandlesCount = 0;
    OffsetPtr<Handle> m_Handles;
    uint32_t m_ColliderCount = 0;
    OffsetPtr<Collider> m_ColliderArray;
    int32_t m_HumanBoneIndex[kHumanBoneCount];
    float m_HumanBoneMass[kHumanBoneCount];
    int32_t m_ColliderIndex[kHumanBoneCount];
    float m_Scale = 1.0f;
    float m_ArmTwist = 0.5f;
    float m_ForeArmTwist = 0.5f;
    float m_UpperLegTwist = 0.5f;
    float m_LegTwist = 0.5f;
    float m_ArmStretch = 0.05f;
    float m_LegStretch = 0.05f;
    float m_FeetSpacing = 0.0f;
    bool m_HasLeftHand = false;
    bool m_HasRightHand = false;
    bool m_HasTDoF = false;

    Human();

    static const char* GetTypeString() { return "Human"; }
    template<class TransferVisitor>
    void TransferFields(TransferVisitor& transfer)
    {
        transfer.Transfer(m_RootX, "m_RootX");
        transfer.Transfer(m_Skeleton, "m_Skeleton");
        transfer.Transfer(m_SkeletonPose, "m_SkeletonPose");
        transfer.Transfer(m_LeftHand, "m_LeftHand");
        transfer.Transfer(m_RightHand, "m_RightHand");
        TransferBlobArray(transfer, m_HandlesCount, m_Handles, "m_Handles");
        TransferBlobArray(transfer, m_ColliderCount, m_ColliderArray, "m_ColliderArray");
        TransferStaticArray(transfer, m_HumanBoneIndex, "m_HumanBoneIndex");
        TransferStaticArray(transfer, m_HumanBoneMass, "m_HumanBoneMass");
        TransferStaticArray(transfer, m_ColliderIndex, "m_ColliderIndex");
        transfer.Transfer(m_Scale, "m_Scale");
        transfer.Transfer(m_ArmTwist, "m_ArmTwist");
        transfer.Transfer(m_ForeArmTwist, "m_ForeArmTwist");
        transfer.Transfer(m_UpperLegTwist, "m_UpperLegTwist");
        transfer.Transfer(m_LegTwist, "m_LegTwist");
        transfer.Transfer(m_ArmStretch, "m_ArmStretch");
        transfer.Transfer(m_LegStretch, "m_LegStretch");
        transfer.Transfer(m_FeetSpacing, "m_FeetSpacing");
        transfer.Transfer(m_HasLeftHand, "m_HasLeftHand");
        transfer.Transfer(m_HasRightHand, "m_HasRightHand");
        transfer.Transfer(m_HasTDoF, "m_HasTDoF");
        transfer.Align();
    }
};

// The bone masses before normalisation; they sum to 82.5.
extern const float kDefaultHumanBoneMass[kHumanBoneCount];

// Whether a human is present and has a skeleton with nodes: the one humanoid test.
bool HasHumanSkeleton(const Human* human);
// Whether the bones retargeting and inverse kinematics read unconditionally (hips, spine, head,
// both legs, feet, upper and lower arms and hands) all map to nodes of the human skeleton and the
// bone masses sum above 0. The chest, neck, shoulders, toes, eyes and jaw may be missing. Both
// operations leave the pose untouched for an incomplete human.
bool IsHumanComplete(const Human& human);
}

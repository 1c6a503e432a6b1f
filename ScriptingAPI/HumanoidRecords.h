#pragma once
#include <cstdint>

#include "Platform/Vaxo/VaxoString.h"
#include "ScriptingAPI/Quaternion.h"
#include "ScriptingAPI/Vectors.h"

// The bone records scripts hand to the avatar builder, and the native forms they are marshalled
// to: names cross as NUL-terminated UTF-8 copies on the C heap (null stays null), vectors and
// rotations as their plain float layouts.
namespace QuorlEngine
{
// QuorlEngine.HumanLimit: the rotation range of a humanoid bone.
struct HumanLimit
{
    Vector3 m_Min, m_Max, m_Center;
    float m_AxisLength;
    int32_t m_UseDefaultValues;
};

// QuorlEngine.HumanBone: which model bone plays which humanoid bone, and its limit.
struct HumanBone
{
    VString* m_BoneName;
    VString* m_HumanName;
    HumanLimit limit;

    VString* get_boneName() const { return m_BoneName; }
    void set_boneName(VString* name) { m_BoneName = name; }
    VString* get_humanName() const { return m_HumanName; }
    void set_humanName(VString* name) { m_HumanName = name; }
};

// QuorlEngine.SkeletonBone: a bone of the model's pose.
struct SkeletonBone
{
    VString* name;
    Vector3 position;
    Quaternion rotation;
    Vector3 scale;
    int32_t transformModified;
};

struct HumanBoneNative
{
    char* boneName;
    char* humanName;
    HumanLimit limit;
};

struct SkeletonBoneNative
{
    char* name;
    Vector3 position;
    Quaternion rotation;
    Vector3 scale;
    int32_t transformModified;
};

void MarshalToNative(const HumanBone& bone, HumanBoneNative& native);
void MarshalFromNative(const HumanBoneNative& native, HumanBone& bone);
void CleanupNative(HumanBoneNative& native);

void MarshalToNative(const SkeletonBone& bone, SkeletonBoneNative& native);
void MarshalFromNative(const SkeletonBoneNative& native, SkeletonBone& bone);
void CleanupNative(SkeletonBoneNative& native);

void RegisterHumanoidRecords(const char* image);
}

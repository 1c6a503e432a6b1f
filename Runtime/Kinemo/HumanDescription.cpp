/*
 * Answers lookups about the human model from constant tables, so nothing here changes at run time.
 * Names are string literals, which callers may keep and must not free. The tables share one
 * numbering: a bone has the same place in the name table and the axis table, and the axis table's
 * values are places in the muscle name table. The pose code relies on the same order when it
 * mirrors. Name and goal chain lookups index unchecked, while the others handle an index past the
 * end.
 */
#include "Runtime/Kinemo/HumanDescription.h"

namespace kinemo::human
{
namespace
{
const char* const kBoneNames[kHumanBoneCount] = {
    "Hips",          "LeftUpperLeg",  "RightUpperLeg", "LeftLowerLeg", "RightLowerLeg", "LeftFoot",  "RightFoot", "Spine",
    "Chest",         "Neck",          "Head",          "LeftShoulder", "RightShoulder", "LeftUpperArm", "RightUpperArm", "LeftLowerArm",
    "RightLowerArm", "LeftHand",      "RightHand",     "LeftToes",     "RightToes",     "LeftEye",   "RightEye",  "Jaw"};
// The order carries meaning: 0 to 17 are trunk, neck, head, eyes and jaw, 18 to 25 the left leg,
// 26 to 33 the right leg, 34 to 42 the left arm, 43 to 51 the right arm. HumanPoseMirror swaps
// these blocks by number, so both sides must list their muscles in the same sequence.
const char* const kMuscleNames[kHumanDoFCount] = {
    "Spine Front-Back", "Spine Left-Right", "Spine Twist Left-Right", "Chest Front-Back", "Chest Left-Right",
    "Chest Twist Left-Right", "Neck Nod Down-Up", "Neck Tilt Left-Right", "Neck Turn Left-Right", "Head Nod Down-Up",
    "Head Tilt Left-Right", "Head Turn Left-Right", "Left Eye Down-Up", "Left Eye In-Out", "Right Eye Down-Up",
    "Right Eye In-Out", "Jaw Close", "Jaw Left-Right", "Left Upper Leg Front-Back", "Left Upper Leg In-Out",
    "Left Upper Leg Twist In-Out", "Left Lower Leg Stretch", "Left Lower Leg Twist In-Out", "Left Foot Up-Down",
    "Left Foot Twist In-Out", "Left Toes Up-Down", "Right Upper Leg Front-Back", "Right Upper Leg In-Out",
    "Right Upper Leg Twist In-Out", "Right Lower Leg Stretch", "Right Lower Leg Twist In-Out", "Right Foot Up-Down",
    "Right Foot Twist In-Out", "Right Toes Up-Down", "Left Shoulder Down-Up", "Left Shoulder Front-Back",
    "Left Arm Down-Up", "Left Arm Front-Back", "Left Arm Twist In-Out", "Left Forearm Stretch",
    "Left Forearm Twist In-Out", "Left Hand Down-Up", "Left Hand In-Out", "Right Shoulder Down-Up",
    "Right Shoulder Front-Back", "Right Arm Down-Up", "Right Arm Front-Back", "Right Arm Twist In-Out",
    "Right Forearm Stretch", "Right Forearm Twist In-Out", "Right Hand Down-Up", "Right Hand In-Out"};
const char* const kFingerNames[kFingerCount] = {"Thumb", "Index", "Middle", "Ring", "Little"};
const char* const kPhalangeNames[kPhalangeCount] = {"Proximal", "Intermediate", "Distal"};
const char* const kFingerMuscleNames[kFingerMuscleCount] = {"1 Stretched", "Spread", "2 Stretched", "3 Stretched"};

// Per bone, the muscles of its x, y and z axis values.
const int8_t kBoneAxisMuscles[kHumanBoneCount][3] = {
    {-1, -1, -1}, {20, 19, 18}, {28, 27, 26}, {22, -1, 21}, {30, -1, 29}, {-1, 24, 23}, {-1, 32, 31}, {2, 1, 0},
    {5, 4, 3},    {8, 7, 6},    {11, 10, 9},  {-1, 35, 34}, {-1, 44, 43}, {38, 37, 36}, {47, 46, 45}, {40, -1, 39},
    {49, -1, 48}, {-1, 42, 41}, {-1, 51, 50}, {-1, -1, 25}, {-1, -1, 33}, {-1, 13, 12}, {-1, 15, 14}, {-1, 17, 16}};

// Degrees 3 and 4, and 5 and 6, are left and right pairs that HumanPoseMirror exchanges. The
// parent table below is read with the same index.
const int32_t kTDoFBones[kHumanTDoFCount] = {kSpine, kChest, kNeck, kLeftUpperLeg, kRightUpperLeg, kLeftShoulder, kRightShoulder};
const int32_t kTDoFParentBones[kHumanTDoFCount] = {kHips, kSpine, kChest, kHips, kHips, kChest, kChest};

const GoalChain kGoalChains[kGoalCount] = {{kLeftFoot, kLeftUpperLeg, kLeftLowerLeg, kLeftFoot},
                                            {kRightFoot, kRightUpperLeg, kRightLowerLeg, kRightFoot},
                                            {kLeftHand, kLeftUpperArm, kLeftLowerArm, kLeftHand},
                                            {kRightHand, kRightUpperArm, kRightLowerArm, kRightHand}};

// 0.70710701 is the stored single-precision constant, slightly above √½.
const math::float4 kGoalAxisRotations[kGoalCount] = {
    {0.5f, -0.5f, 0.5f, 0.5f}, {0.5f, -0.5f, 0.5f, 0.5f}, {0.70710701f, 0.0f, 0.70710701f, 0.0f}, {0.0f, 0.70710701f, 0.0f, 0.70710701f}};
}

const char* BoneName(uint32_t bone)
{
    return kBoneNames[bone];
}

const char* MuscleName(uint32_t muscle)
{
    return kMuscleNames[muscle];
}

const char* FingerName(uint32_t finger)
{
    return kFingerNames[finger];
}

const char* PhalangeName(uint32_t phalange)
{
    return kPhalangeNames[phalange];
}

const char* FingerMuscleName(uint32_t muscle)
{
    return kFingerMuscleNames[muscle];
}

int32_t MuscleFromBoneAxis(uint32_t bone, uint32_t axis)
{
    // Bone 3, the left lower leg, gives muscle 21, its stretch, on axis 2 and -1 on axis 1. An
    // index out of range also gives -1, so the result does not tell the two cases apart.
    return bone < kHumanBoneCount && axis < 3 ? kBoneAxisMuscles[bone][axis] : -1;
}

int32_t TDoFBoneIndex(uint32_t degree)
{
    return degree < kHumanTDoFCount ? kTDoFBones[degree] : -1;
}

int32_t TDoFParentBoneIndex(uint32_t degree)
{
    return degree < kHumanTDoFCount ? kTDoFParentBones[degree] : -1;
}

const GoalChain& GetGoalChain(uint32_t goal)
{
    return kGoalChains[goal];
}

math::float4 GoalAxisRotation(uint32_t goal)
{
    // A goal out of range gets the left foot's frame. The feet share one frame, while the hands'
    // frames lie half a turn apart about z.
    return kGoalAxisRotations[goal < kGoalCount ? goal : 0];
}
}

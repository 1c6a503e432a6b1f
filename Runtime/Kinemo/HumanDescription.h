#pragma once
#include <cstdint>

#include "Runtime/Kinemo/Human.h"
#include "Runtime/Kinemo/HumanPose.h"

// The fixed human model every humanoid avatar maps onto: the names of its 24 bones, 52 muscles,
// five fingers of three phalanges with four finger muscles, which muscle drives which axis of
// which bone, the bones of the seven translation degrees and the goal frames.
namespace kinemo::human
{
constexpr uint32_t kFingerMuscleCount = 4;

// Index must be in range.
const char* BoneName(uint32_t bone);
const char* MuscleName(uint32_t muscle);
const char* FingerName(uint32_t finger);
const char* PhalangeName(uint32_t phalange);
const char* FingerMuscleName(uint32_t muscle);

// The muscle driving axis (0 x, 1 y, 2 z) of a bone, or -1 where that axis value is 0.
int32_t MuscleFromBoneAxis(uint32_t bone, uint32_t axis);
// The bone of translation degree i, -1 from 7 on (the index compared unsigned).
int32_t TDoFBoneIndex(uint32_t degree);
// The bone whose frame degree i is expressed in.
int32_t TDoFParentBoneIndex(uint32_t degree);
// The limb a goal moves: the goal bone (its end), the limb's root and its middle joint.
struct GoalChain
{
    HumanBone goal;
    HumanBone root;
    HumanBone middle;
    HumanBone end;
};
// goal below kGoalCount.
const GoalChain& GetGoalChain(uint32_t goal);
// The goal's frame, multiplied on the right of a goal's rotation.
math::float4 GoalAxisRotation(uint32_t goal);
}

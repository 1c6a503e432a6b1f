#pragma once
#include <cstddef>
#include <cstdint>

// The fixed attribute names of curves that drive the animator itself (class 95): motion and root
// translation and rotation (indices 0-13), the four IK goals (14-41), the body muscles (42-93),
// the finger muscles (94-133) and the translation degrees of freedom (134-154). A curve binding
// stores the CRC-32 of the name; the index is what every consumer uses.
namespace kinemo
{
constexpr uint32_t kGenericBindingNameCount = 155;
constexpr uint32_t kNoBindingNameIndex = 0xFFFFFFFFu;
// Indices at and below this one are the motion and root channels, which non-human clips have too.
constexpr uint32_t kLastRootBindingNameIndex = 13;

// The index of the name whose CRC-32 is id, or kNoBindingNameIndex.
uint32_t FindBindingNameIndex(uint32_t id);
// The name at index (0-154).
const char* GetBindingName(uint32_t index);
uint32_t GetBindingNameID(uint32_t index);

// The human bones of an IK goal's limb: the goal bone, then the upper, middle and end bones.
struct GoalBones
{
    int32_t goalBone;
    int32_t upperBone;
    int32_t middleBone;
    int32_t endBone;
};
constexpr size_t kGoalTableCount = 4;
// LeftFoot, RightFoot, LeftHand, RightHand.
extern const GoalBones kGoalTable[kGoalTableCount];
}

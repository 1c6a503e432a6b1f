/*
 * Gives every generic humanoid binding a fixed index and translates between index, name and name
 * hash. The names are generated once, in an order that defines their indices, and a second array
 * sorted by hash serves the search from id to index. The public functions all go through one
 * shared table that is built on first use.
 */
#include "Runtime/Animator/Kinemo/GenericBindingNames.h"

#include <algorithm>
#include <cstdio>

#include "Runtime/Animator/Kinemo/NameHash.h"

namespace kinemo
{
const GoalBones kGoalTable[kGoalTableCount] = {{5, 1, 3, 5}, {6, 2, 4, 6}, {17, 13, 15, 17}, {18, 14, 16, 18}};

namespace
{
// Room for one name with its terminator; snprintf would cut a longer one, and its hash would then
// no longer match the full text.
constexpr size_t kNameBufferSize = 128;

const char* const kGoalBoneNames[] = {"LeftFoot", "RightFoot", "LeftHand", "RightHand"};
// The order matters: these 52 names take consecutive indices from 42, after the 14 motion and root
// names and the 28 goal names.
const char* const kBodyMuscleNames[] = {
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
const char* const kFingerNames[] = {"Thumb", "Index", "Middle", "Ring", "Little"};
const char* const kFingerMuscleNames[] = {"1 Stretched", "Spread", "2 Stretched", "3 Stretched"};
const char* const kTDoFBoneNames[] = {"Spine", "Chest", "Neck", "LeftUpperLeg", "RightUpperLeg", "LeftShoulder", "RightShoulder"};
const char* const kAxisSuffixes[] = {".x", ".y", ".z", ".w"};

// Pairs a name's index with its hash, so that sorting by hash does not lose the index.
struct NameEntry
{
    uint32_t index;
    uint32_t id;
};

// Holds the names in index order and, beside them, the entries in hash order. Everything is filled
// in by the constructor and only read afterwards.
class BindingNameTable
{
public:
    BindingNameTable()
    {
        // The order of these loops fixes the indices, so a name inserted in the middle shifts all
        // later ones. They add 14 + 28 + 52 + 40 + 21 = 155 names, and kGenericBindingNameCount
        // has to agree with that sum.
        for (const char* prefix : {"Motion", "Root"})
            AddTranslationAndRotation(prefix);
        for (const char* bone : kGoalBoneNames)
            AddTranslationAndRotation(bone);
        for (const char* muscle : kBodyMuscleNames)
            Add("%s", muscle);
        // Finger names start at index 94, with 4 per finger and 20 per hand:
        // "LeftHand.Index.Spread" is 94 + 4 + 1 = 99.
        for (const char* hand : {"LeftHand", "RightHand"})
            for (const char* finger : kFingerNames)
                for (const char* muscle : kFingerMuscleNames)
                    Add("%s.%s.%s", hand, finger, muscle);
        for (const char* bone : kTDoFBoneNames)
            for (int axis = 0; axis < 3; ++axis)
                Add("%sTDOF%s", bone, kAxisSuffixes[axis]);
        for (uint32_t i = 0; i < kGenericBindingNameCount; ++i)
            m_ByID[i] = {i, NameHash(m_Names[i])};
        // Find's binary search depends on this order; m_Names itself stays unsorted because its
        // positions are the public indices.
        std::sort(m_ByID, m_ByID + kGenericBindingNameCount, [](const NameEntry& a, const NameEntry& b) { return a.id < b.id; });
    }

    uint32_t Find(uint32_t id) const
    {
        const NameEntry* end = m_ByID + kGenericBindingNameCount;
        const NameEntry* found = std::lower_bound(m_ByID, end, id, [](const NameEntry& entry, uint32_t value) { return entry.id < value; });
        // lower_bound yields the first entry whose id is not smaller, which for an unknown id is a
        // different entry or the end, hence both checks.
        return found != end && found->id == id ? found->index : kNoBindingNameIndex;
    }
    const char* Name(uint32_t index) const { return m_Names[index]; }

private:
    // Adds seven names per prefix, for "Root" from "RootT.x" to "RootT.z" and then "RootQ.x" to
    // "RootQ.w".
    void AddTranslationAndRotation(const char* prefix)
    {
        for (int axis = 0; axis < 3; ++axis)
            Add("%sT%s", prefix, kAxisSuffixes[axis]);
        for (int axis = 0; axis < 4; ++axis)
            Add("%sQ%s", prefix, kAxisSuffixes[axis]);
    }
    template<class... Parts>
    void Add(const char* format, Parts... parts)
    {
        std::snprintf(m_Names[m_Count++], kNameBufferSize, format, parts...);
    }

    char m_Names[kGenericBindingNameCount][kNameBufferSize] = {};
    uint32_t m_Count = 0;
    NameEntry m_ByID[kGenericBindingNameCount] = {};
};

const BindingNameTable& GetBindingNameTable()
{
    // A function-local static is constructed on the first call, and C++ makes other threads wait
    // until that is done.
    static const BindingNameTable table;
    return table;
}
}

uint32_t FindBindingNameIndex(uint32_t id)
{
    return GetBindingNameTable().Find(id);
}

// An index out of range yields an empty string, never null. Other results point into the shared
// table, so the caller must not free them.
const char* GetBindingName(uint32_t index)
{
    return index < kGenericBindingNameCount ? GetBindingNameTable().Name(index) : "";
}

uint32_t GetBindingNameID(uint32_t index)
{
    // Hashes the text again, because the stored hashes are ordered by id and cannot be looked up
    // by index.
    return NameHash(GetBindingName(index));
}
}

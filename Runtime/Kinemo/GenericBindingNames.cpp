/*
 * Generates the fixed list of binding names once and answers lookups in both directions. Names are
 * written in index order, so the order of the constructor's loops defines the indices. A second
 * array pairs each name's hash with its index and is sorted by hash, which lets an ID be found by
 * binary search while the names keep their places. The table is built on the first lookup and only
 * read afterwards.
 */
#include "Runtime/Kinemo/GenericBindingNames.h"

#include <algorithm>
#include <cstdio>

#include "Runtime/Kinemo/HumanDescription.h"
#include "Runtime/Kinemo/NameHash.h"

namespace kinemo
{
// Each number is a HumanBone value: the first row is left foot 5, upper leg 1, lower leg 3 and
// foot 5 again as the end bone. Rows follow the order of kGoalBones.
const GoalBones kGoalTable[kGoalTableCount] = {{5, 1, 3, 5}, {6, 2, 4, 6}, {17, 13, 15, 17}, {18, 14, 16, 18}};

namespace
{
constexpr size_t kNameBufferSize = 128;

const uint32_t kGoalBones[] = {human::kLeftFoot, human::kRightFoot, human::kLeftHand, human::kRightHand};
const char* const kAxisSuffixes[] = {".x", ".y", ".z", ".w"};

struct NameEntry
{
    uint32_t index;
    uint32_t id;
};

class BindingNameTable
{
public:
    BindingNameTable()
    {
        // Each prefix adds seven names, three for T and four for Q, so Motion takes indices 0-6
        // and Root 7-13. Reordering any loop here would shift the indices after it.
        for (const char* prefix : {"Motion", "Root"})
            AddTranslationAndRotation(prefix);
        for (uint32_t bone : kGoalBones)
            AddTranslationAndRotation(human::BoneName(bone));
        for (uint32_t muscle = 0; muscle < human::kHumanDoFCount; ++muscle)
            Add("%s", human::MuscleName(muscle));
        for (const char* hand : {"LeftHand", "RightHand"})
            for (uint32_t finger = 0; finger < human::kFingerCount; ++finger)
                for (uint32_t muscle = 0; muscle < human::kFingerMuscleCount; ++muscle)
                    Add("%s.%s.%s", hand, human::FingerName(finger), human::FingerMuscleName(muscle));
        for (uint32_t degree = 0; degree < human::kHumanTDoFCount; ++degree)
            for (int axis = 0; axis < 3; ++axis)
                Add("%sTDOF%s", human::BoneName(uint32_t(human::TDoFBoneIndex(degree))), kAxisSuffixes[axis]);
        // Hashing has to wait until all names are written, and the loops together must add exactly
        // kGenericBindingNameCount of them.
        for (uint32_t i = 0; i < kGenericBindingNameCount; ++i)
            m_ByID[i] = {i, NameHash(m_Names[i])};
        std::sort(m_ByID, m_ByID + kGenericBindingNameCount, [](const NameEntry& a, const NameEntry& b) { return a.id < b.id; });
    }

    uint32_t Find(uint32_t id) const
    {
        const NameEntry* end = m_ByID + kGenericBindingNameCount;
        const NameEntry* found = std::lower_bound(m_ByID, end, id, [](const NameEntry& entry, uint32_t value) { return entry.id < value; });
        // lower_bound gives the first entry not below id, which may be a different ID or the end,
        // so both are ruled out. The result is the name's index, not its sorted position.
        return found != end && found->id == id ? found->index : kNoBindingNameIndex;
    }
    const char* Name(uint32_t index) const { return m_Names[index]; }

private:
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
    static const BindingNameTable table;
    return table;
}
}

uint32_t FindBindingNameIndex(uint32_t id)
{
    return GetBindingNameTable().Find(id);
}

const char* GetBindingName(uint32_t index)
{
    // kNoBindingNameIndex fails this range test too, so the result of a failed find does not index
    // the table.
    return index < kGenericBindingNameCount ? GetBindingNameTable().Name(index) : "";
}

uint32_t GetBindingNameID(uint32_t index)
{
    return NameHash(GetBindingName(index));
}
}

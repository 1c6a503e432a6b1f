#pragma once
// An input of a procedural material: its value, the kit's view of it and the rule applied when a
// new value is set.
#include <cstdint>
#include <limits>
#include <set>
#include <string>
#include <vector>

#include "Runtime/Objects/PPtr.h"

class Texture2D;

struct SubstanceValue
{
    float scalar[4] = {0, 0, 0, 0};
    PPtr<Texture2D> texture;
};

struct SubstanceEnumItem
{
    int32_t value = 0;
    std::string text;
};

// Input flags.
enum SubstanceInputFlags : uint32_t
{
    kSubstanceInputNeverHint = 0x1,
    kSubstanceInputChanged = 0x2,
    kSubstanceInputHintRequested = 0x4,
    kSubstanceInputPushNext = 0x8,
    kSubstanceInputClamped = 0x10,
};

// Value kinds (`type`) read at run time.
constexpr int32_t kSubstanceInputTypeEnum = 7;
constexpr int32_t kSubstanceInputTypeTexture = 8;

struct SubstanceInput
{
    std::string name;
    std::string label;
    std::string group;
    std::string visibleIf;
    int32_t type = 1;
    SubstanceValue value;
    int32_t internalType = 0;
    uint32_t internalIndex = 0;
    uint32_t internalIdentifier = 0;
    uint32_t linkedUid = 0; // after linking; not stored
    std::vector<std::string> componentLabels;
    float minimum = std::numeric_limits<float>::lowest();
    float maximum = std::numeric_limits<float>::max();
    float step = 0;
    std::vector<SubstanceEnumItem> enumValues;
    uint32_t flags = kSubstanceInputPushNext;
    std::set<uint32_t> alteredTexturesUID;

    // Inputs fixed at link time while the material's flag 0x20 is set.
    bool IsLinkTimeFixable() const { return name == "$outputsize" || name == "$randomseed"; }
};

// Scalar components of a kit type (0 for images and unsupported types).
int SubstanceInputComponentCount(int32_t internalType);
bool IsSubstanceIntegerType(int32_t internalType);
// The value a new setting is stored as: enumerations snap to an item, integers round, clamped
// inputs stay in their range.
SubstanceValue AdjustSubstanceInputValue(const SubstanceInput& input, const SubstanceValue& value);

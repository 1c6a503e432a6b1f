#pragma once
// An input of a procedural material: its value, the kit's view of it and the rule applied when a
// new value is set.
#include <cstdint>
#include <limits>
#include <set>
#include <string>
#include <vector>

#include "Runtime/Core/Strings/EngineString.h"
#include "Runtime/Core/Transfer/TransferVisitorRoles.h"
#include "Runtime/Objects/PPtr.h"

class Texture2D;

// Texts kept as std::string are stored as engine strings, each aligned after.
template<class TransferVisitor>
void TransferSubstanceText(TransferVisitor& transfer, std::string& text, const char* name)
{
    EngineString stored(text.c_str());
    transfer.Transfer(stored, name);
    transfer.Align();
    if constexpr (kTransferReads<TransferVisitor>)
        text.assign(stored.c_str(), stored.size());
}

struct SubstanceValue
{
    float scalar[4] = {0, 0, 0, 0};
    PPtr<Texture2D> texture;

    static const char* GetTypeString() { return "SubstanceValue"; }
    template<class TransferVisitor>
    void TransferFields(TransferVisitor& transfer)
    {
        transfer.Transfer(scalar[0], "scalar[0]");
        transfer.Transfer(scalar[1], "scalar[1]");
        transfer.Transfer(scalar[2], "scalar[2]");
        transfer.Transfer(scalar[3], "scalar[3]");
        transfer.Transfer(texture, "texture");
    }
};

struct SubstanceEnumItem
{
    int32_t value = 0;
    std::string text;

    static const char* GetTypeString() { return "SubstanceEnumItem"; }
    template<class TransferVisitor>
    void TransferFields(TransferVisitor& transfer)
    {
        transfer.Transfer(value, "value");
        TransferSubstanceText(transfer, text, "text");
    }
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

    static const char* GetTypeString() { return "SubstanceInput"; }
    template<class TransferVisitor>
    void TransferFields(TransferVisitor& transfer);
};

template<class TransferVisitor>
void SubstanceInput::TransferFields(TransferVisitor& transfer)
{
    TransferSubstanceText(transfer, name, "name");
    TransferSubstanceText(transfer, label, "label");
    TransferSubstanceText(transfer, group, "group");
    TransferSubstanceText(transfer, visibleIf, "visibleIf");
    transfer.Transfer(type, "type");
    transfer.Transfer(value, "value");
    transfer.Transfer(internalType, "internalType");
    transfer.Transfer(internalIndex, "internalIndex");
    transfer.Transfer(internalIdentifier, "internalIdentifier");
    std::vector<EngineString> labels;
    for (const std::string& text : componentLabels)
        labels.emplace_back(text.c_str());
    transfer.Transfer(labels, "componentLabels");
    transfer.Transfer(minimum, "minimum");
    transfer.Transfer(maximum, "maximum");
    transfer.Transfer(step, "step");
    transfer.Transfer(flags, "flags");
    transfer.Transfer(alteredTexturesUID, "alteredTexturesUID");
    transfer.Transfer(enumValues, "enumValues");
    if constexpr (kTransferReads<TransferVisitor>)
    {
        componentLabels.clear();
        for (const EngineString& text : labels)
            componentLabels.emplace_back(text.c_str(), text.size());
        // A loaded input is pushed at the first computation; a hint asked before saving is not.
        flags = (flags & ~(kSubstanceInputHintRequested | kSubstanceInputPushNext)) | kSubstanceInputPushNext;
    }
}

// Scalar components of a kit type (0 for images and unsupported types).
int SubstanceInputComponentCount(int32_t internalType);
bool IsSubstanceIntegerType(int32_t internalType);
// The value a new setting is stored as: enumerations snap to an item, integers round, clamped
// inputs stay in their range.
SubstanceValue AdjustSubstanceInputValue(const SubstanceInput& input, const SubstanceValue& value);

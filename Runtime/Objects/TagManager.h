#pragma once
#include <cstdint>
#include <map>
#include <vector>

#include "Runtime/Core/Strings/EngineString.h"
#include "Runtime/Objects/GlobalGameManager.h"
#include "Runtime/Core/Allocator/LabelledAllocator.h"
#include "Runtime/Objects/SortingLayerEntry.h"
#include "Runtime/Core/Transfer/TransferVisitorRoles.h"

// The project's tags, the 32 layer names and the sorting layers. Game objects store only tag and
// layer numbers, renderers a sorting layer's unique id; this manager translates them to names.
class TagManager : public GlobalGameManager
{
    QUORL_DECLARE_OBJECT_CLASS(TagManager, GlobalGameManager, 78)
    QUORL_DECLARE_TRANSFER()

    static constexpr int kLayerCount = 32;
    // Tags loaded from data are numbered from here; only this range is written back.
    static constexpr int32_t kFirstUserTag = 20000;
    static constexpr int32_t kLastUserTag = 30000;

    explicit TagManager(MemoryLabel label);

    // Manager-table slot 2; null before the global managers are loaded.
    static TagManager* Get();

    bool HasClassFlag() const override { return true; }
    void ResetToDefaults() override;

    // -1 when no tag or layer has the name (exact, case-sensitive).
    int32_t StringToTag(const char* name) const;
    const char* TagToString(int32_t tag) const;
    int32_t NameToLayer(const char* name) const;
    const char* LayerToString(uint32_t layer) const;
    // Index of the layer minus the index of "Default"; 0 for id 0 and for unknown ids.
    int32_t GetSortingLayerValueFromUniqueID(uint32_t uniqueID) const;

    void RegisterTag(int32_t tag, const char* name);
    void RegisterLayer(int32_t layer, const char* name);
    void EnsureDefaultSortingLayer();

    const std::vector<SortingLayerEntry>& GetSortingLayers() const { return m_SortingLayers; }
    int32_t GetDefaultSortingLayerIndex() const { return m_DefaultSortingLayer; }


private:
    template<class K, class V>
    using ResourceMap = std::map<K, V, std::less<>, LabelledAllocator<std::pair<const K, V>, kMemResource>>;

    template<class TransferVisitor>
    void ReadFields(TransferVisitor& transfer);
    template<class TransferVisitor>
    void ReadLayerFieldsOfVersion1(TransferVisitor& transfer);
    template<class TransferVisitor>
    void WriteFields(TransferVisitor& transfer);

    std::vector<EngineString> GetUserTagNames() const;
    static EngineString Version1LayerFieldName(int layer);
    void UpdateDefaultSortingLayerIndex();

    ResourceMap<EngineString, int32_t> m_TagsByName;
    ResourceMap<int32_t, EngineString> m_NamesByTag;
    ResourceMap<EngineString, int32_t> m_LayersByName;
    EngineString m_LayerNames[kLayerCount];
    std::vector<SortingLayerEntry> m_SortingLayers;
    int32_t m_DefaultSortingLayer = 0;
};

template<class TransferVisitor>
void TagManager::TransferFields(TransferVisitor& transfer)
{
    Super::TransferFields(transfer);
    transfer.SetVersion(2);
    if constexpr (kTransferVisitsReferencesOnly<TransferVisitor>)
        return; // the manager holds no object references
    else if constexpr (kTransferReads<TransferVisitor>)
        ReadFields(transfer);
    else
        WriteFields(transfer);
}

template<class TransferVisitor>
void TagManager::ReadFields(TransferVisitor& transfer)
{
    ResetToDefaults();

    std::vector<EngineString> tags;
    transfer.Transfer(tags, "tags", 0x800);
    if (LastFieldWasRead(transfer))
    {
        int32_t next = kFirstUserTag;
        for (const EngineString& name : tags)
        {
            if (!name.empty())
                RegisterTag(next++, name.c_str());
        }
    }

    if (transfer.IsOldVersion(1))
        ReadLayerFieldsOfVersion1(transfer);
    else
    {
        // Built-in layers 0 to 7 cannot be renamed by data.
        std::vector<EngineString> layers(std::begin(m_LayerNames), std::end(m_LayerNames));
        transfer.Transfer(layers, "layers", 0x800);
        if (LastFieldWasRead(transfer))
        {
            const size_t end = layers.size() < kLayerCount ? layers.size() : kLayerCount;
            for (size_t layer = 8; layer < end; ++layer)
                RegisterLayer(static_cast<int32_t>(layer), layers[layer].c_str());
        }
    }

    transfer.Transfer(m_SortingLayers, "m_SortingLayers");
    EnsureDefaultSortingLayer();
    UpdateDefaultSortingLayerIndex();
}

template<class TransferVisitor>
void TagManager::ReadLayerFieldsOfVersion1(TransferVisitor& transfer)
{
    for (int layer = 0; layer < kLayerCount; ++layer)
    {
        EngineString value = m_LayerNames[layer];
        transfer.Transfer(value, Version1LayerFieldName(layer).c_str());
        if (layer >= 8 && LastFieldWasRead(transfer))
            RegisterLayer(layer, value.c_str());
    }
}

template<class TransferVisitor>
void TagManager::WriteFields(TransferVisitor& transfer)
{
    std::vector<EngineString> tags = GetUserTagNames();
    transfer.Transfer(tags, "tags", 0x800);
    std::vector<EngineString> layers(std::begin(m_LayerNames), std::end(m_LayerNames));
    transfer.Transfer(layers, "layers", 0x800);
    transfer.Transfer(m_SortingLayers, "m_SortingLayers");
}

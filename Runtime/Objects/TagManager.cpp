/*
 * Keeps the tags, layers and sorting layers and translates between their names and numbers.
 * ResetToDefaults empties the tables and then registers the built-in names; registration never
 * overwrites an earlier entry. Sorting values are positions relative to m_DefaultSortingLayer, so
 * that index has to be brought up to date whenever the list changes.
 */
#include "Runtime/Objects/TagManager.h"

#include <cstdio>

#include "Runtime/Core/Logging/LogAssert.h"
#include "Runtime/Objects/ManagerTable.h"
#include "Runtime/Serialize/Transfer/TransferSlots.h"

QUORL_IMPLEMENT_OBJECT_CLASS(TagManager)
QUORL_IMPLEMENT_TRANSFER(TagManager)

namespace
{
constexpr int kTagManagerSlot = 2;

struct BuiltinName
{
    int32_t number;
    const char* name;
};

// Registration order is part of the behaviour: the first registration of a name wins.
constexpr BuiltinName kBuiltinTags[] = {{0, "Untagged"}, {1, "Respawn"},    {2, "Finish"},        {3, "EditorOnly"},
                                        {5, "MainCamera"}, {7, "GameController"}, {6, "Player"}};
// Layer 3 has no built-in name, so LayerToString(3) gives "" until one is registered.
constexpr BuiltinName kBuiltinLayers[] = {{0, "Default"}, {1, "TransparentFX"}, {2, "Ignore Raycast"}, {4, "Water"}, {5, "UI"}};

void LogRegistrationMessage(const EngineString& message, const Object& context)
{
    QUORL_LOG_AT(message, kLogModeLog, context.GetInstanceID());
}
}

TagManager::TagManager(MemoryLabel label) : GlobalGameManager(label)
{
}

TagManager* TagManager::Get()
{
    // The cast is unchecked and relies on this slot holding a TagManager.
    return static_cast<TagManager*>(GetManagerTable().Get(kTagManagerSlot));
}

void TagManager::ResetToDefaults()
{
    // Clearing comes first because registration keeps what it finds: old names would survive and
    // the built-ins would be logged as duplicates.
    m_TagsByName.clear();
    m_NamesByTag.clear();
    m_LayersByName.clear();
    for (EngineString& name : m_LayerNames)
        name.clear();
    m_SortingLayers.clear();

    SortingLayerEntry defaultLayer;
    defaultLayer.name = "Default";
    defaultLayer.uniqueID = 0;
    m_SortingLayers.push_back(defaultLayer);
    m_DefaultSortingLayer = 0;

    for (const BuiltinName& tag : kBuiltinTags)
        RegisterTag(tag.number, tag.name);
    for (const BuiltinName& layer : kBuiltinLayers)
        RegisterLayer(layer.number, layer.name);
}

int32_t TagManager::StringToTag(const char* name) const
{
    // The name must not be null, since a string_view is built from it.
    auto found = m_TagsByName.find(std::string_view(name));
    return found == m_TagsByName.end() ? -1 : found->second;
}

const char* TagManager::TagToString(int32_t tag) const
{
    auto found = m_NamesByTag.find(tag);
    // The pointer refers to the stored string and is valid only until that entry is removed, for
    // instance by ResetToDefaults.
    return found == m_NamesByTag.end() ? "" : found->second.c_str();
}

int32_t TagManager::NameToLayer(const char* name) const
{
    auto found = m_LayersByName.find(std::string_view(name));
    return found == m_LayersByName.end() ? -1 : found->second;
}

const char* TagManager::LayerToString(uint32_t layer) const
{
    // The parameter is unsigned, so a negative number passed in becomes a huge one and fails this
    // same test.
    if (layer >= kLayerCount)
    {
        ErrorStringObject("Layer index out of bounds", GetInstanceID());
        return "";
    }
    return m_LayerNames[layer].c_str();
}

int32_t TagManager::GetSortingLayerValueFromUniqueID(uint32_t uniqueID) const
{
    if (uniqueID == 0)
        return 0;
    for (size_t index = 0; index < m_SortingLayers.size(); ++index)
    {
        // With the ids 5, 0, 9 in drawing order the default index is 1, so the values are -1, 0
        // and 1. An id not in the list gets 0 and sorts with the default layer.
        if (m_SortingLayers[index].uniqueID == uniqueID)
            return static_cast<int32_t>(index) - m_DefaultSortingLayer;
    }
    return 0;
}

void TagManager::RegisterTag(int32_t tag, const char* name)
{
    // The two maps are filled independently. Registering 8 as "Player" after the built-ins logs a
    // message and leaves StringToTag at 6, yet TagToString(8) then gives "Player". Repeated empty
    // names are not reported here.
    if (!m_TagsByName.emplace(EngineString(name), tag).second && name[0] != '\0')
        LogRegistrationMessage(EngineString("Default GameObject Tag: ") + name + " already registered", *this);
    if (!m_NamesByTag.emplace(tag, EngineString(name)).second)
        LogRegistrationMessage(EngineString("Default GameObject Tag for name: ") + name + " already registered", *this);
}

void TagManager::RegisterLayer(int32_t layer, const char* name)
{
    // Guards the array index below; a number out of range is dropped without a message.
    if (layer < 0 || layer >= kLayerCount)
        return;
    if (!m_LayersByName.emplace(EngineString(name), layer).second && name[0] != '\0')
        LogRegistrationMessage(EngineString("Default GameObject BitMask: ") + name + " already registered", *this);
    if (!m_LayerNames[layer].empty())
        LogRegistrationMessage(EngineString("Default GameObject BitMask for name: ") + name + " already registered", *this);
    else
        m_LayerNames[layer] = name;
}

void TagManager::EnsureDefaultSortingLayer()
{
    for (const SortingLayerEntry& entry : m_SortingLayers)
    {
        if (entry.uniqueID == 0)
            return;
    }
    SortingLayerEntry defaultLayer;
    defaultLayer.name = "Default";
    defaultLayer.uniqueID = 0;
    // Inserting at the front moves every other layer up by one, so UpdateDefaultSortingLayerIndex
    // has to run afterwards.
    m_SortingLayers.insert(m_SortingLayers.begin(), defaultLayer);
}

void TagManager::UpdateDefaultSortingLayerIndex()
{
    // Without an entry of id 0 the old index stays, which is why EnsureDefaultSortingLayer belongs
    // before this.
    for (size_t index = 0; index < m_SortingLayers.size(); ++index)
    {
        if (m_SortingLayers[index].uniqueID == 0)
        {
            m_DefaultSortingLayer = static_cast<int32_t>(index);
            return;
        }
    }
}

std::vector<EngineString> TagManager::GetUserTagNames() const
{
    std::vector<EngineString> names;
    // The map is ordered by tag number, so the names come out in that order, both range ends
    // included.
    for (auto it = m_NamesByTag.lower_bound(kFirstUserTag); it != m_NamesByTag.end() && it->first <= kLastUserTag; ++it)
        names.push_back(it->second);
    return names;
}

EngineString TagManager::Version1LayerFieldName(int layer)
{
    char name[32];
    // Layer 7 gives "Builtin Layer 7" and layer 8 "User Layer 8"; 32 bytes hold either form for
    // any int.
    std::snprintf(name, sizeof(name), layer < 8 ? "Builtin Layer %d" : "User Layer %d", layer);
    return EngineString(name);
}

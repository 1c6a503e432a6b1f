// The manager's list of effects published by the native plug-ins linked into the program.
#include <cstring>

#include "Runtime/Audio/AudioManager.h"
#include "Runtime/Audio/PluginEffect.h"
#include "Runtime/Core/Allocator/MemoryManager.h"
#include "Runtime/GfxDevice/NativePlugins.h"

namespace
{
constexpr size_t kPluginEffectListReserve = 1024;

// The comparison is bounded by the size of the definition's name field, so a name that fills the
// whole field without a terminating zero is not read past its end.
PluginEffectHandle* FindEffectNamed(const std::vector<PluginEffectHandle*>& effects, const char* name)
{
    for (PluginEffectHandle* effect : effects)
        if (std::strncmp(effect->description->definition.name, name, sizeof(PluginEffectDefinition::name)) == 0)
            return effect;
    return nullptr;
}

bool IsSpatializer(const PluginEffectHandle& effect)
{
    return (effect.description->definition.flags & kPluginEffectFlagSpatializer) != 0;
}
}

const std::vector<PluginEffectHandle*>& AudioManager::RefreshPluginEffects()
{
    // With audio disabled the list is returned as it stands and no plug-in is asked.
    if (m_DisableAudio)
        return m_PluginEffects;
    if (m_PluginEffects.capacity() < kPluginEffectListReserve)
        m_PluginEffects.reserve(kPluginEffectListReserve);
    // Mark phase: built-in effects stay present by themselves, while the others must be found
    // again in the loop below or the last loop deletes them.
    for (PluginEffectHandle* effect : m_PluginEffects)
        effect->present = effect->builtInType != 0;
    for (size_t plugin = 0; plugin < GetPluginCount(); ++plugin)
    {
        const void** definitions = nullptr;
        const int32_t count = GetPluginAudioEffectDefinitions(plugin, &definitions);
        for (int32_t i = 0; i < count; ++i)
        {
            const auto& definition = *static_cast<const PluginEffectDefinition*>(definitions[i]);
            // Matching by name keeps the existing handle, so its address survives a refresh for as
            // long as some plug-in publishes that name. A second plug-in with the same name adds
            // no second handle.
            if (PluginEffectHandle* known = FindEffectNamed(m_PluginEffects, definition.name))
                known->present = true;
            else
                m_PluginEffects.push_back(QUORL_NEW(PluginEffectHandle, kMemAudio, definition));
        }
    }
    for (size_t i = 0; i < m_PluginEffects.size();)
    {
        if (m_PluginEffects[i]->present)
        {
            ++i;
            continue;
        }
        QUORL_DELETE(m_PluginEffects[i], kMemAudio);
        // The last entry fills the gap and i stays put, because the moved entry has not been
        // checked yet: with A gone, [A, B, C] becomes [C, B] and C is looked at next. The list
        // therefore keeps no stable order.
        m_PluginEffects[i] = m_PluginEffects.back();
        m_PluginEffects.pop_back();
    }
    return m_PluginEffects;
}

void AudioManager::CollectSpatializers(std::vector<PluginEffectHandle*>& spatializers)
{
    // Matches are appended to whatever the caller's vector already holds. The handles still belong
    // to the manager, and a later refresh may delete them.
    for (PluginEffectHandle* effect : RefreshPluginEffects())
        if (IsSpatializer(*effect))
            spatializers.push_back(effect);
}

PluginEffectHandle* AudioManager::FindSpatializerPlugin()
{
    // Without a configured name there is nothing to match, so the plug-ins are not queried.
    if (m_SpatializerPlugin.empty())
        return nullptr;
    std::vector<PluginEffectHandle*> spatializers;
    CollectSpatializers(spatializers);
    for (PluginEffectHandle* effect : spatializers)
        if (m_SpatializerPlugin == effect->description->definition.name)
            return effect;
    return nullptr;
}

void AudioManager::ClearPluginEffects()
{
    for (PluginEffectHandle* effect : m_PluginEffects)
        QUORL_DELETE(effect, kMemAudio);
    m_PluginEffects.clear();
}

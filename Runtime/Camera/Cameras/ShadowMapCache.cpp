/*
 * Keeps shadow map entries in an ordered map keyed by light. A pointer from Find survives later
 * Insert calls, because std::map never moves its nodes, but it dangles once ReleaseAll has cleared
 * the map.
 */
#include "Runtime/Camera/Cameras/ShadowMapCache.h"

ShadowMapCacheEntry* ShadowMapCache::Find(InstanceID light)
{
    const auto found = m_Entries.find(light);
    return found == m_Entries.end() ? nullptr : &found->second;
}

void ShadowMapCache::Insert(InstanceID light, const ShadowMapCacheEntry& entry)
{
    m_Entries.emplace(light, entry);
}

void ShadowMapCache::ReleaseAll(ReturnToPool returnToPool)
{
    for (auto& [light, entry] : m_Entries)
    {
        if (returnToPool == nullptr)
            continue;
        for (RenderTexture* texture : {entry.shadowMap, entry.screenSpaceShadows})
        {
            if (texture != nullptr)
                returnToPool(*texture);
        }
    }
    m_Entries.clear();
}

#pragma once
#include <map>

#include "Runtime/Core/Math/Matrix4x4f.h"
#include "Runtime/Core/Math/Vector4f.h"
#include "Runtime/Core/Allocator/LabelledAllocator.h"
#include "Runtime/Objects/ObjectTypes.h"

class RenderTexture;

// A light's shadow map for one camera and the receiver values the render loops read with it: the
// map itself, or for a directional light the screen-space mask collected from it.
struct ShadowMapCacheEntry
{
    RenderTexture* shadowMap = nullptr;
    RenderTexture* screenSpaceShadows = nullptr;
    Matrix4x4f worldToShadow[4] = {};
    Vector4f splitSpheres[4] = {};
    float splitDistances[5] = {};
    int32_t cascadeCount = 1;
    int32_t mapWidth = 0;
    int32_t mapHeight = 0;
};

// A camera's shadow maps by the InstanceID of their light, filled by the render loops when they
// render a light's shadows for the camera.
class ShadowMapCache
{
public:
    using ReturnToPool = void (*)(RenderTexture& texture);

    // Null when the light has no entry.
    ShadowMapCacheEntry* Find(InstanceID light);
    // An existing entry for the light stays; the new one is discarded.
    void Insert(InstanceID light, const ShadowMapCacheEntry& entry);
    // Hands every shadow map and mask back to the temporary pool, then empties the cache.
    void ReleaseAll(ReturnToPool returnToPool);
    bool IsEmpty() const { return m_Entries.empty(); }

private:
    std::map<InstanceID, ShadowMapCacheEntry, std::less<InstanceID>,
             LabelledAllocator<std::pair<const InstanceID, ShadowMapCacheEntry>, kMemShadow>>
        m_Entries;
};

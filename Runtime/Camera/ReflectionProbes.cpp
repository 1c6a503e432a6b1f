/*
 * Keeps the single manager instance and turns the default reflection's cubemap and intensity into
 * precomputed blend data. The cubemap and the active colour space are read at the moment of a
 * rebuild, and the entry keeps only the resulting texture id and decode values, not the texture
 * object.
 */
#include "Runtime/Camera/ReflectionProbes.h"

#include <limits>

#include "Runtime/Camera/ResolvedReference.h"
#include "Runtime/Core/Allocator/MemoryManager.h"
#include "Runtime/GfxDevice/GfxDeviceHostFacts.h"
#include "Runtime/Graphics/BuiltinTextures.h"
#include "Runtime/Graphics/Texture/Cubemap.h"
#include "Runtime/Graphics/Texture/HDRDecode.h"
#include "Runtime/Objects/Transform/Transform.h"

namespace
{
ReflectionProbes* s_ReflectionProbes = nullptr;

// The cubemap of the id, or the built-in black cube when it does not resolve (null before the
// built-in textures exist).
const Texture* ResolveCubemapOrBlack(InstanceID id)
{
    // An id that names an object of another class also counts as unresolved, so it falls back to
    // black too.
    if (const Cubemap* cubemap = ResolveReference(PPtr<Cubemap>(id)))
        return cubemap;
    return BuiltinTextures::GetBlackCube();
}
}

ReflectionProbes* ReflectionProbes::Get()
{
    return s_ReflectionProbes;
}

void ReflectionProbes::Create()
{
    // A repeated call keeps the existing instance and its state.
    if (s_ReflectionProbes == nullptr)
        s_ReflectionProbes = QUORL_NEW(ReflectionProbes, kMemRenderer);
}

void ReflectionProbes::Destroy()
{
    QUORL_DELETE(s_ReflectionProbes, kMemRenderer);
    // Without this, Get would hand out the deleted instance and Create would refuse to make a new
    // one.
    s_ReflectionProbes = nullptr;
}

ReflectionProbeSample ReflectionProbes::GetProbeAnchor(const Transform* anchor, const AABB& worldBounds)
{
    ReflectionProbeSample sample;
    sample.box = worldBounds;
    // Only the centre moves, the size stays: bounds centred on (0,0,0) with an anchor at (5,0,0)
    // give the same box around (5,0,0).
    if (anchor != nullptr)
        sample.box.m_Center = anchor->GetWorldPosition();
    return sample;
}

void ReflectionProbes::SetDefaultReflection(InstanceID cubemap, float intensity)
{
    m_DefaultReflection = cubemap;
    m_DefaultReflectionIntensity = intensity;
    // The rebuild reads both fields, so it has to follow the assignments.
    RebuildDefaultBlend();
}

// Both entries: an infinite box at the origin with the default cubemap, no box projection.
void ReflectionProbes::RebuildDefaultBlend()
{
    const float infinity = std::numeric_limits<float>::infinity();
    ReflectionProbeBlendEntry entry;
    entry.box = AABB(Vector3f(0.0f, 0.0f, 0.0f), Vector3f(infinity, infinity, infinity));
    entry.position = Vector3f(0.0f, 0.0f, 0.0f);
    const Texture* texture = ResolveCubemapOrBlack(m_DefaultReflection);
    const bool linear = GetActiveColorSpace() == 1;
    entry.textureId = texture != nullptr ? texture->GetTextureID() : BuiltinTextures::GetBlackCubeTextureID();
    const int32_t encoding = texture != nullptr ? texture->GetLightmapFormat() : 0;
    // Counts as linear only when the active colour space is 1 and the texture's own is non-zero;
    // without a texture it is false and the encoding is 0.
    const bool textureLinear = linear && texture != nullptr && texture->GetColorSpace() != 0;
    entry.hdrDecode = ComputeHDRDecodeValuesWithIntensity(encoding, textureLinear, m_DefaultReflectionIntensity);
    m_DefaultBlend.entries[0] = entry;
    m_DefaultBlend.entries[1] = entry;
    m_DefaultBlend.blendFactor = 0.0f;
}

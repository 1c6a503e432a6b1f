/*
 * Reduces ambient settings, materials and lights to 128-bit hashes, so a change in GI input shows
 * as a changed hash. Each feed uses the hash so far as its seeds, which makes order, byte size and
 * grouping part of the result: rearranging feeds changes the hashes. The environment hash of a
 * skybox grows outwards from the material hash, through sun direction, colour space and intensity,
 * to a final constant. The ambient colour getters also serve environment capture, and
 * GatherGILights selects lights by their bake mode.
 */
#include "Runtime/GI/Enlighten/GIInputHashes.h"

#include <algorithm>
#include <cstring>
#include <vector>

#include "Runtime/Camera/Lights/Light.h"
#include "Runtime/Camera/Lights/LightManager.h"
#include "Runtime/Camera/Settings/RenderSettings.h"
#include "Runtime/Objects/PPtr.h"
#include "Runtime/Core/Hash/SpookyHash.h"
#include "Runtime/Core/Math/Vector3f.h"
#include "Runtime/Objects/GameObject.h"
#include "Runtime/Objects/Transform/Transform.h"
#include "Runtime/GfxDevice/ColorSpaceConversion.h"
#include "Runtime/GfxDevice/Properties/FastPropertyName.h"
#include "Runtime/Shaders/Material.h"

namespace
{
// Marks the environment hash apart from every other hash of the same bytes.
constexpr uint32_t kEnvironmentHashConstant = 0x0C02C18A;

// Byte ranges fed one after another into one pair of seeds.
class HashBuilder
{
public:
    HashBuilder() = default;
    explicit HashBuilder(const Hash128& seeds) : m_Hash(seeds) {}

    template<class T>
    HashBuilder& Feed(const T& value)
    {
        // Hashes the value's raw bytes, so the type must hold plain data without padding; a
        // pointer would put its address into the hash.
        return FeedBytes(&value, sizeof(value));
    }
    HashBuilder& FeedBytes(const void* bytes, size_t length)
    {
        // The two words go in as seeds and come back as the result. Feeding A and then B therefore
        // differs from feeding both as one block.
        SpookyHashV2Hash128(bytes, length, &m_Hash.u64[0], &m_Hash.u64[1]);
        return *this;
    }
    const Hash128& Result() const { return m_Hash; }

private:
    Hash128 m_Hash;
};

ColorRGBAf ScaleByIntensity(const ColorRGBAf& colour, float intensity)
{
    return ColorRGBAf(colour.r * intensity, colour.g * intensity, colour.b * intensity, colour.a * intensity);
}

ColorRGBAf ToLinear(const ColorRGBAf& colour)
{
    // Alpha is not gamma encoded and passes through unchanged.
    return ColorRGBAf(GammaToLinearSpace(colour.r), GammaToLinearSpace(colour.g), GammaToLinearSpace(colour.b), colour.a);
}

int32_t LinearSpaceFlag()
{
    return IsLinearColorSpace() ? 1 : 0;
}

Material* SkyboxMaterialOf(const RenderSettings& settings)
{
    return settings.GetSkyboxMaterial().Get();
}

Hash128 HashOfName(int32_t nameId)
{
    const char* name = FastPropertyName::GetName(nameId);
    // Uses the name's text, so the hash does not depend on the number the name has as an id. A
    // null name feeds zero bytes.
    return HashBuilder().FeedBytes(name, name != nullptr ? std::strlen(name) : 0).Result();
}

bool HashLess(const Hash128& a, const Hash128& b)
{
    return a.u64[0] != b.u64[0] ? a.u64[0] < b.u64[0] : a.u64[1] < b.u64[1];
}
}

ColorRGBAf GetAmbientSkyColor(const RenderSettings& settings)
{
    return ScaleByIntensity(settings.GetAmbientSkyColor(), settings.GetAmbientIntensity());
}

ColorRGBAf GetAmbientEquatorColor(const RenderSettings& settings)
{
    return ScaleByIntensity(settings.GetAmbientEquatorColor(), settings.GetAmbientIntensity());
}

ColorRGBAf GetAmbientGroundColor(const RenderSettings& settings)
{
    return ScaleByIntensity(settings.GetAmbientGroundColor(), settings.GetAmbientIntensity());
}

ColorRGBAf GetAmbientSkyColorLinear(const RenderSettings& settings)
{
    return ToLinear(GetAmbientSkyColor(settings));
}

ColorRGBAf GetAmbientEquatorColorLinear(const RenderSettings& settings)
{
    return ToLinear(GetAmbientEquatorColor(settings));
}

ColorRGBAf GetAmbientGroundColorLinear(const RenderSettings& settings)
{
    return ToLinear(GetAmbientGroundColor(settings));
}

int32_t QuantizeForHash(float value)
{
    // Keeps three decimals so that tiny float changes do not alter a hash: 1.0 and 1.0004 both
    // give 1000. The cast cuts towards zero, so 0.7071 gives 707 and -0.7071 gives -706.
    return static_cast<int32_t>(value * 1000.0f + 0.5f);
}

Vector4f MakeVector4(const Vector3f& xyz, float w)
{
    return Vector4f(xyz.x, xyz.y, xyz.z, w);
}

Vector3f GetSunDirection(const RenderSettings& settings)
{
    const Vector3f down(0.0f, 0.0f, -1.0f);
    const Light* sun = settings.GetSun();
    // Any missing link, from sun to owner to transform, ends in the untransformed (0, 0, -1). With
    // a transform, the result points against the light's forward axis, towards the sun.
    const GameObject* owner = sun != nullptr ? sun->GetGameObjectPtr() : nullptr;
    const Component* transform = owner != nullptr ? owner->FindTransformComponent() : nullptr;
    return transform != nullptr ? static_cast<const Transform*>(transform)->TransformDirection(down) : down;
}

Hash128 ComputeEnvironmentHash(const RenderSettings& settings)
{
    const float intensity = settings.GetAmbientIntensity();
    // Without intensity the sky adds no light, so all such settings share the default hash and sky
    // edits do not change it.
    if (intensity <= 0.0f)
        return Hash128();
    // Skybox mode without a material is hashed by the flat sky colour, the same fallback
    // CaptureEnvironment takes.
    Material* skybox = settings.GetAmbientMode() == RenderSettings::kAmbientSkybox ? SkyboxMaterialOf(settings) : nullptr;
    if (skybox != nullptr)
        return HashBuilder(ComputeSkyboxHash(settings, *skybox)).Feed(kEnvironmentHashConstant).Result();
    HashBuilder hash;
    const ColorRGBAf sky = GetAmbientSkyColorLinear(settings);
    if (settings.GetAmbientMode() == RenderSettings::kAmbientTrilight)
        hash.Feed(sky).Feed(GetAmbientEquatorColorLinear(settings)).Feed(GetAmbientGroundColorLinear(settings)).Feed(LinearSpaceFlag());
    else if (sky.r != 0.0f || sky.g != 0.0f || sky.b != 0.0f)
        hash.Feed(sky).Feed(LinearSpaceFlag());
    return hash.Feed(intensity).Feed(kEnvironmentHashConstant).Result();
}

Hash128 ComputeSkyboxHash(const RenderSettings& settings, Material& skybox)
{
    return HashBuilder(ComputeSkyMaterialHash(settings, skybox)).Feed(LinearSpaceFlag()).Feed(settings.GetAmbientIntensity()).Result();
}

Hash128 ComputeSkyMaterialHash(const RenderSettings& settings, Material& material)
{
    const Vector3f sun = GetSunDirection(settings);
    // A sky shader can draw the sun, so its direction counts as sky input; it is quantized so that
    // small jitter does not change the hash.
    const int32_t direction[3] = { QuantizeForHash(sun.x), QuantizeForHash(sun.y), QuantizeForHash(sun.z) };
    const Hash128 sunHash = HashBuilder().Feed(direction).Result();
    return HashBuilder(ComputeMaterialHash(&material)).Feed(sunHash).Result();
}

Hash128 ComputeMaterialHash(const Material* material)
{
    if (material == nullptr)
        return Hash128();
    const SavedMaterialProperties& saved = material->GetSavedProperties();
    // Each property is hashed alone, seeded by its name, and the hashes are sorted before being
    // combined. The order in which the material stores its properties therefore has no effect. A
    // texture property contributes its name, scale and offset.
    std::vector<Hash128> properties;
    properties.reserve(saved.m_TexEnvs.size() + saved.m_Floats.size() + saved.m_Colors.size());
    for (const auto& [name, texEnv] : saved.m_TexEnvs)
        properties.push_back(HashBuilder(HashOfName(name)).Feed(texEnv.m_Scale).Feed(texEnv.m_Offset).Result());
    for (const auto& [name, value] : saved.m_Floats)
        properties.push_back(HashBuilder(HashOfName(name)).Feed(value).Result());
    for (const auto& [name, colour] : saved.m_Colors)
        properties.push_back(HashBuilder(HashOfName(name)).Feed(colour).Result());
    std::sort(properties.begin(), properties.end(), HashLess);
    const EngineString& keywords = material->GetShaderKeywords();
    return HashBuilder()
        .FeedBytes(properties.data(), properties.size() * sizeof(Hash128))
        .Feed(material->GetLightmapFlags())
        .FeedBytes(keywords.c_str(), keywords.size())
        .Result();
}

Hash128 ComputeLightHash(const Light& light)
{
    const SharedLightData& data = light.GetSharedData();
    Matrix4x4f world = data.localToWorld;
    // A directional light shines the same from anywhere, so its translation is cleared: moving it
    // keeps the hash, turning it does not.
    if (data.type == kLightDirectional)
    {
        world.Get(0, 3) = world.Get(1, 3) = world.Get(2, 3) = 0.0f;
        world.Get(3, 3) = 1.0f;
    }
    int32_t quantized[16];
    for (int i = 0; i < 16; ++i)
        quantized[i] = QuantizeForHash(world.m_Data[i]);
    const Hash128 matrixHash = HashBuilder().Feed(quantized).Result();
    const uint8_t zeros[16] = {};
    // Type sizes and order are part of the result. Even the zero blocks change the running hash,
    // so dropping one would change the hash of every light.
    return HashBuilder()
        .Feed(data.type)
        .Feed(matrixHash)
        .Feed(data.range)
        .Feed(data.spotAngle)
        .Feed(data.color)
        .Feed(data.intensity)
        .Feed(light.GetBounceIntensity())
        .Feed(data.shadows.type)
        .FeedBytes(zeros, 4)
        .FeedBytes(zeros, 4)
        .FeedBytes(zeros, 8)
        .Result();
}

size_t GatherGILights(dynamic_array<Light*>& lights, uint32_t bakeMask)
{
    const LightManager* manager = LightManager::Get();
    if (manager == nullptr)
        return 0;
    size_t taken = 0;
    manager->GetLights().ForEach([&](Light& light) {
        const SharedLightData& data = light.GetSharedData();
        // Area lights count as baked only, whatever their own lightmapping setting says.
        const uint32_t bake = static_cast<uint32_t>(data.type == kLightArea ? static_cast<int32_t>(kLightmappingBakedOnly) : data.lightmapping);
        // Every bit of the light's mode must be in the mask: mask 6 takes mode 4, but not mode 5,
        // as 6 & 5 is 4.
        if (light.IsPersistent() || !light.GetEnabled() || !light.IsActiveInHierarchy() || (bakeMask & bake) != bake)
            return true;
        // Appended to whatever the caller's array already holds; the returned count covers only
        // the lights added here.
        lights.push_back(&light);
        ++taken;
        return true;
    });
    return taken;
}

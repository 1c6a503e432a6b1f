/*
 * Holds one scene's lighting values and pushes them out to the shader state, the lights and the
 * probes. Values arrive through the transfer code, which also upgrades old data, or through
 * setters, most of which only store. ApplyRenderSettings then publishes everything in one pass, on
 * load or when the active scene changes, provided the object sits in the manager table. Two
 * results are derived here and kept in fields: the effective ambient probe and the indirect
 * specular colour. SetupAmbient uploads the latter as it stands, so it has to run after the
 * settings were applied.
 */
#include "Runtime/Camera/Settings/RenderSettings.h"

#include <algorithm>
#include <cmath>

#include "Runtime/Camera/Cameras/BuiltinStateValues.h"
#include "Runtime/Camera/Cameras/CameraStoredTypes.h"
#include "Runtime/Camera/Lights/Light.h"
#include "Runtime/Camera/Lights/LightManager.h"
#include "Runtime/Camera/Probes/LightProbes.h"
#include "Runtime/Camera/Probes/ReflectionProbes.h"
#include "Runtime/Objects/PPtr.h"
#include "Runtime/Camera/Lights/SceneLightingValues.h"
#include "Runtime/Core/Callbacks/GlobalCallbacks.h"
#include "Runtime/GfxDevice/GfxDevice.h"
#include "Runtime/GfxDevice/GfxDeviceHostFacts.h"
#include "Runtime/GfxDevice/MainGfxDevice.h"
#include "Runtime/Graphics/BuiltinTextures.h"
#include "Runtime/Graphics/Texture/Cubemap.h"
#include "Runtime/Graphics/Texture/Texture2D.h"
#include "Runtime/Objects/ClassIDs.h"
#include "Runtime/Objects/ManagerTable.h"
#include "Runtime/Serialize/Resources/BuiltinResourceTable.h"
#include "Runtime/Serialize/Transfer/TransferSlots.h"
#include "Runtime/Serialize/TypeTree/RenamedFieldRegistry.h"
#include "Runtime/GfxDevice/ColorSpaceConversion.h"
#include "Runtime/GfxDevice/Properties/FastPropertyName.h"
#include "Runtime/Shaders/Material.h"
#include "Runtime/Shaders/ShaderPassContext.h"

QUORL_IMPLEMENT_OBJECT_CLASS(RenderSettings)

namespace
{
// Turn a base-e falloff into a base-2 one: exp(-d * z) equals 2^(-(d / ln 2) * z), and exp(-(d *
// z)^2) equals 2^(-((d / sqrt(ln 2)) * z)^2). ApplyFog multiplies the density by them.
constexpr float kInvSqrtLn2 = 1.2011224f;
constexpr float kInvLn2 = 1.442695f;
// Start and end uploaded while fog is off: a valid, non-empty range, so a shader that divides by
// end minus start still gets a finite result.
constexpr float kFogOffStart = 10000.0f;
constexpr float kFogOffEnd = 20000.0f;

bool IsLinearSpace()
{
    // ApplyFog, SetupAmbient and GetLightmodelAmbient convert colours only when this holds;
    // UpdateAmbientProbe converts in either colour space.
    return GetActiveColorSpace() == 1;
}

ColorRGBAf GammaToLinearRGB(const ColorRGBAf& color)
{
    // Alpha is passed through as it is, since only the colour channels are gamma encoded.
    return ColorRGBAf(GammaToLinearSpace(color.r), GammaToLinearSpace(color.g), GammaToLinearSpace(color.b), color.a);
}

ColorRGBAf ScaleAll(const ColorRGBAf& color, float scale)
{
    // Alpha is scaled too, so halving an opaque colour gives alpha 0.5.
    return ColorRGBAf(color.r * scale, color.g * scale, color.b * scale, color.a * scale);
}

// The soft spot-light cookie among the built-in resources; none when the table has no such
// resource (an error when it has one that cannot be loaded).
PPtr<Texture2D> BuiltinSpotCookie()
{
    const BuiltinResourceTable* table = GetBuiltinResourceTableIfExists();
    // The identifier is looked up first because asking the table for a resource it does not list
    // would be reported as an error.
    if (table == nullptr || table->FindIdentifier(kClassIDTexture2D, "Soft.psd") == kInstanceIDNone)
        return PPtr<Texture2D>();
    Object* cookie = table->GetResource(kClassIDTexture2D, "Soft.psd");
    return PPtr<Texture2D>(cookie != nullptr ? cookie->GetInstanceID() : kInstanceIDNone);
}

void SetGlobalVector(ShaderPassContext& context, const char* name, const Vector4f& value)
{
    context.properties.SetVector(FastPropertyName::GetOrCreateID(name), value);
}

void SetContextGlobalTexture(ShaderPassContext& context, const char* name, const Texture* texture)
{
    context.properties.SetTexture(FastPropertyName::GetOrCreateID(name), texture);
}

// The light values render loops expect when no light was set up, and empty lightmap decode values.
void ResetGlobalLightValues()
{
    // Without a global context there is nothing to write to; the caller goes on with the steps
    // that do not need one.
    if (!HasGlobalShaderPassContext())
        return;
    ShaderPassContext& context = GetGlobalShaderPassContext();
    SetContextGlobalTexture(context, "_LightTextureB0", BuiltinTextures::GetAttenuation());
    SetContextGlobalTexture(context, "_LightTexture0", BuiltinTextures::GetWhite());
    SetContextGlobalTexture(context, "_ShadowMapTexture", BuiltinTextures::GetWhite());
    context.properties.SetFloat(FastPropertyName::GetOrCreateID("_LightAsQuad"), 0.0f);
    // The w components differ on purpose: 1 marks a position, 0 a direction.
    SetGlobalVector(context, "_LightPos", Vector4f(0.0f, 0.0f, 0.0f, 1.0f));
    SetGlobalVector(context, "_LightDir", Vector4f(0.0f, 0.0f, 1.0f, 0.0f));
    SetGlobalVector(context, "_LightColor", Vector4f(0.0f, 0.0f, 0.0f, 0.0f));
    SetGlobalVector(context, "quorl_Lightmap_HDR", Vector4f(0.0f, 0.0f, 0.0f, 0.0f));
    SetGlobalVector(context, "quorl_DynamicLightmap_HDR", Vector4f(0.0f, 0.0f, 0.0f, 0.0f));
}
}

// References start as none and the stored probe as zero; the rest are the reset values.
RenderSettings::RenderSettings(MemoryLabel label) : LevelGameManager(label)
{
    // Unlike Reset, this leaves the spot cookie empty, so construction does not need the built-in
    // resources; ApplyRenderSettings fills the cookie in later.
    SetDefaultValues();
}

RenderSettings* RenderSettings::Get()
{
    // The cast is unchecked, so the slot must hold a RenderSettings or null. Callers have to
    // expect null.
    return static_cast<RenderSettings*>(GetManagerTable().Get(kManagerTableSlot));
}

void RenderSettings::InitializeClass()
{
    RenamedFieldRegistry& names = GetRenamedFieldRegistry();
    // Lets data stored under the former names reach the current ones. The ambient colour is asked
    // for as m_AmbientLight only in the version 1 branch of UpgradeOldData, so both places depend
    // on that name.
    names.RegisterRenamedField("RenderSettings", "m_Ambient", "m_AmbientLight");
    names.RegisterRenamedField("RenderSettings", "m_AmbientSkyboxAmount", "m_AmbientIntensity");
    LightManager::Create();
    ReflectionProbes::Create();
    LightProbeProxyVolumeManager::Create();
    CallbackArray<int32_t, int32_t>& changed = GlobalCallbacks::Get().activeSceneChanged;
    // The check keeps a repeated initialisation from hooking the callback twice, which would apply
    // the settings twice for each scene change.
    if (!changed.IsRegistered(&ApplyActiveRenderSettings))
        changed.Register(&ApplyActiveRenderSettings);
}

void RenderSettings::CleanupClass()
{
    // The hook goes first, so that no scene change can apply settings to managers that are being
    // destroyed. The managers then go in the reverse of their creation order.
    GlobalCallbacks::Get().activeSceneChanged.Unregister(&ApplyActiveRenderSettings);
    LightProbeProxyVolumeManager::Destroy();
    ReflectionProbes::Destroy();
    LightManager::Destroy();
}

void RenderSettings::ApplyActiveRenderSettings(int32_t, int32_t)
{
    // The scene arguments are not needed: the manager table decides which settings are in force,
    // and an empty slot leaves the global state as it was.
    if (RenderSettings* settings = Get())
        settings->ApplyRenderSettings();
}

void RenderSettings::OnPostLoad(int mode)
{
    // Settings that load without being in the manager table must not overwrite the global state of
    // those that are; they are applied later by the active-scene hook.
    if (mode == 0 && Get() == this)
        ApplyRenderSettings();
}

// The skybox material, the generated reflection, the sun and the stored probe are scene data that
// a reset keeps.
void RenderSettings::Reset()
{
    // Only fields change here. The shader state and the lights keep the former values until the
    // next ApplyRenderSettings.
    SetDefaultValues();
    m_SpotCookie = BuiltinSpotCookie();
}

void RenderSettings::SetDefaultValues()
{
    m_AmbientSkyColor = ColorRGBAf(0.212f, 0.227f, 0.259f, 1.0f);
    m_AmbientEquatorColor = ColorRGBAf(0.114f, 0.125f, 0.133f, 1.0f);
    m_AmbientGroundColor = ColorRGBAf(0.047f, 0.043f, 0.035f, 1.0f);
    m_AmbientIntensity = 1.0f;
    // Until a skybox material is set, this mode behaves like flat ambient light in the sky colour;
    // see UpdateAmbientProbe.
    m_AmbientMode = kAmbientSkybox;
    m_HaloStrength = 0.5f;
    m_FlareStrength = 1.0f;
    m_FlareFadeSpeed = 3.0f;
    m_Fog = false;
    m_FogMode = kFogExponentialSquared;
    m_FogColor = ColorRGBAf(0.5f, 0.5f, 0.5f, 1.0f);
    m_LinearFogStart = 0.0f;
    m_LinearFogEnd = 300.0f;
    m_FogDensity = 0.01f;
    m_HaloTexture = PPtr<Texture2D>();
    m_ReflectionIntensity = 1.0f;
    m_DefaultReflectionMode = 0;
    m_DefaultReflectionResolution = 128;
    m_ReflectionBounces = 1;
    m_CustomReflection = PPtr<Cubemap>();
    m_IndirectSpecularColor = ColorRGBAf(0.0f, 0.0f, 0.0f, 1.0f);
}

void RenderSettings::CheckConsistency()
{
    // Brings stored values into the ranges the rest of the code expects; the setters do not clamp.
    m_FogDensity = std::clamp(m_FogDensity, 0.0f, 1.0f);
    m_HaloStrength = std::clamp(m_HaloStrength, 0.0f, 1.0f);
    m_DefaultReflectionResolution = std::max(m_DefaultReflectionResolution, 2);
    // A reversed range is opened just past its start: start 50 and end 20 give end 50.01. Equal
    // values pass unchanged, and ApplyFog copes with the empty range.
    if (m_LinearFogEnd < m_LinearFogStart)
        m_LinearFogEnd = m_LinearFogStart + 0.01f;
    m_ReflectionBounces = std::clamp(m_ReflectionBounces, 1, 5);
}

void RenderSettings::ApplyRenderSettings()
{
    // The light defaults come first, so that whatever is applied afterwards is not overwritten by
    // them.
    ResetGlobalLightValues();
    // Only a reference that resolves to nothing is replaced, so a cookie chosen by the scene
    // survives.
    if (m_SpotCookie.Get() == nullptr)
        m_SpotCookie = BuiltinSpotCookie();
    UpdateAmbientProbe();
    ApplyFog();
    ApplyHaloTexture();
    // The strengths are stored before the lights are refreshed below, so that a halo or flare
    // update reading them sees the new values.
    SceneLightingValues& values = GetSceneLightingValues();
    values.haloStrength = m_HaloStrength;
    values.flareStrength = m_FlareStrength;
    values.flareFadeSpeed = m_FlareFadeSpeed;
    ApplyFlaresAndHalos(kFlaresAndHalos);
    if (ReflectionProbes* probes = ReflectionProbes::Get())
    {
        // Mode 0 selects the generated skybox reflection and every other value the custom cubemap.
        // Only the instance ID is handed over, so an unset reference is passed on as none.
        const PPtr<Cubemap>& cubemap = m_DefaultReflectionMode == 0 ? m_GeneratedSkyboxReflection : m_CustomReflection;
        probes->SetDefaultReflection(cubemap.GetInstanceID(), m_ReflectionIntensity);
    }
    UpdateIndirectSpecularColor();
}

bool RenderSettings::HasSkyboxMaterial() const
{
    // Resolves the reference, so an ID whose material cannot be found counts as having no skybox.
    return m_SkyboxMaterial.Get() != nullptr;
}

// A stored probe (custom mode, or skybox mode with a skybox) is used as is; otherwise the probe
// is built from the gradient: equator as ambient light, sky and ground as directional lights
// from above and below. Flat and skybox-without-skybox give a constant probe of the sky colour.
void RenderSettings::UpdateAmbientProbe()
{
    if (m_AmbientMode == kAmbientCustom || (m_AmbientMode == kAmbientSkybox && HasSkyboxMaterial()))
        m_EffectiveAmbientProbe = m_AmbientProbe;
    else
    {
        // Converted whatever the active colour space is, because the probe holds linear light.
        const ColorRGBAf sky = GammaToLinearRGB(m_AmbientSkyColor);
        // Skybox mode reaches this branch only without a skybox material. Modes other than skybox
        // and flat use all three colours.
        const bool oneColour = m_AmbientMode == kAmbientSkybox || m_AmbientMode == kAmbientFlat;
        const ColorRGBAf equator = oneColour ? sky : GammaToLinearRGB(m_AmbientEquatorColor);
        const ColorRGBAf ground = oneColour ? sky : GammaToLinearRGB(m_AmbientGroundColor);
        // The calls below accumulate, so light left from the previous update has to be cleared
        // first.
        m_EffectiveAmbientProbe.SetZero();
        m_EffectiveAmbientProbe.AddAmbientLight(equator);
        // The directional lights carry only the difference from the equator. With sky 0.5, equator
        // 0.2 and ground 0.1 in a channel, they add 0.3 from above and -0.1 from below. With one
        // colour both differences are 0, which leaves the constant probe.
        m_EffectiveAmbientProbe.AddDirectionalLight(Vector3f(0.0f, 1.0f, 0.0f),
                                                    ColorRGBAf(sky.r - equator.r, sky.g - equator.g, sky.b - equator.b, 0.0f));
        m_EffectiveAmbientProbe.AddDirectionalLight(Vector3f(0.0f, -1.0f, 0.0f),
                                                    ColorRGBAf(ground.r - equator.r, ground.g - equator.g, ground.b - equator.b, 0.0f));
    }
    // Publishes the result; a change to the ambient fields is not seen there until this method
    // runs again.
    GetSceneLightingValues().ambientProbe = m_EffectiveAmbientProbe;
}

void RenderSettings::UpdateIndirectSpecularColor()
{
    // Without a skybox the specular colour is black with alpha 1, not the reflection intensity.
    if (!HasSkyboxMaterial())
    {
        m_IndirectSpecularColor = ColorRGBAf(0.0f, 0.0f, 0.0f, 1.0f);
        return;
    }
    float rgb[3];
    for (int channel = 0; channel < 3; ++channel)
    {
        // Coefficient 0 is the constant term, the probe's average light. It is taken from the
        // stored probe, not the effective one, so the gradient colours have no influence here.
        const float value = m_AmbientProbe.GetCoefficient(channel, 0) * m_ReflectionIntensity;
        // The product is linear and is encoded only for gamma space. In linear space a coefficient
        // of 0.4 with intensity 0.5 stays 0.2, and the alpha below becomes 0.5.
        rgb[channel] = GetActiveColorSpace() == 0 ? LinearToGammaSpace(value) : value;
    }
    m_IndirectSpecularColor = ColorRGBAf(rgb[0], rgb[1], rgb[2], m_ReflectionIntensity);
}

void RenderSettings::ApplyFog()
{
    const int32_t mode = m_Fog ? m_FogMode : kFogOff;
    // Recorded before the device and context checks, so GetAppliedFogMode is right even when
    // neither exists yet.
    m_AppliedFogMode = mode;
    if (HasMainGfxDevice())
    {
        BuiltinShaderState& builtins = GetMainGfxDevice().GetBuiltinState();
        if (mode != kFogOff)
        {
            const float range = m_LinearFogEnd - m_LinearFogStart;
            // The slope of linear fog. It stays 0 for the exponential modes and for a range too
            // narrow to divide by.
            const float k = mode == kFogLinear && std::fabs(range) > 0.0001f ? 1.0f / range : 0.0f;
            SetBuiltinVector(builtins, "quorl_FogStart", Vector4f(m_LinearFogStart, m_LinearFogStart, m_LinearFogStart, m_LinearFogStart));
            SetBuiltinVector(builtins, "quorl_FogEnd", Vector4f(m_LinearFogEnd, m_LinearFogEnd, m_LinearFogEnd, m_LinearFogEnd));
            SetBuiltinVector(builtins, "quorl_FogDensity", Vector4f(m_FogDensity, m_FogDensity, m_FogDensity, m_FogDensity));
            // The x and y terms serve squared and plain exponential fog, z and w linear fog: z *
            // distance + w equals (end - distance) / (end - start). From 0 to 300 that is -1/300
            // and 1, which leaves 0.5 at distance 150.
            SetBuiltinVector(builtins, "quorl_FogParams", Vector4f(m_FogDensity * kInvSqrtLn2, m_FogDensity * kInvLn2, -k, m_LinearFogEnd * k));
        }
        else
        {
            SetBuiltinVector(builtins, "quorl_FogStart", Vector4f(kFogOffStart, kFogOffStart, kFogOffStart, kFogOffStart));
            SetBuiltinVector(builtins, "quorl_FogEnd", Vector4f(kFogOffEnd, kFogOffEnd, kFogOffEnd, kFogOffEnd));
            SetBuiltinVector(builtins, "quorl_FogDensity", Vector4f(0.0f, 0.0f, 0.0f, 0.0f));
            SetBuiltinVector(builtins, "quorl_FogParams", Vector4f(0.0f, 0.0f, 0.0f, 0.0f));
        }
        // The colour is uploaded even with fog off.
        const ColorRGBAf color = IsLinearSpace() ? GammaToLinearRGB(m_FogColor) : m_FogColor;
        SetBuiltinVector(builtins, "quorl_FogColor", Vector4f(color.r, color.g, color.b, color.a));
    }
    if (!HasGlobalShaderPassContext())
        return;
    ShaderKeywordSet& keywords = GetGlobalShaderPassContext().keywords;
    static const char* const kFogKeywords[] = {"FOG_LINEAR", "FOG_EXP", "FOG_EXP2"};
    // Relies on the keywords standing in the order of the FogMode values 1 to 3. Each keyword is
    // set or cleared, so the previous mode's is dropped, and fog off (0) matches none of them.
    for (int i = 0; i < 3; ++i)
        SetShaderKeyword(keywords, kFogKeywords[i], mode == kFogLinear + i);
}

void RenderSettings::ApplyHaloTexture()
{
    if (!HasGlobalShaderPassContext())
        return;
    // An unset or unresolvable texture falls back to the built-in halo, so the shader property is
    // never left without one.
    const Texture2D* halo = m_HaloTexture.Get();
    SetContextGlobalTexture(GetGlobalShaderPassContext(), "_HaloFalloff", halo != nullptr ? halo : BuiltinTextures::GetHalo());
}

void RenderSettings::ApplyFlaresAndHalos(int32_t kind)
{
    const LightManager* lights = LightManager::Get();
    // An unknown kind does nothing; without this check it would pass both tests below and update
    // everything.
    if (lights == nullptr || kind < kFlaresAndHalos || kind > kFlaresOnly)
        return;
    lights->GetLights().ForEach([kind](Light& light) {
        // Each test excludes the opposite kind, so kFlaresAndHalos passes both.
        if (kind != kFlaresOnly)
            light.UpdateHalo();
        if (kind != kHalosOnly)
            light.UpdateFlare();
        return true;
    });
}

void RenderSettings::SetupAmbient() const
{
    if (!HasMainGfxDevice())
        return;
    // Uses the gradient colours directly, whatever the ambient mode, and not the effective probe.
    const bool linear = IsLinearSpace();
    const ColorRGBAf sky = linear ? GammaToLinearRGB(m_AmbientSkyColor) : m_AmbientSkyColor;
    const ColorRGBAf equator = linear ? GammaToLinearRGB(m_AmbientEquatorColor) : m_AmbientEquatorColor;
    const ColorRGBAf ground = linear ? GammaToLinearRGB(m_AmbientGroundColor) : m_AmbientGroundColor;
    BuiltinShaderState& builtins = GetMainGfxDevice().GetBuiltinState();
    // Must stay equal to what GetLightmodelAmbient returns; change the factor in both places.
    const ColorRGBAf halfSky = ScaleAll(sky, 0.5f);
    SetBuiltinVector(builtins, "glstate_lightmodel_ambient", Vector4f(halfSky.r, halfSky.g, halfSky.b, halfSky.a));
    SetBuiltinVector(builtins, "quorl_AmbientSky", Vector4f(sky.r, sky.g, sky.b, sky.a));
    SetBuiltinVector(builtins, "quorl_AmbientEquator", Vector4f(equator.r, equator.g, equator.b, equator.a));
    SetBuiltinVector(builtins, "quorl_AmbientGround", Vector4f(ground.r, ground.g, ground.b, ground.a));
    // Uploaded without conversion, since UpdateIndirectSpecularColor has already encoded it for
    // the active colour space.
    const ColorRGBAf& specular = m_IndirectSpecularColor;
    SetBuiltinVector(builtins, "quorl_IndirectSpecColor", Vector4f(specular.r, specular.g, specular.b, specular.a));
}

Vector4f RenderSettings::GetLightmodelAmbient() const
{
    // The value SetupAmbient uploads as glstate_lightmodel_ambient, worked out anew so that it
    // needs no device. In gamma space the default sky red of 0.212 gives 0.106.
    const ColorRGBAf sky = IsLinearSpace() ? GammaToLinearRGB(m_AmbientSkyColor) : m_AmbientSkyColor;
    const ColorRGBAf half = ScaleAll(sky, 0.5f);
    return Vector4f(half.r, half.g, half.b, half.a);
}

Texture2D* RenderSettings::GetSpotCookie() const
{
    return m_SpotCookie.Get();
}

Light* RenderSettings::GetSun() const
{
    // A sun chosen by the scene wins; otherwise the light manager picks a directional light, and
    // the result may still be null.
    if (Light* sun = m_Sun.Get())
        return sun;
    const LightManager* lights = LightManager::Get();
    return lights != nullptr ? lights->FindMainDirectionalLight(false) : nullptr;
}

void RenderSettings::SetUseFog(bool fog)
{
    // Takes effect at once, unlike SetFog, which leaves applying to the caller.
    m_Fog = fog;
    ApplyFog();
}

float RenderSettings::CalculateFogAmount(float distance) const
{
    if (!m_Fog)
        return 0.0f;
    // Density 0.01 at distance 100 gives 1 - exp(-1), about 0.63. The distance is squared, so its
    // sign does not matter.
    return 1.0f - std::exp(-(m_FogDensity * m_FogDensity * distance * distance));
}

void RenderSettings::SetFog(const FogSettings& fog)
{
    // Stores the values unclamped; ApplyFog has to follow before shaders see them.
    m_Fog = fog.enabled;
    m_FogMode = fog.mode;
    m_FogColor = fog.color;
    m_LinearFogStart = fog.linearStart;
    m_LinearFogEnd = fog.linearEnd;
    m_FogDensity = fog.density;
}

void RenderSettings::SetAmbient(int32_t mode, const ColorRGBAf& sky, const ColorRGBAf& equator, const ColorRGBAf& ground)
{
    // The ambient probe follows only after UpdateAmbientProbe, while SetupAmbient picks the
    // colours up on its next call.
    m_AmbientMode = mode;
    m_AmbientSkyColor = sky;
    m_AmbientEquatorColor = equator;
    m_AmbientGroundColor = ground;
}

void RenderSettings::SetReflection(int32_t mode, float intensity, PPtr<Cubemap> custom)
{
    // Reaches the reflection probes and the specular colour with the next ApplyRenderSettings.
    m_DefaultReflectionMode = mode;
    m_ReflectionIntensity = intensity;
    m_CustomReflection = custom;
}

template<class TransferVisitor>
void RenderSettings::TransferFields(TransferVisitor& transfer)
{
    // The same sequence serves reading and writing, so the order, names and alignment calls define
    // the stored layout. A change to them needs a new kStoredVersion and a step in UpgradeOldData.
    Super::TransferFields(transfer);
    transfer.SetVersion(kStoredVersion);
    transfer.Transfer(m_Fog, "m_Fog", 0x800);
    // Pads after the one-byte bool so that the next field starts aligned.
    transfer.Align();
    StoredColorRGBAf fogColor{m_FogColor};
    transfer.Transfer(fogColor, "m_FogColor", 0x800);
    transfer.Transfer(m_FogMode, "m_FogMode", 0x800);
    transfer.Transfer(m_FogDensity, "m_FogDensity", 0x800);
    transfer.Transfer(m_LinearFogStart, "m_LinearFogStart", 0x800);
    transfer.Transfer(m_LinearFogEnd, "m_LinearFogEnd", 0x800);
    StoredColorRGBAf sky{m_AmbientSkyColor};
    StoredColorRGBAf equator{m_AmbientEquatorColor};
    StoredColorRGBAf ground{m_AmbientGroundColor};
    transfer.Transfer(sky, "m_AmbientSkyColor");
    transfer.Transfer(equator, "m_AmbientEquatorColor");
    transfer.Transfer(ground, "m_AmbientGroundColor");
    transfer.Transfer(m_AmbientIntensity, "m_AmbientIntensity");
    transfer.Transfer(m_AmbientMode, "m_AmbientMode");
    transfer.Align();
    transfer.Transfer(m_SkyboxMaterial, "m_SkyboxMaterial", 0x800);
    transfer.Transfer(m_HaloStrength, "m_HaloStrength");
    transfer.Transfer(m_FlareStrength, "m_FlareStrength");
    transfer.Transfer(m_FlareFadeSpeed, "m_FlareFadeSpeed");
    transfer.Transfer(m_HaloTexture, "m_HaloTexture");
    transfer.Transfer(m_SpotCookie, "m_SpotCookie");
    transfer.Transfer(m_DefaultReflectionMode, "m_DefaultReflectionMode");
    transfer.Transfer(m_DefaultReflectionResolution, "m_DefaultReflectionResolution");
    transfer.Transfer(m_ReflectionBounces, "m_ReflectionBounces");
    transfer.Transfer(m_ReflectionIntensity, "m_ReflectionIntensity");
    transfer.Transfer(m_CustomReflection, "m_CustomReflection", 0x800);
    transfer.Transfer(m_AmbientProbe, "m_AmbientProbe");
    transfer.Transfer(m_GeneratedSkyboxReflection, "m_GeneratedSkyboxReflection", 0x800);
    transfer.Transfer(m_Sun, "m_Sun");
    StoredColorRGBAf specular{m_IndirectSpecularColor};
    transfer.Transfer(specular, "m_IndirectSpecularColor");
    // Runs after all fields are in, because the upgrade steps combine mode, intensities and
    // colours. Writing needs no upgrade.
    if constexpr (kTransferReads<TransferVisitor>)
        UpgradeOldData(transfer);
}

// Version 1 had one ambient colour; up to 4 flat mode kept its colour in the equator; up to 5 the
// intensities were stored linear; up to 6 the colours did not carry the intensity yet.
template<class TransferVisitor>
void RenderSettings::UpgradeOldData(TransferVisitor& transfer)
{
    // The steps build on each other and run from oldest to newest, so version 1 data goes through
    // all four.
    if (transfer.IsVersionAtMost(1))
    {
        StoredColorRGBAf ambient{m_AmbientSkyColor};
        transfer.Transfer(ambient, "m_AmbientLight");
        // Copying to the equator also matters for the next step, which in flat mode copies the
        // equator back over the sky.
        m_AmbientEquatorColor = m_AmbientSkyColor;
        m_AmbientGroundColor = m_AmbientSkyColor;
        m_AmbientMode = kAmbientFlat;
    }
    if (transfer.IsVersionAtMost(4) && m_AmbientMode == kAmbientFlat)
        m_AmbientSkyColor = m_AmbientEquatorColor;
    if (transfer.IsVersionAtMost(5))
    {
        // The ambient intensity is converted only in linear space and outside trilight mode, the
        // reflection intensity below in every case.
        if (m_AmbientMode != kAmbientTrilight && IsLinearSpace())
            m_AmbientIntensity = LinearToGammaSpace(m_AmbientIntensity);
        m_ReflectionIntensity = LinearToGammaSpace(m_ReflectionIntensity);
    }
    if (transfer.IsVersionAtMost(6))
    {
        // Has to follow the conversion above, so that the colours take the upgraded intensity. A
        // sky channel of 0.2 with intensity 1.5 becomes 0.3; the intensity field itself keeps its
        // value.
        m_AmbientSkyColor = ScaleAll(m_AmbientSkyColor, m_AmbientIntensity);
        m_AmbientEquatorColor = ScaleAll(m_AmbientEquatorColor, m_AmbientIntensity);
        m_AmbientGroundColor = ScaleAll(m_AmbientGroundColor, m_AmbientIntensity);
    }
}

QUORL_IMPLEMENT_TRANSFER(RenderSettings)
